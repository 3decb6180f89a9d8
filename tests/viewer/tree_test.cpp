// The folder tree as picture index: which folders and pictures it lists, the absolute
// node numbering of its records, the two paths, rebuilding, and a build that fails.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <condition_variable>
#include <mutex>

#include "BinaryFile.h"
#include "Jpeg.h"
#include "PictureSizes.h"
#include "ViewerFixture.h"
#include "WinUtils.h"

namespace fs = std::filesystem;

namespace {

struct TNodeView {
  std::string Text;
  int Level;
  // Folder: FileCount, FirstIndex, LastIndex. Picture: FileNo, FileCount, Index, DirIndex.
  std::vector<int> Numbers;
  bool operator==(const TNodeView&) const = default;
};

std::ostream& operator<<(std::ostream& O, const TNodeView& N) {
  O << N.Text << " L" << N.Level;
  for (int X : N.Numbers) O << " " << X;
  return O;
}

std::vector<TNodeView> Nodes(TMainForm* F) {
  std::vector<TNodeView> V;
  TTreeNodes* Items = F->TreeView->Items();
  for (int I = 0; I < Items->Count(); ++I) {
    TTreeNode* N = Items->Item(I);
    if (N->Level() == 0) {
      auto* D = static_cast<TDirNameRec*>(N->Data());
      EXPECT_EQ(D->DirName, N->Text());
      EXPECT_EQ(N->ImageIndex(), 0);
      EXPECT_EQ(N->SelectedIndex(), 0);
      V.push_back({N->Text(), 0, {D->FileCount, D->FirstIndex, D->LastIndex}});
    } else {
      auto* R = static_cast<TFileNameRec*>(N->Data());
      EXPECT_EQ(R->FileName, N->Text());
      EXPECT_EQ(R->DirName, N->Parent()->Text());
      EXPECT_EQ(N->ImageIndex(), 1);
      EXPECT_EQ(N->SelectedIndex(), 1);
      V.push_back({N->Text(), 1, {R->FileNo, R->FileCount, R->Index, R->DirIndex}});
    }
  }
  return V;
}

// The tree built with the number of size workers of the parameter (1: one picture after
// the other on the user-interface thread).
class TreeTest : public ViewerTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    TPictureSizes::SetWorkers(GetParam());
  }
  void TearDown() override {
    TPictureSizes::SetWorkers(0);
    TPictureSizes::Measure = ReadOnlyFileSize;
    ViewerTest::TearDown();
  }
};

std::string WorkersName(const ::testing::TestParamInfo<int>& P) {
  return P.param == 1 ? "Serial" : "Workers" + std::to_string(P.param);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Sizes, TreeTest, ::testing::Values(1, 2, 8), WorkersName);

TEST_P(TreeTest, TreeNumbersFoldersAndPicturesInOneFlatOrder) {
  MakeJpeg("A/x2.jpg", 16, 16);
  MakeJpeg("A/x1.jpg", 16, 16);
  MakeDir("B");
  MakeFile("B/notes.txt", "no pictures here");
  int CSize = MakeJpeg("C/only.jpg", 40, 30);
  WriteRootIni();
  TMainForm* F = Create(false);
  std::vector<TNodeView> Expected = {
      {"A", 0, {2, 1, 2}},       {"x1.jpg", 1, {1, 2, 1, 0}}, {"x2.jpg", 1, {2, 2, 2, 0}},
      {"C", 0, {1, 4, 4}},       {"only.jpg", 1, {1, 1, 4, 3}},
  };
  EXPECT_EQ(Nodes(F), Expected);
  EXPECT_EQ(static_cast<TFileNameRec*>(Node(4)->Data())->FileSize, CSize);
  EXPECT_EQ(F->TreeView->Selected(), nullptr);
  for (int I = 0; I < 5; ++I) EXPECT_FALSE(Node(I)->Expanded());
  EXPECT_EQ(Probe().PicturePath(4), Root + "/C/only.jpg");
  EXPECT_EQ(Probe().PreviewPath(1), Root + "/A/Preview/x1.jpg");
  EXPECT_TRUE(F->mAllSlideShow->Enabled());
}

TEST_P(TreeTest, TreeListsOnlyPlainFoldersAndVisiblePictures) {
  MakeJpeg("top.jpg", 16, 16);                // directly in the root
  MakeJpeg("Plain/b.JPG", 16, 16);            // upper-case extension
  MakeJpeg("Plain/a.jpg", 16, 16);
  MakeJpeg("Plain/.hidden.jpg", 16, 16);      // hidden
  MakeFile("Plain/c.jpeg", "not the pattern");
  MakeJpeg("Plain/Deeper/d.jpg", 16, 16);     // below a subfolder
  MakeJpeg("Plain/Preview/a.jpg", 8, 8);      // a picture folder's previews
  int ReadOnlySize = MakeJpeg("Plain/r.jpg", 20, 20);
  chmod(Path("Plain/r.jpg").c_str(), 0444);
  ASSERT_EQ(mkfifo(Path("Plain/pipe.jpg").c_str(), 0644), 0);  // a system entry
  fs::create_symlink(Path("Plain/r.jpg"), Path("Plain/l.jpg"));  // a picture's link is the picture
  fs::create_symlink(Path("Plain/gone.jpg"), Path("Plain/z.jpg"));  // a link to nothing is a system entry
  MakeJpeg("Preview/p.jpg", 16, 16);          // a root subfolder named Preview is listed
  MakeJpeg(".Hidden/h.jpg", 16, 16);
  // A folder without write permission (a library on a read-only medium) and a link to a
  // folder are listed as plain folders; a link to nothing is not.
  MakeJpeg("ReadOnly/o.jpg", 16, 16);
  chmod(Path("ReadOnly").c_str(), 0555);
  MakeJpeg("Target/t.jpg", 16, 16);
  fs::create_directory_symlink(Path("Target"), Path("Linked"));
  fs::create_directory_symlink(Path("Gone"), Path("Dangling"));
  // A picture of 2.5 GiB (sparse: it takes no room) has its whole size in the record.
  MakeJpeg("Plain/s.jpg", 16, 16);
  fs::resize_file(Path("Plain/s.jpg"), 2684354560);
  WriteRootIni();
  TMainForm* F = Create(false);
  auto Texts = [&] {
    std::vector<std::string> V;
    for (const TNodeView& N : Nodes(F)) V.push_back(N.Text);
    return V;
  };
  const std::vector<std::string> Expected = {"Linked", "t.jpg", "Plain", "a.jpg", "b.JPG", "l.jpg", "r.jpg", "s.jpg",
                                             "Preview", "p.jpg", "ReadOnly", "o.jpg", "Target", "t.jpg"};
  // Built where the file system lists the entries' types and where it lists none, so
  // that each entry's status tells what it is.
  for (bool Listed : {true, false}) {
    SCOPED_TRACE(Listed ? "types listed" : "no types listed");
    FindUsesListedKinds = Listed;
    Probe().MakeFolderTree();
    FindUsesListedKinds = true;
    EXPECT_EQ(Texts(), Expected);
    EXPECT_EQ(static_cast<TFileNameRec*>(Node(5)->Data())->FileSize, ReadOnlySize);
    EXPECT_EQ(static_cast<TFileNameRec*>(Node(6)->Data())->FileSize, ReadOnlySize);
    EXPECT_EQ(static_cast<TFileNameRec*>(Node(7)->Data())->FileSize, Int64{2684354560});
  }
}

// Pictures of 2 GiB and more (sparse files: they take no room) have their whole sizes.
TEST_P(TreeTest, TreeTakesTheWholeSizeOfPicturesOf2GiBAndMore) {
  const Int64 Sizes[] = {2147483647, 2147483648, 2684354560, 5000000000};
  for (int I = 0; I < 4; ++I) {
    MakeJpeg("Big/" + std::to_string(I) + ".jpg", 8, 8);
    fs::resize_file(Path("Big/" + std::to_string(I) + ".jpg"), static_cast<std::uintmax_t>(Sizes[I]));
  }
  WriteRootIni();
  Create(false);
  for (int I = 0; I < 4; ++I) EXPECT_EQ(Probe().FileRec(I + 1).FileSize, Sizes[I]);
}

TEST_P(TreeTest, TreeOfASinglePictureHasTwoNodes) {
  MakeJpeg("Only/one.jpg", 16, 16);
  WriteRootIni();
  TMainForm* F = Create(false);
  EXPECT_EQ(Nodes(F), (std::vector<TNodeView>{{"Only", 0, {1, 1, 1}}, {"one.jpg", 1, {1, 1, 1, 0}}}));
  EXPECT_FALSE(F->mAllSlideShow->Enabled());
}

TEST_P(TreeTest, RootEndingWithTheDelimiterDoublesItInThePaths) {
  MakeJpeg("A/a.jpg", 16, 16);
  WriteIni("[Setting]\nLoadSetPath=" + Root + "/\n");
  TMainForm* F = Create(false);
  EXPECT_EQ(Nodes(F), (std::vector<TNodeView>{{"A", 0, {1, 1, 1}}, {"a.jpg", 1, {1, 1, 1, 0}}}));
  EXPECT_EQ(Probe().PicturePath(1), Root + "//A/a.jpg");
  EXPECT_EQ(Probe().PreviewPath(1), Root + "//A/Preview/a.jpg");
}

TEST_P(TreeTest, MissingRootGivesAnEmptyTreeWithoutAMessage) {
  WriteIni("[Setting]\nLoadSetPath=" + Root + "/nowhere\n");
  TMainForm* F = Create(false);
  EXPECT_EQ(F->TreeView->Items()->Count(), 0);
  EXPECT_TRUE(Dialogs.Requests.empty());
}

TEST_P(TreeTest, RebuildNumbersTheTreeAfresh) {
  MakeJpeg("A/1.jpg", 16, 16);
  MakeJpeg("B/1.jpg", 16, 16);
  MakeJpeg("B/2.jpg", 16, 16);
  WriteRootIni();
  TMainForm* F = Create(false);
  std::vector<TNodeView> Before = Nodes(F);
  Probe().MakeFolderTree();
  EXPECT_EQ(Nodes(F), Before);
  fs::remove_all(Path("A"));
  MakeJpeg("C/1.jpg", 16, 16);
  Probe().MakeFolderTree();
  EXPECT_EQ(Nodes(F), (std::vector<TNodeView>{{"B", 0, {2, 1, 2}},
                                              {"1.jpg", 1, {1, 2, 1, 0}},
                                              {"2.jpg", 1, {2, 2, 2, 0}},
                                              {"C", 0, {1, 4, 4}},
                                              {"1.jpg", 1, {1, 1, 4, 3}}}));
  EXPECT_FALSE(F->TreeView->Items()->Updating());
}

// A picture whose file cannot be opened stops the build. Its path is made too long to
// open while its folder can still be listed.
class TreeBuildFailure : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    std::string Deep;
    while (Deep.size() < 3800) Deep += "/" + std::string(200, 'd');
    Deep.erase(0, 1);
    Deep = "deep/" + Deep;
    MakeDir(Deep);
    Base = Root;
    Root = Path(Deep);
  }
  // Writes a picture whose name makes its full path longer than the system allows.
  void MakeLongNamed(const std::string& Folder, const std::string& Name) {
    MakeDir(Folder);
    char* Cwd = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(Path(Folder).c_str()), 0);
    MakeJpegHere(Name);
    ASSERT_EQ(chdir(Cwd), 0);
    free(Cwd);
  }
  static void MakeJpegHere(const std::string& Name) {
    TBitmap B;
    B.SetSize(8, 8);
    TJPEGImage J;
    J.Assign(&B);
    J.SaveToFile(Name);
  }
  // Builds the tree of the deep root (longer than a settings value can hold), through
  // the application's handler as a command would.
  TMainForm* BuildDeep() {
    WriteIni("[Setting]\nLoadSetPath=" + Base + "/none\n");
    TMainForm* F = Create(false);
    Probe().LoadSetPath() = Root;
    Application->Guard([this] { Probe().MakeFolderTree(); });
    EXPECT_EQ(Dialogs.Messages().size(), 1u);
    EXPECT_FALSE(F->TreeView->Items()->Updating());
    return F;
  }
  void TearDown() override {
    Root = Base;
    TreeTest::TearDown();
  }
  std::string Base;
};

TEST_P(TreeBuildFailure, TheFolderKeepsThePicturesAddedAndTheNumbersFitThem) {
  MakeJpeg("A/1.jpg", 8, 8);
  MakeJpeg("B/1.jpg", 8, 8);
  MakeJpeg("B/2.jpg", 8, 8);
  MakeLongNamed("B", "3" + std::string(240, 'x') + ".jpg");
  MakeJpeg("C/1.jpg", 8, 8);
  TMainForm* F = BuildDeep();
  EXPECT_EQ(Nodes(F), (std::vector<TNodeView>{{"A", 0, {1, 1, 1}},
                                              {"1.jpg", 1, {1, 1, 1, 0}},
                                              {"B", 0, {2, 3, 4}},
                                              {"1.jpg", 1, {1, 2, 3, 2}},
                                              {"2.jpg", 1, {2, 2, 4, 2}}}));
  // The tree stays navigable: the last picture kept is the end of its folder and of the tree.
  Probe().ShowPicture(4, true);
  EXPECT_EQ(Probe().CurIndex(), 4);
  EXPECT_FALSE(F->NextToolBtn->Enabled());
  EXPECT_TRUE(F->PrevToolBtn->Enabled());
  EXPECT_FALSE(F->mLast->Enabled());
  EXPECT_TRUE(F->AutoNextToolBtn->Enabled());
  EXPECT_TRUE(F->PrevFolder->Enabled());
  EXPECT_FALSE(F->NextFolder->Enabled());
}

TEST_P(TreeBuildFailure, AFolderWithoutAnyPictureAddedGoes) {
  MakeJpeg("A/1.jpg", 8, 8);
  MakeLongNamed("B", "1" + std::string(240, 'x') + ".jpg");
  TMainForm* F = BuildDeep();
  EXPECT_EQ(Nodes(F), (std::vector<TNodeView>{{"A", 0, {1, 1, 1}}, {"1.jpg", 1, {1, 1, 1, 0}}}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TreeBuildFailure, ::testing::Values(1, 2, 8), WorkersName);

namespace {
// Stands in for the measure of the pictures: the picture named Failing is removed just
// before it is opened, as if it vanished between the listing and the open (or, with
// NoMemory, its measure fails for want of memory); the one named Denied fails without
// being opened. With Wait set, Failing is not measured before Denied has been, so that a
// later picture fails first.
struct TMeasureStandIn {
  static inline std::string Failing, Denied;
  static inline bool Wait = false, NoMemory = false;
  static inline std::mutex Lock;
  static inline std::condition_variable Measured;
  static inline bool DeniedDone = false;
  static int Measure(const std::string& FileName, Int64& Size) {
    if (FileName == Denied) {
      std::lock_guard<std::mutex> L(Lock);
      DeniedDone = true;
      Measured.notify_all();
      return ERROR_ACCESS_DENIED;
    }
    if (FileName == Failing) {
      if (Wait) {
        std::unique_lock<std::mutex> L(Lock);
        Measured.wait(L, [] { return DeniedDone; });
      }
      if (NoMemory) throw std::bad_alloc();
      std::remove(FileName.c_str());
    }
    return ReadOnlyFileSize(FileName, Size);
  }
  static void Use(const std::string& AFailing, const std::string& ADenied, bool AWait, bool ANoMemory = false) {
    Failing = AFailing, Denied = ADenied, Wait = AWait, NoMemory = ANoMemory, DeniedDone = false;
    TPictureSizes::Measure = Measure;
  }
};
}  // namespace

// A picture that vanished is reported ("not found"), and one that could not be measured
// for want of memory raises that error: either way the pictures before it stay and
// nothing after it is added, although workers measured later pictures meanwhile, and a
// later picture that failed first is not the one reported.
TEST_P(TreeTest, APictureThatCannotBeMeasuredStopsTheBuildAtItsPlace) {
  for (const char* P : {"A/1.jpg", "A/2.jpg", "B/1.jpg", "B/2.jpg", "B/3.jpg", "C/1.jpg", "C/2.jpg"}) MakeJpeg(P, 8, 8);
  WriteRootIni();
  const std::vector<TNodeView> Kept = {{"A", 0, {2, 1, 2}},
                                       {"1.jpg", 1, {1, 2, 1, 0}},
                                       {"2.jpg", 1, {2, 2, 2, 0}},
                                       {"B", 0, {1, 4, 4}},
                                       {"1.jpg", 1, {1, 1, 4, 3}}};
  TMeasureStandIn::Use(Path("B/2.jpg"), Path("C/1.jpg"), GetParam() > 1);
  TMainForm* F = Create(false);
  ASSERT_EQ(Dialogs.Messages().size(), 1u);
  EXPECT_EQ(Dialogs.Messages()[0], "ファイルが見つかりません");
  EXPECT_EQ(Nodes(F), Kept);
  EXPECT_FALSE(F->TreeView->Items()->Updating());

  MakeJpeg("B/2.jpg", 8, 8);
  TMeasureStandIn::Use(Path("B/2.jpg"), Path("C/1.jpg"), GetParam() > 1, true);
  Application->Guard([this] { Probe().MakeFolderTree(); });
  ASSERT_EQ(Dialogs.Messages().size(), 2u);
  EXPECT_EQ(Dialogs.Messages()[1], std::bad_alloc().what());
  EXPECT_EQ(Nodes(F), Kept);
  EXPECT_FALSE(F->TreeView->Items()->Updating());
}

// A tree of some thousand pictures in folders of many sizes (one larger than a worker's
// share, empty ones, names in mixed case) gives the same nodes, records and sizes with
// workers as one picture after the other, also when a picture in the middle vanished.
class TreeWorkersTest : public TreeTest {};
INSTANTIATE_TEST_SUITE_P(Sizes, TreeWorkersTest, ::testing::Values(2, 8), WorkersName);

TEST_P(TreeWorkersTest, BuildTheSameTreeAsOnePictureAfterTheOther) {
  for (int D = 0; D < 60; ++D) {
    const std::string Folder = (D % 3 ? "dir" : "Dir") + std::to_string(D * 37 % 60);
    MakeDir(Folder);
    const int Count = D == 7 ? 300 : D % 11 == 0 ? 0 : D % 13 * 9 + 1;
    for (int P = 0; P < Count; ++P)
      MakeFile(Folder + "/" + (P % 2 ? "img_" : "IMG_") + std::to_string(P * 7 % Count) + (P % 4 ? ".jpg" : ".JPG"),
               std::string(static_cast<size_t>(D * 13 + P % 17), 'x'));
  }
  struct TRecord {
    std::string Text;
    std::vector<Int64> Numbers;
    bool operator==(const TRecord&) const = default;
  };
  auto Build = [&](int Workers) {
    TPictureSizes::SetWorkers(Workers);
    Application->Guard([this] { Probe().MakeFolderTree(); });
    std::vector<TRecord> V;
    TTreeNodes* Items = Form->TreeView->Items();
    for (int I = 0; I < Items->Count(); ++I) {
      TTreeNode* N = Items->Item(I);
      if (N->Level() == 0) {
        auto* D = static_cast<TDirNameRec*>(N->Data());
        V.push_back({D->DirName, {D->FileCount, D->FirstIndex, D->LastIndex}});
      } else {
        auto* R = static_cast<TFileNameRec*>(N->Data());
        V.push_back({R->DirName + "/" + R->FileName, {R->FileNo, R->FileCount, R->Index, R->DirIndex, R->FileSize}});
      }
    }
    return V;
  };
  WriteRootIni();
  Create(false);
  const std::vector<TRecord> Serial = Build(1);
  ASSERT_GT(Serial.size(), 2000u);
  EXPECT_EQ(Build(GetParam()), Serial);
  EXPECT_TRUE(Dialogs.Messages().empty());

  // A picture in the middle vanishes: each build stops at it, and a new copy replaces it
  // for the next build.
  size_t M = Serial.size() / 2;
  while (Serial[M].Text.find('/') == std::string::npos) ++M;
  const std::string Middle = Root + "/" + Serial[M].Text;
  auto Vanished = [&](int Workers) {
    TMeasureStandIn::Use(Middle, "", false);
    std::vector<TRecord> V = Build(Workers);
    MakeFile(Middle.substr(Root.size() + 1), "again");
    return V;
  };
  const std::vector<TRecord> SerialStopped = Vanished(1);
  EXPECT_LT(SerialStopped.size(), Serial.size());
  EXPECT_EQ(Vanished(GetParam()), SerialStopped);
  EXPECT_EQ(Dialogs.Messages().size(), 2u);
}

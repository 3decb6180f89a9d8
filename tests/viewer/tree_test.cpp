// The folder tree as picture index: which folders and pictures it lists, the absolute
// node numbering of its records, the two paths, rebuilding, and a build that fails.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "Jpeg.h"
#include "ViewerFixture.h"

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

}  // namespace

TEST_F(ViewerTest, TreeNumbersFoldersAndPicturesInOneFlatOrder) {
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

TEST_F(ViewerTest, TreeListsOnlyPlainFoldersAndVisiblePictures) {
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
  MakeJpeg("Preview/p.jpg", 16, 16);          // a root subfolder named Preview is listed
  MakeJpeg(".Hidden/h.jpg", 16, 16);
  MakeJpeg("ReadOnly/o.jpg", 16, 16);
  chmod(Path("ReadOnly").c_str(), 0555);
  MakeJpeg("Target/t.jpg", 16, 16);
  fs::create_directory_symlink(Path("Target"), Path("Linked"));
  WriteRootIni();
  TMainForm* F = Create(false);
  std::vector<std::string> Texts;
  for (const TNodeView& N : Nodes(F)) Texts.push_back(N.Text);
  EXPECT_EQ(Texts, (std::vector<std::string>{"Plain", "a.jpg", "b.JPG", "r.jpg", "Preview", "p.jpg", "Target", "t.jpg"}));
  EXPECT_EQ(static_cast<TFileNameRec*>(Node(3)->Data())->FileSize, ReadOnlySize);
}

TEST_F(ViewerTest, TreeOfASinglePictureHasTwoNodes) {
  MakeJpeg("Only/one.jpg", 16, 16);
  WriteRootIni();
  TMainForm* F = Create(false);
  EXPECT_EQ(Nodes(F), (std::vector<TNodeView>{{"Only", 0, {1, 1, 1}}, {"one.jpg", 1, {1, 1, 1, 0}}}));
  EXPECT_FALSE(F->mAllSlideShow->Enabled());
}

TEST_F(ViewerTest, RootEndingWithTheDelimiterDoublesItInThePaths) {
  MakeJpeg("A/a.jpg", 16, 16);
  WriteIni("[Setting]\nLoadSetPath=" + Root + "/\n");
  TMainForm* F = Create(false);
  EXPECT_EQ(Nodes(F), (std::vector<TNodeView>{{"A", 0, {1, 1, 1}}, {"a.jpg", 1, {1, 1, 1, 0}}}));
  EXPECT_EQ(Probe().PicturePath(1), Root + "//A/a.jpg");
  EXPECT_EQ(Probe().PreviewPath(1), Root + "//A/Preview/a.jpg");
}

TEST_F(ViewerTest, MissingRootGivesAnEmptyTreeWithoutAMessage) {
  WriteIni("[Setting]\nLoadSetPath=" + Root + "/nowhere\n");
  TMainForm* F = Create(false);
  EXPECT_EQ(F->TreeView->Items()->Count(), 0);
  EXPECT_TRUE(Dialogs.Requests.empty());
}

TEST_F(ViewerTest, RebuildNumbersTheTreeAfresh) {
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
class TreeBuildFailure : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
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
    ViewerTest::TearDown();
  }
  std::string Base;
};

TEST_F(TreeBuildFailure, TheFolderKeepsThePicturesAddedAndTheNumbersFitThem) {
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

TEST_F(TreeBuildFailure, AFolderWithoutAnyPictureAddedGoes) {
  MakeJpeg("A/1.jpg", 8, 8);
  MakeLongNamed("B", "1" + std::string(240, 'x') + ".jpg");
  TMainForm* F = BuildDeep();
  EXPECT_EQ(Nodes(F), (std::vector<TNodeView>{{"A", 0, {1, 1, 1}}, {"1.jpg", 1, {1, 1, 1, 0}}}));
}

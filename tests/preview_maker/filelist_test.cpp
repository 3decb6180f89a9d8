// The file list: what a read lists, when it reads again, the folder-mask join, stored
// descriptions and the linked directory box.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <filesystem>

#include "DialogLog.h"
#include "FileList.h"
#include "Reader.h"
#include "TestPictures.h"

namespace {

using TFileListPtr = std::unique_ptr<TFileList, TObjectDeleter>;

void Touch(const std::string& Path) { WriteFile(Path, {'x'}); }

std::vector<std::string> Names(const TFileList& L) {
  std::vector<std::string> N;
  for (int I = 0; I < L.Files()->Count(); ++I) N.push_back(L.Files()->Strings(I));
  return N;
}

TInfo* InfoOf(const TFileList& L, const std::string& Name) {
  for (int I = 0; I < L.Files()->Count(); ++I)
    if (L.Files()->Strings(I) == Name) return dynamic_cast<TInfo*>(L.Files()->Objects(I));
  return nullptr;
}

// A picture folder with the kinds of entry a camera folder may hold besides its pictures.
struct MixedFolder : ::testing::Test {
  TTempDir T;
  void SetUp() override {
    WriteFile(T.Path("b.jpg"), std::vector<BYTE>(1234, 0));
    Touch(T.Path("A.JPG"));
    Touch(T.Path("c.Jpg"));
    Touch(T.Path("ro.jpg"));
    chmod(T.Path("ro.jpg").c_str(), 0444);
    Touch(T.Path(".hidden.jpg"));
    ASSERT_EQ(mkfifo(T.Path("pipe.jpg").c_str(), 0644), 0);
    std::filesystem::create_directory(T.Path("folder.jpg"));
    // A folder without write permission is a plain folder; a link is what it points to,
    // a link to nothing a system entry.
    std::filesystem::create_directory(T.Path("rodir.jpg"));
    chmod(T.Path("rodir.jpg").c_str(), 0555);
    std::filesystem::create_symlink(T.Path("b.jpg"), T.Path("link.jpg"));
    std::filesystem::create_symlink(T.Path("nowhere"), T.Path("gone.jpg"));
    Touch(T.Path("note.txt"));
  }
  TFileListPtr Make(TFileType Kinds, std::vector<std::string> Masks = {"*.jpg"}) {
    TFileListPtr L(new TFileList(nullptr));
    std::unique_ptr<TStringList, TObjectDeleter> M(new TStringList);
    for (auto& S : Masks) M->Add(S);
    L->SetFileType(Kinds);
    L->SetMask(M.get());
    L->SetDirectory(T.Dir);
    return L;
  }
};

TEST_F(MixedFolder, PreviewMakerKindsListPlainPicturesInNameOrderWithTheirFacts) {
  struct utimbuf Times {};
  std::tm Local{};
  Local.tm_year = 2003 - 1900;
  Local.tm_mon = 6;
  Local.tm_mday = 14;
  Local.tm_hour = 13;
  Local.tm_min = 45;
  Local.tm_sec = 31;
  Local.tm_isdst = -1;
  Times.modtime = Times.actime = std::mktime(&Local);
  ASSERT_EQ(utime(T.Path("b.jpg").c_str(), &Times), 0);

  // The same facts whether or not the file system lists the entries' types.
  for (bool Listed : {true, false}) {
    SCOPED_TRACE(Listed ? "types listed" : "no types listed");
    FindUsesListedKinds = Listed;
    auto L = Make(TFileType{ftNormal});
    FindUsesListedKinds = true;
    EXPECT_EQ(Names(*L), (std::vector<std::string>{"A.JPG", "b.jpg", "c.Jpg", "link.jpg", "ro.jpg"}));
    TInfo* B = InfoOf(*L, "b.jpg");
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->Size, 1234);
    EXPECT_EQ(B->Attr, faArchive);
    // 2003-07-14 13:45:31 local: DOS date (23 << 9 | 7 << 5 | 14), time (13 << 11 | 45 << 5 | 15).
    EXPECT_EQ(static_cast<std::uint32_t>(B->Time), (23u << 9 | 7u << 5 | 14u) << 16 | (13u << 11 | 45u << 5 | 15u));
    EXPECT_EQ(InfoOf(*L, "ro.jpg")->Attr, faArchive | faReadOnly);
    EXPECT_EQ(InfoOf(*L, "link.jpg")->Attr, faArchive);
    EXPECT_EQ(InfoOf(*L, "link.jpg")->Size, 1234);
    EXPECT_EQ(InfoOf(*L, "link.jpg")->Time, B->Time);
  }
  auto Dirs = Make(TFileType{ftDirectory}, {"*"});
  EXPECT_EQ(InfoOf(*Dirs, "[rodir.jpg]")->Attr, faDirectory);
}

TEST_F(MixedFolder, KindsDecideWhichEntriesAreListed) {
  struct Case {
    TFileType Kinds;
    std::vector<std::string> Masks;
    std::vector<std::string> Expected;
  };
  const std::vector<Case> Cases = {
      {TFileType{}, {"*.jpg"}, {}},
      {TFileType{ftNormal}, {}, {}},
      {TFileType{ftNormal, ftHidden}, {"*.jpg"}, {".hidden.jpg", "A.JPG", "b.jpg", "c.Jpg", "link.jpg", "ro.jpg"}},
      {TFileType{ftNormal, ftSystem},
       {"*.jpg"},
       {"A.JPG", "b.jpg", "c.Jpg", "gone.jpg", "link.jpg", "pipe.jpg", "ro.jpg"}},
      {TFileType{ftReadOnly}, {"*.jpg"}, {"ro.jpg"}},
      // Folders in brackets, among the files by the same order; "." and ".." too.
      {TFileType{ftDirectory}, {"*"}, {"[.]", "[..]", "[folder.jpg]", "[rodir.jpg]"}},
      {TFileType{ftNormal, ftDirectory},
       {"*.jpg"},
       {"A.JPG", "b.jpg", "c.Jpg", "[folder.jpg]", "link.jpg", "[rodir.jpg]", "ro.jpg"}},
      // Two masks that find the same file list it twice.
      {TFileType{ftNormal}, {"*.jpg", "B*"}, {"A.JPG", "b.jpg", "b.jpg", "c.Jpg", "link.jpg", "ro.jpg"}},
  };
  for (const Case& C : Cases) {
    auto L = Make(C.Kinds, C.Masks);
    std::vector<std::string> Got = Names(*L);
    // Brackets sort by the collation, which may place them anywhere; compare as sets and
    // check that equal names sit side by side.
    std::vector<std::string> SortedGot = Got, SortedExp = C.Expected;
    std::sort(SortedGot.begin(), SortedGot.end());
    std::sort(SortedExp.begin(), SortedExp.end());
    EXPECT_EQ(SortedGot, SortedExp) << "kinds " << C.Kinds.Bits();
    for (size_t I = 0; I + 1 < Got.size(); ++I)
      EXPECT_LE(AnsiCompareText(Got[I], Got[I + 1]), 0) << Got[I] << " before " << Got[I + 1];
  }
}

TEST_F(MixedFolder, ReadsAgainOnlyWhenFolderKindsOrMasksChange) {
  auto L = Make(TFileType{ftNormal});
  int DirChanges = 0;
  int CountSeen = -1;
  L->OnDirChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, L.get());
    ++DirChanges;
    CountSeen = L->Files()->Count();
  };
  Touch(T.Path("new.jpg"));

  // The same text, byte for byte: nothing happens.
  L->SetDirectory(T.Dir);
  EXPECT_EQ(DirChanges, 0);
  EXPECT_EQ(L->Files()->Count(), 5);
  // An equal set of kinds and the component's own mask list change nothing either.
  L->SetFileType(TFileType{ftNormal});
  L->SetMask(L->Mask());
  EXPECT_EQ(L->Files()->Count(), 5);

  // Another list with equal strings reads again.
  std::unique_ptr<TStringList, TObjectDeleter> Same(new TStringList);
  Same->Add("*.jpg");
  L->SetMask(Same.get());
  EXPECT_EQ(L->Files()->Count(), 6);
  EXPECT_EQ(DirChanges, 0);

  // The same folder spelled in other letter case (here a link of that name) is a change;
  // the event comes after the read.
  Touch(T.Path("newer.jpg"));
  std::string Upper = T.Dir.substr(0, T.Dir.rfind('/') + 1) + "UP" + T.Dir.substr(T.Dir.rfind('/') + 1);
  std::filesystem::create_directory_symlink(T.Dir, Upper);
  L->SetDirectory(Upper);
  EXPECT_EQ(DirChanges, 1);
  EXPECT_EQ(CountSeen, 7);
  std::filesystem::remove(Upper);

  // A folder that does not exist gives an empty list and no error.
  L->SetDirectory(T.Path("missing"));
  EXPECT_EQ(L->Files()->Count(), 0);
  EXPECT_EQ(DirChanges, 2);
}

// The mask follows the folder with one delimiter, except after the root "/"; a folder
// text of three characters is no root here.
TEST(FileListJoin, RootTakesTheMaskDirectlyOtherFoldersGetTheDelimiter) {
  TTempDir T;
  char Old[4096];
  ASSERT_NE(getcwd(Old, sizeof Old), nullptr);
  ASSERT_EQ(chdir(T.Dir.c_str()), 0);
  std::filesystem::create_directory("abc");
  Touch("abc/in.jpg");
  Touch("abcout.jpg");

  TFileListPtr L(new TFileList(nullptr));
  L->Mask()->Add("*.jpg");
  L->SetDirectory("abc");
  EXPECT_EQ(Names(*L), (std::vector<std::string>{"in.jpg"}));
  L->SetDirectory(T.Dir + "/abc/");
  EXPECT_EQ(Names(*L), (std::vector<std::string>{"in.jpg"}));
  ASSERT_EQ(chdir(Old), 0);

  L->Mask()->Clear();
  L->Mask()->Add("tmp");
  L->SetFileType(TFileType{ftDirectory});
  L->SetDirectory("/");
  EXPECT_EQ(Names(*L), (std::vector<std::string>{"[tmp]"}));
  // An empty folder searches the root too.
  L->SetDirectory("");
  EXPECT_EQ(Names(*L), (std::vector<std::string>{"[tmp]"}));
}

// ---------------------------------------------------------------------------
// Stored descriptions and the linked box

class THolder : public TComponent {
 public:
  using TComponent::TComponent;
  TFileList* FileList1 = nullptr;
  TDirectoryListBox* Box1 = nullptr;
  int Changes = 0;
  void ListDirChange(TObject*) { ++Changes; }
  static const TClassInfo& Info() {
    static TClassInfo& I = [] () -> TClassInfo& {
      RegisterFileListClasses();
      TClassInfo& C = RegisterClassInfo("THolder", "");
      RegisterField(C, "FileList1", &THolder::FileList1);
      RegisterField(C, "Box1", &THolder::Box1);
      RegisterMethod(C, "ListDirChange", &THolder::ListDirChange);
      return C;
    }();
    return I;
  }
};

using THolderPtr = std::unique_ptr<THolder, TObjectDeleter>;

THolderPtr Read(const std::string& Text) {
  THolderPtr H(new THolder(nullptr));
  ReadComponentDescription(H.get(), THolder::Info(), Text, "holder.dfm");
  return H;
}

// The stored kinds (equal to the initial ones) and masks read nothing. A read would show:
// with no folder yet, the list reads below "/", and the stored mask leads from there into
// a folder that holds a picture; stored kinds that differ from the initial ones read it.
TEST(FileListDescription, StoredKindsAndMasksReadNothingAndNoBoxMeansNoTimer) {
  TTempDir T;
  Touch(T.Path("p.jpg"));
  const std::string Probe = T.Dir.substr(1) + "/*.jpg";
  for (const auto& [Kinds, Listed] : {std::pair{"[ftNormal]", 0}, std::pair{"[ftNormal, ftArchive]", 1}}) {
    auto H = Read(std::string(R"(
object Holder: THolder
  object FileList1: TFileList
    Mask = (')") + Probe + R"(')
    FileType = )" + Kinds + R"(
    OnDirChange = ListDirChange
  end
end
)");
    TFileList* L = H->FileList1;
    ASSERT_NE(L, nullptr);
    ASSERT_EQ(L->Mask()->Count(), 1);
    EXPECT_EQ(L->Mask()->Strings(0), Probe);
    EXPECT_EQ(L->Directory(), "");
    EXPECT_EQ(L->Files()->Count(), Listed) << Kinds;
    EXPECT_EQ(L->ComponentCount(), 0);
    EXPECT_EQ(H->Changes, 0);
  }
}

TEST(FileListDescription, LinkedBoxIsPolledUntilItIsRemoved) {
  TTempDir T;
  Touch(T.Path("p.jpg"));
  auto H = Read(R"(
object Holder: THolder
  object FileList1: TFileList
    DirBox = Box1
    FileType = [ftNormal]
    Mask = ('*.jpg')
    OnDirChange = ListDirChange
  end
  object Box1: TDirectoryListBox
  end
end
)");
  TFileList* L = H->FileList1;
  ASSERT_EQ(L->DirBox(), H->Box1);
  ASSERT_EQ(L->ComponentCount(), 1);  // the poll timer
  H->Box1->SetDirectory(T.Dir);
  ASSERT_TRUE(WaitFor([&] { return L->Directory() == T.Dir; }));
  EXPECT_EQ(Names(*L), (std::vector<std::string>{"p.jpg"}));
  // An unchanged box folder reads nothing more.
  PumpEvents(500);
  EXPECT_EQ(H->Changes, 1);

  FreeAndNil(H->Box1);
  EXPECT_EQ(L->DirBox(), nullptr);
  EXPECT_EQ(L->ComponentCount(), 1);
  PumpEvents(300);
  EXPECT_EQ(L->Directory(), T.Dir);
}

// A box owned elsewhere unlinks itself when it goes away.
TEST(FileListDescription, BoxOwnedElsewhereUnlinksOnRemoval) {
  TFileListPtr L(new TFileList(nullptr));
  auto* Box = new TDirectoryListBox(nullptr);
  L->SetDirBox(Box);
  Box->Free();
  EXPECT_EQ(L->DirBox(), nullptr);
}

}  // namespace

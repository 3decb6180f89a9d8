// Directory search and its attributes, file and folder tests, and taking a file's size.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <map>

#include "BinaryFile.h"
#include "Consts.h"
#include "SysUtils.h"
#include "TempDir.h"
#include "WinUtils.h"

namespace fs = std::filesystem;

namespace {

// A folder with one entry of every kind the search tells apart.
class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* Name : {"a.jpg", "B.JPG", "c.jpeg", ".hidden.jpg", "ro.jpg", "noext", "写真.JPG"})
      WriteText(D / Name, "12345");
    chmod((D / "ro.jpg").c_str(), 0444);
    ASSERT_EQ(mkfifo((D / "fifo.jpg").c_str(), 0644), 0);
    fs::create_symlink(D / "a.jpg", D / "link.jpg");
    fs::create_symlink(D / "gone", D / "dangling.jpg");
    for (const char* Name : {"sub", "sub.jpg", ".hdir", "rodir"}) fs::create_directory(D / Name);
    chmod((D / "rodir").c_str(), 0555);
    fs::create_directory_symlink(D / "sub", D / "dirlink");
  }

  // Name -> attribute word of every entry found. A search for kinds only reports no size
  // and no time.
  std::map<std::string, Integer> Search(const std::string& Pattern, Integer Attr, TFindDetail Detail = fdStatus) {
    std::map<std::string, Integer> Found;
    TSearchRec F;
    if (FindFirst(D.Path() + Pattern, Attr, F, Detail) == 0) {
      do {
        Found[F.Name] = F.Attr;
        if (Detail == fdKinds) {
          EXPECT_TRUE(F.Size == 0 && F.Time == 0) << F.Name;
        }
      } while (FindNext(F) == 0);
      FindClose(F);
    }
    return Found;
  }

  // Runs Check on a file system that lists the entries' types and on one that lists none.
  template <typename TCheck>
  void EachListing(TCheck Check) {
    for (bool Listed : {true, false}) {
      FindUsesListedKinds = Listed;
      SCOPED_TRACE(Listed ? "types listed" : "no types listed");
      Check();
    }
    FindUsesListedKinds = true;
  }
  // Runs Check with each detail of search, on both file systems.
  template <typename TCheck>
  void EachWay(TCheck Check) {
    EachListing([&] {
      for (TFindDetail Detail : {fdStatus, fdKinds}) {
        SCOPED_TRACE(Detail == fdKinds ? "kinds" : "status");
        Check(Detail);
      }
    });
  }

  TTempDir D;
};

// Without the read-only bit, as a search for kinds only reports the attributes.
std::map<std::string, Integer> KindsOf(std::map<std::string, Integer> Found) {
  for (auto& Entry : Found) Entry.second &= ~faReadOnly;
  return Found;
}

using Found = std::map<std::string, Integer>;

TEST_F(SearchTest, AttributeMaskFiltersHiddenSystemAndFolders) {
  const Found Plain = {{"a.jpg", faArchive},
                       {"B.JPG", faArchive},
                       {"ro.jpg", faArchive | faReadOnly},
                       {"link.jpg", faArchive},
                       {"写真.JPG", faArchive}};
  auto With = [&](Found Extra) {
    Found R = Plain;
    R.insert(Extra.begin(), Extra.end());
    return R;
  };
  struct {
    Integer Attr;
    Found Expected;
  } const Cases[] = {
      {faArchive, Plain},
      {0, Plain},
      {faReadOnly, Plain},
      {faHidden, With({{".hidden.jpg", faArchive | faHidden}})},
      {faSysFile, With({{"fifo.jpg", faSysFile}, {"dangling.jpg", faSysFile}})},
      {faDirectory, With({{"sub.jpg", faDirectory}})},
      {faAnyFile, With({{".hidden.jpg", faArchive | faHidden},
                        {"fifo.jpg", faSysFile},
                        {"dangling.jpg", faSysFile},
                        {"sub.jpg", faDirectory}})},
  };
  EachWay([&](TFindDetail Detail) {
    for (const auto& C : Cases)
      EXPECT_EQ(Search("*.jpg", C.Attr, Detail), Detail == fdKinds ? KindsOf(C.Expected) : C.Expected) << "mask " << C.Attr;
  });
}

TEST_F(SearchTest, FoldersIncludingDotEntries) {
  EachWay([&](TFindDetail Detail) {
    Found Dirs;
    for (const auto& [Name, Attr] : Search("*.*", faDirectory, Detail))
      if (Attr & faDirectory) Dirs[Name] = Attr;
    EXPECT_EQ(Dirs, (Found{{".", faDirectory},
                           {"..", faDirectory},
                           {"sub", faDirectory},
                           {"sub.jpg", faDirectory},
                           {"rodir", faDirectory},  // a folder is never read-only
                           {"dirlink", faDirectory}}));  // a link is what it points to
    // With hidden entries allowed the hidden folder appears, "." and ".." stay unhidden.
    Found All = Search("*", faDirectory | faHidden, Detail);
    EXPECT_EQ(All[".hdir"], faDirectory | faHidden);
    EXPECT_EQ(All["."], faDirectory);
  });
}

// Entries removed once the search has begun: the folder was listed with them, so a
// search that reads no status returns them; one that reads it passes them over.
TEST_F(SearchTest, EntriesThatVanishAfterTheListing) {
  EachWay([&](TFindDetail Detail) {
    TTempDir V;
    for (const char* Name : {"1.jpg", "2.jpg", "3.jpg", "4.jpg"}) WriteText(V / Name, "x");
    fs::create_directory(V / "5.jpg");
    TSearchRec F;
    ASSERT_EQ(FindFirst(V / "*.jpg", faDirectory, F, Detail), 0);
    std::map<std::string, Integer> Found = {{F.Name, F.Attr}};
    for (const char* Name : {"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg"}) fs::remove(V / Name);
    while (FindNext(F) == 0) Found[F.Name] = F.Attr;
    FindClose(F);
    const bool Unread = Detail == fdKinds && FindUsesListedKinds;
    EXPECT_EQ(Found.size(), Unread ? 5u : 1u);
    if (Unread) {
      EXPECT_EQ(Found["5.jpg"], faDirectory);
    }
  });
}

// A folder that cannot be listed, and one listed but not to be searched (whose entries'
// status cannot be read), give nothing, whatever the search reads of its entries.
TEST_F(SearchTest, UnreadableFolders) {
  fs::create_directory(D / "unlisted");
  fs::create_directory(D / "unsearched");
  for (const char* Folder : {"unlisted/", "unsearched/"}) {
    WriteText(D / (std::string(Folder) + "a.jpg"), "x");
    fs::create_directory(D / (std::string(Folder) + "sub"));
  }
  ASSERT_EQ(chmod((D / "unlisted").c_str(), 0333), 0);
  ASSERT_EQ(chmod((D / "unsearched").c_str(), 0666), 0);
  ASSERT_EQ(chmod(D.Path().c_str(), 0755), 0);
  // Permissions do not bind root: the searches run as the user nobody then.
  struct TAsNobody {
    bool Active = geteuid() == 0 && seteuid(65534) == 0;
    ~TAsNobody() {
      if (Active && seteuid(0) != 0) std::abort();
    }
  } As;
  EachWay([&](TFindDetail Detail) {
    TSearchRec F;
    EXPECT_EQ(FindFirst(D / "unlisted/*", faAnyFile, F, Detail), int(ERROR_ACCESS_DENIED));
    EXPECT_EQ(FindFirst(D / "unsearched/*", faAnyFile, F, Detail), int(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FindFirst(D / "unsearched/*", faArchive, F, Detail), int(ERROR_FILE_NOT_FOUND));
  });
}

TEST_F(SearchTest, WildcardsIgnoreLetterCase) {
  auto Names = [&](const std::string& Pattern) {
    std::string R;
    for (const auto& Entry : Search(Pattern, faArchive)) R += Entry.first + " ";
    return R;
  };
  struct {
    const char* Pattern;
    const char* Expected;
  } const Cases[] = {
      {"*.JPG", "B.JPG a.jpg link.jpg ro.jpg 写真.JPG "},
      {"?.jpg", "B.JPG a.jpg "},
      {"A.JPG", "a.jpg "},
      {"*.jp?", "B.JPG a.jpg link.jpg ro.jpg 写真.JPG "},
      {"*.jpe*", "c.jpeg "},
      {"写*", "写真.JPG "},
      {"??.jpg", "ro.jpg 写真.JPG "},  // "?" is one character, not one byte
      {"noext.*", "noext "},          // ".*" also matches a name without extension
      {"*.*", "B.JPG a.jpg c.jpeg link.jpg noext ro.jpg 写真.JPG "},
      {"*.png", ""},
  };
  for (const auto& C : Cases) EXPECT_EQ(Names(C.Pattern), C.Expected) << C.Pattern;
}

// What a search that reads the status reports, whether or not the folder listing tells
// the entries' types: a link has the size and time of what it points to.
TEST_F(SearchTest, SizeAndLocalDosTime) {
  struct tm L = {};
  L.tm_year = 2001 - 1900;
  L.tm_mon = 1;
  L.tm_mday = 3;
  L.tm_hour = 4;
  L.tm_min = 5;
  L.tm_sec = 7;
  L.tm_isdst = -1;
  struct timespec Times[2] = {{mktime(&L), 0}, {mktime(&L), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (D / "a.jpg").c_str(), Times, 0), 0);
  const Integer Time = (21 << 9 | 2 << 5 | 3) << 16 | (4 << 11 | 5 << 5 | 3);
  EachListing([&] {
    for (const char* Name : {"a.jpg", "link.jpg"}) {
      TSearchRec F;
      ASSERT_EQ(FindFirst(D / Name, faArchive, F), 0);
      EXPECT_EQ(F.Size, 5) << Name;
      EXPECT_EQ(F.Time, Time) << Name;
      EXPECT_EQ(FindNext(F), int(ERROR_NO_MORE_FILES));
      FindClose(F);
    }
    TSearchRec F;
    ASSERT_EQ(FindFirst(D / "sub", faDirectory, F), 0);
    EXPECT_EQ(F.Size, 0);  // folders report no size
    FindClose(F);
  });
}

TEST_F(SearchTest, FailuresReturnWindowsCodes) {
  TSearchRec F;
  EXPECT_EQ(FindFirst(D / "*.png", faAnyFile, F), int(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FindFirst(D / "missing/*.jpg", faAnyFile, F), int(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(FindFirst(D / "a.jpg/*.jpg", faAnyFile, F), int(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(FindFirst(D.Path(), faAnyFile, F), int(ERROR_FILE_NOT_FOUND));
  EXPECT_NE(FindNext(F), 0);
  FindClose(F);  // harmless after a failed search
}

TEST_F(SearchTest, FileAndFolderTests) {
  EXPECT_TRUE(FileExists(D / "a.jpg"));
  EXPECT_TRUE(FileExists(D / "link.jpg"));
  EXPECT_TRUE(FileExists(D / "fifo.jpg"));
  EXPECT_FALSE(FileExists(D / "sub"));  // folders are not files
  EXPECT_FALSE(FileExists(D / "dangling.jpg"));
  EXPECT_FALSE(FileExists(D / "missing"));
  EXPECT_TRUE(DirectoryExists(D / "sub"));
  EXPECT_TRUE(DirectoryExists(D / "dirlink"));
  EXPECT_FALSE(DirectoryExists(D / "a.jpg"));

  EXPECT_TRUE(CreateDir(D / "sub/Preview"));
  EXPECT_TRUE(DirectoryExists(D / "sub/Preview"));
  EXPECT_FALSE(CreateDir(D / "sub/Preview"));     // exists already
  EXPECT_FALSE(CreateDir(D / "x/y"));             // one level only
  EXPECT_FALSE(CreateDir(D / "a.jpg"));           // a file of that name
  EXPECT_TRUE(DeleteFile(D / "noext"));
  EXPECT_FALSE(FileExists(D / "noext"));
}

TEST_F(SearchTest, FileSizeOfPascalFile) {
  FileMode = 0;
  File F;
  AssignFile(F, D / "ro.jpg");
  Reset(F, 1);
  EXPECT_EQ(FileSize(F), 5);
  CloseFile(F);

  // A pipe does not block the open.
  AssignFile(F, D / "fifo.jpg");
  Reset(F, 1);
  EXPECT_EQ(FileSize(F), 0);
  CloseFile(F);

  // A file of 4 GiB and more has its whole size.
  int Fd = open((D / "big.jpg").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(Fd, 0);
  ASSERT_EQ(ftruncate(Fd, off_t{0x180000005}), 0);
  close(Fd);
  AssignFile(F, D / "big.jpg");
  Reset(F, 1);
  EXPECT_EQ(FileSize(F), Int64{0x180000005});
  CloseFile(F);
  AssignFile(F, D / "a.jpg");
  Reset(F, 2);
  EXPECT_EQ(FileSize(F), 2);  // whole records
  CloseFile(F);
  FileMode = 2;
}

TEST_F(SearchTest, PascalFileErrors) {
  FileMode = 0;
  struct {
    std::string Path;
    int Code;
    std::string Message;
  } const Cases[] = {
      {D / "missing.jpg", 2, "ファイルが見つかりません"},
      {D / "missing/a.jpg", 3, Consts::SInvalidFilename},
      {D / "sub", 5, Consts::SAccessDenied},
  };
  for (const auto& C : Cases) {
    File F;
    AssignFile(F, C.Path);
    try {
      Reset(F, 1);
      ADD_FAILURE() << "no error for " << C.Path;
    } catch (const EInOutError& E) {
      EXPECT_EQ(E.ErrorCode, C.Code) << C.Path;
      EXPECT_EQ(E.Message(), C.Message) << C.Path;
    }
    // The size taken without raising gives the same code, whatever FileMode says.
    FileMode = 2;
    Int64 Size = -1;
    EXPECT_EQ(ReadOnlyFileSize(C.Path, Size), C.Code) << C.Path;
    FileMode = 0;
  }
  // A read-only file is opened for reading only, whatever FileMode says.
  FileMode = 2;
  Int64 Size = -1;
  EXPECT_EQ(ReadOnlyFileSize(D / "ro.jpg", Size), 0);
  EXPECT_EQ(Size, 5);
  FileMode = 0;
  File Closed;
  AssignFile(Closed, D / "a.jpg");
  EXPECT_THROW(FileSize(Closed), EInOutError);
  EXPECT_THROW(CloseFile(Closed), EInOutError);
  FileMode = 2;
}

}  // namespace

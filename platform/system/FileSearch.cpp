// Directory search in the manner of the class library's FindFirst/FindNext/FindClose,
// with the file system's modes mapped onto the Windows attribute bits.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

#include "SysUtils.h"
#include "WildcardMatch.h"
#include "WinUtils.h"

struct TSearchState {
  DIR* Dir = nullptr;
  std::string Pattern;
  ~TSearchState() {
    if (Dir != nullptr) closedir(Dir);
  }
};

namespace {
constexpr Integer faSpecial = faHidden | faSysFile | faVolumeID | faDirectory;

Integer DosDateTime(time_t T) {
  struct tm L;
  if (localtime_r(&T, &L) == nullptr) return 0;
  int Year = L.tm_year + 1900;
  // A DOS date holds the years 1980 to 2107 only.
  if (Year < 1980 || Year > 2107) return 0;
  unsigned Date = unsigned(Year - 1980) << 9 | unsigned(L.tm_mon + 1) << 5 | unsigned(L.tm_mday);
  unsigned Time = unsigned(L.tm_hour) << 11 | unsigned(L.tm_min) << 5 | unsigned(L.tm_sec / 2);
  return static_cast<Integer>(Date << 16 | Time);
}

bool IsDotName(const char* Name) { return Name[0] == '.' && (Name[1] == 0 || (Name[1] == '.' && Name[2] == 0)); }

// The status of the entry Name of the folder Dir (a descriptor, or AT_FDCWD): a link is
// the entry it points to; a link to nothing keeps the link's own status and so is a
// system entry. False when the entry does not exist.
bool EntryStatus(int Dir, const char* Name, struct stat& St) {
  if (fstatat(Dir, Name, &St, AT_SYMLINK_NOFOLLOW) != 0) return false;
  struct stat Target;
  if (S_ISLNK(St.st_mode) && fstatat(Dir, Name, &Target, 0) == 0) St = Target;
  return true;
}

Integer Attributes(const struct stat& St, const char* Name) {
  Integer Attr = 0;
  if (S_ISDIR(St.st_mode))
    Attr |= faDirectory;
  else if (S_ISREG(St.st_mode))
    Attr |= faArchive;
  else
    Attr |= faSysFile;
  // Only a file is read-only: the bit does not protect a folder, and a folder without
  // write permission (a library on a read-only medium) is a plain folder.
  if (S_ISREG(St.st_mode) && (St.st_mode & S_IWUSR) == 0) Attr |= faReadOnly;
  if (Name[0] == '.' && !IsDotName(Name)) Attr |= faHidden;
  return Attr;
}

// Fills F from the entry Name of the open folder; false when it vanished meanwhile.
bool ReadEntry(DIR* Dir, const char* Name, TSearchRec& F) {
  struct stat St;
  if (!EntryStatus(dirfd(Dir), Name, St)) return false;
  F.Attr = Attributes(St, Name);
  F.Size = S_ISDIR(St.st_mode) ? 0 : static_cast<Integer>(static_cast<std::uint32_t>(St.st_size));
  F.Time = DosDateTime(St.st_mtime);
  F.Name = Name;
  return true;
}

// Whether the entry's name or its type from the folder listing alone puts it among the
// excluded ones, so that its status need not be read: a hidden name, a folder, or a pipe,
// device or socket (never a link, which stands for its target).
bool ExcludedUnread(const dirent& E, Integer Exclude) {
  if ((Exclude & faHidden) != 0 && E.d_name[0] == '.' && !IsDotName(E.d_name)) return true;
  switch (E.d_type) {
    case DT_DIR: return (Exclude & faDirectory) != 0;
    case DT_FIFO:
    case DT_CHR:
    case DT_BLK:
    case DT_SOCK: return (Exclude & faSysFile) != 0;
    default: return false;
  }
}

// Reads on to the next entry that matches and is not excluded; 0 or ERROR_NO_MORE_FILES.
int FindMatching(TSearchRec& F) {
  TSearchState& S = *F.FindHandle;
  errno = 0;
  while (dirent* E = readdir(S.Dir)) {
    if (ExcludedUnread(*E, F.ExcludeAttr) || !WildcardMatch(S.Pattern, E->d_name)) continue;
    if (!ReadEntry(S.Dir, E->d_name, F)) continue;
    if ((F.Attr & F.ExcludeAttr) == 0) return 0;
  }
  return static_cast<int>(ERROR_NO_MORE_FILES);
}
}  // namespace

int FindFirst(const std::string& Path, Integer Attr, TSearchRec& F) {
  FindClose(F);
  F.ExcludeAttr = ~Attr & faSpecial;
  std::string Folder = ExtractFilePath(Path);
  auto State = std::make_shared<TSearchState>();
  State->Pattern = ExtractFileName(Path);
  if (State->Pattern.empty()) return static_cast<int>(ERROR_FILE_NOT_FOUND);
  State->Dir = opendir(Folder.empty() ? "." : Folder.c_str());
  if (State->Dir == nullptr) {
    int Err = errno;
    return static_cast<int>(Err == ENOENT ? ERROR_PATH_NOT_FOUND : WinErrorFromErrno(Err, Folder));
  }
  F.FindHandle = std::move(State);
  if (FindMatching(F) != 0) {
    FindClose(F);
    return static_cast<int>(ERROR_FILE_NOT_FOUND);
  }
  return 0;
}

int FindNext(TSearchRec& F) {
  if (!F.FindHandle) return static_cast<int>(ERROR_NO_MORE_FILES);
  return FindMatching(F);
}

void FindClose(TSearchRec& F) { F.FindHandle.reset(); }

Integer FileGetAttr(const std::string& FileName) {
  struct stat St;
  if (!EntryStatus(AT_FDCWD, FileName.c_str(), St)) return -1;
  return Attributes(St, ExtractFileName(FileName).c_str());
}

// Directory search in the manner of the class library's FindFirst/FindNext/FindClose,
// with the file system's modes mapped onto the Windows attribute bits.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

#include "SysUtils.h"
#include "WildcardMatch.h"
#include "WinUtils.h"

struct TSearchState {
  DIR* Dir = nullptr;
  std::string Pattern;
  TFindDetail Detail = fdStatus;
  bool TypesSuffice = false;  // fdKinds, in a folder whose entries' status could be read
  ~TSearchState() {
    if (Dir != nullptr) closedir(Dir);
  }
};

bool FindUsesListedKinds = true;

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

Integer HiddenBit(const char* Name) { return Name[0] == '.' && !IsDotName(Name) ? faHidden : 0; }

// The status of the entry Name of the folder Dir (a descriptor, or AT_FDCWD): a link is
// the entry it points to; a link to nothing keeps the link's own status and so is a
// system entry. False when the entry does not exist.
bool EntryStatus(int Dir, const char* Name, struct stat& St) {
  if (fstatat(Dir, Name, &St, AT_SYMLINK_NOFOLLOW) != 0) return false;
  struct stat Target;
  if (S_ISLNK(St.st_mode) && fstatat(Dir, Name, &Target, 0) == 0) St = Target;
  return true;
}

// The kind bits of an entry of the given file type (the type bits of a mode): folder,
// archive (a regular file) or system (anything else), and hidden by its name.
Integer KindAttributes(mode_t Type, const char* Name) {
  return (S_ISDIR(Type) ? faDirectory : S_ISREG(Type) ? faArchive : faSysFile) | HiddenBit(Name);
}

Integer Attributes(const struct stat& St, const char* Name) {
  Integer Attr = KindAttributes(St.st_mode, Name);
  // Only a file is read-only: the bit does not protect a folder, and a folder without
  // write permission (a library on a read-only medium) is a plain folder.
  if (S_ISREG(St.st_mode) && (St.st_mode & S_IWUSR) == 0) Attr |= faReadOnly;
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

// The kind bits of an entry as its folder listing tells them, without reading its status.
// False where the listing gives no type (a link, which stands for its target, or a file
// system that lists no types): Attr then holds only the hidden bit, which the name gives.
bool ListedKind(const dirent& E, Integer& Attr) {
  Attr = HiddenBit(E.d_name);
  if (!FindUsesListedKinds) return false;
  switch (E.d_type) {
    case DT_REG:
    case DT_DIR:
    case DT_FIFO:
    case DT_CHR:
    case DT_BLK:
    case DT_SOCK:
      Attr = KindAttributes(DTTOIF(E.d_type), E.d_name);
      return true;
    default:
      return false;
  }
}

// Reads on to the next entry that matches and is not excluded; 0 or ERROR_NO_MORE_FILES.
// An entry that its name or listed kind excludes is passed over unread.
int FindMatching(TSearchRec& F) {
  TSearchState& S = *F.FindHandle;
  errno = 0;
  while (dirent* E = readdir(S.Dir)) {
    Integer Kind = 0;
    const bool Known = ListedKind(*E, Kind);
    if ((Kind & F.ExcludeAttr) != 0 || !WildcardMatch(S.Pattern, E->d_name)) continue;
    if (Known && S.TypesSuffice) {
      F.Attr = Kind;
      F.Name = E->d_name;
    } else if (!ReadEntry(S.Dir, E->d_name, F) || (F.Attr & F.ExcludeAttr) != 0) {
      continue;
    }
    if (S.Detail == fdKinds) {
      // Of a status read all the same only the kind bits are returned.
      F.Attr &= ~faReadOnly;
      F.Size = 0;
      F.Time = 0;
    }
    return 0;
  }
  return static_cast<int>(ERROR_NO_MORE_FILES);
}
}  // namespace

int FindFirst(const std::string& Path, Integer Attr, TSearchRec& F, TFindDetail Detail) {
  FindClose(F);
  F.ExcludeAttr = ~Attr & faSpecial;
  std::string Folder = ExtractFilePath(Path);
  auto State = std::make_shared<TSearchState>();
  State->Pattern = ExtractFileName(Path);
  State->Detail = Detail;
  if (State->Pattern.empty()) return static_cast<int>(ERROR_FILE_NOT_FOUND);
  State->Dir = opendir(Folder.empty() ? "." : Folder.c_str());
  if (State->Dir == nullptr) {
    int Err = errno;
    return static_cast<int>(Err == ENOENT ? ERROR_PATH_NOT_FOUND : WinErrorFromErrno(Err, Folder));
  }
  // The entries of a folder that may be listed but not searched have no status to read
  // and are never returned: there the listed types do not stand for the status.
  State->TypesSuffice = Detail == fdKinds && faccessat(dirfd(State->Dir), ".", X_OK, AT_EACCESS) == 0;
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

// The private-profile functions over initialisation files: "[Section]" lines, each
// followed by "Key=Value" lines. Every call reads the file afresh; a write rewrites only
// the lines it changes and replaces the file atomically (a new file beside it, synced to
// disk, then renamed over it), so an interrupted write leaves the old file or the new one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SysUtils.h"
#include "WinUtils.h"

namespace {

bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\v' || C == '\f'; }

std::string_view Trim(std::string_view S) {
  while (!S.empty() && IsBlank(S.front())) S.remove_prefix(1);
  while (!S.empty() && IsBlank(S.back())) S.remove_suffix(1);
  return S;
}

bool IsAscii(std::string_view S) {
  return std::all_of(S.begin(), S.end(), [](char C) { return static_cast<unsigned char>(C) < 0x80; });
}

char LowerAscii(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C + ('a' - 'A')) : C; }

// Section and key names are equal when they differ in letter case only.
bool SameName(std::string_view A, std::string_view B) {
  if (IsAscii(A) && IsAscii(B))
    return A.size() == B.size() &&
           std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) { return LowerAscii(X) == LowerAscii(Y); });
  auto QA = QString::fromUtf8(A.data(), static_cast<qsizetype>(A.size()));
  auto QB = QString::fromUtf8(B.data(), static_cast<qsizetype>(B.size()));
  return QA.compare(QB, Qt::CaseInsensitive) == 0;
}

// One line of the file. [Begin, End) is its text without the line ending ("\n" or "\r\n");
// Next is where the next line starts.
struct TLine {
  enum Kind { Other, Section, Key } K = Other;  // Other: blank lines and ";" comments
  bool Blank = false;
  size_t Begin = 0, End = 0, Next = 0;
  std::string_view Name;   // section name or key, trimmed
  std::string_view Value;  // key's value, trimmed
};

std::vector<TLine> Parse(const std::string& Content) {
  std::vector<TLine> Lines;
  size_t Pos = Content.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // a UTF-8 byte order mark
  while (Pos < Content.size()) {
    TLine L;
    L.Begin = Pos;
    size_t Nl = Content.find('\n', Pos);
    L.End = Nl == std::string::npos ? Content.size() : Nl;
    L.Next = Nl == std::string::npos ? Content.size() : Nl + 1;
    if (L.End < L.Next && L.End > L.Begin && Content[L.End - 1] == '\r') --L.End;  // "\r\n"
    std::string_view T = Trim(std::string_view(Content).substr(L.Begin, L.End - L.Begin));
    L.Blank = T.empty();
    if (T.empty() || T.front() == ';') {
      L.K = TLine::Other;
    } else if (T.front() == '[') {
      L.K = TLine::Section;
      T.remove_prefix(1);
      L.Name = Trim(T.substr(0, T.find(']')));
    } else {
      L.K = TLine::Key;
      size_t Eq = T.find('=');
      L.Name = Trim(T.substr(0, Eq));
      if (Eq != std::string_view::npos) L.Value = Trim(T.substr(Eq + 1));
    }
    Lines.push_back(L);
    Pos = L.Next;
  }
  return Lines;
}

// Whether each line lies in a section named Section (headers included).
std::vector<bool> InSection(const std::vector<TLine>& Lines, std::string_view Section) {
  std::vector<bool> In(Lines.size(), false);
  bool Inside = false;
  for (size_t I = 0; I < Lines.size(); ++I) {
    if (Lines[I].K == TLine::Section) Inside = SameName(Lines[I].Name, Section);
    In[I] = Inside;
  }
  return In;
}

std::optional<size_t> FindKey(const std::vector<TLine>& Lines, const std::vector<bool>& In, std::string_view Key) {
  for (size_t I = 0; I < Lines.size(); ++I)
    if (In[I] && Lines[I].K == TLine::Key && SameName(Lines[I].Name, Key)) return I;
  return std::nullopt;
}

// Reads the whole file; false with errno set when it cannot be read.
bool ReadAll(const std::string& FileName, std::string& Content) {
  int Fd = open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (Fd < 0) return false;
  struct stat St;
  bool Stated = fstat(Fd, &St) == 0;
  if (!Stated || !S_ISREG(St.st_mode)) {
    int Err = !Stated ? errno : S_ISDIR(St.st_mode) ? EISDIR : EINVAL;
    close(Fd);
    errno = Err;
    return false;
  }
  // Read straight into the text, sized by the file and grown should it grow meanwhile.
  Content.assign(static_cast<size_t>(St.st_size) + 1, '\0');
  size_t Done = 0;
  for (;;) {
    if (Done == Content.size()) Content.resize(Content.size() * 2);
    ssize_t N = read(Fd, Content.data() + Done, Content.size() - Done);
    if (N < 0 && errno == EINTR) continue;
    if (N < 0) {
      int Err = errno;
      close(Fd);
      errno = Err;
      return false;
    }
    if (N == 0) break;
    Done += static_cast<size_t>(N);
  }
  Content.resize(Done);
  close(Fd);
  return true;
}

DWORD Fail(DWORD Code) {
  SetLastError(Code);
  return 0;
}

bool WriteAllTo(int Fd, const std::string& Content) {
  size_t Done = 0;
  while (Done < Content.size()) {
    ssize_t N = write(Fd, Content.data() + Done, Content.size() - Done);
    if (N < 0 && errno == EINTR) continue;
    if (N < 0) return false;
    Done += static_cast<size_t>(N);
  }
  return true;
}

// Rewrites the existing file at Path with Content where it stands: the whole content from
// the start, the rest cut off, synced. Returns a Windows error code.
DWORD RewriteInPlace(const std::string& Path, const std::string& Content) {
  int Fd = open(Path.c_str(), O_WRONLY | O_CLOEXEC);
  if (Fd < 0) return WinErrorFromErrno(errno, Path);
  bool Ok = WriteAllTo(Fd, Content) && ftruncate(Fd, static_cast<off_t>(Content.size())) == 0 && fsync(Fd) == 0;
  int Err = errno;
  if (close(Fd) != 0 && Ok) {
    Ok = false;
    Err = errno;
  }
  return Ok ? ERROR_SUCCESS : WinErrorFromErrno(Err, Path);
}

// Replaces the file at Path by Content: a new file in the same folder, with the old file's
// permissions, synced and renamed over it. A folder that lets no file be created there
// still lets an existing file that may be written be rewritten in place. Returns a
// Windows error code.
DWORD ReplaceFile(const std::string& Path, const std::string& Content, const struct stat* Old) {
  static std::atomic<unsigned> Counter{0};
  std::string Folder = ExtractFilePath(Path);
  std::string Temp;
  int Fd = -1;
  for (int Try = 0; Try < 100 && Fd < 0; ++Try) {
    Temp = Folder + "." + ExtractFileName(Path) + "." + std::to_string(getpid()) + "." +
           std::to_string(Counter++) + ".tmp";
    Fd = open(Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Old ? (Old->st_mode & 07777) : 0666);
    if (Fd < 0 && Old != nullptr && (errno == EACCES || errno == EPERM || errno == EROFS))
      return RewriteInPlace(Path, Content);
    if (Fd < 0 && errno != EEXIST) return WinErrorFromErrno(errno, Temp);
  }
  if (Fd < 0) return ERROR_FILE_EXISTS;
  if (Old != nullptr) {
    // Keep the old file's owner (where allowed) and its exact mode, which the umask cut.
    if (fchown(Fd, Old->st_uid, Old->st_gid) != 0) { /* not ours to change: keep ours */ }
    fchmod(Fd, Old->st_mode & 07777);
  }
  bool Ok = WriteAllTo(Fd, Content) && fsync(Fd) == 0;
  int Err = errno;
  if (close(Fd) != 0 && Ok) {
    Ok = false;
    Err = errno;
  }
  if (Ok && rename(Temp.c_str(), Path.c_str()) != 0) {
    Ok = false;
    Err = errno;
  }
  if (!Ok) {
    unlink(Temp.c_str());
    return WinErrorFromErrno(Err, Path);
  }
  // Make the rename itself durable.
  int Dir = open(Folder.empty() ? "." : Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Dir >= 0) {
    fsync(Dir);
    close(Dir);
  }
  return ERROR_SUCCESS;
}

// The length of S cut to at most Max bytes after its last whole character: a cut never
// leaves the lead bytes of a character without their trail.
size_t WholeCharacters(std::string_view S, size_t Max) {
  if (S.size() <= Max) return S.size();
  const std::string Text(S);
  size_t N = Max;
  // A character of the code page takes at most four bytes (three trail bytes in UTF-8).
  for (int Back = 0; N > 0 && Back < 3 && ByteType(Text, static_cast<int>(N) + 1) == mbTrailByte; ++Back) --N;
  return N;
}

bool HasLineBreak(const char* S) { return S != nullptr && std::strpbrk(S, "\r\n") != nullptr; }

}  // namespace

DWORD GetPrivateProfileStringA(const char* Section, const char* Key, const char* Default, char* Buffer,
                               DWORD Size, const char* FileName) {
  if (Buffer == nullptr || Size == 0) return 0;
  std::string_view Result = Default != nullptr ? std::string_view(Default) : std::string_view();
  while (!Result.empty() && Result.back() == ' ') Result.remove_suffix(1);
  std::string Content;
  std::vector<TLine> Lines;
  if (Section == nullptr || Key == nullptr) {
    Result = std::string_view();
  } else if (FileName != nullptr && ReadAll(FileName, Content)) {
    Lines = Parse(Content);
    if (auto I = FindKey(Lines, InSection(Lines, Section), Key)) {
      Result = Lines[*I].Value;
      if (Result.size() >= 2 && (Result.front() == '"' || Result.front() == '\'') && Result.back() == Result.front())
        Result = Result.substr(1, Result.size() - 2);
    }
  }
  size_t N = WholeCharacters(Result, Size - 1);
  if (N > 0) std::memcpy(Buffer, Result.data(), N);
  Buffer[N] = '\0';
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(N);
}

BOOL WritePrivateProfileStringA(const char* Section, const char* Key, const char* Value, const char* FileName) {
  if (Section == nullptr && Key == nullptr && Value == nullptr) {
    SetLastError(ERROR_SUCCESS);
    return 1;  // nothing is cached, so there is nothing to flush
  }
  // A line break would let a value start lines of its own: new keys, even new sections.
  if (Section == nullptr || FileName == nullptr || HasLineBreak(Section) || HasLineBreak(Key) ||
      HasLineBreak(Value))
    return static_cast<BOOL>(Fail(ERROR_INVALID_PARAMETER));

  // Write through a symbolic link to the file it names.
  std::string Path = FileName;
  struct stat St;
  if (lstat(Path.c_str(), &St) == 0 && S_ISLNK(St.st_mode)) {
    if (char* Real = realpath(Path.c_str(), nullptr)) {
      Path = Real;
      std::free(Real);
    }
  }
  std::string Content;
  bool Exists = stat(Path.c_str(), &St) == 0;
  if (Exists && !ReadAll(Path, Content)) return static_cast<BOOL>(Fail(WinErrorFromErrno(errno, Path)));
  if (!Exists && errno != ENOENT) return static_cast<BOOL>(Fail(WinErrorFromErrno(errno, Path)));

  std::vector<TLine> Lines = Parse(Content);
  std::vector<bool> In = InSection(Lines, Section);
  size_t FirstLine = Content.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  // New lines end like the file's first line.
  std::string Eol = (!Lines.empty() && Content.compare(Lines[0].End, 2, "\r\n") == 0) ? "\r\n" : "\n";
  std::string Out = Content.substr(0, FirstLine);
  auto Copy = [&](size_t I) { Out.append(Content, Lines[I].Begin, Lines[I].Next - Lines[I].Begin); };
  auto Terminated = [&](size_t I) {
    Copy(I);
    if (Lines[I].Next == Lines[I].End) Out += Eol;
  };

  if (Key == nullptr) {
    // Remove every section of that name.
    for (size_t I = 0; I < Lines.size(); ++I)
      if (!In[I]) Copy(I);
  } else if (Value == nullptr) {
    // Remove the key wherever that section holds it.
    for (size_t I = 0; I < Lines.size(); ++I)
      if (!(In[I] && Lines[I].K == TLine::Key && SameName(Lines[I].Name, Key))) Copy(I);
  } else if (auto K = FindKey(Lines, In, Key)) {
    for (size_t I = 0; I < Lines.size(); ++I) {
      if (I != *K) {
        Copy(I);
        continue;
      }
      Out += std::string(Lines[I].Name) + "=" + Value;
      Out.append(Content, Lines[I].End, Lines[I].Next - Lines[I].End);
    }
  } else {
    auto Header = std::find(In.begin(), In.end(), true);
    if (Header == In.end()) {
      // A new section goes to the end of the file, after a blank line.
      for (size_t I = 0; I < Lines.size(); ++I) Terminated(I);
      if (!Lines.empty() && !Lines.back().Blank) Out += Eol;
      Out += std::string("[") + Section + "]" + Eol;
      Out += std::string(Key) + "=" + Value + Eol;
    } else {
      // A new key goes after the last line of the section that is not blank.
      size_t After = static_cast<size_t>(Header - In.begin());
      for (size_t I = After; I < Lines.size() && (I == After || Lines[I].K != TLine::Section); ++I)
        if (!Lines[I].Blank) After = I;
      for (size_t I = 0; I < Lines.size(); ++I) {
        if (I != After) {
          Copy(I);
          continue;
        }
        Terminated(I);
        Out += std::string(Key) + "=" + Value + Eol;
      }
    }
  }

  // An unchanged file is not rewritten, and a deletion does not create one.
  if (Out == Content && (Exists || Out.empty())) {
    SetLastError(ERROR_SUCCESS);
    return 1;
  }
  // A read-only file (owner write bit clear) is refused, as the read-only attribute is,
  // whoever runs the program: the rename would replace it.
  if (Exists && (FileGetAttr(Path) & faReadOnly) != 0) return static_cast<BOOL>(Fail(ERROR_ACCESS_DENIED));
  DWORD Err = ReplaceFile(Path, Out, Exists ? &St : nullptr);
  if (Err != ERROR_SUCCESS) return static_cast<BOOL>(Fail(Err));
  SetLastError(ERROR_SUCCESS);
  return 1;
}

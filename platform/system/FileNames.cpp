// Multibyte-aware path functions, the program's own path, and file and folder tests.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "SysUtils.h"

namespace {
// Starts as UTF-8; SetAnsiCodePage switches every later ByteType call, and through it the
// delimiter searches, to Shift-JIS rules.
TAnsiCodePage ActiveCodePage = TAnsiCodePage::UTF8;

bool IsShiftJISLead(unsigned char C) { return (C >= 0x81 && C <= 0x9F) || (C >= 0xE0 && C <= 0xFC); }
}  // namespace

void SetAnsiCodePage(TAnsiCodePage CodePage) { ActiveCodePage = CodePage; }

TAnsiCodePage AnsiCodePage() { return ActiveCodePage; }

TMbcsByteType ByteType(const std::string& S, int Index) {
  if (Index < 1 || static_cast<size_t>(Index) > S.size()) return mbSingleByte;
  // Index is 1-based like the class library's strings; out of range it counts as a single byte.
  size_t At = static_cast<size_t>(Index) - 1;
  if (ActiveCodePage == TAnsiCodePage::UTF8) {
    // UTF-8 tells every byte's role by its value.
    auto C = static_cast<unsigned char>(S[At]);
    if (C < 0x80) return mbSingleByte;
    return C < 0xC0 ? mbTrailByte : mbLeadByte;
  }
  // Shift-JIS: a trail byte is known only by the lead byte before it, so walk from the
  // start. A lead byte at the very end has no trail and stands alone.
  size_t I = 0;
  while (I < At) {
    if (IsShiftJISLead(static_cast<unsigned char>(S[I])) && I + 1 < S.size()) {
      // For the bytes 0x95 0x5C, index 2 is reached here as the trail of the lead at index 1, so
      // IsDelimiter never takes that 0x5C as a delimiter.
      if (I + 1 == At) return mbTrailByte;
      I += 2;
    } else {
      ++I;
    }
  }
  return IsShiftJISLead(static_cast<unsigned char>(S[At])) && At + 1 < S.size() ? mbLeadByte
                                                                                 : mbSingleByte;
}

bool IsDelimiter(const std::string& Delimiters, const std::string& S, int Index) {
  if (Index < 1 || static_cast<size_t>(Index) > S.size()) return false;
  if (ByteType(S, Index) != mbSingleByte) return false;
  return Delimiters.find(S[static_cast<size_t>(Index) - 1]) != std::string::npos;
}

bool IsPathDelimiter(const std::string& S, int Index) { return IsDelimiter(std::string(1, PathDelim), S, Index); }

int LastDelimiter(const std::string& Delimiters, const std::string& S) {
  // Scans from the end; 0 means no delimiter, which makes the Extract functions cut at the start.
  for (int I = static_cast<int>(S.size()); I >= 1; --I)
    if (IsDelimiter(Delimiters, S, I)) return I;
  return 0;
}

std::string ExtractFilePath(const std::string& FileName) {
  return FileName.substr(0, static_cast<size_t>(LastDelimiter(std::string(1, PathDelim), FileName)));
}

std::string ExtractFileName(const std::string& FileName) {
  return FileName.substr(static_cast<size_t>(LastDelimiter(std::string(1, PathDelim), FileName)));
}

std::string ExtractFileExt(const std::string& FileName) {
  // A path delimiter after the last dot stops the search there, so a dot in a folder name yields
  // an empty extension; otherwise the result keeps its dot.
  int I = LastDelimiter(std::string(".") + PathDelim, FileName);
  if (I > 0 && FileName[static_cast<size_t>(I) - 1] == '.') return FileName.substr(static_cast<size_t>(I) - 1);
  return std::string();
}

std::string ExecutablePath() {
  char Buf[PATH_MAX];
  ssize_t N = readlink("/proc/self/exe", Buf, sizeof Buf);
  // A path that fills the buffer may have been cut short by readlink, so it is refused like a
  // failure, with an empty result.
  if (N <= 0 || static_cast<size_t>(N) >= sizeof Buf) return std::string();
  return std::string(Buf, static_cast<size_t>(N));
}

std::string ExecutableFolder() { return ExtractFilePath(ExecutablePath()); }

bool FileExists(const std::string& FileName) {
  struct stat St;
  // stat follows links, so a link to a file counts as a file and a broken link as neither.
  return stat(FileName.c_str(), &St) == 0 && !S_ISDIR(St.st_mode);
}

bool DirectoryExists(const std::string& Directory) {
  struct stat St;
  return stat(Directory.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

bool CreateDir(const std::string& Dir) { return mkdir(Dir.c_str(), 0777) == 0; }

bool DeleteFile(const std::string& FileName) { return unlink(FileName.c_str()) == 0; }

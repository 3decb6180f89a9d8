// Exceptions of the class library and the text formatting they use.
#pragma once

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "Types.h"

namespace sysutils_detail {
template <class T>
auto FormatArg(const T& V) {
  if constexpr (std::is_same_v<std::decay_t<T>, std::string>)
    return V.c_str();
  else
    return V;
}
}  // namespace sysutils_detail

// printf-style formatting of %s and %d with std::string arguments accepted for %s.
template <class... Args>
std::string Format(const std::string& Fmt, const Args&... A) {
  if constexpr (sizeof...(Args) == 0) {
    return Fmt;
  } else {
    int N = std::snprintf(nullptr, 0, Fmt.c_str(), sysutils_detail::FormatArg(A)...);
    if (N <= 0) return std::string();
    std::string S(static_cast<size_t>(N) + 1, '\0');
    std::snprintf(S.data(), S.size(), Fmt.c_str(), sysutils_detail::FormatArg(A)...);
    S.resize(static_cast<size_t>(N));
    return S;
  }
}

class Exception : public std::exception {
 public:
  explicit Exception(std::string Msg) : FMessage(std::move(Msg)) {}
  template <class... Args>
  static Exception CreateFmt(const std::string& Fmt, const Args&... A) {
    return Exception(Format(Fmt, A...));
  }
  const std::string& Message() const { return FMessage; }
  void SetMessage(std::string Msg) { FMessage = std::move(Msg); }
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  std::string FMessage;
};

#define MERLO_DECLARE_EXCEPTION(Name, Base) \
  class Name : public Base {                \
   public:                                  \
    using Base::Base;                       \
  }

MERLO_DECLARE_EXCEPTION(EAbort, Exception);
MERLO_DECLARE_EXCEPTION(EConvertError, Exception);
MERLO_DECLARE_EXCEPTION(EOutOfMemory, Exception);
MERLO_DECLARE_EXCEPTION(EMathError, Exception);
MERLO_DECLARE_EXCEPTION(EZeroDivide, EMathError);
MERLO_DECLARE_EXCEPTION(EListError, Exception);
MERLO_DECLARE_EXCEPTION(EStreamError, Exception);
MERLO_DECLARE_EXCEPTION(EFOpenError, EStreamError);
MERLO_DECLARE_EXCEPTION(EFCreateError, EStreamError);
MERLO_DECLARE_EXCEPTION(EReadError, EStreamError);
MERLO_DECLARE_EXCEPTION(EInvalidOperation, Exception);
MERLO_DECLARE_EXCEPTION(EOSError, Exception);
MERLO_DECLARE_EXCEPTION(EIniFileException, Exception);

// An input/output error carries the system's error code beside its message.
class EInOutError : public Exception {
 public:
  EInOutError(std::string Msg, int Code) : Exception(std::move(Msg)), ErrorCode(Code) {}
  int ErrorCode;
};

// ---------------------------------------------------------------------------
// Number texts

std::string IntToStr(Int64 Value);

enum TFloatFormat { ffGeneral = 0, ffFixed = 2, ffNumber = 3 };

// Separators of number texts; they start as the user locale's and may be set freely.
extern std::string ThousandSeparator;
extern std::string DecimalSeparator;

// Value as text, rounded half up on its decimal digits (18 significant digits at most):
//   ffGeneral  the shorter of fixed and scientific form with at most Precision
//              significant digits, no trailing zeros; scientific when the value has more
//              than Precision integer digits or is below 0.00001, with at least Digits
//              (0 to 4) exponent digits ("1.2346E5");
//   ffFixed    at most Precision significant digits and exactly Digits decimals; a value
//              with more integer digits than Precision is written as by ffGeneral;
//   ffNumber   as ffFixed, with ThousandSeparator between groups of three integer digits.
std::string FloatToStrF(long double Value, TFloatFormat Format, int Precision, int Digits);

// ---------------------------------------------------------------------------
// Name order: the user locale's collation with letter case ignored.

// Negative, zero or positive as S1 sorts before, with or after S2.
int AnsiCompareText(const std::string& S1, const std::string& S2);
// Chooses the collation's locale by name ("ja_JP"); an empty name is the user's locale.
void SetCollationLocale(const std::string& LocaleName);

// ---------------------------------------------------------------------------
// Multibyte texts and paths

inline constexpr char PathDelim = '/';

enum TMbcsByteType { mbSingleByte, mbLeadByte, mbTrailByte };

// The code page of 8-bit texts: UTF-8 (the default), or Shift-JIS, whose lead bytes are
// 0x81-0x9F and 0xE0-0xFC and whose trail bytes may equal ASCII characters.
enum class TAnsiCodePage { UTF8, ShiftJIS };
void SetAnsiCodePage(TAnsiCodePage CodePage);
TAnsiCodePage AnsiCodePage();

// The role of the byte at the 1-based Index of S in the active code page; bytes outside
// S count as single bytes.
TMbcsByteType ByteType(const std::string& S, int Index);
// True when the byte at the 1-based Index is one of Delimiters and a single-byte character.
bool IsDelimiter(const std::string& Delimiters, const std::string& S, int Index);
bool IsPathDelimiter(const std::string& S, int Index);
// 1-based index of the last single-byte character of S that is one of Delimiters, or 0.
int LastDelimiter(const std::string& Delimiters, const std::string& S);

std::string ExtractFilePath(const std::string& FileName);  // up to and including the last "/"
std::string ExtractFileName(const std::string& FileName);  // after the last "/"
std::string ExtractFileExt(const std::string& FileName);   // from the name's last ".", or empty

// The running program's file (from /proc/self/exe) and its folder, ending with "/".
std::string ExecutablePath();
std::string ExecutableFolder();

// ---------------------------------------------------------------------------
// Files and folders

bool FileExists(const std::string& FileName);  // anything that is not a folder
bool DirectoryExists(const std::string& Directory);
bool CreateDir(const std::string& Dir);  // one level
bool DeleteFile(const std::string& FileName);

// ---------------------------------------------------------------------------
// Directory search

// Attribute bits. On this file system: read-only = a regular file whose owner write bit
// is clear (never a folder), hidden = a name starting with "." (but "." and ".."),
// system = neither a regular file nor a folder (a link to nothing too), archive = a
// regular file. A symbolic link is reported as the entry it points to, so the search
// never sets faSymLink.
inline constexpr Integer faReadOnly = 0x01;
inline constexpr Integer faHidden = 0x02;
inline constexpr Integer faSysFile = 0x04;
inline constexpr Integer faVolumeID = 0x08;
inline constexpr Integer faDirectory = 0x10;
inline constexpr Integer faArchive = 0x20;
inline constexpr Integer faSymLink = 0x400;
inline constexpr Integer faAnyFile = 0x3F;

struct TSearchState;

struct TSearchRec {
  Integer Time = 0;  // last write, local time: DOS date << 16 | DOS time
  Integer Size = 0;  // low 32 bits of the size in bytes; 0 for folders
  Integer Attr = 0;
  std::string Name;  // the bare name
  Integer ExcludeAttr = 0;
  std::shared_ptr<TSearchState> FindHandle;
};

// What a search reads of each entry it returns. fdStatus: its status, for the attributes,
// Size and Time. fdKinds, for callers that read only the name and the kind bits (folder,
// archive, system, hidden): where the folder listing tells an entry's type (a plain file,
// a folder, a pipe, device or socket) its status is not read; Size and Time are 0 and
// faReadOnly is never set. Links (the kind of their target) and entries of a file system
// that lists no types are read all the same, and in a folder that may be listed but not
// searched nothing is returned, as with fdStatus. Both return the same entries in the
// same order, except an entry that vanishes after its folder was listed: passed over
// where its status is read, returned where it is not.
enum TFindDetail { fdStatus, fdKinds };

// Searches Path, a folder and a pattern of "*" and "?" (letter case ignored) as its last
// component. An entry that is hidden, system, a volume label or a folder is returned only
// when each of those attributes it carries is in Attr. Returns 0 when an entry was found,
// else a Windows error code (2 nothing matches, 3 no such folder, 18 no more entries).
int FindFirst(const std::string& Path, Integer Attr, TSearchRec& F, TFindDetail Detail = fdStatus);
// Whether the search takes the types of entries from the folder listing (true); tests set
// it false to stand for a file system that lists no types.
extern bool FindUsesListedKinds;
// The attribute bits of a file or folder, as the search reports them; -1 when it does
// not exist.
Integer FileGetAttr(const std::string& FileName);
int FindNext(TSearchRec& F);
void FindClose(TSearchRec& F);

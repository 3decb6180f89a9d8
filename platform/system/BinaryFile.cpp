#include "BinaryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Consts.h"
#include "WinUtils.h"

int FileMode = 2;

namespace {
constexpr int FileNotOpen = 103;

[[noreturn]] void InOutError(int Code) { throw EInOutError(InOutErrorMessage(Code), Code); }
}  // namespace

std::string InOutErrorMessage(int Code) {
  switch (Code) {
    case 2: return Consts::SFileNotFound;
    case 3: return Consts::SInvalidFilename;
    case 4: return Consts::STooManyOpenFiles;
    case 5: return Consts::SAccessDenied;
    case 100: return Consts::SEndOfFile;
    case 101: return Consts::SDiskFull;
    case 112: return Consts::SDiskFull;
    case FileNotOpen: return Consts::SFileNotOpen;
    default: return Format(Consts::SInOutError, Code);
  }
}

void AssignFile(TBinaryFile& F, const std::string& FileName) {
  F.Name = FileName;
  F.Handle = -1;
}

namespace {
// The steps of Reset, FileSize and CloseFile, each giving 0 or an error code and touching
// nothing shared, so that ReadOnlyFileSize may run them on any thread. The open reads
// the file's status to refuse a folder, which also gives the size to a caller that asks.
int OpenDescriptor(const std::string& Name, int Access, int& Fd, Int64* Size = nullptr) {
  // Never wait on a pipe or a device: only the size is wanted.
  Fd = open(Name.c_str(), Access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (Fd < 0) return static_cast<int>(WinErrorFromErrno(errno, Name));
  struct stat St;
  if (fstat(Fd, &St) != 0 || S_ISDIR(St.st_mode)) {
    // A folder is not a file to open, as on Windows.
    close(Fd);
    Fd = -1;
    return ERROR_ACCESS_DENIED;
  }
  if (Size != nullptr) *Size = static_cast<Int64>(St.st_size);
  return 0;
}

int DescriptorSize(int Fd, Int64& Bytes) {
  struct stat St;
  if (Fd < 0) return FileNotOpen;
  if (fstat(Fd, &St) != 0) return static_cast<int>(WinErrorFromErrno(errno));
  Bytes = static_cast<Int64>(St.st_size);
  return 0;
}

int CloseDescriptor(int Fd) {
  if (Fd < 0) return FileNotOpen;
  if (close(Fd) != 0 && errno != EINTR) return static_cast<int>(WinErrorFromErrno(errno));
  return 0;
}

void Check(int Code) {
  if (Code != 0) InOutError(Code);
}
}  // namespace

void Reset(TBinaryFile& F, int RecSize) {
  if (F.Handle >= 0) CloseFile(F);
  if (RecSize <= 0) InOutError(ERROR_INVALID_PARAMETER);
  int Access = (FileMode & 3) == 0 ? O_RDONLY : (FileMode & 3) == 1 ? O_WRONLY : O_RDWR;
  int Fd = -1;
  Check(OpenDescriptor(F.Name, Access, Fd));
  F.Handle = Fd;
  F.RecSize = RecSize;
}

Int64 FileSize(const TBinaryFile& F) {
  Int64 Bytes = 0;
  Check(DescriptorSize(F.Handle, Bytes));
  return Bytes / F.RecSize;
}

void CloseFile(TBinaryFile& F) {
  int Fd = F.Handle;
  F.Handle = -1;
  Check(CloseDescriptor(Fd));
}

int ReadOnlyFileSize(const std::string& FileName, Int64& Size) {
  int Fd = -1;
  // The size is the one read with the open, which saves a status read per file.
  if (int Code = OpenDescriptor(FileName, O_RDONLY, Fd, &Size)) return Code;
  return CloseDescriptor(Fd);
}

void RaiseInOutError(int Code) { InOutError(Code); }

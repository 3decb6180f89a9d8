#include "BinaryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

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

void Reset(TBinaryFile& F, int RecSize) {
  if (F.Handle >= 0) CloseFile(F);
  if (RecSize <= 0) InOutError(ERROR_INVALID_PARAMETER);
  int Access = (FileMode & 3) == 0 ? O_RDONLY : (FileMode & 3) == 1 ? O_WRONLY : O_RDWR;
  // Never wait on a pipe or a device: only the size is wanted.
  int Fd = open(F.Name.c_str(), Access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (Fd < 0) InOutError(static_cast<int>(WinErrorFromErrno(errno, F.Name)));
  struct stat St;
  if (fstat(Fd, &St) != 0 || S_ISDIR(St.st_mode)) {
    // A folder is not a file to open, as on Windows.
    close(Fd);
    InOutError(ERROR_ACCESS_DENIED);
  }
  F.Handle = Fd;
  F.RecSize = RecSize;
}

Integer FileSize(const TBinaryFile& F) {
  struct stat St;
  if (F.Handle < 0) InOutError(FileNotOpen);
  if (fstat(F.Handle, &St) != 0) InOutError(static_cast<int>(WinErrorFromErrno(errno)));
  auto Low = static_cast<std::uint32_t>(St.st_size);
  return static_cast<Integer>(Low / static_cast<std::uint32_t>(F.RecSize));
}

void CloseFile(TBinaryFile& F) {
  if (F.Handle < 0) InOutError(FileNotOpen);
  int Fd = F.Handle;
  F.Handle = -1;
  if (close(Fd) != 0 && errno != EINTR) InOutError(static_cast<int>(WinErrorFromErrno(errno)));
}

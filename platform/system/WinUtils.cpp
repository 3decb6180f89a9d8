/*
 * Keeps a per-thread last-error code, maps errno values to Windows error codes, and provides
 * MulDiv, a multiply-then-divide with rounding that is computed in 64 bits.
 */
#include "WinUtils.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

#include "SysUtils.h"

namespace {
// thread_local gives each thread its own code, so one thread's failure never overwrites another's.
thread_local DWORD LastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return LastError; }

void SetLastError(DWORD Code) { LastError = Code; }

DWORD WinErrorFromErrno(int Err, const std::string& Path) {
  switch (Err) {
    case 0:
      return ERROR_SUCCESS;
    case ENOENT: {
      // Windows tells a missing file in an existing folder from a missing folder.
      std::string Folder = ExtractFilePath(Path);
      // A bare name with no folder part counts as a missing file, not a missing folder.
      if (Folder.empty() || DirectoryExists(Folder)) return ERROR_FILE_NOT_FOUND;
      return ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
      return ERROR_ACCESS_DENIED;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ERROR_DISK_FULL;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case ELOOP:
      return ERROR_INVALID_NAME;
    case EIO:
      return ERROR_GEN_FAILURE;
    // Any errno not listed above becomes a general failure.
    default:
      return ERROR_GEN_FAILURE;
  }
}

int MulDiv(int Number, int Numerator, int Denominator) {
  // A zero denominator gives -1, the same as an out-of-range result below; a true result of -1
  // cannot be told apart from either.
  if (Denominator == 0) return -1;
  std::int64_t Product = std::int64_t{Number} * Numerator;
  bool Negative = (Product < 0) != (Denominator < 0);
  // Both magnitudes fit into 63 bits: |Product| <= 2^62, |Denominator| <= 2^31.
  std::uint64_t P = Product < 0 ? std::uint64_t(-Product) : std::uint64_t(Product);
  std::uint64_t D = Denominator < 0 ? std::uint64_t(-std::int64_t{Denominator}) : std::uint64_t(Denominator);
  // Adding half the divisor rounds magnitudes half up, so halves move away from zero: MulDiv(5, 1,
  // 2) = 3 and MulDiv(-5, 1, 2) = -3.
  std::uint64_t Q = (P + D / 2) / D;
  std::int64_t R = Negative ? -std::int64_t(Q) : std::int64_t(Q);
  if (R > INT32_MAX || R < INT32_MIN) return -1;
  return static_cast<int>(R);
}

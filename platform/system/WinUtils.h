// The Windows functions of the system layer: arithmetic, the thread's last error code and
// the private-profile (ini file) functions.
#pragma once

#include <string>

#include "Types.h"

// Windows error codes reported by the functions of this layer.
inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_NO_MORE_FILES = 18;
inline constexpr DWORD ERROR_WRITE_FAULT = 29;
inline constexpr DWORD ERROR_READ_FAULT = 30;
inline constexpr DWORD ERROR_GEN_FAILURE = 31;
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_INVALID_NAME = 123;
inline constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;

DWORD GetLastError();
void SetLastError(DWORD Code);

// The Windows code for a failure with errno Err on Path: a missing entry is "file not
// found" when its folder exists and "path not found" when the folder is missing too.
DWORD WinErrorFromErrno(int Err, const std::string& Path = std::string());

// Number * Numerator / Denominator with a 64-bit intermediate, rounded half away from
// zero; -1 when Denominator is 0 or the result does not fit into 32 bits.
int MulDiv(int Number, int Numerator, int Denominator);

// Reads Key of Section from FileName into Buffer (Size bytes, terminated); returns the
// number of characters copied. Sections and keys are matched ignoring letter case; keys
// and values are trimmed of blanks and a value in a pair of ' or " is read without them.
// A missing file, section or key gives Default (without its trailing blanks). Values are
// cut at Size - 1 characters.
DWORD GetPrivateProfileStringA(const char* Section, const char* Key, const char* Default,
                               char* Buffer, DWORD Size, const char* FileName);

// Sets Key of Section in FileName to Value, creating the file, section or key as needed
// and keeping every other line. A null Value deletes the key, a null Key the whole
// section; all three null only flushes (nothing is cached, so it succeeds). The file is
// replaced atomically. Returns 0 (false) with GetLastError set when the write is refused.
BOOL WritePrivateProfileStringA(const char* Section, const char* Key, const char* Value,
                                const char* FileName);

// Untyped files in the manner of the run time's AssignFile/Reset/FileSize/CloseFile, enough
// to take a file's size. Failures raise EInOutError with the Windows error code.
#pragma once

#include <string>

#include "SysUtils.h"

struct TBinaryFile {
  std::string Name;
  int Handle = -1;  // open descriptor, or -1
  int RecSize = 128;
};
using File = TBinaryFile;

// The access Reset asks for: 0 read only, 1 write only, 2 read and write (the default).
extern int FileMode;

void AssignFile(TBinaryFile& F, const std::string& FileName);
// Opens the assigned file with FileMode, for records of RecSize bytes; an open file is
// closed first.
void Reset(TBinaryFile& F, int RecSize = 128);
// The size in whole records.
Int64 FileSize(const TBinaryFile& F);
void CloseFile(TBinaryFile& F);

// What Reset with FileMode 0, FileSize for bytes and CloseFile do, without FileMode and
// without raising, so that any thread may call it: 0 with the size in bytes, or the
// input/output error code the three would raise (RaiseInOutError raises it).
int ReadOnlyFileSize(const std::string& FileName, Int64& Size);
[[noreturn]] void RaiseInOutError(int Code);

// The run time's message for an input/output error code.
std::string InOutErrorMessage(int Code);

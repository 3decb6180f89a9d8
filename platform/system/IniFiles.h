// The ini-file class over the private-profile functions.
#pragma once

#include <string>

#include "Classes.h"

class TIniFile : public TObject {
 public:
  explicit TIniFile(const std::string& FileName) : FFileName(FileName) {}

  const std::string& FileName() const { return FFileName; }

  // At most 2047 characters of the value; Default when the key is missing.
  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const;
  // "0x1E" and "$1E" are hexadecimal; anything that is not a 32-bit number gives Default.
  Integer ReadInteger(const std::string& Section, const std::string& Ident, Integer Default) const;
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;

  // A refused write raises EIniFileException naming the file.
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  void WriteInteger(const std::string& Section, const std::string& Ident, Integer Value);
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);
  void UpdateFile();

 private:
  void Check(int Result) const;

  std::string FFileName;
};

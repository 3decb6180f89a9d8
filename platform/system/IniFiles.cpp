/*
 * Reads and writes typed values in an ini file through the private-profile functions, keeping no
 * state but the file name. Integers and booleans travel as text. ReadInteger parses what
 * ReadString returns and falls back to Default on any text that is not a 32-bit number. Every
 * write goes through WriteString, and Check turns a refused write into an exception.
 */
#include "IniFiles.h"

#include <cstdint>

#include "Consts.h"
#include "WinUtils.h"

namespace {
// Returns -1 for any character that is not a hex digit, which ParseHex takes as rejection.
int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// Up to eight hex digits, the top bit giving the sign.
bool ParseHex(const std::string& S, size_t I, Integer& Value) {
  // Count is the number of digits after the prefix. An empty run or one of nine or more digits is
  // rejected before parsing, so no bits are shifted out of V.
  size_t Count = S.size() - I;
  if (Count == 0 || Count > 8) return false;
  std::uint32_t V = 0;
  for (; I < S.size(); ++I) {
    int D = HexDigit(S[I]);
    if (D < 0) return false;
    V = V << 4 | static_cast<std::uint32_t>(D);
  }
  // The 32 bits are reinterpreted: "FFFFFFFF" gives -1 and "80000000" gives the most negative
  // value.
  Value = static_cast<Integer>(V);
  return true;
}

// Decimal with an optional sign, or at most eight hex digits after "$", "x" or "X" (after
// blanks), or after "0x"/"0X" at the very start of a longer text.
bool ParseIniInteger(const std::string& Text, Integer& Value) {
  // "0x" counts only at index 0. " 0x1E" skips the blank, then fails as decimal at 'x', and a bare
  // "0x" fails the same way.
  if (Text.size() > 2 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X')) return ParseHex(Text, 2, Value);
  size_t I = 0;
  while (I < Text.size() && (Text[I] == ' ' || Text[I] == '\t')) ++I;
  if (I < Text.size() && (Text[I] == '$' || Text[I] == 'x' || Text[I] == 'X')) return ParseHex(Text, I + 1, Value);
  bool Negative = false;
  // The sign must touch the digits: "- 5" fails at the blank.
  if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) Negative = Text[I++] == '-';
  if (I == Text.size()) return false;
  std::int64_t V = 0;
  for (; I < Text.size(); ++I) {
    if (Text[I] < '0' || Text[I] > '9') return false;
    V = V * 10 + (Text[I] - '0');
    if (V > std::int64_t{INT32_MAX} + 1) return false;
  }
  if (Negative) V = -V;
  if (V > INT32_MAX || V < INT32_MIN) return false;
  Value = static_cast<Integer>(V);
  return true;
}
}  // namespace

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) const {
  char Buffer[2048];
  DWORD N = GetPrivateProfileStringA(Section.c_str(), Ident.c_str(), Default.c_str(), Buffer, sizeof Buffer,
                                     FFileName.c_str());
  // N counts the bytes copied, without the terminator. When the key is missing, Default comes back
  // through the buffer.
  return std::string(Buffer, N);
}

Integer TIniFile::ReadInteger(const std::string& Section, const std::string& Ident, Integer Default) const {
  Integer V;
  // An empty default makes a missing key parse as "", which fails and yields Default.
  return ParseIniInteger(ReadString(Section, Ident, ""), V) ? V : Default;
}

bool TIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) const {
  // Default travels as 1 or 0. Any nonzero number reads as true ("2", "$FF"), and non-numeric text
  // such as "yes" yields Default.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::Check(int Result) const {
  // The write functions report failure as zero.
  if (Result == 0) throw EIniFileException(Format(Consts::SIniFileWriteError, FFileName));
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  Check(WritePrivateProfileStringA(Section.c_str(), Ident.c_str(), Value.c_str(), FFileName.c_str()));
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Ident, Integer Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

void TIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

// A call with all three names null is the flush request. Check raises if it reports failure.
void TIniFile::UpdateFile() { Check(WritePrivateProfileStringA(nullptr, nullptr, nullptr, FFileName.c_str())); }

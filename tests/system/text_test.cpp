// Number texts, MulDiv, the multibyte-aware delimiter test and path parts.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "SysUtils.h"
#include "WinUtils.h"

namespace {

// Sets the separators for one test and restores them afterwards.
class Separators {
 public:
  // The current global separators are saved before being overwritten, and the destructor puts them
  // back even when an expectation fails. Objects nest: destruction runs in reverse, so an inner
  // one restores the outer one's values first, then the outer restores the originals.
  Separators(const char* Thousand, const char* Decimal)
      : FThousand(ThousandSeparator), FDecimal(DecimalSeparator) {
    ThousandSeparator = Thousand;
    DecimalSeparator = Decimal;
  }
  ~Separators() {
    ThousandSeparator = FThousand;
    DecimalSeparator = FDecimal;
  }

 private:
  std::string FThousand, FDecimal;
};

// Bytes to kilobytes with five significant digits and one decimal; dividing by 1024.0 makes the
// division floating-point. Example: 1280 / 1024 = 1.25, shown as "1.3".
std::string KBText(Integer Bytes) { return FloatToStrF(Bytes / 1024.0, ffNumber, 5, 1); }

// The cases pin where the text switches to exponent form: five significant digits allow at most
// five integer digits. 102399488 bytes is 99,999.5 KB, which rounds to 100,000, six digits, so it
// becomes "1E5", while 102398976 bytes (99,999.0 KB) still fits.
TEST(NumberText, KilobyteTextOfEverySize) {
  Separators S(",", ".");
  struct {
    Integer Bytes;
    const char* Expected;
  } const Cases[] = {
      {0, "0.0"},
      {1023, "1.0"},
      {1280, "1.3"},  // 1.25: half up
      {1234567, "1,205.6"},
      {12345678, "12,056.0"},  // five significant digits leave no decimal
      {102400000, "1E5"},
      {126419763, "1.2346E5"},
      {102398976, "99,999.0"},  // 99,999.0 KB
      {102399488, "1E5"},       // 99,999.5 KB rounds to six integer digits
      {51, "0.0"},              // 0.0498
      {52, "0.1"},              // 0.0508
      {INT_MAX, "2.0972E6"},
  };
  for (const auto& C : Cases) EXPECT_EQ(KBText(C.Bytes), C.Expected) << C.Bytes;
}

// The settings apply to grouping and to the decimal mark, also inside exponent form ("1,2346E5").
TEST(NumberText, SeparatorsComeFromTheSettings) {
  Separators S(".", ",");
  EXPECT_EQ(KBText(1234567), "1.205,6");
  EXPECT_EQ(KBText(126419763), "1,2346E5");
  Separators None("", ".");
  EXPECT_EQ(FloatToStrF(1234567.0, ffNumber, 15, 0), "1234567");
}

// ffGeneral keeps plain form down to 0.00001 and switches to exponent form at 0.000001; Digits
// sets the least number of exponent digits (E5 against E05). ffFixed and ffNumber round halves
// away from zero (12.5 to "13"), a result rounded to zero loses its sign ("0.0" for -0.04), and
// 1e20, beyond the fifteen-digit precision, falls back to "1E20".
TEST(NumberText, GeneralAndFixedFormats) {
  Separators S(",", ".");
  struct {
    long double Value;
    TFloatFormat Format;
    int Precision, Digits;
    const char* Expected;
  } const Cases[] = {
      {1.5L, ffGeneral, 15, 0, "1.5"},
      {0, ffGeneral, 15, 0, "0"},
      {100, ffGeneral, 15, 0, "100"},
      {-2.25L, ffGeneral, 2, 0, "-2.3"},
      {123456, ffGeneral, 5, 0, "1.2346E5"},
      {123456, ffGeneral, 5, 2, "1.2346E05"},
      {0.0001L, ffGeneral, 15, 0, "0.0001"},
      {0.00001L, ffGeneral, 15, 0, "0.00001"},
      {0.000001L, ffGeneral, 15, 0, "1E-6"},
      {1e20L, ffGeneral, 15, 0, "1E20"},
      {-2.5L, ffFixed, 15, 2, "-2.50"},
      {0.125L, ffFixed, 15, 2, "0.13"},
      {0.995L, ffFixed, 15, 2, "1.00"},
      {-0.04L, ffFixed, 15, 1, "0.0"},
      {1234567.891L, ffFixed, 15, 2, "1234567.89"},
      {1234567.891L, ffNumber, 15, 2, "1,234,567.89"},
      {-1234.5L, ffNumber, 15, 0, "-1,235"},
      {999.96L, ffNumber, 15, 1, "1,000.0"},
      {1e20L, ffFixed, 15, 2, "1E20"},
      {12.5L, ffFixed, 15, 0, "13"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(FloatToStrF(C.Value, C.Format, C.Precision, C.Digits), C.Expected)
        << static_cast<double>(C.Value) << " format " << C.Format;
  // NaN and infinities print as words; IntToStr handles the most negative 32-bit value.
  EXPECT_EQ(FloatToStrF(NAN, ffFixed, 15, 1), "NAN");
  EXPECT_EQ(FloatToStrF(-INFINITY, ffGeneral, 15, 0), "-INF");
  EXPECT_EQ(IntToStr(-2147483648LL), "-2147483648");
}

// MulDiv computes A * B / C with the product in 64 bits, so INT_MAX * 2 / 2 is INT_MAX again.
// Results round to nearest with halves away from zero: 10*3/4 = 7.5 gives 8, 7*2/-3 = -4.67 gives
// -5. Division by zero and a result outside int (INT_MAX * 4, INT_MIN * -1) give -1.
TEST(WinUtils, MulDivRoundsWithA64BitIntermediate) {
  struct {
    int A, B, C, Expected;
  } const Cases[] = {
      {10, 3, 4, 8},   {-10, 3, 4, -8},        {10, 3, -4, -8},     {9, 1, 2, 5},
      {7, 2, -3, -5},  {INT_MAX, 2, 2, INT_MAX}, {96, 120, 96, 120}, {1, 1, 0, -1},
      {INT_MAX, 4, 1, -1}, {INT_MIN, 1, 1, INT_MIN}, {INT_MIN, -1, 1, -1},
  };
  for (const auto& C : Cases) EXPECT_EQ(MulDiv(C.A, C.B, C.C), C.Expected) << C.A << "*" << C.B << "/" << C.C;
}

// ByteType and IsPathDelimiter take 1-based byte indexes: the first "/" is at 1, the first byte of
// "写" at 2; index 0 and any index past the end are not delimiters, and U.size() is the last "/".
TEST(Paths, DelimiterTestSkipsTrailBytes) {
  // UTF-8: "/" never occurs inside a character.
  std::string U = "/写真/";
  EXPECT_TRUE(IsPathDelimiter(U, 1));
  EXPECT_EQ(ByteType(U, 2), mbLeadByte);
  EXPECT_EQ(ByteType(U, 3), mbTrailByte);
  EXPECT_TRUE(IsPathDelimiter(U, static_cast<int>(U.size())));
  EXPECT_FALSE(IsPathDelimiter(U, 0));
  EXPECT_FALSE(IsPathDelimiter(U, static_cast<int>(U.size()) + 1));

  // Shift-JIS: "表" is 0x95 0x5C, whose trail byte is the Windows delimiter "\".
  SetAnsiCodePage(TAnsiCodePage::ShiftJIS);
  std::string S = "C:\\\x95\x5C";  // C:\表
  EXPECT_EQ(ByteType(S, 3), mbSingleByte);
  EXPECT_EQ(ByteType(S, 4), mbLeadByte);
  EXPECT_EQ(ByteType(S, 5), mbTrailByte);
  EXPECT_TRUE(IsDelimiter("\\", S, 3));
  EXPECT_FALSE(IsDelimiter("\\", S, 5));  // ends with a double-byte character, not "\"
  // The last real delimiter is the "\" at 3; the 0x5C at 5 is skipped because it is a trail byte.
  EXPECT_EQ(LastDelimiter("\\", S), 3);
  EXPECT_TRUE(IsDelimiter("\\", S + "\\", 6));
  // Lead bytes are read from the start: 0x81 0x81 is one character, then a real "\".
  std::string T = "\x81\x81\x5C";
  EXPECT_EQ(ByteType(T, 2), mbTrailByte);
  EXPECT_TRUE(IsDelimiter("\\", T, 3));
  // Here the first two 0x81 bytes pair up and the third is a lead byte whose trail is the 0x5C, so
  // byte 4 is not a delimiter.
  std::string V = "\x81\x81\x81\x5C";
  EXPECT_FALSE(IsDelimiter("\\", V, 4));
  // UTF-8 is set back so that later tests do not run under Shift-JIS.
  SetAnsiCodePage(TAnsiCodePage::UTF8);
}

// ExtractFilePath keeps the trailing delimiter, the name is everything after the last delimiter,
// and the extension starts at the last dot of the name only, so the dot in "dir.d" does not count
// and "a.tar.gz" gives ".gz".
TEST(Paths, FileNameParts) {
  struct {
    const char* Path;
    const char* Folder;
    const char* Name;
    const char* Ext;
  } const Cases[] = {
      {"/root/写真/a.JPG", "/root/写真/", "a.JPG", ".JPG"},
      {"/root/dir.d/noext", "/root/dir.d/", "noext", ""},
      {"/", "/", "", ""},
      {"a.tar.gz", "", "a.tar.gz", ".gz"},
      {"/root/", "/root/", "", ""},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(ExtractFilePath(C.Path), C.Folder) << C.Path;
    EXPECT_EQ(ExtractFileName(C.Path), C.Name) << C.Path;
    EXPECT_EQ(ExtractFileExt(C.Path), C.Ext) << C.Path;
  }
}

// Folder plus file name must rebuild the full path, which holds only if ExecutableFolder ends with
// exactly one PathDelim.
TEST(Paths, ExecutableFolderEndsWithTheDelimiter) {
  std::string Exe = ExecutablePath();
  EXPECT_EQ(ExtractFileName(Exe), "test_system");
  std::string Folder = ExecutableFolder();
  ASSERT_FALSE(Folder.empty());
  EXPECT_EQ(Folder.back(), PathDelim);
  EXPECT_TRUE(DirectoryExists(Folder));
  EXPECT_EQ(Folder + "test_system", Exe);
}

}  // namespace

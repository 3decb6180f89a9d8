// Settings files: reading rules, writing that keeps the rest of the file, atomic
// replacement and refused writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>

#include "IniFiles.h"
#include "SysUtils.h"
#include "TempDir.h"
#include "WinUtils.h"

namespace {

// One integer case: the settings text, the default handed to ReadInteger, and the value expected
// back.
struct TIntCase {
  const char* Text;
  Integer Default;
  Integer Expected;
};

TEST(IniRead, IntegerRules) {
  // Hex is accepted after 0x, 0X, $ or a bare x or X, and is read as 32 unsigned bits: $80000000
  // gives INT_MIN and $FFFFFFFF gives -1. Decimal text must fit Integer. A sign before a hex
  // prefix, trailing text, a blank after a sign, or more than eight hex digits gives the default.
  const TIntCase Cases[] = {
      {"12", 50, 12},
      {"+12", 50, 12},
      {"-12", 50, -12},
      {"007", 50, 7},
      {"0", 50, 0},
      {"0x1E", 50, 30},
      {"0X1e", 50, 30},
      {"$1E", 50, 30},
      {"x1E", 50, 30},
      {"X1e", 50, 30},
      {"$7FFFFFFF", 50, INT_MAX},
      {"$80000000", 50, INT_MIN},
      {"$FFFFFFFF", 50, -1},
      {"0xFFFFFFFF", 50, -1},
      {"2147483647", 50, INT_MAX},
      {"-2147483648", 50, INT_MIN},
      {"'  42'", 50, 42},   // blanks kept by quotes, then skipped as leading blanks
      {"\"-5\"", 50, -5},
      // Malformed: the key's default.
      {"abc", 50, 50},
      {"", 50, 50},
      {"12abc", 50, 50},
      {"1.5", 50, 50},
      {"1e3", 50, 50},
      {"- 5", 50, 50},
      {"+", 50, 50},
      {"-$10", 50, 50},
      {"'12 '", 50, 50},
      {"$", 50, 50},
      {"0x", 50, 50},
      {"0xG1", 50, 50},
      {"$123456789", 50, 50},
      {"0x123456789", 50, 50},
      {"2147483648", 50, 50},
      {"-2147483649", 50, 50},
      {"99999999999999999999999", 50, 50},
  };
  TTempDir D;
  std::string Ini = D / "merlo.ini";
  for (const auto& C : Cases) {
    // Each case writes a whole new file holding only its key, and a new TIniFile reads it.
    WriteText(Ini, std::string("[Setting]\nSLISetInte=") + C.Text + "\n");
    EXPECT_EQ(TIniFile(Ini).ReadInteger("Setting", "SLISetInte", C.Default), C.Expected) << "value: " << C.Text;
  }
}

// Any integer other than zero reads true, including 2, -1 and $10; text that is not an integer,
// such as "yes" or "true", gives the default, so "true" with default false reads false.
TEST(IniRead, BooleanRules) {
  struct {
    const char* Text;
    bool Default;
    bool Expected;
  } const Cases[] = {
      {"1", false, true}, {"0", true, false},   {"2", false, true},   {"-1", false, true},
      {"yes", true, true}, {"yes", false, false}, {"", true, true},    {"0x0", true, false},
      {"$10", false, true}, {"true", false, false},
  };
  TTempDir D;
  std::string Ini = D / "merlo.ini";
  for (const auto& C : Cases) {
    WriteText(Ini, std::string("[Setting]\nFileSizeView=") + C.Text + "\n");
    EXPECT_EQ(TIniFile(Ini).ReadBool("Setting", "FileSizeView", C.Default), C.Expected)
        << "value: " << C.Text << " default " << C.Default;
  }
}

// An absent file, a missing parent folder and a folder standing where the file should be all read
// like an empty file: every read gives its default.
TEST(IniRead, MissingFileAndKeysGiveDefaults) {
  TTempDir D;
  TIniFile Missing(D / "none.ini");
  EXPECT_EQ(Missing.ReadString("Form", "Caption", "Photo Library"), "Photo Library");
  EXPECT_EQ(Missing.ReadInteger("Setting", "Mode", 0), 0);
  EXPECT_TRUE(Missing.ReadBool("Printer", "AllAdjust", true));

  // Missing folder, and a folder where the file should be.
  EXPECT_EQ(TIniFile(D / "no/such.ini").ReadString("Form", "Caption", "x"), "x");
  std::filesystem::create_directory(D / "dir.ini");
  EXPECT_EQ(TIniFile(D / "dir.ini").ReadInteger("Form", "Top", 7), 7);
}

TEST(IniRead, StringRules) {
  TTempDir D;
  std::string Ini = D / "merlo.ini";
  WriteText(Ini,
            "Orphan=before any section\n"
            "; comment line\n"
            "[Form]\n"
            "Caption=\n"
            "  Padded   =   two words  \n"
            "Quoted=\"  spaced  \"\n"
            "Single='x'\n"
            "Unbalanced='x\n"
            "Mixed='x\"\n"
            "EmptyQuotes=''\n"
            "NoEquals\n"
            "Dup=first\n"
            "Dup=second\n"
            "Equals=a=b\n"
            "[ Setting ] trailing text\n"
            "loadsetpath=/photos/写真\n"
            "[form]\n"
            "Late=from the second Form section\n");
  TIniFile F(Ini);
  // Blanks around keys and values are trimmed. One pair of like quotes is removed, but unbalanced
  // or mixed quotes are kept. A line without "=" is a key with an empty value. The first of
  // duplicate keys wins. The value starts after the first "=". Section and key names match without
  // regard to case. The header's name is trimmed, and text after "]" is ignored. A later section
  // of the same name is searched too. Keys before any section and comment lines are never found.
  struct {
    const char* Section;
    const char* Key;
    const char* Expected;
  } const Cases[] = {
      {"Form", "Caption", ""},  // present and empty: not the default
      {"Form", "Padded", "two words"},
      {"Form", "Quoted", "  spaced  "},
      {"Form", "Single", "x"},
      {"Form", "Unbalanced", "'x"},
      {"Form", "Mixed", "'x\""},
      {"Form", "EmptyQuotes", ""},
      {"Form", "NoEquals", ""},
      {"Form", "Dup", "first"},
      {"Form", "Equals", "a=b"},
      {"FORM", "CAPTION", ""},
      {"Setting", "LoadSetPath", "/photos/写真"},
      {"Form", "Late", "from the second Form section"},
      {"Form", "Orphan", "default"},
      {"Form", "; comment line", "default"},
      {"Setting", "Caption", "default"},
  };
  // Every case reads with the default "default", so a key that is present and empty is told apart
  // from a missing one.
  for (const auto& C : Cases)
    EXPECT_EQ(F.ReadString(C.Section, C.Key, "default"), C.Expected) << C.Section << "/" << C.Key;
}

TEST(IniRead, WindowsLineEndsAndByteOrderMark) {
  TTempDir D;
  std::string Ini = D / "merlo.ini";
  // The UTF-8 byte order mark must not become part of the first section's name, and "\r" must not
  // become part of any value.
  WriteText(Ini, "\xEF\xBB\xBF[Form]\r\nTop=12\r\nCaption=MERLO\r\n");
  TIniFile F(Ini);
  EXPECT_EQ(F.ReadInteger("Form", "Top", 0), 12);
  EXPECT_EQ(F.ReadString("Form", "Caption", ""), "MERLO");
}

TEST(IniRead, LongValuesAreCutAtTheBuffer) {
  TTempDir D;
  std::string Ini = D / "merlo.ini";
  // The letters cycle a to z, so a cut made at the wrong place shows as a different ending.
  std::string Long(3000, 'a');
  for (size_t I = 0; I < Long.size(); ++I) Long[I] = static_cast<char>('a' + I % 26);
  WriteText(Ini, "[Setting]\nLoadSetPath=" + Long + "\nExact=" + Long.substr(0, 2047) + "\n");
  TIniFile F(Ini);
  // The settings class keeps at most 2047 bytes of a value, so a value of exactly 2047 bytes comes
  // back whole.
  EXPECT_EQ(F.ReadString("Setting", "LoadSetPath", ""), Long.substr(0, 2047));
  EXPECT_EQ(F.ReadString("Setting", "Exact", ""), Long.substr(0, 2047));

  char Buf[5];
  // A buffer of 5 holds 4 bytes and the terminating zero; the count returned leaves out the zero.
  EXPECT_EQ(GetPrivateProfileStringA("Setting", "LoadSetPath", "", Buf, sizeof Buf, Ini.c_str()), 4u);
  EXPECT_STREQ(Buf, "abcd");
  // A buffer of size 1 has room only for the zero, so even the default gives 0 bytes.
  EXPECT_EQ(GetPrivateProfileStringA("Setting", "Missing", "default   ", Buf, 1, Ini.c_str()), 0u);
  EXPECT_STREQ(Buf, "");
  // The default loses its trailing blanks.
  char Big[32];
  // The default "dflt   " loses its three trailing blanks, so 4 bytes are returned.
  EXPECT_EQ(GetPrivateProfileStringA("Setting", "Missing", "dflt   ", Big, sizeof Big, Ini.c_str()), 4u);
  EXPECT_STREQ(Big, "dflt");
}

// Joins N copies of S; N of 0 gives an empty string.
std::string Repeat(const std::string& S, size_t N) {
  std::string R;
  for (size_t I = 0; I < N; ++I) R += S;
  return R;
}

// A value longer than the buffer is cut after its last whole character in the texts' code
// page, never between a character's first and last bytes: read by the settings file's
// class, by the profile function into a smaller buffer, and a default alike.
TEST(IniRead, LongValuesAreCutAfterTheirLastWholeCharacter) {
  TTempDir D;
  std::string Ini = D / "merlo.ini";
  struct TCase {
    const char* Unit;  // repeated 1100 times
    std::string Kept;  // of the 2047 bytes
  } Cases[] = {
      {"é", Repeat("é", 1023)},          // 2 bytes each: 2046
      {"あ", Repeat("あ", 682)},          // 3 bytes: 2046
      {"😀", Repeat("😀", 511)},          // 4 bytes: 2044
      {"aあ", Repeat("aあ", 511) + "a"},  // 2045, and no room for the next
      {"ab", Repeat("ab", 1023) + "a"},  // single bytes fill all 2047
  };
  // Traced for "aあ", 4 bytes a unit: 511 units fill 2044 bytes, the next "a" fits at 2045, and the
  // following "あ" would need bytes up to 2048, past 2047, so the value stops there.
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Unit);
    WriteText(Ini, "[Form]\nCaption=" + Repeat(C.Unit, 1100) + "\n");
    EXPECT_EQ(TIniFile(Ini).ReadString("Form", "Caption", ""), C.Kept);
  }

  // "あい" is 6 bytes, 3 for each character. A buffer of N holds N-1 bytes: 3 leaves 2, no whole
  // character, so ""; 4 and 6 keep "あ"; 7 keeps both. The 9-byte default "いろは" keeps two
  // characters in 8 and all three in 10.
  WriteText(Ini, "[Form]\nCaption=あい\n");
  struct TSmall {
    const char* Key;
    const char* Default;
    DWORD Size;
    const char* Read;
  } Small[] = {
      {"Caption", "", 3, ""},         {"Caption", "", 4, "あ"},           {"Caption", "", 6, "あ"},
      {"Caption", "", 7, "あい"},     {"Missing", "いろは", 8, "いろ"},  {"Missing", "いろは", 10, "いろは"},
  };
  for (const TSmall& C : Small) {
    SCOPED_TRACE(std::string(C.Key) + " into " + std::to_string(C.Size));
    char Buf[16];
    // The count returned is the length actually kept, so a partial character is neither copied nor
    // counted.
    EXPECT_EQ(GetPrivateProfileStringA("Form", C.Key, C.Default, Buf, C.Size, Ini.c_str()), std::strlen(C.Read));
    EXPECT_STREQ(Buf, C.Read);
  }

  // Shift-JIS: a trail byte may look like a character of its own ("ソ" ends in "\").
  SetAnsiCodePage(TAnsiCodePage::ShiftJIS);
  WriteText(Ini, "[Form]\nCaption=a\x83\x5C\x83\x5C\n");
  // Each two-byte character here is 0x83 0x5C after "a". Size 3 leaves 2 bytes, which would end on
  // a lead byte, so only "a" is kept. Sizes 4 and 5 keep one whole character (3 bytes), and size 6
  // keeps all 5.
  const std::pair<DWORD, const char*> ShiftJIS[] = {
      {3, "a"}, {4, "a\x83\x5C"}, {5, "a\x83\x5C"}, {6, "a\x83\x5C\x83\x5C"}};
  for (auto [Size, Read] : ShiftJIS) {
    char Buf[8];
    EXPECT_EQ(GetPrivateProfileStringA("Form", "Caption", "", Buf, Size, Ini.c_str()), std::strlen(Read)) << Size;
    EXPECT_STREQ(Buf, Read) << Size;
  }
  SetAnsiCodePage(TAnsiCodePage::UTF8);
}

// The writes of the viewer at exit, in its order.
void WriteViewerSettings(TIniFile& F, const std::string& Root) {
  // Writes to Form, Setting and Printer interleave (Setting, then Printer, then Setting again), so
  // both the section order and the key order within a section are tested.
  F.WriteInteger("Form", "Top", 0);
  F.WriteInteger("Form", "Left", -8);
  F.WriteString("Form", "Caption", "Vantor-Orvend Glimra (MERLO)");
  F.WriteString("Setting", "LoadSetPath", Root);
  F.WriteInteger("Setting", "SLISetInte", 50);
  F.WriteBool("Printer", "AllAdjust", true);
  F.WriteBool("Printer", "AutoOrientation", true);
  F.WriteBool("Setting", "FileSizeView", true);
  F.WriteBool("Setting", "Incremental", false);
  F.WriteBool("Setting", "SlideLoop", false);
  F.UpdateFile();
}

TEST(IniWrite, NewFileHoldsSectionsAndKeysInOrderOfWriting) {
  TTempDir D;
  TIniFile F(D / "merlo.ini");
  WriteViewerSettings(F, "/home/u/写真");
  // A new file lists sections in the order of their first write, with a blank line between them;
  // booleans are written as 1 and 0.
  EXPECT_EQ(ReadText(D / "merlo.ini"),
            "[Form]\n"
            "Top=0\n"
            "Left=-8\n"
            "Caption=Vantor-Orvend Glimra (MERLO)\n"
            "\n"
            "[Setting]\n"
            "LoadSetPath=/home/u/写真\n"
            "SLISetInte=50\n"
            "FileSizeView=1\n"
            "Incremental=0\n"
            "SlideLoop=0\n"
            "\n"
            "[Printer]\n"
            "AllAdjust=1\n"
            "AutoOrientation=1\n");
  EXPECT_EQ(F.ReadString("Setting", "LoadSetPath", ""), "/home/u/写真");
  EXPECT_EQ(F.ReadInteger("Form", "Left", 0), -8);
}

TEST(IniWrite, ExistingFileKeepsCommentsForeignKeysAndOrder) {
  TTempDir D;
  std::string Ini = D / "merlo.ini";
  WriteText(Ini,
            "; Merlo settings\n"
            "[Setting]\n"
            "Mode=0\n"
            "  loadsetpath = /old  \n"
            "Extra=keep me\n"
            "\n"
            "[Form]\n"
            "TOP=10\n"
            "; position\n"
            "Left=20\n"
            "\n"
            "\n"
            "[Other]\n"
            "Foo=bar");
  TIniFile F(Ini);
  WriteViewerSettings(F, "/new");
  // Keys that exist are rewritten in place, matched without regard to case, and keep the file's
  // spelling (loadsetpath, TOP), without the old blanks. New keys follow the section's last key,
  // before its blank lines. The new section Printer goes at the end after a blank line, and the
  // last line gains its missing line break.
  EXPECT_EQ(ReadText(Ini),
            "; Merlo settings\n"
            "[Setting]\n"
            "Mode=0\n"
            "loadsetpath=/new\n"
            "Extra=keep me\n"
            "SLISetInte=50\n"
            "FileSizeView=1\n"
            "Incremental=0\n"
            "SlideLoop=0\n"
            "\n"
            "[Form]\n"
            "TOP=0\n"
            "; position\n"
            "Left=-8\n"
            "Caption=Vantor-Orvend Glimra (MERLO)\n"
            "\n"
            "\n"
            "[Other]\n"
            "Foo=bar\n"
            "\n"
            "[Printer]\n"
            "AllAdjust=1\n"
            "AutoOrientation=1\n");
}

TEST(IniWrite, WindowsFileKeepsItsLineEnds) {
  TTempDir D;
  std::string Ini = D / "merlo.ini";
  WriteText(Ini, "[Form]\r\nTop=1\r\n");
  TIniFile F(Ini);
  // No UpdateFile is called: each write already reaches the file. The added key takes the file's
  // CRLF line ends too.
  F.WriteInteger("Form", "Top", 2);
  F.WriteInteger("Form", "Left", 3);
  EXPECT_EQ(ReadText(Ini), "[Form]\r\nTop=2\r\nLeft=3\r\n");
}

TEST(IniWrite, ReplacesTheFileAtomicallyWithItsPermissions) {
  TTempDir D;
  std::string Ini = D / "merlo.ini";
  WriteText(Ini, "[Form]\nTop=1\n");
  ASSERT_EQ(chmod(Ini.c_str(), 0640), 0);
  struct stat Before, After;
  ASSERT_EQ(stat(Ini.c_str(), &Before), 0);
  TIniFile(Ini).WriteInteger("Form", "Top", 2);
  ASSERT_EQ(stat(Ini.c_str(), &After), 0);
  EXPECT_NE(Before.st_ino, After.st_ino);  // a new file took the old one's place
  EXPECT_EQ(After.st_mode & 07777, 0640u);
  // Counts every entry in the folder; only the settings file may remain.
  int Entries = 0;
  for ([[maybe_unused]] auto& E : std::filesystem::directory_iterator(D.Path())) ++Entries;
  EXPECT_EQ(Entries, 1);  // no temporary file left beside it

  // An unchanged value leaves the file alone.
  TIniFile(Ini).WriteInteger("Form", "Top", 2);
  struct stat Again;
  ASSERT_EQ(stat(Ini.c_str(), &Again), 0);
  EXPECT_EQ(Again.st_ino, After.st_ino);
}

// A folder that lets no file be created in it (here one without write permission) still
// lets the settings file that may be written be written: in place, the whole content.
TEST(IniWriteDeathTest, FolderThatRefusesNewFilesRewritesTheFileInPlace) {
  TTempDir D;
  std::string Ini = D / "merlo.ini";
  WriteText(Ini, "[Form]\nTop=1\nLeft=22222\n");
  ASSERT_EQ(chmod(Ini.c_str(), 0666), 0);
  // Mode 0555 on the folder forbids creating a file beside the settings file, while the file
  // itself, 0666, stays writable.
  ASSERT_EQ(chmod(D.Path().c_str(), 0555), 0);
  struct stat Before, After;
  ASSERT_EQ(stat(Ini.c_str(), &Before), 0);
  // Permissions do not bind root: the writes run as an unprivileged user then.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        TIniFile(Ini).WriteInteger("Form", "Top", 2);
        TIniFile(Ini).WriteString("Form", "Left", "3");  // shorter: the old rest goes
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  ASSERT_EQ(chmod(D.Path().c_str(), 0755), 0);
  // "Left=22222" became "Left=3": the file was cut to the new length, not merely overwritten at
  // the front.
  EXPECT_EQ(ReadText(Ini), "[Form]\nTop=2\nLeft=3\n");
  ASSERT_EQ(stat(Ini.c_str(), &After), 0);
  EXPECT_EQ(After.st_ino, Before.st_ino);
  EXPECT_EQ(After.st_mode & 07777, 0666u);
}

TEST(IniWrite, WritesThroughASymbolicLink) {
  TTempDir D;
  std::filesystem::create_directory(D / "real");
  WriteText(D / "real/merlo.ini", "[Form]\nTop=1\n");
  std::filesystem::create_symlink(D / "real/merlo.ini", D / "merlo.ini");
  // The write goes through the link, not in its place: the link stays a link and the target gets
  // the new content.
  TIniFile(D / "merlo.ini").WriteInteger("Form", "Top", 5);
  EXPECT_TRUE(std::filesystem::is_symlink(D / "merlo.ini"));
  EXPECT_EQ(ReadText(D / "real/merlo.ini"), "[Form]\nTop=5\n");
}

TEST(IniWrite, RefusedWritesRaiseTheirMessageAndChangeNothing) {
  TTempDir D;
  WriteText(D / "file", "not a folder");
  std::filesystem::create_directory(D / "dir.ini");
  // A read-only settings file is protected from everyone, root included.
  WriteText(D / "ro.ini", "[Form]\nTop=0\n");
  ASSERT_EQ(chmod((D / "ro.ini").c_str(), 0444), 0);
  // Each refused path makes TIniFile raise EIniFileException with the path followed by a fixed
  // message, and makes the profile function return 0 with its own error: a missing parent or a
  // file as parent gives ERROR_PATH_NOT_FOUND, and a folder or a read-only file gives
  // ERROR_ACCESS_DENIED.
  struct {
    std::string Path;
    DWORD Error;
  } const Cases[] = {
      {D / "missing/merlo.ini", ERROR_PATH_NOT_FOUND},
      {D / "file/merlo.ini", ERROR_PATH_NOT_FOUND},
      {D / "dir.ini", ERROR_ACCESS_DENIED},
      {D / "ro.ini", ERROR_ACCESS_DENIED},
  };
  for (const auto& C : Cases) {
    TIniFile F(C.Path);
    try {
      F.WriteInteger("Form", "Top", 1);
      ADD_FAILURE() << "no error for " << C.Path;
    } catch (const EIniFileException& E) {
      EXPECT_EQ(E.Message(), C.Path + " に書き込めません");
    }
    EXPECT_EQ(WritePrivateProfileStringA("Form", "Top", "1", C.Path.c_str()), 0);
    EXPECT_EQ(GetLastError(), C.Error) << C.Path;
  }
  EXPECT_EQ(ReadText(D / "file"), "not a folder");
  EXPECT_EQ(ReadText(D / "ro.ini"), "[Form]\nTop=0\n");
  struct stat St;
  ASSERT_EQ(stat((D / "ro.ini").c_str(), &St), 0);
  EXPECT_EQ(St.st_mode & 07777, 0444u);
  // Nothing to change is nothing to refuse.
  EXPECT_EQ(WritePrivateProfileStringA("Form", "Top", "0", (D / "ro.ini").c_str()), 1);
  // Nothing was created inside the folder that stands where a settings file is named.
  EXPECT_TRUE(std::filesystem::is_empty(D / "dir.ini"));
}

TEST(IniWrite, LineBreaksInTextsAreRefused) {
  // A folder name may hold a line break; written raw it would add keys of its own.
  TTempDir D;
  std::string Ini = D / "merlo.ini";
  WriteText(Ini, "[Setting]\nMode=0\n");
  TIniFile F(Ini);
  // A line break in a value is refused before anything is written, and the last error is set to
  // ERROR_INVALID_PARAMETER.
  EXPECT_THROW(F.WriteString("Setting", "LoadSetPath", "/x\n[Setting]\nMode=1"), EIniFileException);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // A carriage return in a key is refused as well.
  EXPECT_THROW(F.WriteString("Setting", "Key\r", "v"), EIniFileException);
  EXPECT_EQ(ReadText(Ini), "[Setting]\nMode=0\n");
}

TEST(IniWrite, NullValueDeletesKeyAndNullKeyDeletesSection) {
  TTempDir D;
  std::string Ini = D / "merlo.ini";
  WriteText(Ini, "[A]\nx=1\ny=2\n\n[B]\nz=3\n[a]\nX=4\n");
  // A null value deletes the key, matched without regard to case, in both [A] and [a], while the
  // section headers stay.
  ASSERT_NE(WritePrivateProfileStringA("A", "X", nullptr, Ini.c_str()), 0);
  EXPECT_EQ(ReadText(Ini), "[A]\ny=2\n\n[B]\nz=3\n[a]\n");
  // A null key deletes both [A] and [a] with all their lines, and the blank line after y=2 goes
  // with them.
  ASSERT_NE(WritePrivateProfileStringA("a", nullptr, nullptr, Ini.c_str()), 0);
  EXPECT_EQ(ReadText(Ini), "[B]\nz=3\n");
  // Deleting from a file that does not exist creates none.
  ASSERT_NE(WritePrivateProfileStringA("A", "x", nullptr, (D / "none.ini").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(D / "none.ini"));
}

TEST(IniWrite, FlushSucceedsForAnyFile) {
  TTempDir D;
  // A call with section, key and value all null only flushes, and it succeeds even where the
  // file's folder is missing.
  EXPECT_NE(WritePrivateProfileStringA(nullptr, nullptr, nullptr, (D / "missing/merlo.ini").c_str()), 0);
  TIniFile F(D / "merlo.ini");
  // Flushing a TIniFile that was never written to creates no file.
  EXPECT_NO_THROW(F.UpdateFile());
  EXPECT_FALSE(std::filesystem::exists(D / "merlo.ini"));
}

}  // namespace

// Settings files of any content: every key type reads without harm, a written key reads
// back as written, every other key reads as before, and a refused write changes nothing.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "IniFiles.h"
#include "WinUtils.h"

namespace {
const char* const Sections[] = {"Form", "Setting", "Printer", "写真", ""};
const char* const Keys[] = {"Top", "Left", "Caption", "Mode", "LoadSetPath", "SLISetInte", "FileSizeView", "Fuzz", ""};

struct TValue {
  std::string Text;
  Integer Int;
  bool Bool;
  bool operator==(const TValue&) const = default;
};

std::vector<TValue> ReadAll(const TIniFile& F) {
  std::vector<TValue> R;
  for (const char* S : Sections)
    for (const char* K : Keys)
      R.push_back({F.ReadString(S, K, "dflt"), F.ReadInteger(S, K, -7), F.ReadBool(S, K, true)});
  return R;
}

std::string FileText(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

void Check(bool Ok, const char* What) {
  if (!Ok) {
    std::fprintf(stderr, "check failed: %s\n", What);
    std::abort();
  }
}

bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\v' || C == '\f'; }

// A value that reads back unchanged: no line breaks or NULs, no surrounding blanks, not
// enclosed in a pair of quotes.
std::string RoundTripValue(const uint8_t* Data, size_t Size) {
  std::string V;
  for (size_t I = 0; I < Size && I < 40; ++I) {
    char C = static_cast<char>(Data[Size - 1 - I]);
    V += (C == '\r' || C == '\n' || C == '\0') ? 'x' : C;
  }
  while (!V.empty() && IsBlank(V.front())) V.erase(V.begin());
  while (!V.empty() && IsBlank(V.back())) V.pop_back();
  if (V.size() >= 2 && (V.front() == '"' || V.front() == '\'') && V.back() == V.front()) V += 'z';
  return V;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const std::string Dir = [] {
    std::string T = (std::filesystem::temp_directory_path() / "merlo-ini-fuzz-XXXXXX").string();
    if (mkdtemp(T.data()) == nullptr) std::abort();
    return T + "/";
  }();
  const std::string Path = Dir + "merlo.ini";
  {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
  }
  TIniFile F(Path);
  std::vector<TValue> Before = ReadAll(F);

  // A refused write leaves the file as it was.
  std::string Original = FileText(Path);
  Check(WritePrivateProfileStringA("Setting", "Fuzz", "a\nb", Path.c_str()) == 0, "line break accepted");
  Check(FileText(Path) == Original, "refused write changed the file");

  size_t Pick = Size > 0 ? Data[0] : 0;
  const char* Section = Sections[Pick % 4];
  const char* Key = Keys[(Pick / 4) % 8];
  std::string Value = RoundTripValue(Data, Size);
  F.WriteString(Section, Key, Value);
  Check(F.ReadString(Section, Key, "dflt") == Value, "written value does not read back");

  std::vector<TValue> After = ReadAll(F);
  size_t I = 0;
  for (const char* S : Sections)
    for (const char* K : Keys) {
      bool Written = std::string(S) == Section && std::string(K) == Key;
      Check(Written || After[I] == Before[I], "another key changed");
      ++I;
    }
  return 0;
}

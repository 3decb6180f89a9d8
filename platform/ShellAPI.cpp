#include "ShellAPI.h"

#include <cctype>
#include <cstring>
#include <string>

#include "SysUtils.h"
#include "Toolkit.h"

namespace {

HINSTANCE ResultOf(int Code) { return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(Code)); }

// "scheme:" as links have it (two letters at least, so that no path is taken for one).
bool IsLink(const std::string& S) {
  size_t I = 0;
  if (S.empty() || !std::isalpha(static_cast<unsigned char>(S[0]))) return false;
  while (I < S.size() && (std::isalnum(static_cast<unsigned char>(S[I])) || S[I] == '+' || S[I] == '-' || S[I] == '.'))
    ++I;
  return I >= 2 && I < S.size() && S[I] == ':';
}

}  // namespace

HINSTANCE ShellExecuteA(HWND /*Owner*/, const char* Operation, const char* File, const char* /*Parameters*/,
                        const char* Directory, int /*ShowCmd*/) {
  if (Operation != nullptr && *Operation != '\0' && std::strcmp(Operation, "open") != 0) return ResultOf(SE_ERR_NOASSOC);
  if (File == nullptr || *File == '\0') return ResultOf(ERROR_FILE_NOT_FOUND);
  std::string Target = File;
  std::string Dir = Directory != nullptr ? Directory : "";
  if (!IsLink(Target)) {
    std::string Full = Target[0] == PathDelim || Dir.empty() ? Target : Dir + PathDelim + Target;
    if (!FileExists(Full) && !DirectoryExists(Full)) return ResultOf(ERROR_FILE_NOT_FOUND);
    // A relative name that starts with "-" would read as an option of the opener.
    if (Target[0] == '-') Target = std::string(".") + PathDelim + Target;
  }
  if (!Toolkit().Shell->StartDetached("xdg-open", {Target}, Dir)) return ResultOf(SE_ERR_NOASSOC);
  return ResultOf(42);
}

// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TTempDir {
 public:
  TTempDir() {
    std::string Templ = (std::filesystem::temp_directory_path() / "merlo-sys-XXXXXX").string();
    if (mkdtemp(Templ.data()) == nullptr) std::abort();
    FPath = Templ + "/";
  }
  ~TTempDir() {
    std::error_code E;
    // Folders made read-only by a test must be writable again to be removed.
    for (auto& Entry : std::filesystem::recursive_directory_iterator(FPath, E))
      if (Entry.is_directory(E) && !Entry.is_symlink(E))
        std::filesystem::permissions(Entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, E);
    std::filesystem::remove_all(FPath, E);
  }
  // The folder's path, ending with "/".
  const std::string& Path() const { return FPath; }
  std::string operator/(const std::string& Name) const { return FPath + Name; }

 private:
  std::string FPath;
};

inline void WriteText(const std::string& Path, const std::string& Text) {
  std::ofstream(Path, std::ios::binary) << Text;
}

inline std::string ReadText(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

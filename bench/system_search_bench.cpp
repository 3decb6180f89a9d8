// Listing a picture tree the way the viewer builds its folder tree one picture after the
// other (folder search, file search per folder, both for names and kinds only, Name
// order, opening every picture for its size), side by side with find(1) on the same
// tree. Also sorting a long list of names.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BinaryFile.h"
#include "StringList.h"
#include "SysUtils.h"

namespace {
constexpr int FolderCount = 1000;
constexpr int FilesPerFolder = 100;

// Made once; a tree left by an earlier run is reused when it is complete.
const std::string& Tree() {
  static const std::string Root = [] {
    std::string R = (std::filesystem::temp_directory_path() / "merlo-search-bench/").string();
    std::string Done = R + ".complete";
    if (std::filesystem::exists(Done)) return R;
    std::filesystem::remove_all(R);
    std::filesystem::create_directories(R);
    for (int D = 0; D < FolderCount; ++D) {
      std::string Folder = R + "Folder" + std::to_string(D * 7919 % FolderCount) + "/";
      std::filesystem::create_directory(Folder);
      for (int F = 0; F < FilesPerFolder; ++F)
        std::ofstream(Folder + "P" + std::to_string(F * 37 % FilesPerFolder) + (F % 3 ? ".jpg" : ".JPG")) << "x";
    }
    std::ofstream(Done) << "";
    return R;
  }();
  return Root;
}

void Names(const std::string& Pattern, Integer Attr, bool FoldersOnly, TStringList& Out) {
  TSearchRec F;
  if (FindFirst(Pattern, Attr, F, fdKinds) == 0) {
    do {
      if (!FoldersOnly || (F.Attr == faDirectory && F.Name != "." && F.Name != ".."))
        Out.Add(F.Name);
    } while (FindNext(F) == 0);
    FindClose(F);
  }
  Out.Sort();
}

void BM_ListTree(benchmark::State& State) {
  const std::string& Root = Tree();
  for (auto _ : State) {
    Int64 Total = 0;
    int Pictures = 0;
    TStringList Dirs;
    Names(Root + "*.*", faDirectory, true, Dirs);
    for (int D = 0; D < Dirs.Count(); ++D) {
      std::string Folder = Root + Dirs.Strings(D) + "/";
      TStringList Files;
      Names(Folder + "*.jpg", faArchive, false, Files);
      for (int I = 0; I < Files.Count(); ++I) {
        Int64 Size = 0;
        if (ReadOnlyFileSize(Folder + Files.Strings(I), Size) != 0) State.SkipWithError("picture not measured");
        Total += Size;
        ++Pictures;
      }
    }
    if (Pictures != FolderCount * FilesPerFolder) State.SkipWithError("tree incomplete");
    benchmark::DoNotOptimize(Total);
  }
  State.SetItemsProcessed(State.iterations() * FolderCount * FilesPerFolder);
}
BENCHMARK(BM_ListTree)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FindPrintfSize(benchmark::State& State) {
  std::string Command = "find '" + Tree() + "' -printf '%s\\n' > /dev/null";
  for (auto _ : State)
    if (std::system(Command.c_str()) != 0) State.SkipWithError("find failed");
  State.SetItemsProcessed(State.iterations() * FolderCount * FilesPerFolder);
}
BENCHMARK(BM_FindPrintfSize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SortNames(benchmark::State& State) {
  TStringList Source;
  for (int I = 0; I < State.range(0); ++I)
    Source.Add((I % 2 ? "img_" : "IMG_") + std::to_string(I * 7919 % State.range(0)) + (I % 5 ? ".jpg" : "_写真.JPG"));
  for (auto _ : State) {
    State.PauseTiming();
    TStringList L;
    L.Assign(&Source);
    State.ResumeTiming();
    L.Sort();
  }
}
BENCHMARK(BM_SortNames)->Arg(100000)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();

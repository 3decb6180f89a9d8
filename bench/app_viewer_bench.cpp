// Merlo's main window on a real (offscreen) screen: building and showing the folder tree
// of 1,000 folders of 100 pictures, and a double click on a 24-megapixel picture up to its
// first painted pixels, beside libjpeg-turbo's djpeg decoding the same file in the same
// run. Compare the tree with system_search_bench's BM_ListTree on the same shape of tree.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Forms.h"
#include "Jpeg.h"
#include "Main.h"
#include "Resources.h"
#include "SharedControls.h"

extern char** environ;

namespace fs = std::filesystem;

// Drives the window's private steps.
struct TMainFormProbe {
  static void MakeFolderTree(TMainForm* F) { F->MakeFolderTree(); }
  static std::string& LoadSetPath(TMainForm* F) { return F->FLoadSetPath; }
};

namespace {

constexpr int FolderCount = 1000;
constexpr int FilesPerFolder = 100;

std::string TempRoot() {
  const char* T = std::getenv("TMPDIR");
  return std::string(T != nullptr ? T : "/tmp") + "/merlo-viewer-bench";
}

// Made once; a tree left by an earlier run is reused when it is complete.
std::string Tree() {
  static const std::string Root = [] {
    std::string R = TempRoot() + "/tree";
    std::string Done = TempRoot() + "/tree.complete";
    if (fs::exists(Done)) return R;
    fs::remove_all(R);
    for (int D = 0; D < FolderCount; ++D) {
      std::string Folder = R + "/Folder" + std::to_string(D * 7919 % FolderCount) + "/";
      fs::create_directories(Folder);
      for (int F = 0; F < FilesPerFolder; ++F)
        std::ofstream(Folder + "P" + std::to_string(F * 37 % FilesPerFolder) + (F % 3 ? ".jpg" : ".JPG")) << "x";
    }
    std::ofstream(Done) << "";
    return R;
  }();
  return Root;
}

// A 6000 x 4000 picture with smooth colours and fine detail, quality 92.
std::string BigPicture() {
  static const std::string Root = [] {
    std::string R = TempRoot() + "/big";
    std::string File = R + "/Camera/24mp.jpg";
    if (fs::exists(File)) return R;
    fs::create_directories(R + "/Camera");
    TBitmap B;
    B.SetSize(6000, 4000);
    unsigned Noise = 1;
    for (int Y = 0; Y < 4000; ++Y) {
      auto* P = static_cast<BYTE*>(B.ScanLine(Y));
      for (int X = 0; X < 6000; ++X) {
        Noise = Noise * 1103515245u + 12345u;
        int N = static_cast<int>((Noise >> 16) % 17) - 8;
        P[3 * X] = static_cast<BYTE>(std::clamp(X / 24 % 256 + N, 0, 255));
        P[3 * X + 1] = static_cast<BYTE>(std::clamp(Y / 16 % 256 + N, 0, 255));
        P[3 * X + 2] = static_cast<BYTE>(std::clamp((X + Y) / 40 % 256 + N, 0, 255));
      }
    }
    TJPEGImage J;
    J.Assign(&B);
    J.SetCompressionQuality(92);
    J.SaveToFile(File);
    return R;
  }();
  return Root;
}

// The main window on the given root folder, shown.
TMainForm* OpenWindow(const std::string& Root) {
  std::ofstream(ExecutableFolder() + "merlo.ini") << "[Setting]\nMode=1\n";
  auto* F = new TMainForm(nullptr);
  TMainFormProbe::LoadSetPath(F) = Root;
  F->Show();
  return F;
}

void CloseWindow(TMainForm* F) {
  F->Free();
  fs::remove(ExecutableFolder() + "merlo.ini");
}

void BM_TreeBuiltAndShown(benchmark::State& State) {
  const std::string Root = Tree();
  TMainForm* F = OpenWindow(Root);
  F->FolderToolBtn->SetDown(true);
  F->FolderToolBtnClick(nullptr);
  QCoreApplication::processEvents();
  for (auto _ : State) {
    TMainFormProbe::MakeFolderTree(F);
    F->TreeView->Repaint();
    if (F->TreeView->Items()->Count() != FolderCount * (FilesPerFolder + 1)) State.SkipWithError("tree incomplete");
  }
  State.SetItemsProcessed(State.iterations() * FolderCount * FilesPerFolder);
  CloseWindow(F);
}
BENCHMARK(BM_TreeBuiltAndShown)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the double click on the picture's node to the end of its decode, which the first
// paint of the picture area starts, and the repaint that puts its pixels on screen.
void BM_DoubleClickToFirstPixels24MP(benchmark::State& State) {
  TMainForm* F = OpenWindow(BigPicture());
  TMainFormProbe::MakeFolderTree(F);
  TTreeNode* Picture = F->TreeView->Items()->Item(1);
  bool Ended = false;
  TProgressEvent Handler = F->Image1->OnProgress;
  F->Image1->OnProgress = [&](TObject* S, TProgressStage St, BYTE P, bool Redraw, const TRect& R, const std::string& M) {
    Handler(S, St, P, Redraw, R, M);
    if (St == psEnding) Ended = true;
  };
  for (auto _ : State) {
    State.PauseTiming();
    F->FolderToolBtn->SetDown(true);
    F->FolderToolBtnClick(nullptr);
    F->TreeView->SetSelected(Picture);
    QCoreApplication::processEvents();
    Ended = false;
    State.ResumeTiming();
    F->TreeView->UserDblClick(Picture);
    while (!Ended) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    F->Image1->Repaint();
  }
  CloseWindow(F);
}
BENCHMARK(BM_DoubleClickToFirstPixels24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_DjpegDctInt24MP(benchmark::State& State) {
  std::string File = BigPicture() + "/Camera/24mp.jpg";
  for (auto _ : State) {
    const char* Argv[] = {"djpeg", "-dct", "int", "-outfile", "/dev/null", File.c_str(), nullptr};
    pid_t Pid;
    if (posix_spawnp(&Pid, "djpeg", nullptr, nullptr, const_cast<char**>(Argv), environ) != 0) {
      State.SkipWithError("djpeg not found");
      break;
    }
    int Status = 0;
    waitpid(Pid, &Status, 0);
    if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0) State.SkipWithError("djpeg failed");
  }
}
BENCHMARK(BM_DjpegDctInt24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application->Initialize();
  RegisterSharedControls();
  RegisterViewerResources();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

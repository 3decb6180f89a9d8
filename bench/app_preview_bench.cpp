// Thumbsmith's preview run over a folder of camera-size pictures, through the window's
// real "実行" handler, beside libjpeg-turbo's tools doing the same work in the same run
// (djpeg -dct int for the full decode, cjpeg -progressive -quality 30 for the reduced
// copy) and ImageMagick's one-step equivalent. Prints the ratios and the run's peak
// memory against the budget of one full picture, its device-independent copy and the
// reduced picture.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Forms.h"
#include "Jpeg.h"
#include "../preview_maker/Main.h"
#include "QtToolkit.h"
#include "SharedControls.h"
#include "StretchDrawDIB.h"

extern char** environ;

namespace {

struct TSample {
  int Width, Height;
  bool Progressive;
  std::string Name;
};

// Twenty pictures of 8 to 24 megapixels, every other one progressive.
std::vector<TSample> Pictures() {
  const int Sizes[][2] = {{3264, 2448}, {4000, 3000}, {4608, 3456}, {5472, 3648}, {6000, 4000}};
  std::vector<TSample> P;
  for (int I = 0; I < 20; ++I) {
    const int* S = Sizes[I % 5];
    const bool Progressive = (I / 5) % 2 == 1;
    char Name[64];
    std::snprintf(Name, sizeof Name, "IMG_%04d_%dx%d%s.jpg", I + 1, S[0], S[1], Progressive ? "p" : "");
    P.push_back({S[0], S[1], Progressive, Name});
  }
  return P;
}

std::string Root() {
  const char* T = std::getenv("TMPDIR");
  return std::string(T != nullptr ? T : "/tmp") + "/thumbsmith-bench";
}
std::string PictureFolder() { return Root() + "/pictures"; }
std::string ReducedFolder() { return Root() + "/reduced-ppm"; }
std::string OutFolder() { return Root() + "/out"; }

bool Exists(const std::string& P) {
  struct stat St {};
  return stat(P.c_str(), &St) == 0 && St.st_size > 0;
}

// Camera-like content: broad gradients, a few hard edges and some sensor noise, at
// quality 92 like a camera's fine setting.
void MakePicture(const TSample& P, const std::string& Path) {
  TBitmap B;
  B.SetSize(P.Width, P.Height);
  std::uint32_t Seed = static_cast<std::uint32_t>(P.Width * 31 + P.Height);
  for (int Y = 0; Y < P.Height; ++Y) {
    auto* Row = static_cast<BYTE*>(B.ScanLine(Y));
    for (int X = 0; X < P.Width; ++X) {
      Seed = Seed * 1664525u + 1013904223u;
      const int Noise = static_cast<int>(Seed >> 28) - 8;
      const int Edge = ((X / 410 + Y / 290) % 3) * 40;
      for (int K = 0; K < 3; ++K) {
        int V = (X * (K + 2) / 37 + Y * (3 - K) / 29 + Edge) % 256 + Noise;
        Row[3 * X + K] = static_cast<BYTE>(V < 0 ? 0 : V > 255 ? 255 : V);
      }
    }
  }
  TJPEGImage J;
  J.Assign(&B);
  J.SetCompressionQuality(92);
  J.SetProgressiveEncoding(P.Progressive);
  J.SaveToFile(Path);
}

// The reduced picture at 30 % as a PPM, made by the same nearest-pixel reduction, for
// cjpeg to encode.
void MakeReducedPPM(const std::string& Jpeg, const std::string& Ppm) {
  TJPEGImage J;
  J.LoadFromFile(Jpeg);
  TBitmap Full;
  Full.Assign(&J);
  const int W = static_cast<int>(static_cast<long double>(Full.Width()) * 0.3L);
  const int H = static_cast<int>(static_cast<long double>(Full.Height()) * 0.3L);
  TBitmap Small;
  Small.SetSize(W, H);
  StretchDrawDIB(Small.Canvas(), Rect(0, 0, W, H), &Full);
  std::ofstream Out(Ppm, std::ios::binary);
  Out << "P6\n" << W << " " << H << "\n255\n";
  std::vector<char> Line(3 * static_cast<size_t>(W));
  for (int Y = 0; Y < H; ++Y) {
    const auto* Row = static_cast<const BYTE*>(Small.ScanLine(Y));
    for (int X = 0; X < W; ++X) {
      Line[3 * X] = static_cast<char>(Row[3 * X + 2]);
      Line[3 * X + 1] = static_cast<char>(Row[3 * X + 1]);
      Line[3 * X + 2] = static_cast<char>(Row[3 * X]);
    }
    Out.write(Line.data(), static_cast<std::streamsize>(Line.size()));
  }
}

void EnsureFiles() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  for (const std::string& D : {Root(), PictureFolder(), ReducedFolder(), OutFolder()}) mkdir(D.c_str(), 0755);
  for (const TSample& P : Pictures()) {
    const std::string Jpeg = PictureFolder() + "/" + P.Name;
    const std::string Ppm = ReducedFolder() + "/" + P.Name + ".ppm";
    if (!Exists(Jpeg)) MakePicture(P, Jpeg);
    if (!Exists(Ppm)) MakeReducedPPM(Jpeg, Ppm);
  }
}

// Runs a program with its arguments (no shell); false when it could not run or failed.
bool RunTool(const std::vector<std::string>& Args) {
  std::vector<char*> Argv;
  for (const std::string& A : Args) Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  pid_t Pid = 0;
  if (posix_spawn(&Pid, Argv[0], nullptr, nullptr, Argv.data(), environ) != 0) return false;
  int Status = 0;
  if (waitpid(Pid, &Status, 0) != Pid) return false;
  return WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

long long StatusKb(const char* Key) {
  std::ifstream F("/proc/self/status");
  std::string Line;
  while (std::getline(F, Line))
    if (Line.rfind(Key, 0) == 0) return std::atoll(Line.c_str() + std::char_traits<char>::length(Key));
  return 0;
}

// The window, made once, with the picture folder chosen and 30 % picked.
TForm1* Window() {
  static TForm1* F = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    RegisterQtToolkit();
    Application->Initialize();
    RegisterSharedControls();
    auto* W = new TForm1(nullptr);
    W->Show();
    W->FileList1->SetDirectory(PictureFolder());
    W->ComboBox1->SetItemIndex(2);
    return W;
  }();
  return F;
}

// The peak resident growth of the first run, and of the later runs, in which the memory
// that the allocator kept from the first one is there already.
double ColdPeakMb = 0;
double WarmPeakMb = 0;
double BudgetMb = 0;

void Thumbsmith(benchmark::State& State) {
  EnsureFiles();
  TForm1* F = Window();
  if (F->FileList1->Files()->Count() != 20) {
    State.SkipWithError("the picture folder does not hold the twenty pictures");
    return;
  }
  bool First = true;
  for (auto _ : State) {
    // The peak resident size is counted afresh for each run.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long long Before = StatusKb("VmRSS:");
    F->Button1->Click();
    const double Peak = (StatusKb("VmHWM:") - Before) / 1024.0;
    if (First && ColdPeakMb == 0)
      ColdPeakMb = Peak;
    else
      WarmPeakMb = std::max(WarmPeakMb, Peak);
    First = false;
  }
  double Budget = 0;
  for (const TSample& P : Pictures()) {
    const double Full = 3.0 * P.Width * P.Height;
    const double Dib = ((3.0 * P.Width + 3) / 4) * 4 * P.Height;
    const double Reduced = 3.0 * (P.Width * 3 / 10) * (P.Height * 3 / 10);
    Budget = std::max(Budget, (Full + Dib + Reduced) / (1024.0 * 1024.0));
  }
  BudgetMb = Budget;
  State.counters["cold_peak_MB"] = ColdPeakMb;
  State.counters["peak_MB"] = WarmPeakMb;
  State.counters["budget_MB"] = BudgetMb;
}

void DjpegCjpeg(benchmark::State& State) {
  EnsureFiles();
  const std::vector<TSample> P = Pictures();
  for (auto _ : State)
    for (const TSample& Pic : P) {
      if (!RunTool({"/usr/bin/djpeg", "-dct", "int", "-outfile", "/dev/null", PictureFolder() + "/" + Pic.Name}) ||
          !RunTool({"/usr/bin/cjpeg", "-progressive", "-quality", "30", "-outfile", OutFolder() + "/" + Pic.Name,
                    ReducedFolder() + "/" + Pic.Name + ".ppm"})) {
        State.SkipWithError("djpeg or cjpeg failed");
        return;
      }
    }
}

void ImageMagick(benchmark::State& State) {
  EnsureFiles();
  const std::vector<TSample> P = Pictures();
  for (auto _ : State)
    for (const TSample& Pic : P)
      if (!RunTool({"/usr/bin/convert", PictureFolder() + "/" + Pic.Name, "-sample", "30%", "-quality", "30",
                    "-interlace", "JPEG", OutFolder() + "/im-" + Pic.Name})) {
        State.SkipWithError("convert failed");
        return;
      }
}

class TTimes : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> Ms;
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& R : Runs)
      if (R.run_type == Run::RT_Iteration && !R.error_occurred) Ms[R.run_name.function_name] = R.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(Runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Thumbsmith/20-pictures-30%", Thumbsmith)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
  benchmark::RegisterBenchmark("djpeg+cjpeg/20-pictures", DjpegCjpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
  benchmark::RegisterBenchmark("ImageMagick/20-pictures", ImageMagick)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
  benchmark::Initialize(&argc, argv);
  TTimes Times;
  benchmark::RunSpecifiedBenchmarks(&Times);
  const double T = Times.Ms["Thumbsmith/20-pictures-30%"];
  const double D = Times.Ms["djpeg+cjpeg/20-pictures"];
  const double M = Times.Ms["ImageMagick/20-pictures"];
  if (T > 0 && D > 0 && M > 0) {
    std::printf("\nThumbsmith %.0f ms, djpeg+cjpeg %.0f ms, ImageMagick %.0f ms for 20 pictures\n", T, D, M);
    std::printf("Thumbsmith / (djpeg+cjpeg) = %.3f (goal <= 1.2)\n", T / D);
    std::printf("ImageMagick / Thumbsmith   = %.2f (goal >= 3)\n", M / T);
    std::printf("peak memory of a run %.1f MB (first run in the process %.1f MB), budget %.1f MB (full picture + its "
                "device-independent copy + reduced)\n",
                WarmPeakMb, ColdPeakMb, BudgetMb);
  }
  benchmark::Shutdown();
  return 0;
}

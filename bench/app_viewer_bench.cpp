// Merlo's main window on a real (offscreen) screen: building and showing the folder tree
// of 1,000 folders of 100 pictures beside find(1) on the same tree (warm and cold caches,
// and a tree with a tenth of its folders unreadable); a double click and the next-picture
// command on a 24-megapixel picture up to its first painted pixels; a slide show of twenty
// pictures of 12 to 24 megapixels at 0.1 s; each beside libjpeg-turbo's djpeg decoding the
// same files in the same run. Prints the tree's ratios to find at the end (on a busy
// machine: --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "BinaryFile.h"
#include "Forms.h"
#include "Jpeg.h"
#include "Main.h"
#include "PictureSizes.h"
#include "QtPeer.h"
#include "QtToolkit.h"
#include "Resources.h"
#include "SharedControls.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace bench;

// Drives the window's private steps.
struct TMainFormProbe {
  static void MakeFolderTree(TMainForm* F) { F->MakeFolderTree(); }
  static std::string& LoadSetPath(TMainForm* F) { return F->FLoadSetPath; }
  static void ZoomTo(TMainForm* F, BYTE Row) { F->ZoomTo(Row); }
};

namespace {

constexpr int FolderCount = 1000;
constexpr int FilesPerFolder = 100;

std::string TempRoot() {
  const char* T = std::getenv("TMPDIR");
  return std::string(T != nullptr ? T : "/tmp") + "/merlo-viewer-bench";
}

// Made once; a tree left by an earlier run is reused when it is complete. In the tree
// named "unreadable" every tenth folder (by name order) has no permissions at all.
std::string Tree(const std::string& Name = "tree") {
  const std::string R = TempRoot() + "/" + Name;
  const std::string Done = R + ".complete";
  if (fs::exists(Done)) return R;
  fs::remove_all(R);
  for (int D = 0; D < FolderCount; ++D) {
    std::string Folder = R + "/Folder" + std::to_string(D * 7919 % FolderCount) + "/";
    fs::create_directories(Folder);
    for (int F = 0; F < FilesPerFolder; ++F)
      std::ofstream(Folder + "P" + std::to_string(F * 37 % FilesPerFolder) + (F % 3 ? ".jpg" : ".JPG")) << "x";
  }
  if (Name == "unreadable")
    for (int D = 0; D < FolderCount; D += 10) chmod((R + "/Folder" + std::to_string(D)).c_str(), 0);
  std::ofstream(Done) << "";
  return R;
}

// The pictures that the viewer lists in a tree made by Tree().
int TreePictures(const std::string& Name) { return (Name == "unreadable" ? FolderCount * 9 / 10 : FolderCount) * FilesPerFolder; }

// Root reads every folder whatever its permissions: the unreadable tree is listed as the
// user nobody, from an effective identity the process takes back afterwards.
struct TAsUnprivileged {
  bool Active = false;
  explicit TAsUnprivileged(bool Wanted) {
    if (Wanted && geteuid() == 0) Active = seteuid(65534) == 0;
  }
  ~TAsUnprivileged() {
    if (Active && seteuid(0) != 0) std::abort();
  }
};

// Drops the page, folder and inode caches; false where the system does not allow it.
bool DropCaches() {
  sync();
  std::ofstream F("/proc/sys/vm/drop_caches");
  F << "3" << std::flush;
  return F.good();
}

// A root folder with one folder of a 6000 x 4000 picture.
std::string BigPicture() {
  static const std::string Root = [] {
    std::string R = TempRoot() + "/big";
    MakePicture(R + "/Camera/24mp.jpg", 6000, 4000, 1);
    return R;
  }();
  return Root;
}

// A root folder with one folder of two 6000 x 4000 pictures.
std::string TwoBigPictures() {
  static const std::string Root = [] {
    std::string R = TempRoot() + "/two";
    MakePicture(R + "/Camera/1.jpg", 6000, 4000, 2);
    MakePicture(R + "/Camera/2.jpg", 6000, 4000, 3);
    return R;
  }();
  return Root;
}

constexpr int SlideCount = 20;

// A root folder with one folder of twenty pictures in the proportion 3:2, from 12 to 24
// megapixels (4243 x 2828 to 6000 x 4000).
std::string SlidePictures() {
  static const std::string Root = [] {
    std::string R = TempRoot() + "/slides";
    for (int I = 0; I < SlideCount; ++I) {
      const int W = 4243 + (6000 - 4243) * I / (SlideCount - 1);
      char Name[32];
      std::snprintf(Name, sizeof Name, "/Show/%02d.jpg", I + 1);
      MakePicture(R + Name, W, W * 2 / 3, static_cast<unsigned>(10 + I));
    }
    return R;
  }();
  return Root;
}

// The pictures of a root folder's folders, in name order.
std::vector<std::string> PicturesOf(const std::string& Root) {
  std::vector<std::string> Files;
  for (const auto& Dir : fs::directory_iterator(Root))
    for (const auto& F : fs::directory_iterator(Dir.path())) Files.push_back(F.path().string());
  std::sort(Files.begin(), Files.end());
  return Files;
}

// The main window on the given root folder, with more settings when asked; shown unless
// asked otherwise.
TMainForm* OpenWindow(const std::string& Root, const std::string& Settings = std::string(), bool Shown = true) {
  std::ofstream(ExecutableFolder() + "merlo.ini") << "[Setting]\nMode=1\n" << Settings;
  auto* F = new TMainForm(nullptr);
  TMainFormProbe::LoadSetPath(F) = Root;
  if (Shown) F->Show();
  return F;
}

void CloseWindow(TMainForm* F) {
  F->Free();
  fs::remove(ExecutableFolder() + "merlo.ini");
}

// The folder tree built with the number of size workers of the first argument (1: one
// picture after the other), either with the window hidden (listed and built) or with the
// folder pane on screen (shown: the view takes the new nodes and paints); on a warm or a
// cold cache.
void TreeBench(benchmark::State& State, const std::string& Name, bool Shown, bool Cold) {
  const std::string Root = Tree(Name);
  TPictureSizes::SetWorkers(static_cast<int>(State.range(0)));
  TMainForm* F = OpenWindow(Root, std::string(), Shown);
  if (Shown) {
    F->FolderToolBtn->SetDown(true);
    F->FolderToolBtnClick(nullptr);
    QCoreApplication::processEvents();
    if (!QtWidgetOf(F->TreeView)->isVisible()) State.SkipWithError("tree not shown");
  }
  double BytesPerPicture = 0;
  for (auto _ : State) {
    // Every build starts from an empty tree, as at start-up: releasing the previous tree
    // is not part of the measure, so that all iterations measure the same work.
    State.PauseTiming();
    F->TreeView->Items()->Clear();
    if (Cold && !DropCaches()) {
      State.SkipWithError("the caches cannot be dropped here");
      break;
    }
    size_t HeapBefore = mallinfo2().uordblks;
    State.ResumeTiming();
    {
      TAsUnprivileged As(Name == "unreadable");
      TMainFormProbe::MakeFolderTree(F);
    }
    if (Shown) F->TreeView->Repaint();
    State.PauseTiming();
    BytesPerPicture = double(mallinfo2().uordblks - HeapBefore) / TreePictures(Name);
    State.ResumeTiming();
    if (F->TreeView->Items()->Count() != TreePictures(Name) / FilesPerFolder * (FilesPerFolder + 1))
      State.SkipWithError("tree incomplete");
  }
  State.SetItemsProcessed(State.iterations() * TreePictures(Name));
  // Heap taken by the built tree (nodes, records, view) for each picture.
  State.counters["heap_bytes_per_picture"] = BytesPerPicture;
  CloseWindow(F);
  TPictureSizes::SetWorkers(0);
}

// find(1) printing every entry's size, on the same tree.
void FindBench(benchmark::State& State, const std::string& Name, bool Cold) {
  const std::string Root = Tree(Name);
  const char* Argv[] = {"find", Root.c_str(), "-printf", "%s\n", nullptr};
  posix_spawn_file_actions_t Out;
  posix_spawn_file_actions_init(&Out);
  posix_spawn_file_actions_addopen(&Out, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&Out, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : State) {
    if (Cold) {
      State.PauseTiming();
      if (!DropCaches()) {
        State.SkipWithError("the caches cannot be dropped here");
        break;
      }
      State.ResumeTiming();
    }
    TAsUnprivileged As(Name == "unreadable");
    pid_t Pid;
    if (posix_spawnp(&Pid, "find", &Out, nullptr, const_cast<char**>(Argv), environ) != 0) {
      State.SkipWithError("find not found");
      break;
    }
    int Status = 0;
    waitpid(Pid, &Status, 0);
    // Unreadable folders make find report them and end with status 1.
    if (!WIFEXITED(Status) || WEXITSTATUS(Status) > (Name == "unreadable" ? 1 : 0)) State.SkipWithError("find failed");
  }
  posix_spawn_file_actions_destroy(&Out);
  State.SetItemsProcessed(State.iterations() * TreePictures(Name));
}

// One worker (the serial build), the number that follows the machine, and one per
// processor.
std::vector<int> PoolSizes() {
  std::vector<int> Sizes = {1, TPictureSizes::MachineWorkers()};
  const int Cores = static_cast<int>(std::thread::hardware_concurrency());
  if (Cores > Sizes.back()) Sizes.push_back(Cores);
  return Sizes;
}

void RegisterTreeBenchmarks() {
  const std::vector<int> Workers = PoolSizes();
  struct TCase {
    std::string Name;
    bool Cold;
    int Iterations;  // 0: as many as the library wants
  };
  for (const TCase& C : {TCase{"tree", false, 0}, TCase{"unreadable", false, 0}, TCase{"tree", true, 3}}) {
    const std::string Suffix = "/" + C.Name + (C.Cold ? "/cold" : "/warm");
    auto Limit = [&](benchmark::internal::Benchmark* B) {
      B->Unit(benchmark::kMillisecond)->UseRealTime();
      if (C.Iterations > 0) B->Iterations(C.Iterations);
      return B;
    };
    Limit(benchmark::RegisterBenchmark(("Find" + Suffix).c_str(), FindBench, C.Name, C.Cold));
    for (bool Shown : {false, true})
      Limit(benchmark::RegisterBenchmark(((Shown ? "TreeShown" : "TreeBuilt") + Suffix).c_str(), TreeBench, C.Name, Shown,
                                         C.Cold))
          ->ArgName("workers")
          ->ArgsProduct({std::vector<int64_t>(Workers.begin(), Workers.end())});
  }
  // What the tree's own thread does without any size to take (no picture is opened):
  // the folder searches, the Name order and the nodes, the least a build can take.
  benchmark::RegisterBenchmark("TreeListedOnly/tree/warm", [](benchmark::State& State) {
    TPictureSizes::Measure = [](const std::string&, Int64& Size) {
      Size = 0;
      return 0;
    };
    TreeBench(State, "tree", false, false);
    TPictureSizes::Measure = ReadOnlyFileSize;
  })->Unit(benchmark::kMillisecond)->UseRealTime()->ArgName("workers")->Arg(1);
}

// Counts the paint events a widget receives and the pixels they cover.
class TPaintCounter : public QObject {
 public:
  explicit TPaintCounter(TControl* C) { QtWidgetOf(C)->installEventFilter(this); }
  int Paints = 0;
  long long Pixels = 0;

 protected:
  bool eventFilter(QObject*, QEvent* E) override {
    if (E->type() != QEvent::Paint) return false;
    ++Paints;
    for (const QRect& R : static_cast<QPaintEvent*>(E)->region()) Pixels += static_cast<long long>(R.width()) * R.height();
    return false;
  }
};

// From the double click on the picture's node to the first paint of the decoded picture:
// the load, the paint that finds the picture waiting (with the status texts), the decode
// it starts, and the paint that the end of the decode asks for. The status bar must have
// been painted with the picture's texts before the decode starts. The first picture shown
// also gives the memory that holding it costs: the peak resident size above the process
// before, in MB and per byte of the decoded bitmap, and the share of the file's bytes in it.
void BM_DoubleClickToFirstPixels24MP(benchmark::State& State) {
  TMainForm* F = OpenWindow(BigPicture());
  TMainFormProbe::MakeFolderTree(F);
  TTreeNode* Picture = F->TreeView->Items()->Item(1);
  TPaintCounter ImagePaints(F->Image1), StatusPaints(F->StatusBar1);
  bool Ended = false;
  bool StatusShown = true;
  int ImagePaintsAtEnd = 0;
  int StatusPaintsAtClick = 0;
  TProgressEvent Handler = F->Image1->OnProgress;
  F->Image1->OnProgress = [&](TObject* S, TProgressStage St, BYTE P, bool Redraw, const TRect& R, const std::string& M) {
    if (St == psStarting && StatusPaints.Paints == StatusPaintsAtClick) StatusShown = false;
    Handler(S, St, P, Redraw, R, M);
    if (St == psEnding) Ended = true, ImagePaintsAtEnd = ImagePaints.Paints;
  };
  // Measured once per process, on the first picture the window shows.
  static long BeforeKB = 0, PeakKB = 0;
  static bool First = true;
  for (auto _ : State) {
    State.PauseTiming();
    F->FolderToolBtn->SetDown(true);
    F->FolderToolBtnClick(nullptr);
    F->TreeView->SetSelected(Picture);
    for (int I = 1; I <= 3; ++I) F->StatusBar1->Panels()->Items(I)->SetText("");  // the click writes them again
    QCoreApplication::processEvents();
    Ended = false;
    StatusPaintsAtClick = StatusPaints.Paints;
    if (First) {
      std::ofstream("/proc/self/clear_refs") << "5";  // the peak resident size starts again here
      BeforeKB = StatusKB("VmRSS:");
    }
    State.ResumeTiming();
    F->TreeView->UserDblClick(Picture);
    while (!Ended || ImagePaints.Paints == ImagePaintsAtEnd) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    State.PauseTiming();
    if (First) PeakKB = StatusKB("VmHWM:"), First = false;
    auto* J = dynamic_cast<TJPEGImage*>(F->Image1->Picture()->Graphic());
    const char* Error = nullptr;
    if (J == nullptr || J->Bitmap() == nullptr || J->Bitmap()->Empty()) Error = "picture not decoded";
    if (!StatusShown) Error = "status texts not painted before the decode";
    if (Error != nullptr) {
      State.SkipWithError(Error);
      break;
    }
    State.ResumeTiming();
  }
  const double Decoded = 6000.0 * 4000 * 3;
  State.counters["peak_MB"] = static_cast<double>(PeakKB - BeforeKB) / 1024.0;
  State.counters["peak_per_decoded"] = static_cast<double>(PeakKB - BeforeKB) * 1024.0 / Decoded;
  // The file's bytes, which the picture holds from its load on, within that peak.
  State.counters["file_per_decoded"] = static_cast<double>(fs::file_size(BigPicture() + "/Camera/24mp.jpg")) / Decoded;
  CloseWindow(F);
}
BENCHMARK(BM_DoubleClickToFirstPixels24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_DjpegDctInt24MP(benchmark::State& State) { RunDjpeg(State, {BigPicture() + "/Camera/24mp.jpg"}); }
BENCHMARK(BM_DjpegDctInt24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Waits for the decode that a command started and the paint that its end asks for.
struct TDecodeWatch {
  explicit TDecodeWatch(TMainForm* F) : Form(F), Paints(F->Image1) {
    TProgressEvent Handler = F->Image1->OnProgress;
    F->Image1->OnProgress = [this, Handler](TObject* S, TProgressStage St, BYTE P, bool Redraw, const TRect& R,
                                            const std::string& M) {
      Handler(S, St, P, Redraw, R, M);
      if (St == psEnding) ++Ends, PaintsAtEnd = Paints.Paints;
    };
  }
  void WaitPainted(int EndsBefore) const {
    while (Ends == EndsBefore || Paints.Paints == PaintsAtEnd) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  bool Decoded() const {
    auto* J = dynamic_cast<TJPEGImage*>(Form->Image1->Picture()->Graphic());
    return J != nullptr && J->Bitmap() != nullptr && !J->Bitmap()->Empty();
  }
  TMainForm* Form;
  TPaintCounter Paints;
  int Ends = 0;
  int PaintsAtEnd = 0;
};

// From the next-picture command to the first paint of the decoded 24-megapixel picture:
// the load, the paint that starts the decode, and the paint that its end asks for. The
// previous-picture command goes back between iterations, outside the measure.
void BM_NextPictureToFirstPixels24MP(benchmark::State& State) {
  TMainForm* F = OpenWindow(TwoBigPictures());
  TMainFormProbe::MakeFolderTree(F);
  TDecodeWatch Watch(F);
  TTreeNode* First = F->TreeView->Items()->Item(1);
  F->TreeView->SetSelected(First);
  int Ends = Watch.Ends;
  F->TreeView->UserDblClick(First);
  Watch.WaitPainted(Ends);
  for (auto _ : State) {
    if (!F->NextToolBtn->Enabled()) {
      State.SkipWithError("next picture not available");
      break;
    }
    Ends = Watch.Ends;
    F->NextToolBtn->Click();
    Watch.WaitPainted(Ends);
    State.PauseTiming();
    if (!Watch.Decoded()) {
      State.SkipWithError("picture not decoded");
      break;
    }
    Ends = Watch.Ends;
    F->PrevToolBtn->Click();
    Watch.WaitPainted(Ends);
    State.ResumeTiming();
  }
  CloseWindow(F);
}
BENCHMARK(BM_NextPictureToFirstPixels24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_DjpegDctIntNext24MP(benchmark::State& State) { RunDjpeg(State, {TwoBigPictures() + "/Camera/2.jpg"}); }
BENCHMARK(BM_DjpegDctIntNext24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A slide show of one folder of twenty pictures of 12 to 24 megapixels at 0.1 s, from its
// start to the end of automatic advance one interval after the last picture: each
// picture's load, decode and paint, and twenty intervals (2 s, the counter intervals_ms).
// Compare with BM_DjpegDctIntSlides (the same files) plus the intervals.
void BM_SlideShow20Pictures(benchmark::State& State) {
  TMainForm* F = OpenWindow(SlidePictures(), "SLISetInte=1\n");
  TMainFormProbe::MakeFolderTree(F);
  TDecodeWatch Watch(F);
  for (auto _ : State) {
    State.PauseTiming();
    F->FolderToolBtn->SetDown(true);
    F->FolderToolBtnClick(nullptr);
    F->TreeView->SetSelected(F->TreeView->Items()->Item(0));
    QCoreApplication::processEvents();
    const int Ends = Watch.Ends;
    State.ResumeTiming();
    F->mSlideShowClick(F->mSlideShow);
    while (F->AutoNextToolBtn->Down()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    State.PauseTiming();
    if (Watch.Ends - Ends != SlideCount || F->TreeView->Items()->Count() != SlideCount + 1) {
      State.SkipWithError("not every picture was shown");
      break;
    }
    State.ResumeTiming();
  }
  State.counters["intervals_ms"] = SlideCount * 100.0;
  CloseWindow(F);
}
BENCHMARK(BM_SlideShow20Pictures)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_DjpegDctIntSlides(benchmark::State& State) { RunDjpeg(State, PicturesOf(SlidePictures())); }
BENCHMARK(BM_DjpegDctIntSlides)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The 24-megapixel picture decoded and shown at 100 % in a picture area of 1280 x 1024.
TMainForm* ShowBigPictureIn1280x1024() {
  TMainForm* F = OpenWindow(BigPicture());
  TMainFormProbe::MakeFolderTree(F);
  F->SetClientWidth(F->ClientWidth() + 1280 - F->ScrollBox->ClientWidth());
  F->SetClientHeight(F->ClientHeight() + 1024 - F->ScrollBox->ClientHeight());
  TDecodeWatch Watch(F);
  TTreeNode* Picture = F->TreeView->Items()->Item(1);
  F->TreeView->SetSelected(Picture);
  F->TreeView->UserDblClick(Picture);
  Watch.WaitPainted(0);
  return F;
}

void PaintPending(const TPaintCounter& A, int Before) {
  while (A.Paints == Before) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// One zoom step to the row of the argument, from its neighbour (the row above for row 0):
// the picture sized and centred, and the picture area repainted. The step back is outside
// the measure. Nothing is converted at the zoomed size: each paint stretches only the
// source pixels under its clip.
void BM_ZoomStepRepaint24MP(benchmark::State& State) {
  TMainForm* F = ShowBigPictureIn1280x1024();
  TPaintCounter Area(F->Image1);
  const BYTE Row = static_cast<BYTE>(State.range(0)), From = Row == 0 ? 1 : Row - 1;
  long long Pixels = 0;
  for (auto _ : State) {
    State.PauseTiming();
    int Before = Area.Paints;
    TMainFormProbe::ZoomTo(F, From);
    PaintPending(Area, Before);
    Before = Area.Paints;
    const long long PixelsBefore = Area.Pixels;
    State.ResumeTiming();
    TMainFormProbe::ZoomTo(F, Row);
    PaintPending(Area, Before);
    State.PauseTiming();
    Pixels += Area.Pixels - PixelsBefore;
    State.ResumeTiming();
  }
  State.counters["painted_px"] = static_cast<double>(Pixels) / static_cast<double>(State.iterations());
  CloseWindow(F);
}
BENCHMARK(BM_ZoomStepRepaint24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->DenseRange(0, 14)->Iterations(10);

// One scroll tick of a drag that moved the pointer by 40 pixels, to and fro across: the
// area's pixels scrolled and the strip that comes into view painted (painted_px).
void BM_PanTick40px24MP(benchmark::State& State) {
  TMainForm* F = ShowBigPictureIn1280x1024();
  F->ImageTimer->SetInterval(1000000);  // the benchmark gives the ticks
  TPaintCounter Area(F->Image1);
  int Pointer = 640;
  F->Image1MouseDown(F->Image1, mbLeft, {}, Pointer - F->Image1->Left(), 512);
  long long Pixels = 0;
  int Step = 40;
  for (auto _ : State) {
    State.PauseTiming();
    Pointer += Step;
    Step = -Step;
    F->Image1MouseMove(F->Image1, {}, Pointer - F->Image1->Left(), 512);
    const int Left = F->Image1->Left(), Before = Area.Paints;
    const long long PixelsBefore = Area.Pixels;
    State.ResumeTiming();
    F->ImageTimerTimer(F->ImageTimer);
    PaintPending(Area, Before);
    State.PauseTiming();
    if (std::abs(F->Image1->Left() - Left) != 40) {
      State.SkipWithError("the picture did not move by 40 pixels");
      break;
    }
    Pixels += Area.Pixels - PixelsBefore;
    State.ResumeTiming();
  }
  State.counters["painted_px"] = static_cast<double>(Pixels) / static_cast<double>(State.iterations());
  F->Image1MouseUp(F->Image1, mbLeft, {}, 0, 0);
  CloseWindow(F);
}
BENCHMARK(BM_PanTick40px24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// Entering and leaving full screen with the 24-megapixel picture shown, each up to the
// paints it causes (paints: of the picture, per switch).
void BM_FullScreenSwitch24MP(benchmark::State& State) {
  TMainForm* F = ShowBigPictureIn1280x1024();
  TPaintCounter Area(F->Image1);
  int Paints = 0;
  for (auto _ : State) {
    const int Before = Area.Paints;
    F->mFullScreenClick(nullptr);
    PaintPending(Area, Before);
    State.PauseTiming();
    // Anything more the switch asked for.
    for (int I = 0; I < 3; ++I) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    Paints += Area.Paints - Before;
    State.ResumeTiming();
  }
  State.counters["paints"] = static_cast<double>(Paints) / static_cast<double>(State.iterations());
  if (F->mFullScreen->Checked()) F->mFullScreenClick(nullptr);
  CloseWindow(F);
}
BENCHMARK(BM_FullScreenSwitch24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Collects the real time of each run for the ratio table: with repetitions their median,
// which a machine shared with other work disturbs least.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> Times;
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& R : Runs)
      if (!R.error_occurred && (R.run_type == Run::RT_Iteration || R.aggregate_name == "median"))
        Times[R.run_name.function_name + (R.run_name.args.empty() ? "" : "/" + R.run_name.args)] = R.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(Runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  RegisterQtToolkit();
  Application->Initialize();
  RegisterSharedControls();
  RegisterViewerResources();
  RegisterTreeBenchmarks();
  benchmark::Initialize(&argc, argv);
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  // The tree beside find(1) on the same tree, in the same run.
  std::printf("\n%-16s %8s %-8s %10s %7s %10s %7s\n", "tree", "find ms", "workers", "built ms", "ratio", "shown ms", "ratio");
  for (const char* Case : {"tree/warm", "unreadable/warm", "tree/cold"}) {
    auto Time = [&](const std::string& Key) {
      auto It = Reporter.Times.find(Key);
      return It == Reporter.Times.end() ? 0.0 : It->second;
    };
    const double Find = Time(std::string("Find/") + Case);
    if (Find == 0) continue;
    for (int Workers : PoolSizes()) {
      const std::string Args = "/workers:" + std::to_string(Workers);
      const double Built = Time(std::string("TreeBuilt/") + Case + Args), Shown = Time(std::string("TreeShown/") + Case + Args);
      std::printf("%-16s %8.1f %-8d %10.1f %7.3f %10.1f %7.3f\n", Case, Find, Workers, Built, Built / Find, Shown, Shown / Find);
    }
    if (const double Listed = Time(std::string("TreeListedOnly/") + Case + "/workers:1"); Listed > 0)
      std::printf("%-16s %8.1f %-8s %10.1f %7.3f   (listed and built without opening a picture)\n", Case, Find, "-", Listed,
                  Listed / Find);
  }
  benchmark::Shutdown();
  return 0;
}

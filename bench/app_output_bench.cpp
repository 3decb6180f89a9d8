// Merlo's print and copy commands on a shown 24-megapixel picture, beside libjpeg-turbo's
// djpeg decoding the same file in the same run: printing to a PDF file and to the PDF
// queue of a CUPS server (tools/print-server.sh, found through MERLO_PRINT_SERVER), with
// the time the queue takes for the job and for the same PDF file handed to it by lp(1);
// copying to the clipboard, of a picture already decoded and of one only loaded. Each
// command's peak resident memory is reported beside the picture's decoded size, and the
// printed picture is compared with the decoded one. The page writer compresses on as
// many threads as the process has processors: `taskset -c 0,1` gives a 2-core machine's
// figures.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "BenchSupport.h"
#include "Forms.h"
#include "Main.h"
#include "PdfWriter.h"
#include "Printers.h"
#include "QtToolkit.h"
#include "Resources.h"
#include "SharedControls.h"

namespace fs = std::filesystem;
using namespace bench;

// Drives the window's private steps.
struct TMainFormProbe {
  static std::string& LoadSetPath(TMainForm* F) { return F->FLoadSetPath; }
  static void Show(TMainForm* F) {
    F->MakeFolderTree();
    F->ShowPicture(1, true);
  }
};

namespace {

constexpr double DecodedBytes = 6000.0 * 4000 * 3;

std::string Folder() {
  const char* T = std::getenv("TMPDIR");
  return std::string(T != nullptr ? T : "/tmp") + "/merlo-output-bench";
}

// A root folder with one folder of a 6000 x 4000 picture.
std::string Picture() {
  static const std::string File = [] {
    std::string F = Folder() + "/root/Camera/24mp.jpg";
    MakePicture(F, 6000, 4000, 1);
    return F;
  }();
  return File;
}

std::string PrintServer() {
  const char* D = std::getenv("MERLO_PRINT_SERVER");
  return D != nullptr ? D : "";
}

// The main window showing the picture, decoded.
TMainForm* OpenWindow() {
  std::ofstream(ExecutableFolder() + "merlo.ini") << "[Setting]\nMode=1\n";
  auto* F = new TMainForm(nullptr);
  TMainFormProbe::LoadSetPath(F) = fs::path(Picture()).parent_path().parent_path().string();
  F->Show();
  TMainFormProbe::Show(F);
  TBitmap Decoded;
  Decoded.Assign(F->Image1->Picture());
  return F;
}

void CloseWindow(TMainForm* F) {
  F->Free();
  fs::remove(ExecutableFolder() + "merlo.ini");
}

// The print dialog answered with OK, the job going to File (empty: the default printer).
void AnswerPrintDialog(const std::string& File) {
  SetDialogHook([File](TDialogRequest& R) {
    if (R.Kind != "PrintDialog") return false;
    Printer()->SetOutputFileName(File);
    R.Result = IDOK;
    R.Flags = 1;
    return true;
  });
}

// The peak resident memory of one command above what the process held before it.
struct TPeak {
  long BeforeKB = 0;
  void Start() {
    std::ofstream("/proc/self/clear_refs") << "5";
    BeforeKB = StatusKB("VmRSS:");
  }
  void Report(benchmark::State& State) const {
    const double KB = static_cast<double>(StatusKB("VmHWM:") - BeforeKB);
    State.counters["peak_MB"] = KB / 1024.0;
    State.counters["peak_per_decoded"] = KB * 1024.0 / DecodedBytes;
  }
};

// The largest difference of a colour channel between the decoded picture and the first
// image of a PDF file, as pdfimages extracts it.
int PrintedDifference(TMainForm* F, const std::string& Pdf) {
  const std::string Prefix = Folder() + "/extracted";
  QProcess P;
  P.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), QStringLiteral("-l"), QStringLiteral("1"),
                                        QString::fromStdString(Pdf), QString::fromStdString(Prefix)});
  if (!P.waitForFinished(600000) || P.exitCode() != 0) return -1;
  QImage I(QString::fromStdString(Prefix + "-000.png"));
  fs::remove(Prefix + "-000.png");
  TBitmap B;
  B.Assign(F->Image1->Picture());
  if (I.width() != B.Width() || I.height() != B.Height()) return -1;
  I = I.convertToFormat(QImage::Format_RGB888);
  int Max = 0;
  for (int Y = 0; Y < B.Height(); ++Y) {
    const auto* Row = static_cast<const BYTE*>(B.ScanLine(Y));
    const uchar* Got = I.constScanLine(Y);
    for (int X = 0; X < B.Width(); ++X)
      for (int K = 0; K < 3; ++K) Max = std::max(Max, std::abs(Got[3 * X + K] - Row[3 * X + 2 - K]));
  }
  return Max;
}

void BM_DjpegDctInt24MP(benchmark::State& State) { RunDjpeg(State, {Picture()}); }
BENCHMARK(BM_DjpegDctInt24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The copy command; with Fresh the picture is loaded anew before each copy, so that the
// copy decodes it.
void BM_ClipCopy24MP(benchmark::State& State, bool Fresh) {
  TMainForm* F = OpenWindow();
  TPeak Peak;
  bool First = true;
  for (auto _ : State) {
    State.PauseTiming();
    if (Fresh) F->Image1->Picture()->LoadFromFile(Picture());
    if (First) Peak.Start();
    State.ResumeTiming();
    F->ClipCopyToolBtnClick(nullptr);
    State.PauseTiming();
    if (First) Peak.Report(State), First = false;
    State.ResumeTiming();
  }
  CloseWindow(F);
}
BENCHMARK_CAPTURE(BM_ClipCopy24MP, decoded, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_ClipCopy24MP, loaded, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The print command to a PDF file.
void BM_PrintToFile24MP(benchmark::State& State) {
  TMainForm* F = OpenWindow();
  const std::string Pdf = Folder() + "/print.pdf";
  AnswerPrintDialog(Pdf);
  TPeak Peak;
  bool First = true;
  for (auto _ : State) {
    if (First) Peak.Start();
    F->PrintToolBtnClick(nullptr);
    State.PauseTiming();
    if (First) Peak.Report(State), First = false;
    State.ResumeTiming();
  }
  State.counters["pdf_MB"] = static_cast<double>(fs::file_size(Pdf)) / 1048576.0;
  State.counters["writer_threads"] = TPdfWriter::Workers();
  State.counters["max_channel_diff"] = PrintedDifference(F, Pdf);
  SetDialogHook(nullptr);
  Printer()->SetOutputFileName(std::string());
  CloseWindow(F);
}
BENCHMARK(BM_PrintToFile24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The jobs the queue has finished.
size_t FinishedJobs() {
  std::ifstream In(PrintServer() + "/log/page_log");
  size_t N = 0;
  for (std::string L; std::getline(In, L);) ++N;
  return N;
}

// Milliseconds until the queue has finished Count jobs.
double WaitForJobs(size_t Count) {
  QElapsedTimer T;
  T.start();
  while (FinishedJobs() < Count) QThread::msleep(20);
  return static_cast<double>(T.nsecsElapsed()) / 1e6;
}

// The print command to the CUPS queue (the command's own time), and the time the queue
// then takes until the job is finished.
void BM_PrintToQueue24MP(benchmark::State& State) {
  if (PrintServer().empty()) {
    State.SkipWithError("no print server (MERLO_PRINT_SERVER)");
    return;
  }
  TMainForm* F = OpenWindow();
  AnswerPrintDialog(std::string());
  if (Printer()->PrinterName().empty()) State.SkipWithError("no printer");
  TPeak Peak;
  bool First = true;
  double QueueMs = 0;
  for (auto _ : State) {
    const size_t Jobs = FinishedJobs();
    if (First) Peak.Start();
    F->PrintToolBtnClick(nullptr);
    State.PauseTiming();
    if (First) Peak.Report(State), First = false;
    QueueMs += WaitForJobs(Jobs + 1);
    State.ResumeTiming();
  }
  State.counters["queue_ms"] = QueueMs / static_cast<double>(State.iterations());
  SetDialogHook(nullptr);
  CloseWindow(F);
}
BENCHMARK(BM_PrintToQueue24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same page as a PDF file handed to the queue by lp(1), until the job is finished:
// what CUPS itself takes for a PDF of that size; lp_ms is lp's own time, until the queue
// holds the job.
void BM_LpSamePdfToQueue24MP(benchmark::State& State) {
  const std::string Pdf = Folder() + "/print.pdf";
  if (PrintServer().empty() || !fs::exists(Pdf)) {
    State.SkipWithError("no print server or no PDF file printed before");
    return;
  }
  double LpMs = 0;
  for (auto _ : State) {
    const size_t Jobs = FinishedJobs();
    QElapsedTimer T;
    T.start();
    QProcess P;
    P.start(QStringLiteral("lp"), {QStringLiteral("-d"), QStringLiteral("Merlo_PDF"), QString::fromStdString(Pdf)});
    if (!P.waitForFinished(600000) || P.exitCode() != 0) {
      State.SkipWithError("lp failed");
      break;
    }
    LpMs += static_cast<double>(T.nsecsElapsed()) / 1e6;
    WaitForJobs(Jobs + 1);
  }
  State.counters["lp_ms"] = LpMs / static_cast<double>(State.iterations());
}
BENCHMARK(BM_LpSamePdfToQueue24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!PrintServer().empty()) setenv("CUPS_SERVER", (PrintServer() + "/cups.sock").c_str(), 1);
  RegisterQtToolkit();
  Application->Initialize();
  RegisterSharedControls();
  RegisterViewerResources();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

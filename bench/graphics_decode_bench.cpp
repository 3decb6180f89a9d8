// Decoding real-size pictures through TJPEGImage into a TBitmap, beside libjpeg-turbo's
// own djpeg on the same files in the same run; header-only loading; the preview
// maker's reduction. Prints the ratios to djpeg at the end.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <csetjmp>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "Jpeg.h"

extern char** environ;

namespace {

struct TPictureFile {
  const char* Name;
  int Width, Height;
  bool Gray, Progressive;
};

const TPictureFile Files[] = {
    {"12mp", 4000, 3000, false, false},
    {"24mp", 6000, 4000, false, false},
    {"24mp-progressive", 6000, 4000, false, true},
    {"24mp-gray", 6000, 4000, true, false},
};

std::string Folder() {
  const char* T = std::getenv("TMPDIR");
  // The folder lives under TMPDIR and is kept between runs, so pictures made once are reused by
  // later runs.
  std::string D = std::string(T != nullptr ? T : "/tmp") + "/merlo-graphics-bench";
  // The result of mkdir is ignored, so a folder that already exists is fine.
  mkdir(D.c_str(), 0755);
  return D;
}

std::string PathOf(const TPictureFile& F) { return Folder() + "/" + F.Name + ".jpg"; }

struct TErr {
  jpeg_error_mgr Pub;
  jmp_buf Jump;
};
// Replaces libjpeg's error exit: any libjpeg error while writing jumps back to the setjmp in Make,
// which aborts the run.
void Bail(j_common_ptr C) { std::longjmp(reinterpret_cast<TErr*>(C->err)->Jump, 1); }

// Camera-like content: smooth gradients with sensor noise, quality 92, 4:2:0.
void Make(const TPictureFile& F, const std::string& Path) {
  FILE* Out = std::fopen(Path.c_str(), "wb");
  if (Out == nullptr) std::abort();
  jpeg_compress_struct C{};
  TErr E{};
  C.err = jpeg_std_error(&E.Pub);
  E.Pub.error_exit = Bail;
  if (setjmp(E.Jump)) std::abort();
  jpeg_create_compress(&C);
  jpeg_stdio_dest(&C, Out);
  C.image_width = static_cast<JDIMENSION>(F.Width);
  C.image_height = static_cast<JDIMENSION>(F.Height);
  C.input_components = F.Gray ? 1 : 3;
  C.in_color_space = F.Gray ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&C);
  jpeg_set_quality(&C, 92, TRUE);
  if (F.Progressive) jpeg_simple_progression(&C);
  jpeg_start_compress(&C, TRUE);
  std::mt19937 Rng(42);
  std::vector<JSAMPLE> Row(static_cast<size_t>(F.Width) * C.input_components);
  for (int Y = 0; Y < F.Height; ++Y) {
    for (int X = 0; X < F.Width; ++X)
      for (int K = 0; K < C.input_components; ++K) {
        // For X = 48, Y = 0, K = 0, this gives 48/24 = 2, plus 0 from Y/12 and 0 from the checker
        // term, so 2, plus noise of -8 to 8; the clamp then keeps it within 0 to 10.
        int V = (X * (K + 1) / 24 + Y / (12 + K) + ((X / 300 + Y / 200) % 2) * 60) % 256 + static_cast<int>(Rng() % 17) - 8;
        Row[static_cast<size_t>(X) * C.input_components + K] = static_cast<JSAMPLE>(std::clamp(V, 0, 255));
      }
    JSAMPROW R = Row.data();
    jpeg_write_scanlines(&C, &R, 1);
  }
  jpeg_finish_compress(&C);
  jpeg_destroy_compress(&C);
  std::fclose(Out);
}

const std::string& Ensure(const TPictureFile& F) {
  // Holds one path per picture name, so stat runs at most once per name in a process; a reference
  // into a std::map node stays valid when later names are inserted.
  static std::map<std::string, std::string> Made;
  auto It = Made.find(F.Name);
  if (It != Made.end()) return It->second;
  std::string P = PathOf(F);
  struct stat St {};
  // A missing or empty file is made again, and an existing one of any size above zero is trusted.
  if (stat(P.c_str(), &St) != 0 || St.st_size == 0) Make(F, P);
  return Made[F.Name] = P;
}

void Decode(benchmark::State& State, const TPictureFile* F) {
  const std::string& P = Ensure(*F);
  for (auto _ : State) {
    TJPEGImage J;
    // Each iteration times loading the file plus the conversion into a bitmap done by Assign; Load
    // below times LoadFromFile alone on the same file.
    J.LoadFromFile(P);
    TBitmap B;
    B.Assign(&J);
    benchmark::DoNotOptimize(B.Handle());
  }
}

void Load(benchmark::State& State, const TPictureFile* F) {
  const std::string& P = Ensure(*F);
  for (auto _ : State) {
    TJPEGImage J;
    J.LoadFromFile(P);
    benchmark::DoNotOptimize(J.Width());
  }
}

// djpeg with the settings named; Quantised adds libjpeg's own undithered quantisation to
// 236 levels, which gives the gray levels that a grayscale picture always gets here.
void Djpeg(benchmark::State& State, const TPictureFile* F, bool Quantised) {
  const std::string& P = Ensure(*F);
  std::vector<std::string> Args = {"djpeg", "-dct", "int"};
  if (Quantised) Args.insert(Args.end(), {"-colors", "236", "-dither", "none", "-onepass"});
  // The output goes to /dev/null, so no disk write is counted for djpeg.
  Args.insert(Args.end(), {"-outfile", "/dev/null", P});
  std::vector<char*> Argv;
  // Argv points into the strings of Args, which stay unchanged and alive for the whole loop.
  for (std::string& A : Args) Argv.push_back(A.data());
  Argv.push_back(nullptr);
  for (auto _ : State) {
    pid_t Pid = 0;
    // posix_spawnp looks djpeg up on PATH; if it cannot be started, the whole benchmark is
    // skipped.
    if (posix_spawnp(&Pid, "djpeg", nullptr, nullptr, Argv.data(), environ) != 0) {
      State.SkipWithError("djpeg cannot be started");
      return;
    }
    int Status = 0;
    // Waiting on the child puts process start-up and exit into every djpeg time.
    waitpid(Pid, &Status, 0);
    if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0) {
      State.SkipWithError("djpeg failed");
      return;
    }
  }
}

// A small file whose header claims 65,500 x 65,500 pixels (a progressive colour picture
// of 16 x 16 with its frame header changed, 26 GB to decode): the decode is refused
// before its memory is taken, with the out-of-memory error.
void RefusedHeader(benchmark::State& State) {
  // This picture is progressive, so its frame header is the marker that the search below looks
  // for.
  const TPictureFile Small{"16px", 16, 16, false, true};
  std::string P = Folder() + "/huge-header.jpg";
  Make(Small, P);
  FILE* F = std::fopen(P.c_str(), "r+b");
  std::vector<BYTE> Data(4096);
  // Only the first 4096 bytes are scanned; the vector shrinks to the count actually read.
  Data.resize(std::fread(Data.data(), 1, Data.size(), F));
  // Stopping at I + 8 keeps the four bytes written at I + 5 inside the data that was read.
  for (size_t I = 0; I + 8 < Data.size(); ++I)
    if (Data[I] == 0xFF && Data[I + 1] == 0xC2) {
      const BYTE Huge[] = {0xFF, 0xDC, 0xFF, 0xDC};  // height and width, after length and precision
      std::fseek(F, static_cast<long>(I + 5), SEEK_SET);
      std::fwrite(Huge, 1, sizeof Huge, F);
      break;
    }
  std::fclose(F);
  // The header file is made once, before the loop; each iteration times only the load and the
  // refused Assign.
  for (auto _ : State) {
    TJPEGImage J;
    J.LoadFromFile(P);
    try {
      TBitmap B;
      B.Assign(&J);
      // If Assign returns instead of throwing, the benchmark is marked failed and the loop ends.
      State.SkipWithError("the decode was not refused");
      break;
    } catch (const EOutOfMemory&) {
    }
  }
}

// The preview maker's reduction of a decoded 24-megapixel picture to 30 %.
void Reduce(benchmark::State& State) {
  TJPEGImage J;
  J.LoadFromFile(Ensure(Files[1]));
  TBitmap Full;
  Full.Assign(&J);
  TBitmap Small;
  // For the 6000 x 4000 picture this gives 1800 x 1200.
  Small.SetSize(Full.Width() * 3 / 10, Full.Height() * 3 / 10);
  for (auto _ : State) {
    DWORD InfoSize = 0, ImageSize = 0;
    // Each iteration copies the full bitmap into freshly allocated DIB memory before stretching
    // it, so the copy is part of the time.
    GetDIBSizes(Full.Handle(), InfoSize, ImageSize);
    auto* Info = static_cast<BITMAPINFO*>(std::calloc(1, InfoSize));
    void* Bits = std::calloc(1, ImageSize);
    GetDIB(Full.Handle(), Full.Palette(), Info, Bits);
    // COLORONCOLOR drops rows and columns instead of blending them; the old mode is restored after
    // the stretch.
    int Old = SetStretchBltMode(Small.Canvas()->Handle(), COLORONCOLOR);
    StretchDIBits(Small.Canvas()->Handle(), 0, 0, Small.Width(), Small.Height(), 0, 0, Full.Width(), Full.Height(), Bits,
                  Info, DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(Small.Canvas()->Handle(), Old);
    std::free(Info);
    std::free(Bits);
  }
}

// Collects the mean real time of each run for the ratio table.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> Times;
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& R : Runs)
      if (R.run_type == Run::RT_Iteration || R.aggregate_name == "mean") Times[R.run_name.function_name] = R.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(Runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  for (const TPictureFile& F : Files) {
    std::string N = F.Name;
    benchmark::RegisterBenchmark(("Decode/" + N).c_str(), Decode, &F)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("Djpeg/" + N).c_str(), Djpeg, &F, false)->Unit(benchmark::kMillisecond)->UseRealTime();
    // The quantised djpeg run is registered only for grayscale pictures.
    if (F.Gray)
      benchmark::RegisterBenchmark(("DjpegColors236/" + N).c_str(), Djpeg, &F, true)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    benchmark::RegisterBenchmark(("Load/" + N).c_str(), Load, &F)->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  benchmark::RegisterBenchmark("Reduce/24mp-to-30%", Reduce)->Unit(benchmark::kMillisecond)->UseRealTime();
  // Microseconds are used here because the refusal happens before any pixel is decoded.
  benchmark::RegisterBenchmark("Refused/65500x65500-header", RefusedHeader)->Unit(benchmark::kMicrosecond)->UseRealTime();
  benchmark::Initialize(&argc, argv);
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  auto Time = [&](const std::string& Key) {
    auto It = Reporter.Times.find(Key);
    // A name with no recorded time gives 0.
    return It == Reporter.Times.end() ? 0.0 : It->second;
  };
  std::printf("\n%-18s %10s %10s %7s %15s %7s %9s\n", "picture", "decode ms", "djpeg ms", "ratio", "djpeg -colors", "ratio",
              "load ms");
  for (const TPictureFile& F : Files) {
    std::string N = F.Name;
    double D = Time("Decode/" + N), J = Time("Djpeg/" + N), Q = Time("DjpegColors236/" + N), L = Time("Load/" + N);
    // Rows are printed only when both decode and djpeg times exist; for example, 300 ms against
    // 200 ms prints a ratio of 1.500.
    if (D == 0 || J == 0) continue;
    // Pictures without a quantised run print 0 for both the time and its ratio.
    std::printf("%-18s %10.1f %10.1f %7.3f %15.1f %7.3f %9.2f\n", F.Name, D, J, D / J, Q, Q > 0 ? D / Q : 0.0, L);
  }
  benchmark::Shutdown();
  return 0;
}

// What the application benchmarks share: the pictures they make, the process's memory
// figures and libjpeg-turbo's djpeg on the same files.
#pragma once

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Jpeg.h"

extern char** environ;

namespace bench {

// A W x H picture with smooth colours and fine detail, quality 92, unless File exists.
inline void MakePicture(const std::string& File, int W, int H, unsigned Seed) {
  if (std::filesystem::exists(File)) return;
  std::filesystem::create_directories(std::filesystem::path(File).parent_path());
  TBitmap B;
  B.SetSize(W, H);
  unsigned Noise = Seed;
  for (int Y = 0; Y < H; ++Y) {
    auto* P = static_cast<BYTE*>(B.ScanLine(Y));
    for (int X = 0; X < W; ++X) {
      Noise = Noise * 1103515245u + 12345u;
      int N = static_cast<int>((Noise >> 16) % 17) - 8;
      P[3 * X] = static_cast<BYTE>(std::clamp((X + static_cast<int>(Seed) * 97) / 24 % 256 + N, 0, 255));
      P[3 * X + 1] = static_cast<BYTE>(std::clamp(Y / 16 % 256 + N, 0, 255));
      P[3 * X + 2] = static_cast<BYTE>(std::clamp((X + Y) / 40 % 256 + N, 0, 255));
    }
  }
  TJPEGImage J;
  J.Assign(&B);
  J.SetCompressionQuality(92);
  J.SaveToFile(File);
}

// Kilobytes of a line of /proc/self/status ("VmRSS:", "VmHWM:").
inline long StatusKB(const char* Key) {
  std::ifstream F("/proc/self/status");
  std::string Line;
  while (std::getline(F, Line))
    if (Line.rfind(Key, 0) == 0) return std::atol(Line.c_str() + std::strlen(Key));
  return 0;
}

// djpeg -dct int decoding each of Files once per iteration. djpeg's own processor time
// (user and system, from the children's resource usage) is reported beside the real time:
// on a loaded machine it compares more steadily with the viewer's CPU column.
inline void RunDjpeg(benchmark::State& State, const std::vector<std::string>& Files) {
  auto ChildCpuMs = [] {
    rusage U{};
    getrusage(RUSAGE_CHILDREN, &U);
    auto Ms = [](const timeval& T) { return static_cast<double>(T.tv_sec) * 1e3 + static_cast<double>(T.tv_usec) / 1e3; };
    return Ms(U.ru_utime) + Ms(U.ru_stime);
  };
  const double CpuBefore = ChildCpuMs();
  for (auto _ : State) {
    for (const std::string& File : Files) {
      const char* Argv[] = {"djpeg", "-dct", "int", "-outfile", "/dev/null", File.c_str(), nullptr};
      pid_t Pid;
      if (posix_spawnp(&Pid, "djpeg", nullptr, nullptr, const_cast<char**>(Argv), environ) != 0) {
        State.SkipWithError("djpeg not found");
        return;
      }
      int Status = 0;
      waitpid(Pid, &Status, 0);
      if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0) State.SkipWithError("djpeg failed");
    }
  }
  if (State.iterations() > 0) State.counters["djpeg_cpu_ms"] = (ChildCpuMs() - CpuBefore) / static_cast<double>(State.iterations());
}

}  // namespace bench

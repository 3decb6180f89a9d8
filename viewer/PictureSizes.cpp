#include "PictureSizes.h"

#include <sched.h>

#include <algorithm>
#include <system_error>

#include "BinaryFile.h"

namespace {
// Pictures per piece of work: small enough that a large folder spreads over the workers,
// large enough that handing work over costs little beside the opens.
constexpr size_t BatchSize = 64;
// Batches waiting before the tree wakes a sleeping pool.
constexpr size_t WakeAt = 8;
// A pool stays small, whatever the machine.
constexpr int MostWorkers = 16;
int GWorkers = 0;
}  // namespace

int (*TPictureSizes::Measure)(const std::string& FileName, Int64& Size) = ReadOnlyFileSize;

// Half the processors this process may run on: the tree's own thread lists the folders
// at the same time, and more workers only compete with it for the processors and the
// file system (measured: no faster build with as many workers as processors).
int TPictureSizes::MachineWorkers() {
  cpu_set_t Set;
  int Cores = sched_getaffinity(0, sizeof Set, &Set) == 0 ? CPU_COUNT(&Set) : 0;
  if (Cores <= 0) Cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(Cores / 2, 2, MostWorkers);
}

int TPictureSizes::Workers() { return GWorkers > 0 ? GWorkers : MachineWorkers(); }

void TPictureSizes::SetWorkers(int Count) { GWorkers = std::clamp(Count, 0, MostWorkers); }

TPictureSizes::TPictureSizes(int Workers) {
  if (Workers <= 1) return;
  for (int I = 0; I < Workers; ++I) {
    try {
      FWorkers.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // the system gives no more threads: those there are do the work
    }
  }
}

TPictureSizes::~TPictureSizes() {
  {
    std::lock_guard<std::mutex> L(FLock);
    FStop = true;
    FPending.clear();
  }
  FWorkReady.notify_all();
  for (std::thread& T : FWorkers) T.join();
}

void TPictureSizes::Queue(const std::string& Folder, std::vector<std::string> Names) {
  for (size_t From = 0; From < Names.size(); From += BatchSize) {
    auto B = std::make_shared<TBatch>();
    B->Folder = Folder;
    const size_t To = std::min(Names.size(), From + BatchSize);
    B->Names.assign(std::make_move_iterator(Names.begin() + static_cast<std::ptrdiff_t>(From)),
                    std::make_move_iterator(Names.begin() + static_cast<std::ptrdiff_t>(To)));
    B->Sizes.resize(B->Names.size());
    B->Codes.resize(B->Names.size());
    FOrder.push_back(B);
    if (Parallel()) FQueued.push_back(std::move(B));
  }
  if (Parallel()) Publish(false);
}

void TPictureSizes::Publish(bool Wait) {
  if (FQueued.empty()) return;
  std::unique_lock<std::mutex> L(FLock, std::defer_lock);
  if (Wait)
    L.lock();
  else if (!L.try_lock())
    return;
  for (auto& B : FQueued) FPending.push_back(std::move(B));
  FQueued.clear();
  // Waking a thread costs the system more than an open: a sleeping pool is woken once
  // some batches wait (or the tree needs one), and each worker that finds more waiting
  // wakes the next.
  const bool Wake = FIdle == static_cast<int>(FWorkers.size()) && (Wait || FPending.size() >= WakeAt);
  L.unlock();
  if (Wake) FWorkReady.notify_one();
}

int TPictureSizes::TakeNext(Int64& Size) {
  TBatch& B = *FOrder.front();
  int Code = 0;
  if (Parallel()) {
    if (!B.Done.load()) {
      Publish(true);
      FWaiting = true;
      std::unique_lock<std::mutex> L(FLock);
      if (FIdle > 0 && !FPending.empty()) FWorkReady.notify_all();
      FBatchDone.wait(L, [&] { return B.Done.load(); });
      FWaiting = false;
    }
    if (B.Failure && FNext == B.FailedAt) std::rethrow_exception(B.Failure);
    Size = B.Sizes[FNext];
    Code = B.Codes[FNext];
  } else {
    Code = Measure(B.Folder + B.Names[FNext], Size);
  }
  if (++FNext == B.Names.size()) {
    FOrder.pop_front();
    FNext = 0;
  }
  return Code;
}

void TPictureSizes::Work() {
  std::string Path;
  for (;;) {
    std::shared_ptr<TBatch> B;
    {
      std::unique_lock<std::mutex> L(FLock);
      if (!FStop && FPending.empty()) {
        ++FIdle;
        FWorkReady.wait(L, [&] { return FStop || !FPending.empty(); });
        --FIdle;
      }
      if (FStop) return;
      B = std::move(FPending.front());
      FPending.pop_front();
      if (!FPending.empty() && FIdle > 0) FWorkReady.notify_one();
    }
    for (size_t I = 0; I < B->Names.size(); ++I) {
      try {
        Path.assign(B->Folder).append(B->Names[I]);
        B->Codes[I] = Measure(Path, B->Sizes[I]);
      } catch (...) {
        B->Failure = std::current_exception();
        B->FailedAt = I;
        break;
      }
    }
    B->Done = true;
    // The tree sets FWaiting before it looks at Done under the lock: either it sees Done,
    // or the lock taken here orders this wake after its wait began.
    if (FWaiting) {
      { std::lock_guard<std::mutex> L(FLock); }
      FBatchDone.notify_one();
    }
  }
}

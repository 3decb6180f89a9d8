// The sizes of the folder tree's pictures, taken ahead of the tree on a small pool of
// worker threads: each picture is opened for reading only, measured and closed once, in
// the order queued, and the tree takes the results in that order. The workers see only
// plain strings and numbers, never an object of the class library.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Types.h"

class TPictureSizes {
 public:
  // Workers 1 or less: no threads, Take measures the picture itself when asked.
  explicit TPictureSizes(int Workers);
  ~TPictureSizes();  // drops the work not yet begun and waits for the workers
  TPictureSizes(const TPictureSizes&) = delete;
  TPictureSizes& operator=(const TPictureSizes&) = delete;

  bool Parallel() const { return !FWorkers.empty(); }
  // Queues the pictures Folder + Names[0], Folder + Names[1], ... after those queued before.
  void Queue(const std::string& Folder, std::vector<std::string> Names);
  // The next picture's result in queue order, waiting for it: 0 and its size in bytes,
  // or the input/output error code of its open, size or close; what a worker could not
  // measure for want of memory raises here, in its place.
  int TakeNext(Int64& Size);

  // The number of workers that follows the machine: half its processors, at least 2.
  static int MachineWorkers();
  // The number of workers a tree build uses: 0 (the default) follows the machine.
  static int Workers();
  static void SetWorkers(int Count);
  // Measures one picture; ReadOnlyFileSize unless a test puts a stand-in in its place.
  static int (*Measure)(const std::string& FileName, Int64& Size);

 private:
  struct TBatch {
    std::string Folder;
    std::vector<std::string> Names;
    std::vector<Int64> Sizes;
    std::vector<int> Codes;
    std::exception_ptr Failure;  // what ended the batch early (no memory), at FailedAt
    size_t FailedAt = 0;
    std::atomic<bool> Done{false};
  };
  void Work();
  // Hands the batches queued so far to the workers; with Wait false only when the lock is
  // free at once, so that the tree's thread does not sleep on it.
  void Publish(bool Wait);

  std::vector<std::thread> FWorkers;
  std::mutex FLock;
  std::condition_variable FWorkReady;  // a batch was handed over, or the pool stops
  std::condition_variable FBatchDone;
  std::deque<std::shared_ptr<TBatch>> FPending;   // handed over, not yet taken by a worker
  std::deque<std::shared_ptr<TBatch>> FQueued;    // queued, not yet handed over (tree's thread only)
  std::deque<std::shared_ptr<TBatch>> FOrder;     // every batch not yet consumed, in order
  size_t FNext = 0;                               // position in FOrder.front()
  bool FStop = false;
  int FIdle = 0;                       // workers waiting for a batch
  std::atomic<bool> FWaiting{false};   // the tree waits for a batch
};

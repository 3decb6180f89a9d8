/*
 * Finds the print server once per process from the environment and answers the tests' questions
 * about it from its folder. PrintServer() keeps the result of Find in a function-local static, so
 * the environment is read on the first call only and later changes to it are not seen.
 * UsePrintServer hands the socket path to this process's CUPS through CUPS_SERVER. PrintedJobs
 * parses the job log, QueueOutput lists a queue's output folder, and WaitForQueueOutput polls both
 * until each has grown by the expected count.
 */
#include "PrintServer.h"

#include "DialogLog.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace {
TPrintServer Find() {
  TPrintServer S;
  // A folder named here wins over the fixture's and is taken as it is, without checking for its
  // socket or an "unavailable" file.
  if (const char* Given = std::getenv("MERLO_PRINT_SERVER"); Given != nullptr && *Given != '\0') {
    S.Dir = Given;
    return S;
  }
  const char* Fixture = std::getenv("MERLO_CTEST_PRINT_SERVER");
  if (Fixture == nullptr || *Fixture == '\0') {
    S.Missing =
        "needs a print server: run the test through ctest, which starts one, or start "
        "tools/print-server.sh start DIR and set MERLO_PRINT_SERVER=DIR";
    return S;
  }
  const fs::path Dir = Fixture;
  std::ifstream Why(Dir / "unavailable");
  std::string Reason;
  // The fixture leaves a file "unavailable" when the server cannot start, and its first line is
  // the reason shown; an empty or absent file falls through to the socket check.
  if (std::getline(Why, Reason)) {
    S.Missing = "needs the print server of tools/print-server.sh, which cannot start here: " + Reason;
  } else if (!fs::exists(Dir / "cups.sock")) {
    S.Missing = "needs the print server of ctest's fixture (print_server_start), which has not started it in " +
                Dir.string();
  } else {
    S.Dir = Dir.string();
  }
  return S;
}
}  // namespace

const TPrintServer& PrintServer() {
  // Built on the first call only, which C++ makes happen once even when several threads call at
  // the same time.
  static const TPrintServer S = Find();
  return S;
}

bool UsePrintServer() {
  if (PrintServer().Dir.empty()) return UseNoPrintServer();
  // The last argument 1 overwrites any CUPS_SERVER already in the environment, so a machine's own
  // setting is never used.
  setenv("CUPS_SERVER", (PrintServer().Dir + "/cups.sock").c_str(), 1);
  return true;
}

bool UseNoPrintServer() {
  setenv("CUPS_SERVER", "/nonexistent/merlo-no-print-server.sock", 1);
  return true;
}

namespace {
// The folder where Queue's files land.
fs::path OutputFolder(const std::string& Queue) {
  // Merlo_PDF_2 maps to out2 and Merlo_PDF_Margins to out3; any other name, Merlo_PDF included,
  // maps to out.
  const char* Name = Queue == "Merlo_PDF_2" ? "out2" : Queue == "Merlo_PDF_Margins" ? "out3" : "out";
  return fs::path(PrintServer().Dir) / Name;
}
}  // namespace

bool HasQueue(const std::string& Queue) {
  return !PrintServer().Dir.empty() && fs::is_directory(OutputFolder(Queue));
}

std::vector<TPrintedJob> PrintedJobs() {
  // "queue user job-id [time] total copies billing host title media sides"; the billing
  // is empty when the print dialog's job options hand CUPS an empty one.
  static const std::regex Line(R"(^(\S+) \S+ \d+ \[[^\]]*\] total (\d+) \S* \S+ (.*) (\S+) \S+$)");
  std::vector<TPrintedJob> Jobs;
  // When the log does not exist yet the stream fails at once and the list is empty; lines that do
  // not match are skipped.
  std::ifstream In(PrintServer().Dir + "/log/page_log");
  std::smatch M;
  for (std::string L; std::getline(In, L);)
    if (std::regex_match(L, M, Line)) Jobs.push_back({M[1].str(), std::stoi(M[2].str()), M[3].str(), M[4].str()});
  return Jobs;
}

std::set<std::string> QueueOutput(const std::string& Queue) {
  std::set<std::string> Files;
  // This overload of directory_iterator throws std::filesystem::filesystem_error when the queue's
  // folder does not exist.
  for (const auto& E : fs::directory_iterator(OutputFolder(Queue))) Files.insert(E.path().string());
  return Files;
}

std::vector<std::string> WaitForQueueOutput(const std::string& Queue, const std::set<std::string>& Before,
                                            size_t JobsBefore, size_t Count) {
  std::vector<std::string> New;
  // New is cleared on each poll so that it holds only the files of the latest look. The wait ends
  // only once the log has the jobs and the folder has the files.
  EXPECT_TRUE(WaitFor([&] {
    New.clear();
    for (const std::string& F : QueueOutput(Queue))
      if (!Before.count(F)) New.push_back(F);
    return PrintedJobs().size() >= JobsBefore + Count && New.size() >= Count;
  }, 120000)) << Queue << ": jobs not finished";
  return New;
}

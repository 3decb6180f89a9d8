// The print server that the printing tests print to (tools/print-server.sh): the one that
// MERLO_PRINT_SERVER names (the test script's, or one a person started), else the one
// that CTest's fixture started for the run in the folder MERLO_CTEST_PRINT_SERVER, which
// says why when it could not start. Its folder holds the socket (cups.sock), each queue's
// output (out for Merlo_PDF, the default printer; out2 for Merlo_PDF_2; out3 for
// Merlo_PDF_Margins, whose printable area leaves margins) and the job log (log/page_log).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Prerequisite.h"

struct TPrintServer {
  std::string Dir;      // empty when there is none
  std::string Missing;  // then why
};
const TPrintServer& PrintServer();

// Points this process's CUPS at the print server, or at none where there is no print
// server, so that a test never reaches the machine's own printers. Runs before anything
// asks CUPS for printers: call it from a static initialiser of the test program.
bool UsePrintServer();
// Points this process's CUPS at no server at all: no printer is set up.
bool UseNoPrintServer();

// CUPS's record of each finished job (log/page_log), oldest first.
struct TPrintedJob {
  std::string Queue;
  int Copies = 0;
  std::string Title;
  std::string Media;  // the paper, as the printer names it ("A4")
};
std::vector<TPrintedJob> PrintedJobs();
// The PDF files that a queue of the print server ("Merlo_PDF", "Merlo_PDF_2",
// "Merlo_PDF_Margins") has written.
std::set<std::string> QueueOutput(const std::string& Queue);
// Runs the message loop until the print server has finished Count jobs more than JobsBefore
// and Queue has written Count files that are not in Before (two minutes at most: a failure
// then); those files.
std::vector<std::string> WaitForQueueOutput(const std::string& Queue, const std::set<std::string>& Before,
                                            size_t JobsBefore, size_t Count);

// Ends the test unless the print server runs (MERLO_NEEDS).
#define MERLO_NEEDS_PRINT_SERVER() MERLO_NEEDS(!PrintServer().Dir.empty(), PrintServer().Missing)
// Whether the print server runs and has Queue (one that an older tools/print-server.sh
// started may lack the later queues).
bool HasQueue(const std::string& Queue);
// Ends the test unless the print server has its second queue.
#define MERLO_NEEDS_SECOND_QUEUE() \
  MERLO_NEEDS(HasQueue("Merlo_PDF_2"), "needs the print server's second queue Merlo_PDF_2 (tools/print-server.sh)")
// Ends the test unless the print server has its queue with margins.
#define MERLO_NEEDS_MARGIN_QUEUE()                                                                              \
  MERLO_NEEDS(HasQueue("Merlo_PDF_Margins"), "needs the print server's queue with margins Merlo_PDF_Margins " \
                                             "(tools/print-server.sh)")

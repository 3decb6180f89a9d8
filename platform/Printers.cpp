// The printer object over the toolkit's printing system.
#include "Printers.h"

#include <algorithm>
#include <memory>

#include "Toolkit.h"

namespace {
const char* const SPrinting = "印刷中です";
const char* const SNotPrinting = "印刷中ではありません";
const char* const SCannotPrintTo = "プリンタ %s で印刷を開始できません";
const char* const SCannotPrintToFile = "ファイル %s に印刷できません";
const char* const SPrintFailed = "印刷に失敗しました";
const char* const SPrinterIndexError = "プリンタの番号 %d は範囲外です";
}  // namespace

// Created on the first call and kept until the program exits, released through TObjectDeleter; the
// destructor then aborts any job still running.
TPrinter* Printer() {
  static std::unique_ptr<TPrinter, TObjectDeleter> Shared(new TPrinter);
  return Shared.get();
}

std::string DefaultPrintFileName() { return Toolkit().Printers->DefaultPrintFileName(); }

TPrinter::TPrinter() : FPeer(Toolkit().Printers->CreatePrinter()) {}

// Destroying the printer in the middle of a job discards that job rather than completing it.
TPrinter::~TPrinter() {
  if (Printing()) Abort();
}

void TPrinter::SetTitle(const std::string& Value) {
  FTitle = Value;
  FPeer->SetTitle(Value);
}

int TPrinter::Copies() const { return FPeer->Copies(); }

void TPrinter::SetCopies(int Value) {
  if (Printing()) throw EPrinter(SPrinting);
  // Counts below 1 become 1, so SetCopies(0) or SetCopies(-3) asks the peer for one copy.
  FPeer->SetCopies(std::max(1, Value));
}

TPrinterOrientation TPrinter::Orientation() const { return FPeer->Orientation(); }

void TPrinter::SetOrientation(TPrinterOrientation Value) {
  if (Printing()) throw EPrinter(SPrinting);
  FPeer->SetOrientation(Value);
}

bool TPrinter::Printing() const { return FPrinting; }

void TPrinter::BeginDoc() {
  if (Printing()) throw EPrinter(SPrinting);
  // A null handle means the job could not start; the message names the output file when one is
  // set, otherwise the printer.
  HDC DC = FPeer->BeginDoc();
  if (DC == nullptr) {
    std::string File = FPeer->OutputFileName();
    if (!File.empty()) throw EPrinter(Format(SCannotPrintToFile, File));
    throw EPrinter(Format(SCannotPrintTo, FPeer->PrinterName()));
  }
  // Printing is set only after the peer returned a handle, so a failed BeginDoc leaves the printer
  // idle and it may be called again.
  FPrinting = true;
  FCanvas.SetHandle(DC);
}

void TPrinter::EndDoc() {
  if (!Printing()) throw EPrinter(SNotPrinting);
  // The canvas is detached and the job marked finished before the peer's EndDoc, so even when
  // EndDoc throws, Printing() is false and a new BeginDoc can follow.
  FCanvas.SetHandle(nullptr);
  FPrinting = false;
  if (!FPeer->EndDoc()) throw EPrinter(SPrintFailed);
}

void TPrinter::Abort() {
  if (!Printing()) throw EPrinter(SNotPrinting);
  FCanvas.SetHandle(nullptr);
  FPrinting = false;
  FPeer->Abort();
}

int TPrinter::PageWidth() const { return FPeer->PageWidth(); }

int TPrinter::PageHeight() const { return FPeer->PageHeight(); }

std::string TPrinter::PrinterName() const { return FPeer->PrinterName(); }

std::vector<std::string> TPrinter::Printers() const { return Toolkit().Printers->PrinterNames(); }

// The index is found by looking the current name up in Printers(): with printers {"A", "B"} and
// name "B" it is 1; an empty name or a name not in the list gives -1.
int TPrinter::PrinterIndex() const {
  const std::string Name = PrinterName();
  if (Name.empty()) return -1;
  const std::vector<std::string> All = Printers();
  const auto It = std::find(All.begin(), All.end(), Name);
  return It == All.end() ? -1 : static_cast<int>(It - All.begin());
}

void TPrinter::SetPrinterIndex(int Value) {
  if (Printing()) throw EPrinter(SPrinting);
  // Only the output file name is cleared; the printer name is left as it was.
  if (Value == -1) {
    FPeer->SetOutputFileName(std::string());
    return;
  }
  // The list is fetched again on each call, so Value is checked against the printers present now.
  const std::vector<std::string> All = Printers();
  if (Value < 0 || Value >= static_cast<int>(All.size())) throw EPrinter(Format(SPrinterIndexError, Value));
  FPeer->SetPrinterName(All[Value]);
}

void TPrinter::SetOutputFileName(const std::string& FileName) {
  if (Printing()) throw EPrinter(SPrinting);
  FPeer->SetOutputFileName(FileName);
}

std::string TPrinter::OutputFileName() const { return FPeer->OutputFileName(); }

// The printer object of the class library, shared by the whole program.
//
// Output goes through the system's printing service (CUPS) to one of its printers: the
// default one at first, then the one chosen in the print or printer set-up dialog or by
// SetPrinterIndex. Where no printer is set up, or when an output file is named with
// SetOutputFileName, the job is written as a PDF file instead; the default file is
// DefaultPrintFileName().
//
// While a job runs (BeginDoc to EndDoc or Abort), Canvas()->Handle() draws on the page:
// its origin is the printable area's top-left corner and its unit the printer's pixel, so
// GDI's StretchDIBits on it lands on the page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Graphics.h"
#include "SysUtils.h"

MERLO_DECLARE_EXCEPTION(EPrinter, Exception);

enum TPrinterOrientation { poPortrait, poLandscape };

class TPrinterPeer;  // Toolkit.h

class TPrinter : public TObject {
 public:
  TPrinter();
  ~TPrinter() override;

  // The document name that the printing system shows.
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value);
  int Copies() const;
  void SetCopies(int Value);  // at least 1
  TPrinterOrientation Orientation() const;
  void SetOrientation(TPrinterOrientation Value);

  // Starts a job and its first page; raises EPrinter while a job runs or when the
  // printer or output file cannot be opened.
  void BeginDoc();
  // Ends the page and the job; the printing system prints the copies. Raises EPrinter
  // when no job runs or when the output could not be completed.
  void EndDoc();
  // Ends a running job and discards its output.
  void Abort();
  bool Printing() const;

  // The printable area in printer pixels: the printer's imageable area for the paper and
  // orientation (a PDF file's is the whole sheet), with no margin of its own added.
  int PageWidth() const;
  int PageHeight() const;
  TCanvas* Canvas() { return &FCanvas; }

  // The name of the printer that jobs go to; empty while output goes to a PDF file.
  std::string PrinterName() const;
  // The system's printers, the default first; empty where none is set up.
  std::vector<std::string> Printers() const;
  // The printer that jobs go to as an index into Printers(); -1 while they go to a PDF
  // file.
  int PrinterIndex() const;
  // Jobs go to printer Value of Printers(), on the paper chosen so far where that printer
  // has it; -1: to the default printer (or the default PDF file where none is set up).
  // Raises EPrinter while a job runs or when Value is out of range.
  void SetPrinterIndex(int Value);
  // Sends jobs to a PDF file at FileName; an empty name returns to the printer (or to
  // DefaultPrintFileName() where no printer is set up).
  void SetOutputFileName(const std::string& FileName);
  // The PDF file the next job writes, or empty when it goes to a printer.
  std::string OutputFileName() const;

  // The native printer, for the print dialogs.
  TPrinterPeer* Peer() const { return FPeer.get(); }

 private:
  std::string FTitle;
  TCanvas FCanvas;
  std::unique_ptr<TPrinterPeer> FPeer;
  bool FPrinting = false;
};

// The shared printer object (made on first use).
TPrinter* Printer();

// "<documents folder>/print.pdf" (the home folder where there is no documents folder).
std::string DefaultPrintFileName();

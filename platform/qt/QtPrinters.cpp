// The printer object over Qt's print support.
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>

#include "DeviceContext.h"
#include "Printers.h"

namespace {
const char* const SPrinting = "印刷中です";
const char* const SNotPrinting = "印刷中ではありません";
const char* const SCannotPrintTo = "プリンタ %s で印刷を開始できません";
const char* const SCannotPrintToFile = "ファイル %s に印刷できません";
const char* const SPrintFailed = "印刷に失敗しました";
}  // namespace

struct TPrinterData {
  QPrinter Q{QPrinter::HighResolution};
  std::unique_ptr<QPainter> Painter;
  std::unique_ptr<TDeviceContext> DC;
};

std::string DefaultPrintFileName() {
  QString Dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (Dir.isEmpty() || !QDir(Dir).exists()) Dir = QDir::homePath();
  return (Dir + QStringLiteral("/print.pdf")).toStdString();
}

TPrinter::TPrinter() : FData(std::make_unique<TPrinterData>()) {
  // Without a printer the job is a PDF file.
  if (FData->Q.printerName().isEmpty()) SetOutputFileName(std::string());
}

TPrinter::~TPrinter() {
  if (Printing()) Abort();
}

void TPrinter::SetTitle(const std::string& Value) {
  FTitle = Value;
  FData->Q.setDocName(QString::fromStdString(Value));
}

int TPrinter::Copies() const { return FData->Q.copyCount(); }

void TPrinter::SetCopies(int Value) {
  if (Printing()) throw EPrinter(SPrinting);
  FData->Q.setCopyCount(std::max(1, Value));
}

TPrinterOrientation TPrinter::Orientation() const {
  return FData->Q.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation Value) {
  if (Printing()) throw EPrinter(SPrinting);
  FData->Q.setPageOrientation(Value == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool TPrinter::Printing() const { return FData->Painter != nullptr; }

void TPrinter::BeginDoc() {
  if (Printing()) throw EPrinter(SPrinting);
  QPrinter& Q = FData->Q;
  if (Q.outputFormat() == QPrinter::PdfFormat && Q.outputFileName().isEmpty())
    Q.setOutputFileName(QString::fromStdString(DefaultPrintFileName()));
  auto P = std::make_unique<QPainter>();
  if (!P->begin(&Q)) {
    if (Q.outputFormat() == QPrinter::PdfFormat)
      throw EPrinter(Format(SCannotPrintToFile, Q.outputFileName().toStdString()));
    throw EPrinter(Format(SCannotPrintTo, Q.printerName().toStdString()));
  }
  FData->Painter = std::move(P);
  FData->DC = std::make_unique<TDeviceContext>(FData->Painter.get(), PageWidth(), PageHeight());
  FCanvas.SetHandle(FData->DC.get());
}

void TPrinter::EndDoc() {
  if (!Printing()) throw EPrinter(SNotPrinting);
  FCanvas.SetHandle(nullptr);
  bool Ended = FData->Painter->end();
  FData->Painter.reset();
  FData->DC.reset();
  if (!Ended || FData->Q.printerState() == QPrinter::Error) throw EPrinter(SPrintFailed);
}

void TPrinter::Abort() {
  if (!Printing()) throw EPrinter(SNotPrinting);
  FCanvas.SetHandle(nullptr);
  QPrinter& Q = FData->Q;
  Q.abort();
  FData->Painter->end();
  FData->Painter.reset();
  FData->DC.reset();
  // An aborted file would hold an unfinished document.
  if (Q.outputFormat() == QPrinter::PdfFormat && !Q.outputFileName().isEmpty()) QFile::remove(Q.outputFileName());
}

int TPrinter::PageWidth() const {
  const QPrinter& Q = FData->Q;
  return Q.pageLayout().paintRectPixels(Q.resolution()).width();
}

int TPrinter::PageHeight() const {
  const QPrinter& Q = FData->Q;
  return Q.pageLayout().paintRectPixels(Q.resolution()).height();
}

std::string TPrinter::PrinterName() const {
  const QPrinter& Q = FData->Q;
  return Q.outputFormat() == QPrinter::NativeFormat ? Q.printerName().toStdString() : std::string();
}

void TPrinter::SetOutputFileName(const std::string& FileName) {
  if (Printing()) throw EPrinter(SPrinting);
  QPrinter& Q = FData->Q;
  if (!FileName.empty()) {
    Q.setOutputFormat(QPrinter::PdfFormat);
    Q.setOutputFileName(QString::fromStdString(FileName));
    return;
  }
  Q.setOutputFileName(QString());
  QString Default = QPrinterInfo::defaultPrinterName();
  if (!Default.isEmpty()) {
    Q.setOutputFormat(QPrinter::NativeFormat);
    Q.setPrinterName(Default);
  } else {
    Q.setOutputFormat(QPrinter::PdfFormat);
    Q.setOutputFileName(QString::fromStdString(DefaultPrintFileName()));
  }
}

std::string TPrinter::OutputFileName() const {
  const QPrinter& Q = FData->Q;
  if (Q.outputFormat() != QPrinter::PdfFormat) return std::string();
  return Q.outputFileName().isEmpty() ? DefaultPrintFileName() : Q.outputFileName().toStdString();
}

void* TPrinter::NativePrinter() const { return &FData->Q; }

// Printers over Qt's print support, and the print and page set-up dialogs.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>

#include "DeviceContext.h"
#include "QtServices.h"

namespace {

class QtPrinterPeer final : public TPrinterPeer {
 public:
  QtPrinterPeer() {
    // Without a printer the job is a PDF file.
    if (Q.printerName().isEmpty()) SetOutputFileName(std::string());
  }
  ~QtPrinterPeer() override {
    if (Painter) Abort();
  }

  void SetTitle(const std::string& Title) override { Q.setDocName(QString::fromStdString(Title)); }
  int Copies() const override { return Q.copyCount(); }
  void SetCopies(int Copies) override { Q.setCopyCount(std::max(1, Copies)); }
  TPrinterOrientation Orientation() const override {
    return Q.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
  }
  void SetOrientation(TPrinterOrientation Orientation) override {
    Q.setPageOrientation(Orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  }

  HDC BeginDoc() override {
    if (Q.outputFormat() == QPrinter::PdfFormat && Q.outputFileName().isEmpty())
      Q.setOutputFileName(QString::fromStdString(QtPrinterService().DefaultPrintFileName()));
    auto P = std::make_unique<QPainter>();
    if (!P->begin(&Q)) return nullptr;
    // Pictures reach the page as they are: without the hint the PDF engine stores them as
    // JPEG, a second lossy compression of a photo.
    P->setRenderHint(QPainter::LosslessImageRendering);
    Painter = std::move(P);
    DC = std::make_unique<TDeviceContext>(Painter.get(), PageWidth(), PageHeight());
    return DC.get();
  }

  bool EndDoc() override {
    bool Ended = Painter->end();
    Painter.reset();
    DC.reset();
    return Ended && Q.printerState() != QPrinter::Error;
  }

  void Abort() override {
    Q.abort();
    Painter->end();
    Painter.reset();
    DC.reset();
    // An aborted file would hold an unfinished document.
    if (Q.outputFormat() == QPrinter::PdfFormat && !Q.outputFileName().isEmpty()) QFile::remove(Q.outputFileName());
  }

  int PageWidth() const override { return Q.pageLayout().paintRectPixels(Q.resolution()).width(); }
  int PageHeight() const override { return Q.pageLayout().paintRectPixels(Q.resolution()).height(); }

  std::string PrinterName() const override {
    return Q.outputFormat() == QPrinter::NativeFormat ? Q.printerName().toStdString() : std::string();
  }

  void SetOutputFileName(const std::string& FileName) override {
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
      Q.setOutputFileName(QString::fromStdString(QtPrinterService().DefaultPrintFileName()));
    }
  }

  std::string OutputFileName() const override {
    if (Q.outputFormat() != QPrinter::PdfFormat) return std::string();
    return Q.outputFileName().isEmpty() ? QtPrinterService().DefaultPrintFileName() : Q.outputFileName().toStdString();
  }

  bool PrintDialog(int& Copies, TPrintDialogOptions Options) override {
    Q.setCopyCount(Copies);
    QPrintDialog Dialog(&Q, QApplication::activeWindow());
    QAbstractPrintDialog::PrintDialogOptions O;
    if (Options.Contains(poPrintToFile)) O |= QAbstractPrintDialog::PrintToFile;
    if (Options.Contains(poPageNums)) O |= QAbstractPrintDialog::PrintPageRange;
    if (Options.Contains(poSelection)) O |= QAbstractPrintDialog::PrintSelection;
    O |= QAbstractPrintDialog::PrintShowPageSize;
    Dialog.setOptions(O);
    if (Dialog.exec() != QDialog::Accepted) return false;
    Copies = Q.copyCount();
    return true;
  }

  bool PageSetupDialog() override {
    QPageSetupDialog Dialog(&Q, QApplication::activeWindow());
    return Dialog.exec() == QDialog::Accepted;
  }

 public:
  QPrinter Q{QPrinter::HighResolution};

 private:
  std::unique_ptr<QPainter> Painter;
  std::unique_ptr<TDeviceContext> DC;
};

class QtPrinters final : public TPrinterService {
 public:
  std::unique_ptr<TPrinterPeer> CreatePrinter() override { return std::make_unique<QtPrinterPeer>(); }
  std::string DefaultPrintFileName() const override {
    QString Dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (Dir.isEmpty() || !QDir(Dir).exists()) Dir = QDir::homePath();
    return (Dir + QStringLiteral("/print.pdf")).toStdString();
  }
};

}  // namespace

QPrinter* QtPrinterOf(TPrinter* Printer) { return &static_cast<QtPrinterPeer*>(Printer->Peer())->Q; }

TPrinterService& QtPrinterService() {
  static QtPrinters P;
  return P;
}

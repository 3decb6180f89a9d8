// Printers over Qt's print support, and the print and page set-up dialogs.
//
// A job for a CUPS printer is drawn into a PDF file of its own (the printer's paper,
// margins and resolution) and handed to CUPS with the printer's options when it ends.
// Qt's own CUPS job would be sent when its painter ends even after an abort, printing an
// unfinished page, and would not report a printer that refuses the job.
#include <cups/cups.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

#include "DeviceContext.h"
#include "QtServices.h"

namespace {

// The options that the printer's properties dialog chose, as name and value pairs (Qt's
// key for them on a CUPS printer's print engine).
constexpr auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// A job on its way to a CUPS printer: the PDF file it is drawn into, removed with it.
struct TSpooledJob {
  QTemporaryFile File{QDir::tempPath() + QStringLiteral("/merlo-print-XXXXXX.pdf")};
  QPrinter Pdf{QPrinter::HighResolution};
};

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
    QPrinter* Target = &Q;
    if (Q.outputFormat() == QPrinter::NativeFormat) {
      auto S = std::make_unique<TSpooledJob>();
      if (!S->File.open()) return nullptr;
      S->File.close();  // kept until the job is gone
      S->Pdf.setOutputFormat(QPrinter::PdfFormat);
      S->Pdf.setOutputFileName(S->File.fileName());
      S->Pdf.setResolution(Q.resolution());
      S->Pdf.setPageLayout(Q.pageLayout());
      S->Pdf.setDocName(Q.docName());
      Spool = std::move(S);
      Target = &Spool->Pdf;
    } else if (Q.outputFileName().isEmpty()) {
      Q.setOutputFileName(QString::fromStdString(QtPrinterService().DefaultPrintFileName()));
    }
    auto P = std::make_unique<QPainter>();
    if (!P->begin(Target)) {
      Spool.reset();
      return nullptr;
    }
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
    if (!Spool) return Ended && Q.printerState() != QPrinter::Error;
    std::unique_ptr<TSpooledJob> S = std::move(Spool);
    return Ended && S->Pdf.printerState() != QPrinter::Error && SendToCups(S->File.fileName());
  }

  void Abort() override {
    if (!Spool) Q.abort();
    Painter->end();
    Painter.reset();
    DC.reset();
    if (Spool) {
      // Never sent: the file goes with the job.
      Spool.reset();
      return;
    }
    // An aborted file would hold an unfinished document.
    if (Q.outputFormat() == QPrinter::PdfFormat && !Q.outputFileName().isEmpty()) QFile::remove(Q.outputFileName());
  }

  int PageWidth() const override { return PaintRect().width(); }
  int PageHeight() const override { return PaintRect().height(); }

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
  // The printable area of the page being drawn, or of the next job's.
  QRect PaintRect() const {
    const QPrinter& D = Spool ? Spool->Pdf : Q;
    return D.pageLayout().paintRectPixels(D.resolution());
  }

  // Hands the finished PDF file to the printer with its paper, copies, sides and the
  // options of its properties dialog; false when CUPS refuses the job.
  bool SendToCups(const QString& File) const {
    cups_option_t* Options = nullptr;
    int Count = 0;
    auto Add = [&](const QByteArray& Name, const QByteArray& Value) {
      Count = cupsAddOption(Name.constData(), Value.constData(), Count, &Options);
    };
    Add("media", Q.pageLayout().pageSize().key().toUtf8());
    if (Q.copyCount() > 1) {
      Add("copies", QByteArray::number(Q.copyCount()));
      if (Q.collateCopies()) Add("Collate", "True");
    }
    switch (Q.duplex()) {
      case QPrinter::DuplexNone:
        Add("sides", "one-sided");
        break;
      case QPrinter::DuplexAuto:
        Add("sides", Q.pageLayout().orientation() == QPageLayout::Landscape ? "two-sided-short-edge"
                                                                           : "two-sided-long-edge");
        break;
      case QPrinter::DuplexLongSide:
        Add("sides", "two-sided-long-edge");
        break;
      case QPrinter::DuplexShortSide:
        Add("sides", "two-sided-short-edge");
        break;
    }
    const QStringList Chosen = Q.printEngine()->property(CupsOptionsKey).toStringList();
    for (qsizetype I = 0; I + 1 < Chosen.size(); I += 2) Add(Chosen[I].toUtf8(), Chosen[I + 1].toUtf8());
    // An instance "printer/instance" prints on its printer.
    const QByteArray Name = Q.printerName().section(QLatin1Char('/'), 0, 0).toUtf8();
    const int Job = cupsPrintFile2(CUPS_HTTP_DEFAULT, Name.constData(), QFile::encodeName(File).constData(),
                                   Q.docName().toUtf8().constData(), Count, Options);
    cupsFreeOptions(Count, Options);
    return Job > 0;
  }

  std::unique_ptr<QPainter> Painter;
  std::unique_ptr<TDeviceContext> DC;
  std::unique_ptr<TSpooledJob> Spool;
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

// Printers over Qt's print support, and the print and page set-up dialogs.
//
// Every job is drawn into a PDF file of our own (TPdfWriter, the printer's paper, margins
// and resolution): a job for a PDF file is written beside it and takes its place when it
// ends; a job for a CUPS printer is handed to CUPS with the printer's options when it
// ends. An aborted job leaves nothing. Qt's own PDF engine would hold each picture twice
// more in memory and compress it on this thread alone; its own CUPS job would be sent
// when its painter ends even after an abort, and would not report a printer that
// refuses the job.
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
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

#include "DeviceContext.h"
#include "PdfPage.h"
#include "PdfWriter.h"
#include "QtServices.h"

namespace {

// The options that the printer's properties dialog chose, as name and value pairs (Qt's
// key for them on a CUPS printer's print engine).
constexpr auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// A running job: its file, the document and the page being drawn.
struct TPrintJob {
  std::unique_ptr<QFileDevice> File;  // a QTemporaryFile for CUPS, else a QSaveFile
  bool Spooled = false;
  std::unique_ptr<TPdfWriter> Writer;
  std::unique_ptr<TPdfPage> Page;
  QPainter Painter;
  std::unique_ptr<TDeviceContext> DC;
};

class QtPrinterPeer final : public TPrinterPeer {
 public:
  QtPrinterPeer() {
    // Without a printer the job is a PDF file.
    if (Q.printerName().isEmpty()) SetOutputFileName(std::string());
  }
  ~QtPrinterPeer() override {
    if (Job) Abort();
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
    auto J = std::make_unique<TPrintJob>();
    if (Q.outputFormat() == QPrinter::NativeFormat) {
      auto F = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/merlo-print-XXXXXX.pdf"));
      if (!F->open()) return nullptr;
      J->File = std::move(F);
      J->Spooled = true;
    } else {
      if (Q.outputFileName().isEmpty())
        Q.setOutputFileName(QString::fromStdString(QtPrinterService().DefaultPrintFileName()));
      auto F = std::make_unique<QSaveFile>(Q.outputFileName());
      if (!F->open(QIODevice::WriteOnly)) return nullptr;
      J->File = std::move(F);
    }
    J->Writer = std::make_unique<TPdfWriter>(J->File.get());
    J->Page = std::make_unique<TPdfPage>(*J->Writer, Q.pageLayout(), Q.resolution());
    if (!J->Painter.begin(J->Page.get())) return nullptr;
    J->DC = std::make_unique<TDeviceContext>(&J->Painter, PageWidth(), PageHeight());
    J->DC->Pictures = J->Page.get();
    Job = std::move(J);
    return Job->DC.get();
  }

  bool EndDoc() override {
    std::unique_ptr<TPrintJob> J = std::move(Job);
    J->Painter.end();
    J->Page->End();
    bool Written = J->Writer->Finish(Q.docName());
    if (!J->Spooled) return Written && static_cast<QSaveFile*>(J->File.get())->commit();
    Written = Written && J->File->flush();
    J->File->close();
    return Written && SendToCups(J->File->fileName());
  }

  // Never sent or committed: the job's file goes with it.
  void Abort() override {
    Job->Painter.end();
    Job.reset();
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
  // The printable area of the next job's pages, or of the one being drawn.
  QRect PaintRect() const { return Q.pageLayout().paintRectPixels(Q.resolution()); }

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

  std::unique_ptr<TPrintJob> Job;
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

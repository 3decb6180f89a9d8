// Printers over Qt's print support, and the print and printer set-up dialogs.
//
// Every job is drawn into a PDF file of our own (TPdfWriter, the printer's paper,
// printable area and resolution): a job for a PDF file is written beside it and takes its
// place when it ends; a job for a CUPS printer is handed to CUPS with the printer's
// options when it ends. An aborted job leaves nothing. Qt's own PDF engine would hold
// each picture twice more in memory and compress it on this thread alone; its own CUPS
// job would be sent when its painter ends even after an abort, and would not report a
// printer that refuses the job.
#include <cups/cups.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryFile>

#include <algorithm>
#include <vector>

#include "Consts.h"
#include "DeviceContext.h"
#include "PdfPage.h"
#include "PdfWriter.h"
#include "QtServices.h"

namespace {

// The options that the printer's properties dialog chose, as name and value pairs (Qt's
// key for them on a CUPS printer's print engine).
constexpr auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The system's printers, the default first.
QStringList SystemPrinters() {
  QStringList Names = QPrinterInfo::availablePrinterNames();
  const QString Default = QPrinterInfo::defaultPrinterName();
  if (Names.removeAll(Default) > 0) Names.prepend(Default);
  return Names;
}

// The printer set-up dialog: the printer among the system's, the default first (and the
// PDF file PdfFile while jobs go to one), its paper and the orientation. It opens with the
// printer's own; the caller hands the choices to the printer on OK.
class TPrinterSetupForm final : public QDialog {
 public:
  TPrinterSetupForm(const QPrinter& Current, const QString& PdfFile, QWidget* Parent)
      : QDialog(Parent), File(PdfFile) {
    setObjectName(QStringLiteral("PrinterSetupDialog"));
    setWindowTitle(QString::fromUtf8("プリンターの設定"));
    // A fixed-size dialog: only the close button in its title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* PrinterBox = new QGroupBox(QString::fromUtf8("プリンター"), this);
    auto* PrinterForm = new QFormLayout(PrinterBox);
    Printers = new QComboBox(PrinterBox);
    Printers->setObjectName(QStringLiteral("printerName"));
    Printers->setMinimumContentsLength(28);
    State = new QLabel(PrinterBox);
    Model = new QLabel(PrinterBox);
    Location = new QLabel(PrinterBox);
    Comment = new QLabel(PrinterBox);
    for (QLabel* L : {State, Model, Location, Comment}) L->setTextInteractionFlags(Qt::TextSelectableByMouse);
    State->setObjectName(QStringLiteral("printerState"));
    Location->setObjectName(QStringLiteral("printerLocation"));
    PrinterForm->addRow(QString::fromUtf8("プリンター名(&N):"), Printers);
    PrinterForm->addRow(QString::fromUtf8("状態:"), State);
    PrinterForm->addRow(QString::fromUtf8("種類:"), Model);
    PrinterForm->addRow(QString::fromUtf8("場所:"), Location);
    PrinterForm->addRow(QString::fromUtf8("コメント:"), Comment);

    auto* PaperBox = new QGroupBox(QString::fromUtf8("用紙"), this);
    auto* PaperForm = new QFormLayout(PaperBox);
    Papers = new QComboBox(PaperBox);
    Papers->setObjectName(QStringLiteral("paperSize"));
    PaperForm->addRow(QString::fromUtf8("サイズ(&Z):"), Papers);

    auto* OrientationBox = new QGroupBox(QString::fromUtf8("印刷の向き"), this);
    auto* OrientationRows = new QVBoxLayout(OrientationBox);
    Portrait = new QRadioButton(QString::fromUtf8("縦(&O)"), OrientationBox);
    Portrait->setObjectName(QStringLiteral("portrait"));
    Landscape = new QRadioButton(QString::fromUtf8("横(&A)"), OrientationBox);
    Landscape->setObjectName(QStringLiteral("landscape"));
    OrientationRows->addWidget(Portrait);
    OrientationRows->addWidget(Landscape);

    auto* Buttons = new QDialogButtonBox(this);
    Buttons->addButton(QString::fromUtf8(Consts::SMsgDlgOK), QDialogButtonBox::AcceptRole)->setDefault(true);
    Buttons->addButton(QString::fromUtf8(Consts::SMsgDlgCancel), QDialogButtonBox::RejectRole);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* PageRow = new QHBoxLayout;
    PageRow->addWidget(PaperBox, 1);
    PageRow->addWidget(OrientationBox);
    auto* Rows = new QVBoxLayout(this);
    Rows->addWidget(PrinterBox);
    Rows->addLayout(PageRow);
    Rows->addWidget(Buttons);
    Rows->setSizeConstraint(QLayout::SetFixedSize);

    // The entries: the printers, then the PDF file while jobs go to one.
    Names = SystemPrinters();
    Default = QPrinterInfo::defaultPrinterName();
    for (const QString& N : Names) Printers->addItem(N);
    const bool ToFile = !File.isEmpty();
    if (ToFile) Printers->addItem(QString::fromUtf8("PDF ファイル"));
    Paper = Current.pageLayout().pageSize();
    (Current.pageLayout().orientation() == QPageLayout::Landscape ? Landscape : Portrait)->setChecked(true);
    connect(Printers, &QComboBox::currentIndexChanged, this, [this](int) { ShowPrinter(); });
    connect(Papers, &QComboBox::currentIndexChanged, this, [this](int I) {
      if (I >= 0 && I < static_cast<int>(Sizes.size())) Paper = Sizes[I];
    });
    const int At = ToFile ? Printers->count() - 1 : static_cast<int>(Names.indexOf(Current.printerName()));
    Printers->setCurrentIndex(std::max(0, At));
    ShowPrinter();
  }

  // The chosen printer; empty for the PDF file.
  QString ChosenPrinter() const {
    const int I = Printers->currentIndex();
    return I >= 0 && I < Names.size() ? Names[I] : QString();
  }
  QPageSize ChosenPaper() const { return Paper; }
  QPageLayout::Orientation ChosenOrientation() const {
    return Landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
  }

 private:
  // The chosen printer's facts and papers; the paper chosen so far stays where the
  // printer has it, else the printer's own default is chosen.
  void ShowPrinter() {
    const QString Name = ChosenPrinter();
    Sizes.clear();
    QPageSize Fallback(QPageSize::A4);
    if (Name.isEmpty()) {
      State->setText(QString());
      Model->setText(QString::fromUtf8("PDF ファイル"));
      Location->setText(File);
      Comment->setText(QString());
      for (QPageSize::PageSizeId Id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::JisB4,
                                       QPageSize::JisB5, QPageSize::Postcard, QPageSize::Letter, QPageSize::Legal})
        Sizes.emplace_back(Id);
    } else {
      const QPrinterInfo Info = QPrinterInfo::printerInfo(Name);
      const QString IsDefault = Name == Default ? QString::fromUtf8("（既定のプリンター）") : QString();
      State->setText(StateText(Info.state()) + IsDefault);
      Model->setText(Info.makeAndModel());
      Location->setText(Info.location());
      Comment->setText(Info.description());
      const QList<QPageSize> Supported = Info.supportedPageSizes();
      Sizes.assign(Supported.begin(), Supported.end());
      if (Info.defaultPageSize().isValid()) Fallback = Info.defaultPageSize();
    }
    const QPageSize Wanted = Paper;
    auto Find = [&](const QPageSize& S) {
      for (size_t I = 0; I < Sizes.size(); ++I)
        if (Sizes[I].isEquivalentTo(S)) return static_cast<int>(I);
      return -1;
    };
    if (Find(Fallback) < 0) Sizes.insert(Sizes.begin(), Fallback);
    QSignalBlocker Quiet(Papers);
    Papers->clear();
    for (const QPageSize& S : Sizes) {
      const QSizeF Mm = S.size(QPageSize::Millimeter);
      Papers->addItem(QStringLiteral("%1 (%2 x %3 mm)")
                          .arg(S.name())
                          .arg(Mm.width(), 0, 'g', 4)
                          .arg(Mm.height(), 0, 'g', 4));
    }
    int At = Find(Wanted);
    if (At < 0) At = Find(Fallback);
    Papers->setCurrentIndex(At);
    Paper = Sizes[At];
  }

  static QString StateText(QPrinter::PrinterState S) {
    switch (S) {
      case QPrinter::Idle: return QString::fromUtf8("待機中");
      case QPrinter::Active: return QString::fromUtf8("印刷中");
      case QPrinter::Aborted: return QString::fromUtf8("停止中");
      case QPrinter::Error: return QString::fromUtf8("エラー");
    }
    return QString();
  }

  QComboBox* Printers;
  QComboBox* Papers;
  QLabel *State, *Model, *Location, *Comment;
  QRadioButton *Portrait, *Landscape;
  QStringList Names;
  QString Default, File;
  std::vector<QPageSize> Sizes;  // the papers offered, in the order shown
  QPageSize Paper;               // the paper chosen
};

// Shapes Qt's print dialog into the class library's while it is up: the printer, its
// properties and the number of copies in view at once, with no page range, page set or
// page order (and no selection or page numbers unless asked for), and the printer's
// properties opening on the paper and orientation that the printer has, without Qt's page
// margins (the printable area is the printer's own). Qt's dialogs are reached through
// their widgets' object names, the only handle they give.
class TPrintDialogShape final : public QObject {
 public:
  TPrintDialogShape(QPrintDialog& Dialog, const QPageLayout& Layout, TPrintDialogOptions Options)
      : FDialog(Dialog), FLayout(Layout), FOptions(Options) {
    qApp->installEventFilter(this);
  }
  ~TPrintDialogShape() override { qApp->removeEventFilter(this); }

  // Whether the person confirmed the properties of the printer chosen last with OK.
  bool PropertiesAccepted() const {
    for (QDialog* D : FDialog.findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
      if (IsProperties(D) && D->property(AcceptedKey).toBool()) return true;
    return false;
  }

 protected:
  // Both dialogs are shaped when they are about to appear: Qt sets the print dialog's
  // parts when it shows it, and makes a properties dialog anew for each printer chosen.
  bool eventFilter(QObject* O, QEvent* E) override {
    if (E->type() != QEvent::Show) return false;
    if (O == &FDialog) {
      ShapePrintDialog();
    } else if (O->parent() == &FDialog && IsProperties(O) && !O->property(ShapedKey).toBool()) {
      O->setProperty(ShapedKey, true);
      ShapeProperties(static_cast<QDialog*>(O));
    }
    return false;
  }

 private:
  static constexpr const char* ShapedKey = "merloShaped";
  static constexpr const char* AcceptedKey = "merloAccepted";

  static bool IsProperties(const QObject* O) {
    return qstrcmp(O->metaObject()->className(), "QPrintPropertiesDialog") == 0;
  }
  template <class T>
  static T* Part(QObject* In, const char* Name) {
    return In != nullptr ? In->findChild<T*>(QLatin1String(Name)) : nullptr;
  }

  void ShapePrintDialog() {
    QWidget* Settings = Part<QWidget>(&FDialog, "QPrintSettingsOutput");
    if (Settings == nullptr) return;
    // The range group holds the page range, the page set, the selection and the current
    // page; it stays only for the page numbers or the selection asked for. The pages typed
    // as a list, the page set and the page order are never offered.
    const bool Range = FOptions.Contains(poPageNums) || FOptions.Contains(poSelection);
    if (QWidget* G = Part<QWidget>(Settings, "gbPrintRange")) G->setVisible(Range);
    for (const char* Name : {"pagesRadioButton", "pagesLineEdit", "pageSetLabel", "pageSetCombo", "reverse"})
      if (QWidget* W = Part<QWidget>(Settings, Name)) W->setVisible(false);
    // The colour mode and the sides are none of a one-page picture's choices; the copies
    // that stay need no tab of their own.
    if (auto* Tabs = Part<QTabWidget>(Settings, "tabs")) {
      if (QWidget* Options = Part<QWidget>(Settings, "optionsTab")) Tabs->removeTab(Tabs->indexOf(Options));
      Tabs->setTabBarAutoHide(true);
      Tabs->setDocumentMode(true);
    }
    // The copies are in view from the start, with no button to fold them away.
    Settings->setVisible(true);
    if (auto* Buttons = FDialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly))
      for (QAbstractButton* B : Buttons->buttons())
        if (Buttons->buttonRole(B) == QDialogButtonBox::ResetRole) B->setVisible(false);
    FDialog.adjustSize();
  }

  void ShapeProperties(QDialog* D) {
    connect(D, &QDialog::accepted, D, [D] { D->setProperty(AcceptedKey, true); });
    if (auto* Papers = Part<QComboBox>(D, "pageSizeCombo")) {
      for (int I = 0; I < Papers->count(); ++I) {
        const QVariant Data = Papers->itemData(I);
        const bool Same = Data.canConvert<QPageSize>() ? Data.value<QPageSize>().isEquivalentTo(FLayout.pageSize())
                                                        : Papers->itemText(I) == FLayout.pageSize().name();
        if (Same) {
          Papers->setCurrentIndex(I);
          break;
        }
      }
    }
    const char* Orientation = FLayout.orientation() == QPageLayout::Landscape ? "landscape" : "portrait";
    if (auto* B = Part<QAbstractButton>(D, Orientation); B != nullptr && !B->isChecked()) B->click();
    if (auto* Margin = Part<QWidget>(D, "topMargin"); Margin != nullptr && Margin->parentWidget() != nullptr)
      Margin->parentWidget()->setVisible(false);
    if (auto* Tabs = Part<QTabWidget>(D, "tabs"))
      if (const int At = Tabs->indexOf(Part<QWidget>(D, "cupsPropertiesPage")); At >= 0)
        Tabs->setTabText(At, QString::fromUtf8("詳細設定"));
  }

  QPrintDialog& FDialog;
  const QPageLayout FLayout;
  const TPrintDialogOptions FOptions;
};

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
    J->Page = std::make_unique<TPdfPage>(*J->Writer, JobLayout(), Q.resolution());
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

  void SetPrinterName(const std::string& Name) override { ChoosePrinter(QString::fromStdString(Name)); }

  void SetOutputFileName(const std::string& FileName) override {
    if (!FileName.empty()) {
      Q.setOutputFormat(QPrinter::PdfFormat);
      Q.setOutputFileName(QString::fromStdString(FileName));
      return;
    }
    Q.setOutputFileName(QString());
    QString Default = QPrinterInfo::defaultPrinterName();
    if (!Default.isEmpty()) {
      ChoosePrinter(Default);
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
    const QPageLayout Before = Q.pageLayout();
    QPrintDialog Dialog(&Q, QApplication::activeWindow());
    QAbstractPrintDialog::PrintDialogOptions O;
    if (Options.Contains(poPrintToFile)) O |= QAbstractPrintDialog::PrintToFile;
    if (Options.Contains(poPageNums)) O |= QAbstractPrintDialog::PrintPageRange;
    if (Options.Contains(poSelection)) O |= QAbstractPrintDialog::PrintSelection;
    O |= QAbstractPrintDialog::PrintShowPageSize;
    Dialog.setOptions(O);
    TPrintDialogShape Shape(Dialog, Before, Options);
    if (Dialog.exec() != QDialog::Accepted) return false;
    // Qt's dialog hands the printer its default paper unless the person chose one in
    // the printer's properties: the paper and orientation chosen before stay otherwise.
    if (!Shape.PropertiesAccepted()) {
      Q.setPageOrientation(Before.orientation());
      KeepPaper(Before.pageSize());
    }
    Copies = Q.copyCount();
    return true;
  }

  bool PrinterSetupDialog() override {
    TPrinterSetupForm Dialog(Q, QString::fromStdString(OutputFileName()), QApplication::activeWindow());
    if (Dialog.exec() != QDialog::Accepted) return false;
    const QString Name = Dialog.ChosenPrinter();
    if (!Name.isEmpty()) ChoosePrinter(Name);
    Q.setPageSize(Dialog.ChosenPaper());
    Q.setPageOrientation(Dialog.ChosenOrientation());
    return true;
  }

 public:
  QPrinter Q{QPrinter::HighResolution};

 private:
  // Jobs go to the printer Name; the paper stays where that printer has it.
  void ChoosePrinter(const QString& Name) {
    const QPageSize Paper = Q.pageLayout().pageSize();
    Q.setOutputFileName(QString());
    Q.setOutputFormat(QPrinter::NativeFormat);
    Q.setPrinterName(Name);
    KeepPaper(Paper);
  }

  // Jobs go on Paper where the printer has it (a PDF file takes any paper).
  void KeepPaper(const QPageSize& Paper) {
    if (Q.outputFormat() != QPrinter::NativeFormat) {
      Q.setPageSize(Paper);
      return;
    }
    for (const QPageSize& S : QPrinterInfo::printerInfo(Q.printerName()).supportedPageSizes())
      if (S.isEquivalentTo(Paper)) Q.setPageSize(S);
  }

  // The page of the next job, or of the one being drawn: the paper and orientation, with
  // the printer's imageable area for that paper as the printable area (a PDF file's is the
  // whole sheet). Qt gives a printer's margins for the sheet as it is fed, whatever the
  // orientation; a landscape page is that sheet turned a quarter turn counter-clockwise,
  // as CUPS turns it, so its top edge is the sheet's left one.
  QPageLayout JobLayout() const {
    QPageLayout L = Q.pageLayout();
    L.setUnits(QPageLayout::Point);
    QMarginsF M;
    if (Q.outputFormat() == QPrinter::NativeFormat) {
      const QMarginsF Sheet = L.minimumMargins();
      M = L.orientation() == QPageLayout::Portrait
              ? Sheet
              : QMarginsF(Sheet.bottom(), Sheet.left(), Sheet.top(), Sheet.right());
    }
    return QPageLayout(L.pageSize(), L.orientation(), M, QPageLayout::Point);
  }

  // The printable area in printer pixels.
  QRect PaintRect() const { return JobLayout().paintRectPixels(Q.resolution()); }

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
  std::vector<std::string> PrinterNames() const override {
    std::vector<std::string> Names;
    for (const QString& N : SystemPrinters()) Names.push_back(N.toStdString());
    return Names;
  }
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

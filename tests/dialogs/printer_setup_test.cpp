// The printer set-up dialog over the print server's queues: it offers the system's
// printers, the default first, with their paper and the orientation; its choices go into
// the shared printer and take the next job, through the real dialog and through the
// dialog hook.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <unistd.h>

#include <memory>

#include "DialogLog.h"
#include "Dialogs.h"
#include "SetupAnswer.h"
#include "PrintServer.h"
#include "Printers.h"
#include "QtServices.h"

namespace {

// CUPS is pointed at the print server before the process first asks it for printers.
const bool PrintServerUsed = UsePrintServer();

// The page size of a PDF file's first page, in points, the shorter side first.
QSizeF PagePoints(const std::string& File) {
  QProcess P;
  P.start(QStringLiteral("pdfinfo"), {QString::fromStdString(File)});
  EXPECT_TRUE(P.waitForFinished(60000));
  static const QRegularExpression Size(QStringLiteral("Page size:\\s*([\\d.]+) x ([\\d.]+) pts"));
  const auto M = Size.match(QString::fromLocal8Bit(P.readAllStandardOutput()));
  const double A = M.captured(1).toDouble(), B = M.captured(2).toDouble();
  return QSizeF(std::min(A, B), std::max(A, B));
}

class PrinterSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MERLO_NEEDS_PRINT_SERVER();
    MERLO_NEEDS_SECOND_QUEUE();
    MERLO_NEEDS_MARGIN_QUEUE();
    Reset();
  }
  void TearDown() override {
    unsetenv("PRINTER");
    if (Printer()->Printing()) Printer()->Abort();
    Reset();
  }
  // The default printer, A4, portrait.
  static void Reset() {
    Printer()->SetPrinterIndex(-1);
    Printer()->SetOrientation(poPortrait);
    QtPrinterOf(Printer())->setPageSize(QPageSize(QPageSize::A4));
  }
  static bool PaperIs(QPageSize::PageSizeId Id) {
    return QtPrinterOf(Printer())->pageLayout().pageSize().isEquivalentTo(QPageSize(Id));
  }
  std::unique_ptr<TPrinterSetupDialog, TObjectDeleter> Setup{new TPrinterSetupDialog(nullptr)};
};

}  // namespace

// The printers come default first, whichever it is, the one that jobs go to chosen; the
// dialog speaks Japanese.
TEST_F(PrinterSetupTest, OffersTheSystemsPrintersDefaultFirst) {
  EXPECT_EQ(Printer()->Printers(), (std::vector<std::string>{"Merlo_PDF", "Merlo_PDF_2", "Merlo_PDF_Margins"}));
  // The user's own default printer (PRINTER) comes before the server's.
  setenv("PRINTER", "Merlo_PDF_2", 1);
  EXPECT_EQ(Printer()->Printers(), (std::vector<std::string>{"Merlo_PDF_2", "Merlo_PDF", "Merlo_PDF_Margins"}));
  QString Title, Shown, State, OtherState;
  QStringList Offered, Groups, Labels, Buttons;
  bool Portrait = false;
  AnswerSetup([&](QDialog* D) {
    Title = D->windowTitle();
    QComboBox* Printers = Child<QComboBox>(D, "printerName");
    Offered = Items(Printers);
    Shown = Printers->currentText();
    State = Child<QLabel>(D, "printerState")->text();
    Printers->setCurrentIndex(0);
    OtherState = Child<QLabel>(D, "printerState")->text();
    for (QGroupBox* G : D->findChildren<QGroupBox*>()) Groups << G->title();
    for (QLabel* L : D->findChildren<QLabel*>())
      if (L->buddy() != nullptr) Labels << L->text();  // the labels of the fields
    for (QAbstractButton* B : D->findChildren<QAbstractButton*>()) Buttons << B->text();
    Portrait = Child<QRadioButton>(D, "portrait")->isChecked();
    Press(D, QStringLiteral("キャンセル"));
  });
  EXPECT_FALSE(Setup->Execute());
  EXPECT_EQ(Title.toStdString(), "プリンターの設定");
  EXPECT_EQ(Offered.join('|').toStdString(), "Merlo_PDF_2|Merlo_PDF|Merlo_PDF_Margins");
  EXPECT_EQ(Shown.toStdString(), "Merlo_PDF");  // where jobs go now
  EXPECT_EQ(State.toStdString(), "待機中");
  EXPECT_EQ(OtherState.toStdString(), "待機中（既定のプリンター）");
  EXPECT_EQ(Groups.join('|').toStdString(), "プリンター|用紙|印刷の向き");
  EXPECT_EQ(Labels.join('|').toStdString(), "プリンター名(&N):|状態:|種類:|場所:|コメント:|サイズ(&Z):");
  EXPECT_EQ(Buttons.join('|').toStdString(), "縦(&O)|横(&A)|OK|キャンセル");
  EXPECT_TRUE(Portrait);
  EXPECT_EQ(Printer()->PrinterName(), "Merlo_PDF");
}

// The second printer, A5 and landscape chosen: the printer object holds them, the next
// job lands in that queue on that paper and none in the default's, and the dialog opens
// with them again.
TEST_F(PrinterSetupTest, TheChoicesTakeTheNextJob) {
  const size_t JobsBefore = PrintedJobs().size();
  const std::set<std::string> DefaultsBefore = QueueOutput("Merlo_PDF"), SecondsBefore = QueueOutput("Merlo_PDF_2");
  AnswerSetup([](QDialog* D) {
    ChooseInDialog(D, 1, QStringLiteral("A5"));
    Press(D, QStringLiteral("OK"));
  });
  EXPECT_TRUE(Setup->Execute());
  EXPECT_EQ(Printer()->PrinterName(), "Merlo_PDF_2");
  EXPECT_EQ(Printer()->PrinterIndex(), 1);
  EXPECT_EQ(Printer()->Orientation(), poLandscape);
  EXPECT_TRUE(PaperIs(QPageSize::A5));

  // A title of this run's own: the queue names its file after the title's first
  // characters.
  const std::string Title = "setup " + std::to_string(getpid()) + " 二番目のプリンター";
  Printer()->SetTitle(Title);
  Printer()->BeginDoc();
  EXPECT_GT(Printer()->PageWidth(), Printer()->PageHeight());
  Printer()->Canvas()->Brush()->SetColor(clBlack);
  Printer()->Canvas()->FillRect(Rect(0, 0, 600, 400));
  Printer()->EndDoc();
  const std::vector<std::string> New = WaitForQueueOutput("Merlo_PDF_2", SecondsBefore, JobsBefore, 1);
  ASSERT_EQ(New.size(), 1u);
  const QSizeF A5 = PagePoints(New[0]);
  EXPECT_NEAR(A5.width(), 420.9, 1.0);
  EXPECT_NEAR(A5.height(), 595.3, 1.0);
  ASSERT_EQ(PrintedJobs().size(), JobsBefore + 1);
  EXPECT_EQ(PrintedJobs().back().Queue, "Merlo_PDF_2");
  EXPECT_EQ(PrintedJobs().back().Title, Title);
  EXPECT_EQ(QueueOutput("Merlo_PDF"), DefaultsBefore);

  QString Shown, Paper;
  bool Landscape = false;
  AnswerSetup([&](QDialog* D) {
    Shown = Child<QComboBox>(D, "printerName")->currentText();
    Paper = Child<QComboBox>(D, "paperSize")->currentText();
    Landscape = Child<QRadioButton>(D, "landscape")->isChecked();
    Press(D, QStringLiteral("キャンセル"));
  });
  EXPECT_FALSE(Setup->Execute());
  EXPECT_EQ(Shown.toStdString(), "Merlo_PDF_2");
  EXPECT_TRUE(Paper.startsWith(QStringLiteral("A5 "))) << Paper.toStdString();
  EXPECT_TRUE(Landscape);
}

// Cancel, or closing the dialog, leaves the printer as it was, whatever was chosen.
TEST_F(PrinterSetupTest, CancelLeavesThePrinterAsItWas) {
  for (bool Close : {false, true}) {
    SCOPED_TRACE(Close ? "closed" : "Cancel");
    AnswerSetup([Close](QDialog* D) {
      ChooseInDialog(D, 1, QStringLiteral("A5"));
      if (Close)
        D->close();
      else
        Press(D, QStringLiteral("キャンセル"));
    });
    EXPECT_FALSE(Setup->Execute());
    EXPECT_EQ(Printer()->PrinterName(), "Merlo_PDF");
    EXPECT_EQ(Printer()->Orientation(), poPortrait);
    EXPECT_TRUE(PaperIs(QPageSize::A4));
  }
}

// The hook sees the printer that jobs go to and answers with one of the system's; an
// answer naming none of them is an error, and a cancelled one changes nothing.
TEST_F(PrinterSetupTest, TheHookChoosesAPrinterByName) {
  DialogLog Dialogs;
  Dialogs.Answer = [](TDialogRequest& R) { R.ResultText = "Merlo_PDF_2"; };
  EXPECT_TRUE(Setup->Execute());
  ASSERT_EQ(Dialogs.Requests.size(), 1u);
  EXPECT_EQ(Dialogs.Requests[0].Kind, "PrinterSetupDialog");
  EXPECT_EQ(Dialogs.Requests[0].Data, Setup.get());
  EXPECT_EQ(Printer()->PrinterName(), "Merlo_PDF_2");

  Dialogs.Answer = [](TDialogRequest& R) {
    EXPECT_EQ(R.ResultText, "Merlo_PDF_2");  // preset to the printer chosen
    R.ResultText = "Merlo_PDF";
    R.Result = IDCANCEL;
  };
  EXPECT_FALSE(Setup->Execute());
  EXPECT_EQ(Printer()->PrinterName(), "Merlo_PDF_2");

  Dialogs.Answer = [](TDialogRequest& R) { R.ResultText = "無いプリンター"; };
  try {
    Setup->Execute();
    ADD_FAILURE() << "no exception";
  } catch (const EPrinter& E) {
    EXPECT_EQ(E.Message(), "プリンタ 無いプリンター はありません");
  }
  EXPECT_EQ(Printer()->PrinterName(), "Merlo_PDF_2");

  // By index as well; -1 is the default printer.
  EXPECT_THROW(Printer()->SetPrinterIndex(3), EPrinter);
  EXPECT_THROW(Printer()->SetPrinterIndex(-2), EPrinter);
  Printer()->SetPrinterIndex(-1);
  EXPECT_EQ(Printer()->PrinterName(), "Merlo_PDF");
  EXPECT_EQ(Printer()->PrinterIndex(), 0);
}

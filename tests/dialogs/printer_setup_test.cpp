// The printer set-up dialog over the print server's queues: it offers the system's
// printers, the default first, with their paper and the orientation; its choices go into
// the shared printer and take the next job, through the real dialog and through the
// dialog hook, and through the real print dialog, which offers the printer, its
// properties and the copies.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <memory>

#include "DialogLog.h"
#include "Dialogs.h"
#include "ModalAnswer.h"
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
  // Prints a job titled Title (a black block on a landscape page) and waits for the file
  // that Queue makes of it; empty when there is none.
  static std::string PrintLandscapeJob(const std::string& Queue, const std::string& Title) {
    const size_t JobsBefore = PrintedJobs().size();
    const std::set<std::string> Before = QueueOutput(Queue);
    Printer()->SetTitle(Title);
    Printer()->BeginDoc();
    EXPECT_GT(Printer()->PageWidth(), Printer()->PageHeight());
    Printer()->Canvas()->Brush()->SetColor(clBlack);
    Printer()->Canvas()->FillRect(Rect(0, 0, 600, 400));
    Printer()->EndDoc();
    const std::vector<std::string> New = WaitForQueueOutput(Queue, Before, JobsBefore, 1);
    EXPECT_EQ(New.size(), 1u);
    return New.size() == 1 ? New[0] : std::string();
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
  const std::set<std::string> DefaultsBefore = QueueOutput("Merlo_PDF");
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
  const std::string File = PrintLandscapeJob("Merlo_PDF_2", Title);
  ASSERT_FALSE(File.empty());
  const QSizeF A5 = PagePoints(File);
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

namespace {
// The widgets of D that a person can see and use: buttons by their text, the other
// controls by their names.
QStringList Usable(QWidget* D) {
  QStringList Names;
  for (QWidget* W : D->findChildren<QWidget*>()) {
    if (!W->isVisibleTo(D) || !W->isEnabled()) continue;
    if (W->objectName().startsWith(QLatin1String("qt_"))) continue;  // a part of another control
    if (auto* B = qobject_cast<QAbstractButton*>(W); B != nullptr && B->objectName().isEmpty())
      Names << B->text();
    else if (qobject_cast<QAbstractButton*>(W) || qobject_cast<QComboBox*>(W) || qobject_cast<QAbstractSpinBox*>(W) ||
             qobject_cast<QLineEdit*>(W))
      Names << W->objectName();
  }
  Names.sort();
  return Names;
}

// The texts of D's visible labels, group titles and buttons that are not a printer's own
// (its name, model and location) nor a number.
QStringList OwnTexts(QWidget* D) {
  QStringList Texts;
  for (QWidget* W : D->findChildren<QWidget*>()) {
    if (!W->isVisibleTo(D)) continue;
    QString T;
    if (auto* L = qobject_cast<QLabel*>(W); L != nullptr && L->objectName() != QLatin1String("location") &&
                                             L->objectName() != QLatin1String("type"))
      T = L->text();
    else if (auto* G = qobject_cast<QGroupBox*>(W))
      T = G->title();
    else if (auto* B = qobject_cast<QAbstractButton*>(W))
      T = B->text();
    if (!T.isEmpty()) Texts << T;
  }
  return Texts;
}

// Whether every text is Japanese ("OK" is a Japanese button's text as well).
bool AllJapanese(const QStringList& Texts) {
  for (const QString& T : Texts)
    if (T != QLatin1String("OK") && std::all_of(T.begin(), T.end(), [](QChar C) { return C.unicode() < 0x80; })) return false;
  return true;
}
}  // namespace

// The print dialog offers the printer, its properties and the number of copies, in
// Japanese, and nothing else: no page range, page set or page order, even behind a button
// that unfolds more; its printer properties have no page margins (the printable area is
// the printer's own).
TEST_F(PrinterSetupTest, ThePrintDialogOffersThePrinterItsPropertiesAndTheCopies) {
  std::unique_ptr<TPrintDialog, TObjectDeleter> Print(new TPrintDialog(nullptr));
  QStringList Folded, Offered, Texts, Properties, PropertyTexts, Tabs;
  AnswerModal<QPrintDialog>([&](QPrintDialog* P) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(P));
    Folded = Usable(P);
    // What a button that shows more options unfolds.
    for (QPushButton* B : P->findChildren<QPushButton*>())
      if (B->isVisibleTo(P) && B->text().contains(QStringLiteral("オプション"))) QTest::mouseClick(B, Qt::LeftButton);
    Offered = Usable(P);
    Texts = OwnTexts(P);
    AnswerProperties([&](QDialog* D) {
      Properties = Usable(D);
      PropertyTexts = OwnTexts(D);
      auto* T = D->findChild<QTabWidget*>(QStringLiteral("tabs"));
      for (int I = 0; T != nullptr && I < T->count(); ++I) Tabs << T->tabText(I);
      Press(D, QStringLiteral("キャンセル"));
    });
    Press(P, QStringLiteral("プロパティ(&R)"));
    Press(P, QStringLiteral("キャンセル"));
  });
  EXPECT_FALSE(Print->Execute());
  const QStringList Expected{QStringLiteral("copies"), QStringLiteral("printers"), QStringLiteral("properties"),
                             QStringLiteral("キャンセル"), QStringLiteral("印刷(&P)")};
  EXPECT_EQ(Folded.join('|').toStdString(), Expected.join('|').toStdString());
  EXPECT_EQ(Offered.join('|').toStdString(), Expected.join('|').toStdString());
  EXPECT_TRUE(AllJapanese(Texts)) << Texts.join('|').toStdString();
  for (const char* Margin : {"topMargin", "leftMargin", "rightMargin", "bottomMargin"})
    EXPECT_FALSE(Properties.contains(QLatin1String(Margin))) << Margin;
  EXPECT_TRUE(Properties.contains(QStringLiteral("pageSizeCombo"))) << Properties.join('|').toStdString();
  EXPECT_EQ(Tabs.join('|').toStdString(), "ページ|ジョブオプション|詳細設定");
  EXPECT_TRUE(AllJapanese(PropertyTexts)) << PropertyTexts.join('|').toStdString();
}

// A5 and landscape chosen in the set-up are the paper and orientation of the job printed
// through the print dialog, whether the person prints at once or looks at the printer's
// properties (which show them) and cancels them; a paper chosen there takes the job
// instead. The set-up then shows the job's paper.
TEST_F(PrinterSetupTest, TheSetUpsPaperTakesTheJobThroughThePrintDialog) {
  enum TInProperties { ipNothing, ipCancel, ipChooseA4 };
  const std::pair<TInProperties, const char*> Cases[] = {{ipNothing, "A5"}, {ipCancel, "A5"}, {ipChooseA4, "A4"}};
  std::unique_ptr<TPrintDialog, TObjectDeleter> Print(new TPrintDialog(nullptr));
  for (const auto& [InProperties, Media] : Cases) {
    SCOPED_TRACE(InProperties);
    Reset();
    AnswerSetup([](QDialog* D) {
      ChooseInDialog(D, 0, QStringLiteral("A5"));
      Press(D, QStringLiteral("OK"));
    });
    ASSERT_TRUE(Setup->Execute());
    QString ShownPaper;
    bool ShownLandscape = false;
    AnswerModal<QPrintDialog>([&, InProperties = InProperties](QPrintDialog* P) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(P));
      if (InProperties != ipNothing) {
        AnswerProperties([&](QDialog* D) {
          ASSERT_TRUE(QTest::qWaitForWindowActive(D));
          QComboBox* Papers = Child<QComboBox>(D, "pageSizeCombo");
          ASSERT_NE(Papers, nullptr);
          ShownPaper = Papers->currentText();
          ShownLandscape = Child<QRadioButton>(D, "landscape")->isChecked();
          if (InProperties == ipCancel) {
            Press(D, QStringLiteral("キャンセル"));
            return;
          }
          Papers->setFocus();
          QTest::keyClicks(Papers, QStringLiteral("A4"));
          Press(D, QStringLiteral("OK"));
        });
        Press(P, QStringLiteral("プロパティ(&R)"));
      }
      Press(P, QStringLiteral("印刷(&P)"));
    });
    ASSERT_TRUE(Print->Execute());
    if (InProperties != ipNothing) {
      EXPECT_EQ(ShownPaper.toStdString(), "A5");
      EXPECT_TRUE(ShownLandscape);
    }
    EXPECT_EQ(Printer()->Orientation(), poLandscape);

    // A title of this case's own: the queue names its file after it.
    const std::string File = PrintLandscapeJob("Merlo_PDF", "paper " + std::to_string(getpid()) + " " +
                                                                std::to_string(InProperties));
    ASSERT_FALSE(File.empty());
    EXPECT_EQ(PrintedJobs().back().Media, Media);
    const QSizeF Page = PagePoints(File);
    const QSizeF Paper = QPageSize(std::string(Media) == "A5" ? QPageSize::A5 : QPageSize::A4).size(QPageSize::Point);
    EXPECT_NEAR(Page.width(), Paper.width(), 1.0);
    EXPECT_NEAR(Page.height(), Paper.height(), 1.0);

    QString Again;
    AnswerSetup([&](QDialog* D) {
      Again = Child<QComboBox>(D, "paperSize")->currentText();
      Press(D, QStringLiteral("キャンセル"));
    });
    EXPECT_FALSE(Setup->Execute());
    EXPECT_TRUE(Again.startsWith(QString::fromLatin1(Media) + QLatin1Char(' '))) << Again.toStdString();
  }
}

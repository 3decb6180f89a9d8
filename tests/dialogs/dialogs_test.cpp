// Message dialogs, the folder browser and the print dialogs: through the dialog hook and
// through the real Qt dialogs. No printer is set up here (the printer set-up over the
// print server's printers: printer_setup_test.cpp).
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "Dialogs.h"
#include "DialogLog.h"
#include "ModalAnswer.h"
#include "Printers.h"
#include "PrintServer.h"
#include "QtServices.h"
#include "SetupAnswer.h"

namespace {
// CUPS is pointed at no server before the process first asks it for printers.
const bool NoPrinters = UseNoPrintServer();
}  // namespace

// Each case's caption follows the message type: mtCustom takes the application title set on the
// next line, and an empty button set is shown as MB_OK alone. Where Answer is 0 the hook is left
// unset, so MessageDlg returns the result the request was preset with. The table expects that
// preset to be the first button (mrOk, or mrYes for Yes/No).
TEST(MessageDlg, CaptionFlagsAndAnswerByType) {
  // The mtCustom case expects this title as its caption, so the title must be set before the loop.
  Application->SetTitle("MERLO");
  struct Case {
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
    const char* Caption;
    int Flags;
    int Answer;  // what the hook presses; 0: leave the preset default
    int Expected;
  };
  const Case Cases[] = {
      {mtInformation, {mbOK}, "情報", MB_ICONINFORMATION | MB_OK, 0, mrOk},
      {mtWarning, mbOKCancel, "警告", MB_ICONWARNING | MB_OKCANCEL, IDCANCEL, mrCancel},
      {mtError, {mbOK}, "エラー", MB_ICONERROR | MB_OK, 0, mrOk},
      {mtConfirmation, {mbYes, mbNo}, "確認", MB_ICONQUESTION | MB_YESNO, 0, mrYes},
      {mtConfirmation, mbYesNoCancel, "確認", MB_ICONQUESTION | MB_YESNOCANCEL, IDNO, mrNo},
      {mtCustom, {mbOK}, "MERLO", MB_OK, 0, mrOk},
      {mtInformation, {}, "情報", MB_ICONINFORMATION | MB_OK, 0, mrOk},
  };
  // Each case gets a fresh DialogLog, so Requests holds exactly this case's one request. The
  // lambda captures C by reference, and that lasts because Dialogs is destroyed at the end of each
  // pass.
  for (const Case& C : Cases) {
    DialogLog Dialogs;
    if (C.Answer != 0) Dialogs.Answer = [&](TDialogRequest& R) { R.Result = C.Answer; };
    // The caption is streamed so that a failure names the case it came from.
    EXPECT_EQ(MessageDlg("本文", C.Type, C.Buttons, 0), C.Expected) << C.Caption;
    ASSERT_EQ(Dialogs.Requests.size(), 1u);
    EXPECT_EQ(Dialogs.Requests[0].Kind, "MessageBox");
    EXPECT_EQ(Dialogs.Requests[0].Text, "本文");
    EXPECT_EQ(Dialogs.Requests[0].Caption, C.Caption);
    // Flags join the icon and the buttons, e.g. mtWarning with mbOKCancel gives MB_ICONWARNING |
    // MB_OKCANCEL.
    EXPECT_EQ(Dialogs.Requests[0].Flags, C.Flags) << C.Caption;
  }
}

// ShowMessage has no type of its own, so its caption is the application title as it is now.
TEST(MessageDlg, ShowMessageIsTitledWithTheApplicationsTitle) {
  Application->SetTitle("Thumbsmith");
  DialogLog Dialogs;
  ShowMessage("JPGファイルがありません");
  ASSERT_EQ(Dialogs.Requests.size(), 1u);
  EXPECT_EQ(Dialogs.Requests[0].Caption, "Thumbsmith");
  EXPECT_EQ(Dialogs.Requests[0].Text, "JPGファイルがありません");
}

// The real box: its title, text and the Japanese buttons in order; the pressed one decides.
TEST(MessageDlg, NativeBoxShowsTheButtonsAndReturnsThePressedOne) {
  std::vector<std::string> Texts;
  std::string Title, Body;
  // The handler receives the open box and answers it, so Title, Body and Texts are filled before
  // MessageDlg returns.
  AnswerModal<QMessageBox>([&](QMessageBox* Box) {
    Title = Box->windowTitle().toStdString();
    Body = Box->text().toStdString();
    QAbstractButton* No = nullptr;
    for (QAbstractButton* B : Box->buttons()) {
      Texts.push_back(B->text().toStdString());
      // The button is found by its shown text, so the match only succeeds when the buttons are
      // labelled in Japanese.
      if (B->text() == QStringLiteral("いいえ")) No = B;
    }
    // A failing ASSERT here returns from the lambda only, not from the test.
    ASSERT_NE(No, nullptr);
    No->click();
  });
  EXPECT_EQ(MessageDlg("続けますか", mtConfirmation, mbYesNoCancel, 0), mrNo);
  EXPECT_EQ(Title, "確認");
  EXPECT_EQ(Body, "続けますか");
  // The texts are checked in the order the box lays the buttons out.
  EXPECT_EQ(Texts, (std::vector<std::string>{"はい", "いいえ", "キャンセル"}));

  // Closing the box is Cancel when there is one, else the only button.
  AnswerModal<QMessageBox>([](QMessageBox* Box) { Box->reject(); });
  // A rejected box with a Cancel button reports mrCancel; with OK as the only button, the next
  // case shows that rejecting still gives mrOk.
  EXPECT_EQ(MessageDlg("x", mtWarning, mbOKCancel, 0), mrCancel);
  AnswerModal<QMessageBox>([](QMessageBox* Box) { Box->reject(); });
  EXPECT_EQ(MessageDlg("x", mtInformation, {mbOK}, 0), mrOk);
}

// The hook sets only ResultText and keeps the preset Result, which counts as the folder being
// chosen.
TEST(BrowseForFolder, HookChoosesOrCancels) {
  DialogLog Dialogs;
  // Folder starts with a value so that the cancelled call can be shown to keep the previous
  // answer.
  std::string Folder = "前の値";
  Dialogs.Answer = [](TDialogRequest& R) { R.ResultText = "/photos/2024 夏"; };
  EXPECT_TRUE(BrowseForFolder("ＪＰＥＧファイルのある場所を指定してください", Folder));
  EXPECT_EQ(Folder, "/photos/2024 夏");
  ASSERT_EQ(Dialogs.Requests.size(), 1u);
  EXPECT_EQ(Dialogs.Requests[0].Kind, "BrowseForFolder");
  EXPECT_EQ(Dialogs.Requests[0].Text, "ＪＰＥＧファイルのある場所を指定してください");

  // A cancelled answer that still carries a ResultText must not overwrite Folder.
  Dialogs.Answer = [](TDialogRequest& R) {
    R.Result = IDCANCEL;
    R.ResultText = "/ignored";
  };
  EXPECT_FALSE(BrowseForFolder("Orvendの保存先を指定してください", Folder));
  EXPECT_EQ(Folder, "/photos/2024 夏");
}

TEST(BrowseForFolder, NativeBrowserOffersFoldersOnlyAndReturnsThePath) {
  // The temporary directory and the folder made in it are removed when Temp goes out of scope.
  QTemporaryDir Temp;
  ASSERT_TRUE(QDir(Temp.path()).mkdir(QStringLiteral("写真 1")));
  const QString Target = Temp.path() + QStringLiteral("/写真 1");
  QString Title;
  QString ButtonText;
  bool DirsOnly = false;
  // Answered as a person does: the folder typed into the name box (its Japanese name
  // through the input method), then "選択".
  AnswerModal<QFileDialog>([&](QFileDialog* D) {
    Title = D->windowTitle();
    // The dialog must be in Directory mode and also hide files; either one alone counts as a
    // failure.
    DirsOnly = D->fileMode() == QFileDialog::Directory && D->testOption(QFileDialog::ShowDirsOnly);
    // The dialog must be active before focus and the input method event can reach the name box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(D));
    auto* Name = D->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* Buttons = D->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(Name, nullptr);
    ASSERT_NE(Buttons, nullptr);
    // In directory mode the accepting button has the Open role, even though its text reads "選択".
    QPushButton* Choose = Buttons->button(QDialogButtonBox::Open);
    ASSERT_NE(Choose, nullptr);
    ButtonText = Choose->text();
    Name->setFocus();
    // The path is committed as an input method would commit it, not through setText, so it is
    // entered the way Japanese text is typed.
    QInputMethodEvent Typed;
    Typed.setCommitString(Target);
    QApplication::sendEvent(Name, &Typed);
    QTest::mouseClick(Choose, Qt::LeftButton);
  });
  std::string Folder;
  ASSERT_TRUE(BrowseForFolder("Orvendの保存先を指定してください", Folder));
  EXPECT_EQ(Folder, Target.toStdString());
  EXPECT_EQ(Title.toStdString(), "Orvendの保存先を指定してください");
  // The text includes the "&C" mnemonic marker as stored in the button.
  EXPECT_EQ(ButtonText.toStdString(), "選択(&C)");
  EXPECT_TRUE(DirsOnly);

  // A rejected browser returns false and leaves the caller's string untouched.
  AnswerModal<QFileDialog>([](QFileDialog* D) { D->reject(); });
  std::string Kept = "kept";
  EXPECT_FALSE(BrowseForFolder("t", Kept));
  EXPECT_EQ(Kept, "kept");
}

// The hook carries the copy count in Flags in both directions: it is preset to the dialog's
// copies, and whatever the hook leaves there is taken back when the answer is not a cancel.
TEST(PrintDialog, HookAnswersCopiesOrCancels) {
  DialogLog Dialogs;
  // The dialog is freed through TObjectDeleter when D goes out of scope.
  std::unique_ptr<TPrintDialog, TObjectDeleter> D(new TPrintDialog(nullptr));
  D->SetCopies(2);
  Dialogs.Answer = [&](TDialogRequest& R) {
    EXPECT_EQ(R.Data, D.get());
    EXPECT_EQ(R.Flags, 2);  // the copies it opens with
    // The answer reads 3 copies, which Copies() returns afterwards.
    R.Flags = 3;
  };
  EXPECT_TRUE(D->Execute());
  EXPECT_EQ(D->Copies(), 3);
  EXPECT_EQ(Dialogs.Requests.back().Kind, "PrintDialog");

  // Under a cancel, the Flags value of 9 is ignored and the copies stay at 3.
  Dialogs.Answer = [](TDialogRequest& R) {
    R.Result = IDCANCEL;
    R.Flags = 9;
  };
  EXPECT_FALSE(D->Execute());
  EXPECT_EQ(D->Copies(), 3);

  // An answer of zero copies is read back as one copy.
  Dialogs.Answer = [](TDialogRequest& R) { R.Flags = 0; };
  EXPECT_TRUE(D->Execute());
  EXPECT_EQ(D->Copies(), 1);

  std::unique_ptr<TPrinterSetupDialog, TObjectDeleter> S(new TPrinterSetupDialog(nullptr));
  Dialogs.Answer = [](TDialogRequest& R) { R.Result = IDCANCEL; };
  EXPECT_FALSE(S->Execute());
  EXPECT_EQ(Dialogs.Requests.back().Kind, "PrinterSetupDialog");
  // With no hook answer, the request keeps its preset result, which Execute takes as accepted.
  Dialogs.Answer = nullptr;
  EXPECT_TRUE(S->Execute());
}

// The real print dialog works on the shared printer: the copies typed there come back.
TEST(PrintDialog, NativeDialogSetsCopiesOnThePrinter) {
  std::unique_ptr<TPrintDialog, TObjectDeleter> D(new TPrintDialog(nullptr));
  void* SeenPrinter = nullptr;
  AnswerModal<QPrintDialog>([&](QPrintDialog* P) {
    // The printer pointer is kept so the test can check that the dialog edits the shared printer's
    // QPrinter itself.
    SeenPrinter = P->printer();
    // The copies box is found by its object name inside the dialog.
    QSpinBox* Copies = P->findChild<QSpinBox*>(QStringLiteral("copies"));
    ASSERT_NE(Copies, nullptr);
    Copies->setValue(4);
    P->accept();
  });
  ASSERT_TRUE(D->Execute());
  EXPECT_EQ(SeenPrinter, QtPrinterOf(Printer()));
  EXPECT_EQ(D->Copies(), 4);

  // Rejecting the dialog keeps the 4 copies set by the previous call.
  AnswerModal<QPrintDialog>([](QPrintDialog* P) { P->reject(); });
  EXPECT_FALSE(D->Execute());
  EXPECT_EQ(D->Copies(), 4);

}

// Without a printer the set-up dialog offers the PDF file that jobs go to, and the page:
// the paper and orientation chosen there take the next job.
TEST(PrinterSetupDialog, WithoutAPrinterOffersThePdfFileAndThePage) {
  // NoPrinters made the process ask no print server, so the list of printers is empty.
  ASSERT_TRUE(Printer()->Printers().empty());
  // An empty name sends output to the default file, as the check on OutputFileName below shows.
  Printer()->SetOutputFileName(std::string());
  Printer()->SetOrientation(poPortrait);
  // Q is the QPrinter the set-up dialog edits, so its page size shows what the dialog chose.
  QPrinter* Q = QtPrinterOf(Printer());
  Q->setPageSize(QPageSize(QPageSize::A4));
  std::unique_ptr<TPrinterSetupDialog, TObjectDeleter> S(new TPrinterSetupDialog(nullptr));
  QStringList Offered;
  QString Location;
  AnswerSetup([&](QDialog* D) {
    Offered = Items(Child<QComboBox>(D, "printerName"));
    Location = Child<QLabel>(D, "printerLocation")->text();
    // Called with 1 and "A5"; after OK, the printer reads landscape and A5, as checked below.
    ChooseInDialog(D, 1, QStringLiteral("A5"));
    Press(D, QStringLiteral("OK"));
  });
  ASSERT_TRUE(S->Execute());
  EXPECT_EQ(Offered, QStringList{QStringLiteral("PDF ファイル")});
  EXPECT_EQ(Location.toStdString(), DefaultPrintFileName());
  // With no printer to choose, the name is empty and the index is -1.
  EXPECT_EQ(Printer()->PrinterName(), "");
  EXPECT_EQ(Printer()->PrinterIndex(), -1);
  EXPECT_EQ(Printer()->OutputFileName(), DefaultPrintFileName());
  EXPECT_EQ(Printer()->Orientation(), poLandscape);
  EXPECT_TRUE(Q->pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));

  QTemporaryDir Temp;
  const std::string File = (Temp.path() + QStringLiteral("/a5.pdf")).toStdString();
  // The job goes to a temporary file so that the default file is not touched.
  Printer()->SetOutputFileName(File);
  Printer()->BeginDoc();
  EXPECT_GT(Printer()->PageWidth(), Printer()->PageHeight());
  Printer()->EndDoc();
  // A5 turned: 595.3 x 420.9 points.
  QFile Written(QString::fromStdString(File));
  ASSERT_TRUE(Written.open(QIODevice::ReadOnly));
  // Qt writes the media box as plain text, so a regular expression over the raw bytes finds it.
  static const QRegularExpression Box(QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]"));
  // Latin-1 maps each byte to one character, so binary streams in the file cannot break the
  // decoding.
  const auto M = Box.match(QString::fromLatin1(Written.readAll()));
  EXPECT_NEAR(M.captured(1).toDouble(), 595.3, 1.0);
  EXPECT_NEAR(M.captured(2).toDouble(), 420.9, 1.0);

  AnswerSetup([](QDialog* D) { D->reject(); });
  EXPECT_FALSE(S->Execute());
  // The shared printer lives for the whole process, so its file, orientation and paper are
  // restored for later tests.
  Printer()->SetOutputFileName(std::string());
  Printer()->SetOrientation(poPortrait);
  Q->setPageSize(QPageSize(QPageSize::A4));
}

namespace {
// A form description: the object names match the fields registered in TDialogForm, and the
// properties give PrintDialog1 two copies and the page-numbers option.
const char* const DialogFormText = R"(object DialogForm: TDialogForm
  Left = 10
  Top = 10
  object PrintDialog1: TPrintDialog
    Copies = 2
    Options = [poPageNums]
    Left = 8
    Top = 40
  end
  object PrinterSetupDialog1: TPrinterSetupDialog
    Left = 40
    Top = 40
  end
end
)";

class TDialogForm : public TForm {
 public:
  TPrintDialog* PrintDialog1 = nullptr;
  TPrinterSetupDialog* PrinterSetupDialog1 = nullptr;
  // The function-local static runs the registration only once, however many forms are created.
  static TClassInfo& Info() {
    static TClassInfo& I = [] () -> TClassInfo& {
      TClassInfo& F = RegisterClassInfo("TDialogForm", "TForm");
      // Registering a field binds the object name in the form text to a member, so the members
      // point to the created dialogs after the form is read.
      RegisterField(F, "PrintDialog1", &TDialogForm::PrintDialog1);
      RegisterField(F, "PrinterSetupDialog1", &TDialogForm::PrinterSetupDialog1);
      return F;
    }();
    return I;
  }
  explicit TDialogForm(TComponent* Owner) : TForm(Owner) { InitForm(Info(), DialogFormText, "dialog.dfm"); }
};
}  // namespace

// The properties in the form text are read onto the dialogs: Copies = 2 and Options =
// [poPageNums].
TEST(PrintDialog, ReadFromAFormDescription) {
  std::unique_ptr<TDialogForm, TObjectDeleter> F(new TDialogForm(nullptr));
  ASSERT_NE(F->PrintDialog1, nullptr);
  ASSERT_NE(F->PrinterSetupDialog1, nullptr);
  EXPECT_EQ(F->PrintDialog1->Copies(), 2);
  EXPECT_EQ(F->PrintDialog1->Options(), TPrintDialogOptions{poPageNums});
}

// The output commands of the main window: the print rectangle, printing the shown picture
// through the print dialog to a PDF file and to the PDF queue of the test script's CUPS
// server, copying it to the desktop clipboard (read back by another program on a real X
// server), and the help file and album page handed to the desktop's opener.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "Dialogs.h"
#include "ModalAnswer.h"
#include "PrintServer.h"
#include "Printers.h"
#include "QtServices.h"
#include "SetupAnswer.h"
#include "StretchDrawDIB.h"
#include "TestPictures.h"
#include "ViewerFixture.h"
#include "setting.h"

namespace fs = std::filesystem;

namespace {

// CUPS is pointed at the print server before the process first asks it for printers.
const bool PrintServerUsed = UsePrintServer();

// The standard output of a program that needs no message loop of ours.
std::string Output(const QString& Program, const QStringList& Args) {
  QProcess P;
  P.start(Program, Args);
  EXPECT_TRUE(P.waitForFinished(60000)) << Program.toStdString();
  EXPECT_EQ(P.exitCode(), 0) << Program.toStdString() << ": " << P.readAllStandardError().toStdString();
  return P.readAllStandardOutput().toStdString();
}

// The picture decoded at its full size, as the viewer decodes it.
QImage Decoded(TPicture* Picture) {
  TBitmap B;
  B.Assign(Picture);
  B.SetPixelFormat(pf24bit);  // a grayscale picture decodes to gray levels in a palette
  QImage I(B.Width(), B.Height(), QImage::Format_RGB32);
  for (int Y = 0; Y < B.Height(); ++Y) {
    const auto* Row = static_cast<const BYTE*>(B.ScanLine(Y));
    for (int X = 0; X < B.Width(); ++X) I.setPixel(X, Y, qRgb(Row[3 * X + 2], Row[3 * X + 1], Row[3 * X]));
  }
  return I;
}

// The largest difference of one colour channel between two images of the same size.
int MaxDifference(const QImage& A, const QImage& B) {
  EXPECT_EQ(A.size(), B.size());
  if (A.size() != B.size()) return 256;
  int Max = 0;
  for (int Y = 0; Y < A.height(); ++Y)
    for (int X = 0; X < A.width(); ++X) {
      const QRgb P = A.pixel(X, Y), Q = B.pixel(X, Y);
      Max = std::max({Max, std::abs(qRed(P) - qRed(Q)), std::abs(qGreen(P) - qGreen(Q)), std::abs(qBlue(P) - qBlue(Q))});
    }
  return Max;
}

}  // namespace

class OutputTest : public ViewerTest {
 protected:
  // Folder "A" holds a 160 x 120, a 120 x 160 and a 100 x 100 picture, "B" two more.
  TMainForm* StartLibrary(const std::string& Extra = std::string()) {
    MakeJpeg("A/1.jpg", 160, 120, 0x3060C0);
    MakeJpeg("A/2.jpg", 120, 160, 0xC06030);
    MakeJpeg("A/3.jpg", 100, 100, 0x60C030);
    MakeJpeg("B/1.jpg", 90, 70, 0x808080);
    MakeJpeg("B/2.jpg", 70, 90, 0x206020);
    return Start(Extra);
  }
  static constexpr int A1 = 1, A2 = 2, A3 = 3, B1 = 5;

  // Automatic advance switched on with an interval of 0, so that it takes no step.
  void StartAutoAdvance() {
    ClickToolButton(Form->AutoNextToolBtn);
    ASSERT_TRUE(Form->AutoNextToolBtn->Down());
  }

  // A stand-in "xdg-open" first on PATH that appends its argument count and first
  // argument to a log; Opened() waits for the log's next line.
  void InstallOpener() {
    Bin = Root + "/bin";
    Log = Root + "/opened";
    fs::create_directories(Bin);
    std::ofstream(Bin + "/xdg-open") << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << Log << "'\n";
    chmod((Bin + "/xdg-open").c_str(), 0755);
    OldPath = getenv("PATH");
    setenv("PATH", (Bin + ":" + OldPath).c_str(), 1);
  }
  void TearDown() override {
    if (!OldPath.empty()) setenv("PATH", OldPath.c_str(), 1);
    fs::remove(HelpFile());
    ViewerTest::TearDown();
  }
  // The lines the opener has logged once it has logged Count of them.
  std::string Opened(size_t Count) {
    std::string Text;
    WaitFor([&] {
      Text = ReadFile(Log);
      return static_cast<size_t>(std::count(Text.begin(), Text.end(), '\n')) >= Count;
    }, 30000);
    return Text;
  }
  static std::string HelpFile() { return ExecutableFolder() + "Merlo.hlp"; }

  std::string Bin, Log, OldPath;
};

// ---------------------------------------------------------------------------
// The print rectangle

TEST_F(OutputTest, PrintRectangleFitsThePictureToThePrintableArea) {
  StartLibrary();
  struct Case {
    int PW, PH, W, H;
    TRect Expected;
  };
  const Case Cases[] = {
      {4800, 6600, 1600, 1200, Rect(0, 1500, 4800, 5100)},  // the width limits
      {6600, 4800, 1600, 1200, Rect(100, 0, 6500, 4800)},   // landscape: the height limits
      {4800, 6600, 6144, 4096, Rect(0, 1701, 4799, 4900)},  // 7812.5 rounds to 7812
      {4800, 6400, 1200, 1600, Rect(0, 0, 4800, 6400)},     // equal scales: the width limits
      {4800, 6600, 48, 33, Rect(0, 1650, 4800, 4950)},      // a small picture is enlarged
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.PW) + "x" + std::to_string(C.PH) + " " + std::to_string(C.W) + "x" +
                 std::to_string(C.H));
    const TRect R = Probe().CalcPrintRect(C.PW, C.PH, C.W, C.H);
    EXPECT_EQ(R.Left, C.Expected.Left);
    EXPECT_EQ(R.Top, C.Expected.Top);
    EXPECT_EQ(R.Right, C.Expected.Right);
    EXPECT_EQ(R.Bottom, C.Expected.Bottom);
  }
}

// ---------------------------------------------------------------------------
// Clipboard

class ClipboardTest : public OutputTest {
 protected:
  // What the clipboard holds as an image: read by another program on a real X server
  // (which this process serves meanwhile), read in this process on the offscreen one,
  // whose clipboard no other program can see.
  static QImage ClipboardImage() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return QGuiApplication::clipboard()->image();
    const std::string Png = DesktopClipboard("image/png");
    return QImage::fromData(reinterpret_cast<const uchar*>(Png.data()), static_cast<int>(Png.size()), "PNG")
        .convertToFormat(QImage::Format_RGB32);
  }
};

// Zoomed, fitted or at 100 %, the clipboard receives the decoded picture at its own size,
// and nothing of what it held before.
TEST_F(ClipboardTest, CopyPutsTheWholePictureAtItsOwnSize) {
  TMainForm* F = StartLibrary();
  ShowByDoubleClick(A1);
  ClickToolButton(F->FolderToolBtn);  // back to the picture area
  const QImage Expected = Decoded(F->Image1->Picture());
  ASSERT_EQ(Expected.size(), QSize(160, 120));
  const std::pair<const char*, std::function<void()>> Views[] = {
      {"100%", [] {}},
      {"50%", [&] { Probe().ZoomImage(5000); }},
      {"fitted", [&] { Probe().FitImageToWindow(); }},
  };
  for (const auto& [Name, Place] : Views) {
    SCOPED_TRACE(Name);
    QGuiApplication::clipboard()->setText(QStringLiteral("前の内容"));
    Place();
    ClickToolButton(F->ClipCopyToolBtn);
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText());
    EXPECT_EQ(MaxDifference(ClipboardImage(), Expected), 0);
  }
  EXPECT_NE(F->Image1->Width(), 160);  // the last view was fitted
  // The menu item does the same.
  QGuiApplication::clipboard()->clear();
  ChooseMenuItem(F->mClipCopy);
  EXPECT_EQ(MaxDifference(ClipboardImage(), Expected), 0);
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// A grayscale picture, decoded to gray levels in a palette, reaches the clipboard in
// them.
TEST_F(ClipboardTest, GrayscalePictureKeepsItsGrayLevels) {
  TJpegParams Gray;
  Gray.Width = 50;
  Gray.Height = 30;
  Gray.Gray = true;
  MakeDir("G");
  WriteFile(Path("G/1.jpg"), ::MakeJpeg(Gray));
  TMainForm* F = StartLibrary();
  ShowByDoubleClick(8);  // after "A" and "B" and their pictures
  ASSERT_EQ(F->Image1->Picture()->Width(), 50);
  ClickToolButton(F->ClipCopyToolBtn);
  EXPECT_EQ(MaxDifference(ClipboardImage(), Decoded(F->Image1->Picture())), 0);
}

TEST_F(ClipboardTest, CopyDuringAutomaticAdvanceSwitchesItOff) {
  TMainForm* F = StartLibrary("SLISetInte=0\n");
  ShowByDoubleClick(A2);
  StartAutoAdvance();
  ClickToolButton(F->ClipCopyToolBtn);
  EXPECT_FALSE(F->AutoNextToolBtn->Down());
  EXPECT_EQ(MaxDifference(ClipboardImage(), Decoded(F->Image1->Picture())), 0);
}

// Ctrl+C and Ctrl+P run their commands at the release of the letter with Ctrl alone
// held, and only while their tool buttons are enabled; each stops automatic advance. F1
// opens the help file with any modifiers, and leaves automatic advance running.
TEST_F(ClipboardTest, KeysCopyPrintAndOpenTheHelpFile) {
  TMainForm* F = StartLibrary("SLISetInte=0\n");
  InstallOpener();
  std::ofstream(HelpFile()) << "help";
  int PrintDialogs = 0;
  Dialogs.Answer = [&](TDialogRequest& R) {
    if (R.Kind != "PrintDialog") return;
    ++PrintDialogs;
    R.Result = IDCANCEL;
  };
  constexpr Qt::KeyboardModifiers None = Qt::NoModifier, Ctrl = Qt::ControlModifier, Shift = Qt::ShiftModifier,
                                  Alt = Qt::AltModifier;
  const QString Before = QStringLiteral("前の内容");
  QGuiApplication::clipboard()->setText(Before);
  // Before any picture both buttons are disabled.
  for (Qt::Key K : {Qt::Key_C, Qt::Key_P}) KeyChord(K, Ctrl, Ctrl);
  EXPECT_EQ(PrintDialogs, 0);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), Before);
  KeyChord(Qt::Key_F1, Shift | Alt, Shift | Alt);
  EXPECT_EQ(Opened(1), "1|" + HelpFile() + "\n");

  ShowByDoubleClick(A1);
  StartAutoAdvance();
  // Ctrl released first, or Shift or Alt held as well: nothing.
  const std::pair<Qt::KeyboardModifiers, Qt::KeyboardModifiers> Misses[] = {
      {Ctrl, None}, {Ctrl | Shift, Ctrl | Shift}, {Ctrl | Alt, Ctrl | Alt}, {None, None}};
  for (Qt::Key K : {Qt::Key_C, Qt::Key_P})
    for (auto [AtPress, AtRelease] : Misses) KeyChord(K, AtPress, AtRelease);
  EXPECT_EQ(PrintDialogs, 0);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), Before);
  EXPECT_TRUE(F->AutoNextToolBtn->Down());
  KeyChord(Qt::Key_F1, Ctrl, Ctrl);
  EXPECT_EQ(Opened(2), "1|" + HelpFile() + "\n1|" + HelpFile() + "\n");
  EXPECT_TRUE(F->AutoNextToolBtn->Down());

  KeyChord(Qt::Key_C, Ctrl, Ctrl);
  EXPECT_FALSE(F->AutoNextToolBtn->Down());
  EXPECT_EQ(MaxDifference(ClipboardImage(), Decoded(F->Image1->Picture())), 0);
  StartAutoAdvance();
  KeyChord(Qt::Key_P, Ctrl, Ctrl);
  EXPECT_EQ(PrintDialogs, 1);
  EXPECT_FALSE(F->AutoNextToolBtn->Down());
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// ---------------------------------------------------------------------------
// Help file and album page

TEST_F(OutputTest, HelpFileGoesToTheOpenerAndAutomaticAdvanceGoesOn) {
  TMainForm* F = StartLibrary("SLISetInte=0\n");
  InstallOpener();
  std::ofstream(HelpFile()) << "help";
  ShowByDoubleClick(A1);
  StartAutoAdvance();
  ChooseMenuItem(F->Help2);
  EXPECT_EQ(Opened(1), "1|" + HelpFile() + "\n");
  EXPECT_TRUE(F->AutoNextToolBtn->Down());

  // With no program to open it, or no help file, nothing is reported.
  setenv("PATH", "/nonexistent", 1);
  ChooseMenuItem(F->Help2);
  setenv("PATH", (Bin + ":" + OldPath).c_str(), 1);
  fs::remove(HelpFile());
  ChooseMenuItem(F->Help2);
  // Only a help file that exists reaches the opener.
  std::ofstream(HelpFile()) << "help";
  ChooseMenuItem(F->Help2);
  EXPECT_EQ(Opened(2), "1|" + HelpFile() + "\n1|" + HelpFile() + "\n");
  EXPECT_TRUE(Dialogs.Messages().empty());
  EXPECT_TRUE(F->AutoNextToolBtn->Down());
}

// The album page of the shown picture's folder, whatever the tree has selected; a folder
// without one opens nothing. Both switch automatic advance off.
TEST_F(OutputTest, AlbumPageOfTheShownPicturesFolder) {
  TMainForm* F = StartLibrary("SLISetInte=0\n");
  MakeFile("A/html/index.htm", "<html></html>");
  InstallOpener();
  // Shown from "B", selected in "A"; then the other way round.
  ShowByDoubleClick(B1);
  EnterBrowse();
  ClickNode(Node(A1));
  ClickToolButton(F->IndexToolBtn);
  ShowByDoubleClick(A2);
  EnterBrowse();
  ClickNode(Node(B1));
  ClickToolButton(F->IndexToolBtn);
  EXPECT_EQ(Opened(1), "1|" + Path("A/html/index.htm") + "\n");

  for (int Shown : {B1, A1}) {
    ShowByDoubleClick(Shown);
    StartAutoAdvance();
    ChooseMenuItem(F->mIndex);
    EXPECT_FALSE(F->AutoNextToolBtn->Down());
  }
  EXPECT_EQ(Opened(2), "1|" + Path("A/html/index.htm") + "\n1|" + Path("A/html/index.htm") + "\n");
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// ---------------------------------------------------------------------------
// Printing

class PrintTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    Pdf = Root + "/印刷.pdf";
  }
  void TearDown() override {
    if (Printer()->Printing()) Printer()->Abort();
    Printer()->SetOutputFileName(std::string());
    Printer()->SetOrientation(poPortrait);
    QtPrinterOf(Printer())->setPageSize(QPageSize(QPageSize::A4));
    OutputTest::TearDown();
  }
  // Answers the print dialog with OK and Copies, the job going to the PDF file Pdf (or
  // to File); the dialog's orientation is set when one is given.
  void AnswerPrint(int Copies, const std::string& File = std::string(), int Orientation = -1) {
    Dialogs.Answer = [=, this](TDialogRequest& R) {
      if (R.Kind != "PrintDialog") return;
      ++PrintDialogs;
      Printer()->SetOutputFileName(File.empty() ? Pdf : File);
      if (Orientation >= 0) Printer()->SetOrientation(static_cast<TPrinterOrientation>(Orientation));
      R.Result = IDOK;
      R.Flags = Copies;
    };
  }
  void AnswerCancel() {
    Dialogs.Answer = [this](TDialogRequest& R) {
      if (R.Kind != "PrintDialog") return;
      ++PrintDialogs;
      Printer()->SetOutputFileName(Pdf);
      R.Result = IDCANCEL;
    };
  }

  // What poppler reads in the printed file.
  struct TPrinted {
    std::string Title;
    int Pages = 0;
    QSizeF PagePoints;
    QSize Image;
    std::string Encoding;
  };
  TPrinted Read(const std::string& File) {
    TPrinted P;
    const QString Info = QString::fromStdString(Output(QStringLiteral("pdfinfo"), {QString::fromStdString(File)}));
    static const QRegularExpression Title(QStringLiteral("^Title:\\s*(.*)$"), QRegularExpression::MultilineOption);
    static const QRegularExpression Pages(QStringLiteral("^Pages:\\s*(\\d+)"), QRegularExpression::MultilineOption);
    static const QRegularExpression Size(QStringLiteral("^Page size:\\s*([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    P.Title = Title.match(Info).captured(1).trimmed().toStdString();
    P.Pages = Pages.match(Info).captured(1).toInt();
    auto S = Size.match(Info);
    P.PagePoints = QSizeF(S.captured(1).toDouble(), S.captured(2).toDouble());
    // "page num type width height color comp bpc enc ...", after two header lines.
    const QStringList Lines = QString::fromStdString(Output(QStringLiteral("pdfimages"), {QStringLiteral("-list"),
                                                     QString::fromStdString(File)})).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(Lines.size(), 2 + P.Pages) << File;  // one image a page
    if (Lines.size() > 2) {
      const QStringList F = Lines[2].simplified().split(' ');
      P.Image = QSize(F.value(3).toInt(), F.value(4).toInt());
      P.Encoding = F.value(8).toStdString();
    }
    return P;
  }
  // The first page's image as stored in the file.
  QImage StoredImage(const std::string& File) {
    const std::string Prefix = Root + "/extracted";
    Output(QStringLiteral("pdfimages"), {QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"),
                                         QStringLiteral("-l"), QStringLiteral("1"), QString::fromStdString(File),
                                         QString::fromStdString(Prefix)});
    QImage I(QString::fromStdString(Prefix + "-000.png"));
    return I.convertToFormat(QImage::Format_RGB32);
  }
  // Where the first page shows anything but paper, in points from its top-left corner.
  QRect InkedPoints(const std::string& File) {
    const std::string Prefix = Root + "/page";
    Output(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                                        QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                        QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                        QString::fromStdString(File), QString::fromStdString(Prefix)});
    QImage Page(QString::fromStdString(Prefix + ".png"));
    QRect Inked;
    for (int Y = 0; Y < Page.height(); ++Y)
      for (int X = 0; X < Page.width(); ++X)
        if (qGray(Page.pixel(X, Y)) < 240) Inked |= QRect(X, Y, 1, 1);
    return Inked;
  }
  // Where the shown picture lands when it fills Area (in points) as far as its shape
  // allows, centred on the other axis; turned a quarter when it stands turned on the sheet.
  QRectF Filled(const QRectF& Area, bool Turned = false) const {
    QSizeF Size(Form->Image1->Picture()->Width(), Form->Image1->Picture()->Height());
    if (Turned) Size.transpose();
    const QSizeF S = Size * std::min(Area.width() / Size.width(), Area.height() / Size.height());
    return QRectF(Area.center() - QPointF(S.width(), S.height()) / 2, S);
  }
  // The whole sheet of a printed page of Points.
  static QRectF Sheet(const QSizeF& Points) { return QRectF(QPointF(0, 0), Points); }
  static void ExpectNear(const QRect& Got, const QRectF& Expected) {
    EXPECT_NEAR(Got.left(), Expected.left(), 2.0);
    EXPECT_NEAR(Got.top(), Expected.top(), 2.0);
    EXPECT_NEAR(Got.right() + 1, Expected.right(), 2.0);
    EXPECT_NEAR(Got.bottom() + 1, Expected.bottom(), 2.0);
  }

  std::string Pdf;
  int PrintDialogs = 0;
};

// One page with the shown picture fitted to the printable area, stored without loss at
// its own pixel size, titled with the picture's path.
TEST_F(PrintTest, PrintsTheShownPictureOnOnePage) {
  TMainForm* F = StartLibrary();
  ShowByDoubleClick(A1);
  AnswerPrint(1);
  ClickToolButton(F->PrintToolBtn);
  EXPECT_EQ(PrintDialogs, 1);
  ASSERT_TRUE(fs::exists(Pdf));
  TPrinted P = Read(Pdf);
  EXPECT_EQ(P.Title, Path("A/1.jpg"));
  EXPECT_EQ(P.Pages, 1);
  EXPECT_GT(P.PagePoints.width(), P.PagePoints.height());  // landscape for a wide picture
  EXPECT_EQ(P.Image, QSize(160, 120));
  EXPECT_EQ(P.Encoding, "image");  // not re-compressed as JPEG
  EXPECT_EQ(MaxDifference(StoredImage(Pdf), Decoded(F->Image1->Picture())), 0);
  // A PDF file's printable area is the whole sheet.
  ExpectNear(InkedPoints(Pdf), Filled(Sheet(P.PagePoints)));
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// The paper follows the picture's shape with automatic orientation on (a square prints
// portrait); with it off every picture prints as the dialog left the paper. The setting
// AllAdjust changes nothing.
struct TOrientationCase {
  const char* Settings;
  TPrinterOrientation DialogOrientation;
  bool Landscape[3];  // for A1 (wide), A2 (tall), A3 (square)
};

class OrientationTest : public PrintTest, public ::testing::WithParamInterface<TOrientationCase> {};

TEST_P(OrientationTest, PaperFollowsThePictureOnlyWithAutomaticOrientation) {
  const TOrientationCase& C = GetParam();
  TMainForm* F = StartLibrary(C.Settings);
  for (int I : {A1, A2, A3}) {
    SCOPED_TRACE(I);
    ShowByDoubleClick(I);
    fs::remove(Pdf);
    AnswerPrint(1, std::string(), C.DialogOrientation);
    ChooseMenuItem(F->mPrint);
    ASSERT_TRUE(fs::exists(Pdf));
    TPrinted P = Read(Pdf);
    EXPECT_EQ(P.PagePoints.width() > P.PagePoints.height(), C.Landscape[I - A1]);
    ExpectNear(InkedPoints(Pdf), Filled(Sheet(P.PagePoints)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, OrientationTest,
    ::testing::Values(TOrientationCase{"[Printer]\nAutoOrientation=1\n", poLandscape, {true, false, false}},
                      TOrientationCase{"[Printer]\nAutoOrientation=1\nAllAdjust=0\n", poPortrait, {true, false, false}},
                      TOrientationCase{"[Printer]\nAutoOrientation=0\n", poLandscape, {true, true, true}},
                      TOrientationCase{"[Printer]\nAutoOrientation=0\nAllAdjust=0\n", poPortrait, {false, false, false}}));

// Cancel prints nothing and says nothing, but automatic advance is off all the same.
TEST_F(PrintTest, CancelPrintsNothingButStopsAutomaticAdvance) {
  TMainForm* F = StartLibrary("SLISetInte=0\n");
  ShowByDoubleClick(A1);
  StartAutoAdvance();
  AnswerCancel();
  ClickToolButton(F->PrintToolBtn);
  EXPECT_EQ(PrintDialogs, 1);
  EXPECT_FALSE(F->AutoNextToolBtn->Down());
  EXPECT_FALSE(fs::exists(Pdf));
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// A printer that cannot take the job: its error is shown, nothing is left behind, and
// the next job prints.
TEST_F(PrintTest, APrinterThatFailsLeavesNoJobAndTheNextPrints) {
  TMainForm* F = StartLibrary();
  ShowByDoubleClick(A2);
  const std::string Missing = Root + "/無い/out.pdf";
  AnswerPrint(1, Missing);
  ClickToolButton(F->PrintToolBtn);
  ASSERT_EQ(Dialogs.Messages().size(), 1u);
  EXPECT_EQ(Dialogs.Messages()[0], "ファイル " + Missing + " に印刷できません");
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_FALSE(fs::exists(Missing));
  AnswerPrint(1);
  ClickToolButton(F->PrintToolBtn);
  EXPECT_EQ(Read(Pdf).Image, QSize(120, 160));
  EXPECT_EQ(Dialogs.Messages().size(), 1u);
}

// The keys run the commands with no sender: Ctrl+C copies, Ctrl+P prints, F1 opens the
// help file.
TEST_F(PrintTest, KeysRunTheOutputCommands) {
  TMainForm* F = StartLibrary();
  InstallOpener();
  std::ofstream(HelpFile()) << "help";
  ShowByDoubleClick(A1);
  QGuiApplication::clipboard()->clear();
  PressKey(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(MaxDifference(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                          Decoded(F->Image1->Picture())), 0);
  AnswerPrint(1);
  PressKey(Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(PrintDialogs, 1);
  EXPECT_EQ(Read(Pdf).Image, QSize(160, 120));
  PressKey(Qt::Key_F1);
  EXPECT_EQ(Opened(1), "1|" + HelpFile() + "\n");
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// ---------------------------------------------------------------------------
// Printing on a CUPS printer: the PDF queues of the print server (tools/print-server.sh),
// "Merlo_PDF", the default printer of this process, and "Merlo_PDF_2".

class CupsPrintTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    MERLO_NEEDS_PRINT_SERVER();
    Printer()->SetOutputFileName(std::string());
    ASSERT_EQ(Printer()->PrinterName(), "Merlo_PDF");
    JobsBefore = Jobs().size();
    FilesBefore = Printed();
    FilesBefore2 = QueueOutput("Merlo_PDF_2");
    // The spooled jobs' files go to a folder of the test's own.
    Spool = Root + "/spool";
    fs::create_directories(Spool);
    OldTmp = getenv("TMPDIR") != nullptr ? getenv("TMPDIR") : "";
    setenv("TMPDIR", Spool.c_str(), 1);
  }
  void TearDown() override {
    if (OldTmp.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", OldTmp.c_str(), 1);
    PrintTest::TearDown();
  }
  // The hook answers OK with Copies and leaves the job on the printer the dialog shows.
  void AnswerPrinter(int Copies) {
    Dialogs.Answer = [=, this](TDialogRequest& R) {
      if (R.Kind != "PrintDialog") return;
      ++PrintDialogs;
      R.Result = IDOK;
      R.Flags = Copies;
    };
  }
  static std::vector<TPrintedJob> Jobs() { return PrintedJobs(); }
  static std::set<std::string> Printed() { return QueueOutput("Merlo_PDF"); }
  // Waits until the queue has finished Count more jobs; their files.
  std::vector<std::string> WaitForJobs(size_t Count) {
    return WaitForQueueOutput("Merlo_PDF", FilesBefore, JobsBefore, Count);
  }
  // The jobs waiting in the queue.
  static std::string Queued() { return Output(QStringLiteral("lpstat"), {QStringLiteral("-o")}); }
  bool SpoolEmpty() const { return fs::is_empty(Spool); }

  size_t JobsBefore = 0;
  std::set<std::string> FilesBefore, FilesBefore2;
  std::string Spool, OldTmp;
};

// The job reaches the queue with the picture's path as its title and the copies chosen;
// the page holds the picture at its own pixel size, unchanged, filling the printable area
// (the whole sheet on this printer) with the paper turned to its shape.
TEST_F(CupsPrintTest, TheQueuePrintsTheCopiesOfThePictureUnchanged) {
  TMainForm* F = StartLibrary();
  for (int Shown : {A1, A2}) {
    SCOPED_TRACE(Shown);
    ShowByDoubleClick(Shown);
    AnswerPrinter(2);
    ClickToolButton(F->PrintToolBtn);
    std::vector<std::string> Files = WaitForJobs(1);
    ASSERT_EQ(Files.size(), 1u);
    const TPrintedJob Job = Jobs().back();
    EXPECT_EQ(Job.Title, Probe().PicturePath(Shown));
    EXPECT_EQ(Job.Copies, 2);
    TPrinted P = Read(Files[0]);
    EXPECT_EQ(P.Pages, 2);  // the queue makes the copies
    EXPECT_EQ(P.Image, Shown == A1 ? QSize(160, 120) : QSize(120, 160));
    EXPECT_EQ(MaxDifference(StoredImage(Files[0]), Decoded(F->Image1->Picture())), 0);
    // The wide picture is printed landscape: on the sheet it stands turned.
    ExpectNear(InkedPoints(Files[0]), Filled(Sheet(P.PagePoints), Shown == A1));
    FilesBefore = Printed();
    JobsBefore = Jobs().size();
  }
  EXPECT_TRUE(SpoolEmpty());
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// On a printer whose printable area leaves margins (left 18, top 24, right 12, bottom 36
// points of the sheet as it is fed), the picture fills the area inside them, upright or
// turned with the paper.
TEST_F(CupsPrintTest, OnAPrinterWithMarginsThePictureFillsTheAreaInsideThem) {
  TMainForm* F = StartLibrary();
  MERLO_NEEDS_MARGIN_QUEUE();
  const std::vector<std::string> All = Printer()->Printers();
  const auto Margins = std::find(All.begin(), All.end(), "Merlo_PDF_Margins");
  ASSERT_NE(Margins, All.end());
  Printer()->SetPrinterIndex(static_cast<int>(Margins - All.begin()));
  for (int Shown : {A1, A2}) {
    SCOPED_TRACE(Shown);
    ShowByDoubleClick(Shown);
    const std::set<std::string> Before = QueueOutput("Merlo_PDF_Margins");
    AnswerPrinter(1);
    ClickToolButton(F->PrintToolBtn);
    const std::vector<std::string> Files = WaitForQueueOutput("Merlo_PDF_Margins", Before, JobsBefore, 1);
    ASSERT_EQ(Files.size(), 1u);
    const TPrinted P = Read(Files[0]);
    EXPECT_NEAR(P.PagePoints.width(), 595.3, 1.0);  // A4 as it is fed
    ExpectNear(InkedPoints(Files[0]), Filled(Sheet(P.PagePoints).marginsRemoved(QMarginsF(18, 24, 12, 36)), Shown == A1));
    JobsBefore = Jobs().size();
  }
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// A queue that refuses jobs: the error is shown, nothing waits in the queue or the spool,
// and once it takes jobs again the next job prints.
TEST_F(CupsPrintTest, APrinterThatRefusesTheJobLeavesNothingBehind) {
  TMainForm* F = StartLibrary();
  ShowByDoubleClick(A3);
  Output(QStringLiteral("cupsreject"), {QStringLiteral("Merlo_PDF")});
  AnswerPrinter(1);
  ClickToolButton(F->PrintToolBtn);
  Output(QStringLiteral("cupsaccept"), {QStringLiteral("Merlo_PDF")});
  ASSERT_EQ(Dialogs.Messages().size(), 1u);
  EXPECT_EQ(Dialogs.Messages()[0], "印刷に失敗しました");
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_EQ(Queued(), "");
  EXPECT_TRUE(SpoolEmpty());

  ClickToolButton(F->PrintToolBtn);
  WaitForJobs(1);
  EXPECT_EQ(Jobs().size(), JobsBefore + 1);
  EXPECT_EQ(Jobs().back().Title, Probe().PicturePath(A3));
  EXPECT_EQ(Dialogs.Messages().size(), 1u);
}

// A job ended by an error before its end is discarded: the printer never sees it (the
// next job is the only one it prints), and no file of it remains.
TEST_F(CupsPrintTest, AnAbortedJobNeverReachesThePrinter) {
  StartLibrary();
  ShowByDoubleClick(A1);
  TBitmap B;
  B.Assign(Form->Image1->Picture());
  Printer()->SetTitle("aborted");
  Printer()->BeginDoc();
  StretchDrawDIB(Printer()->Canvas(), Rect(0, 0, 400, 300), &B);
  Printer()->Abort();
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_TRUE(SpoolEmpty());
  AnswerPrinter(1);
  ClickToolButton(Form->PrintToolBtn);
  WaitForJobs(1);
  ASSERT_EQ(Jobs().size(), JobsBefore + 1);
  EXPECT_EQ(Jobs().back().Title, Probe().PicturePath(A1));
  EXPECT_EQ(Printed().size(), FilesBefore.size() + 1);
}

// The printer chosen in the settings dialog's printer set-up takes the next job, also
// when the settings dialog is then cancelled; the default printer gets nothing.
TEST_F(CupsPrintTest, ThePrinterChosenInThePrinterSetUpTakesTheNextJob) {
  TMainForm* F = StartLibrary();
  ShowByDoubleClick(A2);
  MERLO_NEEDS_SECOND_QUEUE();
  const std::vector<std::string> Offered = Printer()->Printers();
  ASSERT_EQ(Offered, (std::vector<std::string>{"Merlo_PDF", "Merlo_PDF_2", "Merlo_PDF_Margins"}));
  std::string Preset;
  Dialogs.Answer = [&](TDialogRequest& R) {
    if (R.Kind != "PrinterSetupDialog") return;
    Preset = R.ResultText;
    R.ResultText = Offered[1];
  };
  OpenDialog(F->SettingToolBtn, [](TCustomForm* D) {
    auto* S = dynamic_cast<TSettingForm*>(D);
    ASSERT_NE(S, nullptr);
    const TRect Tab = S->PageControl1->TabRect(1);
    ClickControl(S->PageControl1, (Tab.Left + Tab.Right) / 2, (Tab.Top + Tab.Bottom) / 2);
    ClickControl(S->SpeedButton1);
    ClickControl(S->Button2);  // Cancel
  });
  EXPECT_EQ(Preset, "Merlo_PDF");
  EXPECT_EQ(Printer()->PrinterName(), "Merlo_PDF_2");
  EXPECT_EQ(Printer()->PrinterIndex(), 1);

  AnswerPrinter(1);
  ClickToolButton(F->PrintToolBtn);
  const std::vector<std::string> New = WaitForQueueOutput("Merlo_PDF_2", FilesBefore2, JobsBefore, 1);
  ASSERT_EQ(New.size(), 1u);
  EXPECT_EQ(Read(New[0]).Image, QSize(120, 160));
  ASSERT_EQ(Jobs().size(), JobsBefore + 1);
  EXPECT_EQ(Jobs().back().Queue, "Merlo_PDF_2");
  EXPECT_EQ(Jobs().back().Title, Probe().PicturePath(A2));
  EXPECT_EQ(Printed(), FilesBefore);
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// The paper chosen in the settings dialog's printer set-up is the printed page's, printed
// as a person does through the real dialogs: 設定, the tab 印刷, プリンター設定, A5 and
// an orientation, OK, OK, then the print button and 印刷 in the print dialog. With
// automatic orientation the picture's shape turns the paper, without it the set-up's
// orientation stays; the set-up shows A5 again afterwards.
TEST_F(CupsPrintTest, ThePaperChosenInThePrinterSetUpIsThePrintedPages) {
  struct TCase {
    const char* Settings;
    int Shown;
    bool SetUpLandscape, PrintedLandscape;
  };
  const TCase Cases[] = {{"[Printer]\nAutoOrientation=1\n", A1, false, true},
                         {"[Printer]\nAutoOrientation=0\n", A2, true, true},
                         {"[Printer]\nAutoOrientation=0\n", B1, false, false}};
  Dialogs.Real = {"PrinterSetupDialog", "PrintDialog"};
  // A picture of each case's own: the queue names its file after the job's title.
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Settings) + std::to_string(C.Shown));
    TMainForm* F = StartLibrary(C.Settings);
    ShowByDoubleClick(C.Shown);
    OpenDialog(F->SettingToolBtn, [&](TCustomForm* D) {
      auto* S = dynamic_cast<TSettingForm*>(D);
      ASSERT_NE(S, nullptr);
      const TRect Tab = S->PageControl1->TabRect(1);
      ClickControl(S->PageControl1, (Tab.Left + Tab.Right) / 2, (Tab.Top + Tab.Bottom) / 2);
      AnswerSetup([&](QDialog* Setup) {
        ChooseInDialog(Setup, 0, QStringLiteral("A5"));
        if (!C.SetUpLandscape) QTest::mouseClick(Child<QRadioButton>(Setup, "portrait"), Qt::LeftButton);
        Press(Setup, QStringLiteral("OK"));
      });
      ClickControl(S->SpeedButton1);
      ClickControl(S->Button1);  // OK
    });
    AnswerModal<QPrintDialog>([](QPrintDialog* P) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(P));
      Press(P, QStringLiteral("印刷(&P)"));
    });
    ClickToolButton(F->PrintToolBtn);
    const std::vector<std::string> Files = WaitForJobs(1);
    ASSERT_EQ(Files.size(), 1u);
    EXPECT_EQ(Jobs().back().Title, Probe().PicturePath(C.Shown));
    EXPECT_EQ(Jobs().back().Media, "A5");
    const TPrinted P = Read(Files[0]);
    EXPECT_NEAR(P.PagePoints.width(), 420.9, 1.0);  // A5 as it is fed
    EXPECT_NEAR(P.PagePoints.height(), 595.3, 1.0);
    // A landscape page stands turned on the sheet.
    ExpectNear(InkedPoints(Files[0]), Filled(Sheet(P.PagePoints), C.PrintedLandscape));

    QString Paper;
    AnswerSetup([&](QDialog* Setup) {
      Paper = Child<QComboBox>(Setup, "paperSize")->currentText();
      Press(Setup, QStringLiteral("キャンセル"));
    });
    std::unique_ptr<TPrinterSetupDialog, TObjectDeleter>(new TPrinterSetupDialog(nullptr))->Execute();
    EXPECT_TRUE(Paper.startsWith(QStringLiteral("A5 "))) << Paper.toStdString();
    EXPECT_TRUE(Dialogs.Messages().empty());
    FilesBefore = Printed();
    JobsBefore = Jobs().size();
    Destroy();
    QtPrinterOf(Printer())->setPageSize(QPageSize(QPageSize::A4));
  }
}

// Printing to a PDF file through the shared printer object.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <vector>

#include "Printers.h"
#include "QtServices.h"
#include "WinGDI.h"

namespace {

// What a PDF file says of its pages and images (Qt writes the object dictionaries as
// plain text).
struct TPdfFacts {
  int Pages = 0;
  std::vector<QSizeF> MediaBoxes;  // in points
  std::vector<QSize> Images;       // pixel sizes of the image objects
};

TPdfFacts ReadPdf(const QString& Path) {
  QFile F(Path);
  EXPECT_TRUE(F.open(QIODevice::ReadOnly)) << Path.toStdString();
  const QString Text = QString::fromLatin1(F.readAll());
  TPdfFacts Facts;
  static const QRegularExpression Page(QStringLiteral("/Type\\s*/Page(?![s])"));
  Facts.Pages = static_cast<int>(Text.count(Page));
  static const QRegularExpression Box(QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
  for (auto M = Box.globalMatch(Text); M.hasNext();) {
    auto B = M.next();
    Facts.MediaBoxes.emplace_back(B.captured(3).toDouble() - B.captured(1).toDouble(),
                                  B.captured(4).toDouble() - B.captured(2).toDouble());
  }
  static const QRegularExpression Img(QStringLiteral("/Subtype\\s*/Image[^>]*?/Width\\s+(\\d+)[^>]*?/Height\\s+(\\d+)"));
  for (auto M = Img.globalMatch(Text); M.hasNext();) {
    auto I = M.next();
    Facts.Images.emplace_back(I.captured(1).toInt(), I.captured(2).toInt());
  }
  return Facts;
}

// A 24-bit bitmap of W x H with a different colour per pixel.
struct TMadeDIB {
  TMadeDIB(int W, int H) {
    B.SetSize(W, H);
    for (int Y = 0; Y < H; ++Y) {
      auto* Row = static_cast<BYTE*>(B.ScanLine(Y));
      for (int X = 0; X < W; ++X) {
        Row[X * 3 + 0] = static_cast<BYTE>(X * 5);
        Row[X * 3 + 1] = static_cast<BYTE>(Y * 7);
        Row[X * 3 + 2] = static_cast<BYTE>(200);
      }
    }
    DWORD InfoSize = 0, ImageSize = 0;
    GetDIBSizes(&B, InfoSize, ImageSize);
    Info.resize(InfoSize);
    Bits.resize(ImageSize);
    EXPECT_TRUE(GetDIB(&B, nullptr, reinterpret_cast<BITMAPINFO*>(Info.data()), Bits.data()));
  }
  int Draw(HDC DC, const TRect& R) {
    return StretchDIBits(DC, R.Left, R.Top, R.Width(), R.Height(), 0, 0, B.Width(), B.Height(), Bits.data(),
                         reinterpret_cast<const BITMAPINFO*>(Info.data()), DIB_RGB_COLORS, SRCCOPY);
  }
  TBitmap B;
  std::vector<BYTE> Info, Bits;
};

QSizeF PaperPoints() {
  QPrinter* Q = QtPrinterOf(Printer());
  return Q->pageLayout().fullRect(QPageLayout::Point).size();
}

class PrinterFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Temp.isValid());
    File = Temp.path() + QStringLiteral("/印刷 1.pdf");
    Printer()->SetOutputFileName(File.toStdString());
    Printer()->SetOrientation(poPortrait);
  }
  void TearDown() override {
    if (Printer()->Printing()) Printer()->Abort();
    Printer()->SetOutputFileName(std::string());
  }
  QTemporaryDir Temp;
  QString File;
};

}  // namespace

TEST_F(PrinterFixture, StretchDIBitsOnTheCanvasPrintsOnePage) {
  TMadeDIB Dib(40, 30);
  Printer()->SetTitle("/root/夏/IMG 0001.jpg");
  Printer()->SetCopies(2);
  EXPECT_EQ(Printer()->Copies(), 2);
  EXPECT_FALSE(Printer()->Printing());
  Printer()->BeginDoc();
  EXPECT_TRUE(Printer()->Printing());
  const int W = Printer()->PageWidth(), H = Printer()->PageHeight();
  ASSERT_GT(W, 1000);
  ASSERT_GT(H, W);  // portrait
  ASSERT_NE(Printer()->Canvas()->Handle(), nullptr);
  EXPECT_EQ(Dib.Draw(Printer()->Canvas()->Handle(), Rect(0, 100, W, 100 + W * 3 / 4)), 30);
  Printer()->EndDoc();
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_EQ(Printer()->Canvas()->Handle(), nullptr);

  TPdfFacts Pdf = ReadPdf(File);
  EXPECT_EQ(Pdf.Pages, 1);
  ASSERT_EQ(Pdf.MediaBoxes.size(), 1u);
  const QSizeF Paper = PaperPoints();
  EXPECT_NEAR(Pdf.MediaBoxes[0].width(), Paper.width(), 1.0);
  EXPECT_NEAR(Pdf.MediaBoxes[0].height(), Paper.height(), 1.0);
  ASSERT_EQ(Pdf.Images.size(), 1u);
  EXPECT_EQ(Pdf.Images[0], QSize(40, 30));
}

TEST_F(PrinterFixture, LandscapeTurnsThePage) {
  TMadeDIB Dib(8, 4);
  Printer()->SetOrientation(poLandscape);
  EXPECT_EQ(Printer()->Orientation(), poLandscape);
  Printer()->BeginDoc();
  EXPECT_GT(Printer()->PageWidth(), Printer()->PageHeight());
  Dib.Draw(Printer()->Canvas()->Handle(), Rect(0, 0, Printer()->PageWidth(), Printer()->PageHeight()));
  Printer()->EndDoc();
  TPdfFacts Pdf = ReadPdf(File);
  EXPECT_EQ(Pdf.Pages, 1);
  ASSERT_EQ(Pdf.MediaBoxes.size(), 1u);
  EXPECT_GT(Pdf.MediaBoxes[0].width(), Pdf.MediaBoxes[0].height());
}

TEST_F(PrinterFixture, MisuseAndUnwritableOutputRaiseEPrinter) {
  EXPECT_THROW(Printer()->EndDoc(), EPrinter);
  EXPECT_THROW(Printer()->Abort(), EPrinter);
  Printer()->BeginDoc();
  EXPECT_THROW(Printer()->BeginDoc(), EPrinter);
  EXPECT_THROW(Printer()->SetOrientation(poLandscape), EPrinter);
  EXPECT_THROW(Printer()->SetCopies(3), EPrinter);
  EXPECT_TRUE(Printer()->Printing());
  // Aborting discards the unfinished file.
  Printer()->Abort();
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_FALSE(QFileInfo::exists(File));

  const std::string Missing = (Temp.path() + QStringLiteral("/無い/out.pdf")).toStdString();
  Printer()->SetOutputFileName(Missing);
  try {
    Printer()->BeginDoc();
    ADD_FAILURE() << "no exception";
  } catch (const EPrinter& E) {
    EXPECT_EQ(E.Message(), "ファイル " + Missing + " に印刷できません");
  }
  EXPECT_FALSE(Printer()->Printing());
}

TEST(Printer, WithoutAPrinterJobsGoToTheDefaultFile) {
  if (!Printer()->PrinterName().empty()) GTEST_SKIP() << "a printer is set up";
  Printer()->SetOutputFileName(std::string());
  EXPECT_EQ(Printer()->OutputFileName(), DefaultPrintFileName());
  EXPECT_EQ(QFileInfo(QString::fromStdString(DefaultPrintFileName())).fileName().toStdString(), "print.pdf");
}

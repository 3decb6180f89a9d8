// Printing to a PDF file through the shared printer object.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <vector>

#include <zlib.h>

#include "PdfWriter.h"
#include "Printers.h"
#include "QtServices.h"
#include "WinGDI.h"

namespace {

// What a PDF file says of its pages and images (Qt writes the object dictionaries as
// plain text).
struct TPdfFacts {
  // Counts "/Type /Page" entries, not "/Type /Pages", per the regular expression below.
  int Pages = 0;
  std::vector<QSizeF> MediaBoxes;  // in points
  std::vector<QSize> Images;       // pixel sizes of the image objects
};

// The file is read as Latin-1, one character per byte, and searched with regular expressions over
// the plain dictionaries; streams are not decoded. If the file cannot be opened, the failure is
// recorded and empty facts are returned.
TPdfFacts ReadPdf(const QString& Path) {
  QFile F(Path);
  EXPECT_TRUE(F.open(QIODevice::ReadOnly)) << Path.toStdString();
  const QString Text = QString::fromLatin1(F.readAll());
  TPdfFacts Facts;
  // The lookahead excludes "/Type /Pages", the page tree node, so only leaf pages are counted.
  static const QRegularExpression Page(QStringLiteral("/Type\\s*/Page(?![s])"));
  Facts.Pages = static_cast<int>(Text.count(Page));
  static const QRegularExpression Box(QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
  for (auto M = Box.globalMatch(Text); M.hasNext();) {
    auto B = M.next();
    // The size is upper-right minus lower-left, e.g. [0 0 595.3 841.9] gives 595.3 x 841.9 points.
    Facts.MediaBoxes.emplace_back(B.captured(3).toDouble() - B.captured(1).toDouble(),
                                  B.captured(4).toDouble() - B.captured(2).toDouble());
  }
  // The lazy [^>]*? keeps a match inside one dictionary, and it only matches where /Width comes
  // before /Height.
  static const QRegularExpression Img(QStringLiteral("/Subtype\\s*/Image[^>]*?/Width\\s+(\\d+)[^>]*?/Height\\s+(\\d+)"));
  for (auto M = Img.globalMatch(Text); M.hasNext();) {
    auto I = M.next();
    Facts.Images.emplace_back(I.captured(1).toInt(), I.captured(2).toInt());
  }
  return Facts;
}

enum TMadeKind { mk24Bit, mkGrayPalette, mkColourPalette };

// A bitmap of W x H with a different colour per pixel, and its device-independent copy.
struct TMadeDIB {
  TMadeDIB(int W, int H, TMadeKind Kind = mk24Bit) {
    B.SetSize(W, H);
    if (Kind != mk24Bit) {
      // Palette kinds are 8-bit, with one palette index per pixel.
      B.SetPixelFormat(pf8bit);
      std::vector<TColor> Colours;
      for (int I = 0; I < 256; ++I)
        Colours.push_back(Kind == mkGrayPalette ? RGB(255 - I, 255 - I, 255 - I) : RGB(I, 255 - I, I * 7));
      B.SetPaletteColors(Colours);
    }
    for (int Y = 0; Y < H; ++Y) {
      auto* Row = static_cast<BYTE*>(B.ScanLine(Y));
      for (int X = 0; X < W; ++X) {
        if (Kind != mk24Bit) {
          // The index is truncated to a byte, e.g. pixel (2, 1) gives 2*3 + 1*11 = 17.
          Row[X] = static_cast<BYTE>(X * 3 + Y * 11);
          continue;
        }
        // 24-bit rows hold blue, green, red in that order, which Pixel reverses. The values wrap
        // modulo 256, e.g. X = 60 gives 300, stored as 44.
        Row[X * 3 + 0] = static_cast<BYTE>(X * 5);
        Row[X * 3 + 1] = static_cast<BYTE>(Y * 7);
        Row[X * 3 + 2] = static_cast<BYTE>(200 + X * Y);
      }
    }
    // GetDIBSizes gives the sizes of the header and of the pixel data, and GetDIB fills both
    // buffers. Draw uses this device-independent copy, not B.
    DWORD InfoSize = 0, ImageSize = 0;
    GetDIBSizes(&B, InfoSize, ImageSize);
    Info.resize(InfoSize);
    Bits.resize(ImageSize);
    EXPECT_TRUE(GetDIB(&B, nullptr, reinterpret_cast<BITMAPINFO*>(Info.data()), Bits.data()));
  }
  // The whole bitmap is stretched into R. The return value is compared by the tests to the
  // bitmap's row count.
  int Draw(HDC DC, const TRect& R) {
    return StretchDIBits(DC, R.Left, R.Top, R.Width(), R.Height(), 0, 0, B.Width(), B.Height(), Bits.data(),
                         reinterpret_cast<const BITMAPINFO*>(Info.data()), DIB_RGB_COLORS, SRCCOPY);
  }
  // The expected colour is read from the bitmap itself, looked up through the palette for 8-bit
  // kinds, so it can be compared with what the PDF stored.
  QRgb Pixel(int X, int Y) {
    const auto* Row = static_cast<const BYTE*>(B.ScanLine(Y));
    if (B.PixelFormat() == pf24bit) return qRgb(Row[3 * X + 2], Row[3 * X + 1], Row[3 * X]);
    const TColor C = B.PaletteColors()[Row[X]];
    return qRgb(GetRValue(C), GetGValue(C), GetBValue(C));
  }
  TBitmap B;
  std::vector<BYTE> Info, Bits;
};

// The standard output of a program.
QString Output(const QString& Program, const QStringList& Args) {
  QProcess P;
  P.start(Program, Args);
  // A timeout or a nonzero exit is recorded as a failure, but whatever output exists is still
  // returned.
  EXPECT_TRUE(P.waitForFinished(60000)) << Program.toStdString();
  EXPECT_EQ(P.exitCode(), 0) << Program.toStdString() << ": " << P.readAllStandardError().toStdString();
  return QString::fromLocal8Bit(P.readAllStandardOutput());
}

// The samples of the first image stream in a PDF file, inflated by zlib, which checks the
// stream's Adler-32 sum, and its PNG "Up" predictor undone; empty when the stream is not a
// whole, valid zlib stream of RowBytes a row.
std::vector<BYTE> InflatedImage(const QString& Path, size_t RowBytes) {
  QFile F(Path);
  EXPECT_TRUE(F.open(QIODevice::ReadOnly));
  const QByteArray Pdf = F.readAll();
  // The search is for the exact text "/Subtype /Image" with one space; the stream body begins
  // after the next "stream\n", 7 bytes on.
  const qsizetype Dict = Pdf.indexOf("/Subtype /Image");
  const qsizetype Start = Pdf.indexOf("stream\n", Dict);
  if (Dict < 0 || Start < 0) return {};
  // The buffer starts at 64 KiB and doubles whenever inflate fills it, so large pictures grow it
  // several times.
  std::vector<BYTE> Filtered(1 << 16);
  z_stream Z{};
  inflateInit(&Z);
  Z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Pdf.constData())) + Start + 7;
  Z.avail_in = static_cast<uInt>(Pdf.size() - Start - 7);
  int R = Z_OK;
  // The loop stops on anything other than Z_OK: Z_STREAM_END when the stream is whole, or an
  // error, which the check after it reports.
  while (R == Z_OK) {
    if (Z.total_out == Filtered.size()) Filtered.resize(Filtered.size() * 2);
    Z.next_out = Filtered.data() + Z.total_out;
    Z.avail_out = static_cast<uInt>(Filtered.size() - Z.total_out);
    R = inflate(&Z, Z_NO_FLUSH);
  }
  Filtered.resize(Z.total_out);
  inflateEnd(&Z);
  EXPECT_EQ(R, Z_STREAM_END) << (Z.msg != nullptr ? Z.msg : "");
  // Each row is one filter byte plus RowBytes samples, e.g. a 3-pixel RGB row is 1 + 9 = 10 bytes,
  // so the total must divide by that.
  if (R != Z_STREAM_END || Filtered.size() % (RowBytes + 1) != 0) return {};
  std::vector<BYTE> Samples;
  std::vector<BYTE> Above(RowBytes, 0);
  for (size_t Row = 0; Row < Filtered.size() / (RowBytes + 1); ++Row) {
    const BYTE* In = Filtered.data() + Row * (RowBytes + 1);
    // Filter type 2 is the PNG "Up" predictor.
    EXPECT_EQ(In[0], 2) << "row " << Row;
    // Up adds each byte to the one above it, modulo 256; Above starts as zeros for the first row
    // and then holds the previous decoded row.
    for (size_t I = 0; I < RowBytes; ++I) Above[I] = static_cast<BYTE>(Above[I] + In[1 + I]);
    Samples.insert(Samples.end(), Above.begin(), Above.end());
  }
  return Samples;
}

// The full sheet size in points, taken from the shared printer's page layout.
QSizeF PaperPoints() {
  QPrinter* Q = QtPrinterOf(Printer());
  return Q->pageLayout().fullRect(QPageLayout::Point).size();
}

// Each test prints into a new temporary directory, to a file name with a space and Japanese
// characters. TearDown aborts an unfinished job and clears the name, because the printer is shared
// by every test.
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
  // Copies are set before BeginDoc; a later test shows that changing them during a job throws.
  Printer()->SetCopies(2);
  EXPECT_EQ(Printer()->Copies(), 2);
  EXPECT_FALSE(Printer()->Printing());
  Printer()->BeginDoc();
  EXPECT_TRUE(Printer()->Printing());
  const int W = Printer()->PageWidth(), H = Printer()->PageHeight();
  ASSERT_GT(W, 1000);
  ASSERT_GT(H, W);  // portrait
  // A PDF file's printable area is the whole sheet.
  const double Pixels = QtPrinterOf(Printer())->resolution() / 72.0;
  EXPECT_NEAR(W, PaperPoints().width() * Pixels, 1.0);
  EXPECT_NEAR(H, PaperPoints().height() * Pixels, 1.0);
  ASSERT_NE(Printer()->Canvas()->Handle(), nullptr);
  // The target keeps the bitmap's 4:3 shape, and the call returns 30, the bitmap's row count.
  EXPECT_EQ(Dib.Draw(Printer()->Canvas()->Handle(), Rect(0, 100, W, 100 + W * 3 / 4)), 30);
  Printer()->EndDoc();
  EXPECT_FALSE(Printer()->Printing());
  // The canvas loses its device handle once the job ends.
  EXPECT_EQ(Printer()->Canvas()->Handle(), nullptr);

  TPdfFacts Pdf = ReadPdf(File);
  EXPECT_EQ(Pdf.Pages, 1);
  ASSERT_EQ(Pdf.MediaBoxes.size(), 1u);
  const QSizeF Paper = PaperPoints();
  EXPECT_NEAR(Pdf.MediaBoxes[0].width(), Paper.width(), 1.0);
  EXPECT_NEAR(Pdf.MediaBoxes[0].height(), Paper.height(), 1.0);
  ASSERT_EQ(Pdf.Images.size(), 1u);
  // The picture is stored at its own 40 x 30 pixels, not at the size it was stretched to on the
  // page.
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

// Every picture is stored once at its own pixel size, exactly: RGB, or gray where its
// palette holds only grays; from a single pixel and widths that fill no whole word to
// pictures whose stream is made of several pieces compressed apart.
struct TStoredCase {
  int W, H;
  TMadeKind Kind;
  const char* Colour;  // as pdfimages names it
};

// The printer fixture is combined with one picture case per instance.
class StoredPictureTest : public PrinterFixture, public ::testing::WithParamInterface<TStoredCase> {};

TEST_P(StoredPictureTest, ThePageHoldsThePicturesPixels) {
  const TStoredCase C = GetParam();
  // Gray pictures store one sample per pixel, RGB three.
  const int Components = std::string(C.Colour) == "gray" ? 1 : 3;
  TMadeDIB Dib(C.W, C.H, C.Kind);
  Printer()->BeginDoc();
  // The picture is drawn at its own pixel size, so no scaling applies to the stored image.
  EXPECT_EQ(Dib.Draw(Printer()->Canvas()->Handle(), Bounds(100, 200, C.W, C.H)), C.H);
  Printer()->EndDoc();

  const QStringList List = Output(QStringLiteral("pdfimages"), {QStringLiteral("-list"), File}).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(List.size(), 3);  // two header lines, one image
  // After the spaces are collapsed, fields 3, 4, 5 and 8 are width, height, colour and encoding in
  // pdfimages' listing.
  const QStringList F = List[2].simplified().split(' ');
  EXPECT_EQ(F.value(3).toInt(), C.W);
  EXPECT_EQ(F.value(4).toInt(), C.H);
  EXPECT_EQ(F.value(5).toStdString(), C.Colour);
  EXPECT_EQ(F.value(8).toStdString(), "image");  // lossless, not JPEG
  // pdfimages writes the first image as image-000.png in the temporary directory.
  Output(QStringLiteral("pdfimages"), {QStringLiteral("-png"), File, Temp.path() + QStringLiteral("/image")});
  // Converted to RGB32 so that pixel() values compare directly with the qRgb values Pixel gives.
  const QImage Read = QImage(Temp.path() + QStringLiteral("/image-000.png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(Read.size(), QSize(C.W, C.H));
  // The raw stream is checked as well as the PNG export, so both the file's own samples and a
  // reader's decoding must match.
  const std::vector<BYTE> Samples = InflatedImage(File, static_cast<size_t>(C.W) * Components);
  ASSERT_EQ(Samples.size(), static_cast<size_t>(C.W) * C.H * Components);
  // Each pixel adds 0, 1 or 2: one count for each of the two readings that differs from the
  // bitmap.
  int Differ = 0;
  for (int Y = 0; Y < C.H; ++Y)
    for (int X = 0; X < C.W; ++X) {
      const QRgb Want = Dib.Pixel(X, Y);
      const BYTE* S = &Samples[(static_cast<size_t>(Y) * C.W + X) * Components];
      const QRgb Stored = Components == 1 ? qRgb(S[0], S[0], S[0]) : qRgb(S[0], S[1], S[2]);
      Differ += (Read.pixel(X, Y) != Want) + (Stored != Want);
    }
  EXPECT_EQ(Differ, 0);
}

// Widths such as 3 give 24-bit DIB rows of 9 bytes padded to 12, and the padding must not reach
// the stored picture; 2001 x 1 and 1 x 700 are the extreme shapes. The two large cases hold
// 1101*1000*3 = 3,303,000 and 1501*2100 = 3,152,100 bytes.
INSTANTIATE_TEST_SUITE_P(Pictures, StoredPictureTest,
                         ::testing::Values(TStoredCase{1, 1, mk24Bit, "rgb"}, TStoredCase{3, 2, mk24Bit, "rgb"},
                                           TStoredCase{5, 3, mkGrayPalette, "gray"},
                                           TStoredCase{7, 5, mkColourPalette, "rgb"},
                                           TStoredCase{2001, 1, mk24Bit, "rgb"},
                                           TStoredCase{1, 700, mkGrayPalette, "gray"},
                                           // 3.3 and 3.2 MB of samples: four pieces each
                                           TStoredCase{1101, 1000, mk24Bit, "rgb"},
                                           TStoredCase{1501, 2100, mkGrayPalette, "gray"}));

// Where a page shows anything but paper, in points from the paper's top-left corner.
QRect InkedPoints(const QString& Pdf, const QString& Prefix) {
  // At 72 dpi one pixel is one point; -singlefile names the output Prefix.png.
  Output(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                                      QStringLiteral("-png"), QStringLiteral("-singlefile"), Pdf, Prefix});
  const QImage Page(Prefix + QStringLiteral(".png"));
  QRect Inked;
  for (int Y = 0; Y < Page.height(); ++Y)
    for (int X = 0; X < Page.width(); ++X)
      if (qGray(Page.pixel(X, Y)) < 128) Inked |= QRect(X, Y, 1, 1);
  return Inked;
}

// The canvas's other drawing reaches the page as well, where it was drawn: a filled
// rectangle, text, and text clipped to a rectangle.
TEST_F(PrinterFixture, RectanglesAndTextReachThePage) {
  // The canvas's origin is the sheet's corner: a PDF file's printable area is all of it.
  const double K = 72.0 / QtPrinterOf(Printer())->resolution();
  // Converts device units to points, e.g. at 1200 dpi K = 0.06, so a left edge of 600 units
  // becomes 36 points.
  auto Points = [&](const TRect& R) { return QRectF(R.Left * K, R.Top * K, R.Width() * K, R.Height() * K); };
  const TRect Box = Rect(600, 300, 1800, 900);
  Printer()->BeginDoc();
  TCanvas* C = Printer()->Canvas();
  C->Brush()->SetColor(clBlack);
  C->FillRect(Box);
  Printer()->EndDoc();
  // Each job replaces File, so each rendering sees only the latest job.
  const QRect Filled = InkedPoints(File, Temp.path() + QStringLiteral("/box"));
  const QRectF Expected = Points(Box);
  EXPECT_NEAR(Filled.left(), Expected.left(), 1.0);
  EXPECT_NEAR(Filled.top(), Expected.top(), 1.0);
  // QRect's right() and bottom() are the last pixel inside, hence the + 1 to compare with the far
  // edge.
  EXPECT_NEAR(Filled.right() + 1, Expected.right(), 1.0);
  EXPECT_NEAR(Filled.bottom() + 1, Expected.bottom(), 1.0);

  Printer()->BeginDoc();
  // With a clear brush the text has no background box, so only the glyphs leave ink.
  C->Brush()->SetStyle(bsClear);
  C->Font()->SetColor(clBlack);
  C->Font()->SetHeight(-600);
  C->TextOut(1200, 1200, "印刷 Print");
  // The text's cell is measured while the job is still open, on the same canvas and font.
  const TRect Cell = Bounds(1200, 1200, C->TextWidth("印刷 Print"), C->TextHeight("印刷 Print"));
  Printer()->EndDoc();
  const QRect Text = InkedPoints(File, Temp.path() + QStringLiteral("/text"));
  // Requiring more than half the cell's width to be inked shows that the text was actually drawn.
  EXPECT_GT(Text.width(), Points(Cell).width() / 2);
  EXPECT_TRUE(Points(Cell).adjusted(-1, -1, 1, 1).contains(QRectF(Text))) << Text.x() << "," << Text.y() << " "
                                                                           << Text.width() << "x" << Text.height();

  // Text clipped to a rectangle smaller than it: ink inside the rectangle only.
  const TRect Clip = Rect(1200, 1200, 1800, 1500);
  Printer()->BeginDoc();
  // A solid white background stays above the gray threshold, so only the clipped glyphs count as
  // ink.
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clWhite);
  C->TextRect(Clip, 1200, 1200, "印刷 Print");
  Printer()->EndDoc();
  const QRect Clipped = InkedPoints(File, Temp.path() + QStringLiteral("/clipped"));
  EXPECT_FALSE(Clipped.isEmpty());
  EXPECT_TRUE(Points(Clip).adjusted(-1, -1, 1, 1).contains(QRectF(Clipped)))
      << Clipped.x() << "," << Clipped.y() << " " << Clipped.width() << "x" << Clipped.height();
}

// An aborted job leaves the file it would have replaced as it was, and nothing beside it.
TEST_F(PrinterFixture, AnAbortedJobKeepsTheOlderFile) {
  {
    QFile Older(File);
    ASSERT_TRUE(Older.open(QIODevice::WriteOnly));
    Older.write("older");
  }
  // A large picture makes the job hold much data when it is aborted.
  TMadeDIB Dib(1101, 1000);
  Printer()->BeginDoc();
  Dib.Draw(Printer()->Canvas()->Handle(), Bounds(0, 0, 1101, 1000));
  Printer()->Abort();
  QFile Kept(File);
  ASSERT_TRUE(Kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(Kept.readAll(), QByteArray("older"));
  // Hidden files are counted too, so one entry means no partial or temporary file was left beside
  // the kept one.
  EXPECT_EQ(QDir(Temp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(PrinterFixture, MisuseAndUnwritableOutputRaiseEPrinter) {
  // EndDoc and Abort throw when no job is open.
  EXPECT_THROW(Printer()->EndDoc(), EPrinter);
  EXPECT_THROW(Printer()->Abort(), EPrinter);
  Printer()->BeginDoc();
  // A second BeginDoc, or changing orientation or copies during a job, throws and leaves the job
  // open.
  EXPECT_THROW(Printer()->BeginDoc(), EPrinter);
  EXPECT_THROW(Printer()->SetOrientation(poLandscape), EPrinter);
  EXPECT_THROW(Printer()->SetCopies(3), EPrinter);
  EXPECT_TRUE(Printer()->Printing());
  // Aborting discards the unfinished file.
  Printer()->Abort();
  EXPECT_FALSE(Printer()->Printing());
  // The directory is new for this test, so after the abort no file is left under that name.
  EXPECT_FALSE(QFileInfo::exists(File));

  // The directory does not exist, so BeginDoc throws with the path in its message and no job is
  // started.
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
  // Runs only when no printer is chosen; otherwise the default file is not used.
  if (!Printer()->PrinterName().empty()) GTEST_SKIP() << "a printer is set up";
  Printer()->SetOutputFileName(std::string());
  EXPECT_EQ(Printer()->OutputFileName(), DefaultPrintFileName());
  EXPECT_EQ(QFileInfo(QString::fromStdString(DefaultPrintFileName())).fileName().toStdString(), "print.pdf");
}

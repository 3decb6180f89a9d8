// Stretching a bitmap's device-independent copy onto bitmaps and painters, as the
// programs' StretchDrawDIB does.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <cstdlib>
#include <cstring>

#include "Consts.h"
#include "DeviceContext.h"
#include "TestPictures.h"

namespace {

// The programs' sequence: sizes, zero-filled blocks, copy, COLORONCOLOR, StretchDIBits,
// the previous mode back.
int StretchDrawDIB(TCanvas* Canvas, const TRect& R, TBitmap* Bitmap) {
  DWORD InfoSize = 0, ImageSize = 0;
  GetDIBSizes(Bitmap->Handle(), InfoSize, ImageSize);
  // InfoSize includes the colour table for a palettised bitmap (40 + 256 * 4 bytes at 8 bits), so
  // Info has room for it.
  auto* Info = static_cast<BITMAPINFO*>(std::calloc(1, InfoSize));
  void* Bits = std::calloc(1, ImageSize);
  GetDIB(Bitmap->Handle(), Bitmap->Palette(), Info, Bits);
  // The mode in force before the call is kept in Old and set back after drawing;
  // ModeIsPerDeviceContextAndRestored checks that HALFTONE survives a call.
  int Old = SetStretchBltMode(Canvas->Handle(), COLORONCOLOR);
  // The whole source, biWidth by biHeight from its origin, is stretched into R; the tests expect
  // the source's row count back when it draws and 0 when nothing is drawn.
  int Drawn = StretchDIBits(Canvas->Handle(), R.Left, R.Top, R.Width(), R.Height(), 0, 0, Info->bmiHeader.biWidth,
                            Info->bmiHeader.biHeight, Bits, Info, DIB_RGB_COLORS, SRCCOPY);
  SetStretchBltMode(Canvas->Handle(), Old);
  std::free(Info);
  std::free(Bits);
  return Drawn;
}

// Each channel varies with X or Y, so a misplaced row or column shows. The mask keeps only the red
// term's low 8 bits: at (29, 19), 29 * 37 + 19 * 11 = 1282 gives red 2.
std::uint32_t Pattern(int X, int Y) { return static_cast<std::uint32_t>((X * 37 + Y * 11) << 16 | (X * 5) << 8 | Y * 3) & 0xFFFFFF; }

// An 8-bit bitmap whose index at (X, Y) is (X + 3 * Y) % 7, in a palette of 7 colours.
TBitmap& Palettised(TBitmap& B, int W, int H) {
  B.SetPixelFormat(pf8bit);
  B.SetPaletteColors({clRed, clLime, clBlue, clYellow, clFuchsia, clAqua, RGB(10, 20, 30)});
  B.SetSize(W, H);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) static_cast<BYTE*>(B.ScanLine(Y))[X] = static_cast<BYTE>((X + 3 * Y) % 7);
  return B;
}

// QImage::pixel carries alpha in the top byte; dropping it leaves 0xRRGGBB, the form PixelRGB
// returns.
std::uint32_t QRgbOf(const QImage& I, int X, int Y) { return I.pixel(X, Y) & 0xFFFFFF; }

}  // namespace

TEST(Stretch, DeviceIndependentCopyHasBottomUpPaddedRowsAndColourTable) {
  TBitmap B;
  FillBitmap(B, 5, 3, Pattern);
  DWORD InfoSize = 0, ImageSize = 0;
  GetDIBSizes(&B, InfoSize, ImageSize);
  EXPECT_EQ(InfoSize, 40u);
  // 5 pixels of 3 bytes make 15 bytes, padded to a multiple of 4 (16); three rows give 48.
  EXPECT_EQ(ImageSize, 16u * 3);  // 15 bytes a row, padded to 16
  std::vector<BYTE> Info(InfoSize), Bits(ImageSize);
  ASSERT_TRUE(GetDIB(&B, nullptr, reinterpret_cast<BITMAPINFO*>(Info.data()), Bits.data()));
  const auto& H = reinterpret_cast<BITMAPINFO*>(Info.data())->bmiHeader;
  EXPECT_EQ(H.biSize, 40u);
  EXPECT_EQ(H.biWidth, 5);
  EXPECT_EQ(H.biHeight, 3);
  EXPECT_EQ(H.biBitCount, 24);
  EXPECT_EQ(H.biCompression, BI_RGB);
  EXPECT_EQ(H.biSizeImage, ImageSize);
  // Rows are stored bottom-up, so the first stored row is row 2 of the 3-row bitmap.
  EXPECT_EQ(0, std::memcmp(&Bits[0], B.ScanLine(2), 15)) << "the bottom row comes first";
  // Byte 15 is the padding at the end of the first stored row.
  EXPECT_EQ(Bits[15], 0);

  TBitmap P;
  Palettised(P, 6, 2);
  GetDIBSizes(P.Handle(), InfoSize, ImageSize);
  // The colour table always holds 256 entries of 4 bytes, though the palette has only 7 colours.
  EXPECT_EQ(InfoSize, 40u + 256 * 4);
  // 6 one-byte pixels pad to 8 per row; two rows give 16.
  EXPECT_EQ(ImageSize, 8u * 2);
  Info.assign(InfoSize, 0);
  Bits.assign(ImageSize, 0);
  GetDIB(P.Handle(), P.Palette(), reinterpret_cast<BITMAPINFO*>(Info.data()), Bits.data());
  const RGBQUAD* Table = reinterpret_cast<BITMAPINFO*>(Info.data())->bmiColors;
  EXPECT_EQ(reinterpret_cast<BITMAPINFO*>(Info.data())->bmiHeader.biBitCount, 8);
  EXPECT_EQ(Table[0].rgbRed, 255);
  EXPECT_EQ(Table[2].rgbBlue, 255);
  // Entry 6 is RGB(10, 20, 30).
  EXPECT_EQ(Table[6].rgbGreen, 20);
  // With 2 rows stored bottom-up, the first stored byte is row 1, column 0.
  EXPECT_EQ(Bits[0], static_cast<const BYTE*>(P.ScanLine(1))[0]);
}

TEST(Stretch, BitmapWithoutImageIsAnInvalidBitmap) {
  TBitmap B;
  DWORD InfoSize = 7, ImageSize = 7;
  for (HBITMAP H : {B.Handle(), HBITMAP(nullptr)}) {
    try {
      // A fresh bitmap's handle and a null handle both raise SInvalidBitmap.
      GetDIBSizes(H, InfoSize, ImageSize);
      FAIL();
    } catch (const EInvalidGraphic& E) {
      EXPECT_EQ(E.Message(), Consts::SInvalidBitmap);
    }
  }
  B.SetSize(0, 5);
  // A zero width with a nonzero height is rejected the same way.
  EXPECT_THROW(GetDIBSizes(&B, InfoSize, ImageSize), EInvalidGraphic);
}

TEST(Stretch, WholeRowsAndColumnsAreDroppedOrRepeated) {
  const int W = 12, H = 10;
  TBitmap Src;
  FillBitmap(Src, W, H, Pattern);
  struct {
    int DW, DH;
  } Sizes[] = {{W, H}, {W / 2, H / 2}, {W * 2, H * 3}, {7, 4}, {1, 1}};
  for (auto S : Sizes) {
    TBitmap Dst;
    Dst.SetSize(S.DW + 3, S.DH + 2);  // room around the rectangle, which stays white
    // The return value is the source's 10 rows for every destination size, whether shrunk, grown,
    // odd or 1 x 1.
    EXPECT_EQ(StretchDrawDIB(Dst.Canvas(), Bounds(2, 1, S.DW, S.DH), &Src), H);
    for (int Y = 0; Y < Dst.Height(); ++Y)
      for (int X = 0; X < Dst.Width(); ++X) {
        bool Inside = X >= 2 && X < 2 + S.DW && Y >= 1 && Y < 1 + S.DH;
        // Each pixel inside must equal exactly one source pixel, the column and row NearestSource
        // picks, with no blending.
        std::uint32_t Want = Inside ? Pattern(NearestSource(X - 2, W, S.DW), NearestSource(Y - 1, H, S.DH)) : 0xFFFFFF;
        ASSERT_EQ(PixelRGB(Dst, X, Y), Want) << S.DW << "x" << S.DH << " at " << X << "," << Y;
      }
  }
}

TEST(Stretch, PalettisedSourceIsDrawnInItsPaletteColours) {
  TBitmap Src;
  Palettised(Src, 9, 5);
  TBitmap Dst;
  Dst.SetSize(18, 5);
  StretchDrawDIB(Dst.Canvas(), Rect(0, 0, 18, 5), &Src);
  for (int Y = 0; Y < 5; ++Y)
    for (int X = 0; X < 18; ++X) {
      // Nine source columns drawn 18 wide repeat each column twice, so destination column X shows
      // source column X / 2; at (5, 1) the index is (2 + 3) % 7 = 5, clAqua.
      TColor C = Src.PaletteColors()[static_cast<size_t>((X / 2 + 3 * Y) % 7)];
      ASSERT_EQ(PixelRGB(Dst, X, Y), std::uint32_t(GetRValue(C)) << 16 | GetGValue(C) << 8 | GetBValue(C));
    }
}

TEST(Stretch, PainterTargetGetsTheSamePixelsAsABitmap) {
  TBitmap Src;
  FillBitmap(Src, 30, 20, Pattern);
  TBitmap PalSrc;
  Palettised(PalSrc, 30, 20);
  for (TBitmap* S : {&Src, &PalSrc}) {
    TBitmap Dst;
    Dst.SetSize(40, 30);
    // The rectangle starts at x = -5, so its left part falls outside both targets and must be
    // clipped alike.
    StretchDrawDIB(Dst.Canvas(), Rect(-5, 3, 25, 33), S);
    QImage Img(40, 30, QImage::Format_RGB32);
    Img.fill(Qt::white);
    {
      // The painter and device context end with this block, so painting is finished before Img is
      // read.
      QPainter P(&Img);
      TDeviceContext DC(&P, 40, 30);
      TCanvas C;
      C.SetHandle(&DC);
      StretchDrawDIB(&C, Rect(-5, 3, 25, 33), S);
    }
    for (int Y = 0; Y < 30; ++Y)
      for (int X = 0; X < 40; ++X) ASSERT_EQ(QRgbOf(Img, X, Y), PixelRGB(Dst, X, Y)) << X << "," << Y;
  }
}

// Printers and transformed painters scale the source themselves; at 1:1 the pixels are
// the same, and a palettised picture reaches a printer in its colours.
TEST(Stretch, DevicesThatScaleThemselvesGetTheWholeSource) {
  TBitmap Src;
  Palettised(Src, 9, 6);
  QImage Img(20, 20, QImage::Format_RGB32);
  Img.fill(Qt::white);
  {
    QPainter P(&Img);
    // Under the translation the 9 x 6 source lands 1:1 at (3, 2), and the column left of it,
    // checked after the loop, stays white.
    P.translate(3, 2);
    TDeviceContext DC(&P, 20, 20);
    TCanvas C;
    C.SetHandle(&DC);
    StretchDrawDIB(&C, Rect(0, 0, 9, 6), &Src);
  }
  for (int Y = 0; Y < 6; ++Y)
    for (int X = 0; X < 9; ++X) ASSERT_EQ(QRgbOf(Img, X + 3, Y + 2), PixelRGB(Src, X, Y));
  EXPECT_EQ(QRgbOf(Img, 2, 2), 0xFFFFFFu);

  TTempDir Tmp;
  QString Pdf = QString::fromStdString(Tmp.Path("page.pdf"));
  {
    QPdfWriter Writer(Pdf);
    QPainter P(&Writer);
    TDeviceContext DC(&P, Writer.width(), Writer.height());
    TCanvas C;
    C.SetHandle(&DC);
    // The rectangle spans the page width and two thirds of it in height, matching the 9:6 source;
    // the return is the source's 6 rows.
    EXPECT_EQ(StretchDrawDIB(&C, Rect(0, 0, Writer.width(), Writer.width() * 2 / 3), &Src), 6);
  }
  // Only the file's size is checked, as a sign that the page was written.
  EXPECT_GT(ReadFile(Tmp.Path("page.pdf")).size(), 500u);
}

// A screen of two device pixels per pixel repainting part of a picture gets, under its
// clip, the pixels of the whole picture drawn there, in both stretch modes; without
// smoothing, each device pixel takes whole source rows and columns.
TEST(Stretch, ScaledDeviceWithAClipDrawsWhatTheWholeSourceWould) {
  TBitmap Src;
  FillBitmap(Src, 30, 20, Pattern);
  for (int Mode : {COLORONCOLOR, HALFTONE}) {
    auto Draw = [&](const QRect* Clip) {
      QImage Img(80, 60, QImage::Format_RGB32);
      // With two device pixels per pixel, the 40 x 30 device context covers the 80 x 60 image.
      Img.setDevicePixelRatio(2);
      Img.fill(Qt::white);
      QPainter P(&Img);
      if (Clip != nullptr) P.setClipRect(*Clip);
      TDeviceContext DC(&P, 40, 30);
      SetStretchBltMode(&DC, Mode);
      TCanvas C;
      C.SetHandle(&DC);
      // Rect(-3, 2, 34, 29) becomes (-6, 4) to (68, 58) in device pixels: 74 x 54, so no column is
      // cut at the left after the shift and rows 4 to 57 are covered.
      C.StretchDraw(Rect(-3, 2, 34, 29), &Src);
      return Img;
    };
    const QRect Clip(7, 5, 13, 9);
    QImage Whole = Draw(nullptr), Part = Draw(&Clip);
    // The exact nearest-pixel check holds only for COLORONCOLOR; for HALFTONE only the clipped
    // draw is compared with the whole one.
    if (Mode == COLORONCOLOR)
      for (int Y = 0; Y < 60; ++Y)
        for (int X = 0; X < 80; ++X) {
          // The destination in device pixels: from (-6, 4), 74 x 54.
          bool Inside = X + 6 < 74 && Y >= 4 && Y - 4 < 54;
          std::uint32_t Want = Inside ? Pattern(NearestSource(X + 6, 30, 74), NearestSource(Y - 4, 20, 54)) : 0xFFFFFF;
          ASSERT_EQ(QRgbOf(Whole, X, Y), Want) << X << "," << Y;
        }
    for (int Y = 0; Y < 60; ++Y)
      for (int X = 0; X < 80; ++X) {
        // The clip is in device-context pixels, so device pixel (X, Y) is inside when (X / 2, Y /
        // 2) is.
        bool Inside = Clip.contains(X / 2, Y / 2);
        ASSERT_EQ(QRgbOf(Part, X, Y), Inside ? QRgbOf(Whole, X, Y) : 0xFFFFFFu) << Mode << " at " << X << "," << Y;
      }
  }
}

TEST(Stretch, ZeroSizeRectangleDrawsNothing) {
  TBitmap Src;
  FillBitmap(Src, 4, 4, [](int, int) { return 0u; });
  TBitmap Dst;
  Dst.SetSize(6, 6);
  // Zero width, zero height, and a rectangle whose corners are swapped; each returns 0 and leaves
  // the white destination untouched.
  for (TRect R : {Rect(1, 1, 1, 5), Rect(1, 1, 5, 1), Rect(3, 3, 1, 1)}) {
    EXPECT_EQ(StretchDrawDIB(Dst.Canvas(), R, &Src), 0);
    for (int Y = 0; Y < 6; ++Y)
      for (int X = 0; X < 6; ++X) ASSERT_EQ(PixelRGB(Dst, X, Y), 0xFFFFFFu);
  }
}

TEST(Stretch, ModeIsPerDeviceContextAndRestored) {
  TBitmap Dst;
  Dst.SetSize(2, 2);
  HDC DC = Dst.Canvas()->Handle();
  EXPECT_EQ(GetStretchBltMode(DC), BLACKONWHITE);
  // SetStretchBltMode returns the mode it replaces; a new canvas starts in BLACKONWHITE.
  EXPECT_EQ(SetStretchBltMode(DC, HALFTONE), BLACKONWHITE);
  TBitmap Src;
  FillBitmap(Src, 3, 3, Pattern);
  StretchDrawDIB(Dst.Canvas(), Rect(0, 0, 2, 2), &Src);
  EXPECT_EQ(GetStretchBltMode(DC), HALFTONE);
  // An unknown mode returns 0 and leaves the current mode as it was.
  EXPECT_EQ(SetStretchBltMode(DC, 99), 0);
  EXPECT_EQ(GetStretchBltMode(DC), HALFTONE);
}

TEST(Stretch, RejectsWhatItCannotDraw) {
  TBitmap Src;
  FillBitmap(Src, 4, 4, Pattern);
  DWORD InfoSize = 0, ImageSize = 0;
  GetDIBSizes(&Src, InfoSize, ImageSize);
  std::vector<BYTE> Info(InfoSize), Bits(ImageSize);
  auto* BI = reinterpret_cast<BITMAPINFO*>(Info.data());
  GetDIB(&Src, nullptr, BI, Bits.data());
  TBitmap Dst;
  Dst.SetSize(4, 4);
  HDC DC = Dst.Canvas()->Handle();
  // A source rectangle starting at column 1 and 4 wide runs past the 4-pixel source.
  EXPECT_EQ(StretchDIBits(DC, 0, 0, 4, 4, 1, 0, 4, 4, Bits.data(), BI, DIB_RGB_COLORS, SRCCOPY), 0) << "source past the edge";
  EXPECT_EQ(StretchDIBits(DC, 0, 0, 4, 4, 0, 0, 4, 4, nullptr, BI, DIB_RGB_COLORS, SRCCOPY), 0);
  BI->bmiHeader.biBitCount = 16;
  // A 16-bit header is refused, as is a null device context after it; none of the calls draws, so
  // the first pixel stays white.
  EXPECT_EQ(StretchDIBits(DC, 0, 0, 4, 4, 0, 0, 4, 4, Bits.data(), BI, DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(StretchDIBits(nullptr, 0, 0, 4, 4, 0, 0, 4, 4, Bits.data(), BI, DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(PixelRGB(Dst, 0, 0), 0xFFFFFFu);
}

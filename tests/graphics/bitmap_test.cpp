// Bitmaps: sizes, sharing, the Qt view, transparency, resources and .bmp files.
#include <gtest/gtest.h>

#include <QImage>

#include "Consts.h"
#include "DeviceContext.h"
#include "TestPictures.h"

namespace {
// X adds 0x010203 per step and Y adds 0x300000, masked to 24 bits; e.g. (1,2) gives 0x610203.
std::uint32_t Pattern(int X, int Y) { return static_cast<std::uint32_t>(X * 0x010203 + Y * 0x300000) & 0xFFFFFF; }
}  // namespace

TEST(Bitmap, ResizingKeepsTheOverlapAndFillsNewPixelsWhite) {
  TBitmap B;
  EXPECT_TRUE(B.Empty());
  EXPECT_EQ(B.Handle(), nullptr);
  FillBitmap(B, 4, 3, Pattern);
  EXPECT_NE(B.Handle(), nullptr);
  // Height grows before width shrinks: the overlap x<2, y<3 keeps Pattern, and the new rows 3 and
  // 4 are white.
  B.SetHeight(5);
  B.SetWidth(2);
  EXPECT_EQ(B.Width(), 2);
  EXPECT_EQ(B.Height(), 5);
  EXPECT_EQ(PixelRGB(B, 1, 2), Pattern(1, 2));
  EXPECT_EQ(PixelRGB(B, 1, 4), 0xFFFFFFu);
  // Valid rows are 0..Height-1, so both 5 and -1 raise.
  EXPECT_THROW(B.ScanLine(5), EInvalidGraphic);
  EXPECT_THROW(B.ScanLine(-1), EInvalidGraphic);
}

TEST(Bitmap, CopiesShareUntilOneChanges) {
  TBitmap A;
  FillBitmap(A, 3, 3, Pattern);
  TBitmap B;
  B.Assign(&A);
  EXPECT_EQ(A.Handle(), B.Handle());
  QImage View = ImageOf(A);
  // Writing through ScanLine makes B take its own pixels: the handles differ and A keeps Pattern.
  // Byte 0 is the blue of pixel (0,0).
  static_cast<BYTE*>(B.ScanLine(0))[0] = 0x77;
  EXPECT_NE(A.Handle(), B.Handle());
  EXPECT_EQ(PixelRGB(A, 0, 0), Pattern(0, 0));
  A.Canvas()->SetPixel(0, 0, clRed);
  EXPECT_EQ(PixelRGB(A, 0, 0), 0xFF0000u);
  // The view taken before keeps the pixels it saw.
  EXPECT_EQ(View.pixel(0, 0) & 0xFFFFFF, Pattern(0, 0));
  // 24-bit bitmaps are viewed in blue-green-red byte order.
  EXPECT_EQ(View.format(), QImage::Format_BGR888);
}

TEST(Bitmap, PaletteConversionAndIndexedView) {
  TBitmap B;
  B.SetPixelFormat(pf8bit);
  // The palette and format come before SetSize; indices 0..2 are black, red, blue.
  B.SetPaletteColors({clBlack, clRed, clBlue});
  B.SetSize(3, 1);
  for (int X = 0; X < 3; ++X) static_cast<BYTE*>(B.ScanLine(0))[X] = static_cast<BYTE>(X);
  QImage View = ImageOf(B);
  EXPECT_EQ(View.format(), QImage::Format_Indexed8);
  EXPECT_EQ(View.pixel(2, 0) & 0xFFFFFF, 0x0000FFu);
  // Going to 24 bits turns each index into its palette colour and drops the palette.
  B.SetPixelFormat(pf24bit);
  EXPECT_EQ(B.Palette(), nullptr);
  EXPECT_EQ(PixelRGB(B, 1, 0), 0xFF0000u);
  EXPECT_EQ(PixelRGB(B, 2, 0), 0x0000FFu);
}

TEST(Bitmap, TransparentColourIsTheBottomLeftPixelAndIsNotDrawn) {
  TBitmap Glyph;
  // The bottom-left pixel (0,1) is silver, so silver becomes the transparent colour even though
  // (1,0) is black.
  FillBitmap(Glyph, 3, 2, [](int X, int Y) { return X == 1 && Y == 0 ? 0x000000u : 0xC0C0C0u; });
  EXPECT_EQ(Glyph.TransparentColor(), clSilver);
  Glyph.SetTransparent(true);
  TBitmap Face;
  FillBitmap(Face, 3, 2, [](int, int) { return 0x0000FFu; });
  // Only the glyph's black pixel is drawn; the silver pixels leave Face blue.
  Face.Canvas()->Draw(0, 0, &Glyph);
  EXPECT_EQ(PixelRGB(Face, 1, 0), 0u);
  EXPECT_EQ(PixelRGB(Face, 0, 0), 0x0000FFu);
  EXPECT_EQ(PixelRGB(Face, 2, 1), 0x0000FFu);
  Glyph.SetTransparentColor(clBlack);
  EXPECT_EQ(Glyph.TransparentColor(), clBlack);
}

TEST(Bitmap, ResourcesLoadByNameAndUnknownNamesRaise) {
  // Colours are listed in row order from the top: (1,0) green, (0,1) blue.
  RegisterBitmapResource("ELIPSIS_TEST", 2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xC0C0C0});
  TBitmap B;
  // A lower-case name finds the upper-case registration.
  B.LoadFromResourceName("elipsis_test");
  ASSERT_EQ(B.Width(), 2);
  EXPECT_EQ(PixelRGB(B, 1, 0), 0x00FF00u);
  EXPECT_EQ(PixelRGB(B, 0, 1), 0x0000FFu);
  try {
    B.LoadFromResourceName("NOPE");
    FAIL();
  } catch (const EResNotFound& E) {
    EXPECT_EQ(E.Message(), "リソース NOPE が見つかりません");
  }
  // A failed load keeps the previous picture.
  EXPECT_EQ(B.Width(), 2);
}

TEST(Bitmap, BmpFilesRoundTripAt24And8Bits) {
  TTempDir Tmp;
  TBitmap A;
  FillBitmap(A, 5, 3, Pattern);
  A.SaveToFile(Tmp.Path("a.bmp"));
  TBitmap B;
  B.LoadFromFile(Tmp.Path("a.bmp"));
  ASSERT_EQ(B.Width(), 5);
  ASSERT_EQ(B.Height(), 3);
  for (int Y = 0; Y < 3; ++Y)
    for (int X = 0; X < 5; ++X) ASSERT_EQ(PixelRGB(B, X, Y), Pattern(X, Y));

  TBitmap P;
  P.SetPixelFormat(pf8bit);
  P.SetPaletteColors({clRed, clGreen, clNavy});
  P.SetSize(3, 2);
  // Only pixel (2,1) is set; the others keep index 0, red, as checked below.
  static_cast<BYTE*>(P.ScanLine(1))[2] = 2;
  P.SaveToFile(Tmp.Path("p.bmp"));
  TBitmap Q;
  Q.LoadFromFile(Tmp.Path("p.bmp"));
  EXPECT_EQ(Q.PixelFormat(), pf8bit);
  EXPECT_EQ(PixelRGB(Q, 2, 1), 0x000080u);
  EXPECT_EQ(PixelRGB(Q, 0, 0), 0xFF0000u);

  // BM signature, but the header is cut short.
  WriteFile(Tmp.Path("bad.bmp"), {'B', 'M', 1, 2, 3});
  try {
    Q.LoadFromFile(Tmp.Path("bad.bmp"));
    FAIL();
  } catch (const EInvalidGraphic& E) {
    EXPECT_EQ(E.Message(), Consts::SInvalidBitmap);
  }
}

// Canvas drawing on bitmaps and painters; colours and fonts.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "DeviceContext.h"
#include "TestPictures.h"

TEST(Colour, SystemColoursResolveToTheClassicLook) {
  struct {
    TColor C;
    TColor Rgb;
  } Cases[] = {{clBtnFace, RGB(192, 192, 192)}, {clBtnShadow, RGB(128, 128, 128)}, {clBtnHighlight, clWhite},
               {clWindow, clWhite},             {clWindowText, clBlack},          {clHighlight, RGB(0, 0, 128)},
               {clRed, clRed},                  {clNavy, RGB(0, 0, 128)}};
  // System colour constants map to fixed RGB values; plain colours pass through unchanged.
  for (auto C : Cases) EXPECT_EQ(ColorToRGB(C.C), C.Rgb) << std::hex << C.C;
  EXPECT_LT(clBtnFace, 0);
  // System colours set the top bit, so as a signed TColor they are negative.
  EXPECT_EQ(static_cast<std::uint32_t>(clBtnFace), 0x8000000Fu);
}

TEST(Font, SizeAndHeightFollowPixelsPerInchAndNotifyEachChange) {
  TFont F;
  int Changes = 0;
  F.OnChange = [&](TObject* S) {
    EXPECT_EQ(S, &F);
    ++Changes;
  };
  // These numbers fit 96 pixels per inch: 12 px × 72/96 = 9 pt, and 12 pt × 96/72 = 16 px.
  F.SetHeight(-12);
  EXPECT_EQ(F.Size(), 9);
  F.SetSize(12);
  EXPECT_EQ(F.Height(), -16);
  F.SetStyle({fsBold});
  F.SetCharset(SHIFTJIS_CHARSET);
  // One notification for each of the four setters.
  EXPECT_EQ(Changes, 4);
  TFont G;
  G.Assign(&F);
  EXPECT_EQ(G.Height(), -16);
  EXPECT_TRUE(G.Style().Contains(fsBold));
  // SHIFTJIS_CHARSET is 128.
  EXPECT_EQ(G.Charset(), 128);
  QFont Q = ToQFont(G);
  // The pixel size is the magnitude of the negative Height.
  EXPECT_EQ(Q.pixelSize(), 16);
  EXPECT_TRUE(Q.bold());
}

TEST(Canvas, DrawsShapesWithBrushAndPenOnABitmap) {
  TBitmap B;
  B.SetSize(10, 10);
  TCanvas* C = B.Canvas();
  int Changes = 0;
  B.OnChange = [&](TObject*) { ++Changes; };
  C->Brush()->SetColor(clBlue);
  C->FillRect(Rect(1, 1, 4, 4));
  EXPECT_EQ(C->Pixels(1, 1), clBlue);
  EXPECT_EQ(C->Pixels(3, 3), clBlue);
  EXPECT_EQ(C->Pixels(4, 4), clWhite) << "right and bottom edges are outside";
  C->Brush()->SetColor(clRed);
  // FrameRect outlines with the brush colour, not the pen, and leaves the inside unchanged.
  C->FrameRect(Rect(5, 5, 9, 9));
  EXPECT_EQ(C->Pixels(5, 8), clRed);
  EXPECT_EQ(C->Pixels(6, 6), clWhite);
  C->Pen()->SetColor(clLime);
  C->MoveTo(0, 9);
  C->LineTo(4, 9);
  EXPECT_EQ(C->Pixels(3, 9), clLime);
  EXPECT_EQ(C->Pixels(4, 9), clWhite) << "the end point is not drawn";
  EXPECT_EQ(C->PenPos(), Point(4, 9));
  C->Brush()->SetColor(clYellow);
  // Rectangle draws its outline with the pen (lime) and fills the inside with the brush (yellow).
  C->Rectangle(0, 5, 4, 8);
  EXPECT_EQ(C->Pixels(0, 5), clLime);
  EXPECT_EQ(C->Pixels(1, 6), clYellow);
  EXPECT_EQ(C->Pixels(3, 7), clLime);
  // Each drawing call on the bitmap's canvas notifies at least once.
  EXPECT_GE(Changes, 4);
  EXPECT_EQ(C->ClipRect(), Rect(0, 0, 10, 10));
  // A pixel outside the bitmap reads as clNone.
  EXPECT_EQ(C->Pixels(10, 0), clNone);
}

TEST(Canvas, TextPaintsOnItsBrushOnPaintersAndPalettedBitmaps) {
  QImage Img(80, 30, QImage::Format_RGB32);
  Img.fill(Qt::white);
  int W = 0, H = 0;
  {
    QPainter P(&Img);
    // The device context wraps the painter with an 80x30 size, which becomes the clip rectangle.
    TDeviceContext DC(&P, 80, 30);
    TCanvas C;
    C.SetHandle(&DC);
    C.Brush()->SetColor(clSilver);
    C.Font()->SetColor(clBlack);
    W = C.TextWidth("あいう");
    H = C.TextHeight("あいう");
    // TextOut fills the text's box with the brush colour and moves the pen right by the text
    // width.
    C.TextOut(2, 2, "あいう");
    EXPECT_EQ(C.PenPos(), Point(2 + W, 2));
    EXPECT_EQ(C.Pixels(2, 2), clSilver);
    EXPECT_EQ(C.ClipRect(), Rect(0, 0, 80, 30));
  }
  EXPECT_GT(W, 10);
  EXPECT_GE(H, 12);
  bool Ink = false;
  for (int Y = 2; Y < 2 + H; ++Y)
    for (int X = 2; X < 2 + W; ++X) Ink |= qGray(Img.pixel(X, Y)) < 64;
  EXPECT_TRUE(Ink);

  TBitmap P;
  P.SetPixelFormat(pf8bit);
  P.SetPaletteColors({clWhite, clBlack, clRed});
  P.SetSize(8, 8);
  // This colour is not in the palette, so the fill stores the index of the nearest entry, red (2);
  // pixels outside the fill keep index 0, white.
  P.Canvas()->Brush()->SetColor(RGB(250, 10, 10));
  P.Canvas()->FillRect(Rect(0, 0, 4, 4));
  EXPECT_EQ(static_cast<BYTE*>(P.ScanLine(1))[1], 2) << "nearest palette entry";
  EXPECT_EQ(static_cast<BYTE*>(P.ScanLine(6))[6], 0);
}

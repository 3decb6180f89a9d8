// Pictures on the desktop clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>

#include <memory>

#include "Clipbrd.h"
#include "Graphics.h"
#include "Jpeg.h"

namespace {

// Three bytes per pixel, in blue, green, red order, with values wrapping in the BYTE cast. At X=1,
// Y=2 the pixel is blue 33, green 97 and red 255 - 13 - 2 = 240; at X=20, Y=0 red is -5, stored as
// 251.
void Fill(TBitmap& B, int W, int H) {
  B.SetSize(W, H);
  for (int Y = 0; Y < H; ++Y) {
    auto* Row = static_cast<BYTE*>(B.ScanLine(Y));
    for (int X = 0; X < W; ++X) {
      Row[X * 3 + 0] = static_cast<BYTE>(X * 31 + Y);       // blue
      Row[X * 3 + 1] = static_cast<BYTE>(Y * 47 + 3);       // green
      Row[X * 3 + 2] = static_cast<BYTE>(255 - X * 13 - Y);  // red
    }
  }
}

// Every pixel of the clipboard's image equals the bitmap's.
void ExpectClipboardHolds(TBitmap& B) {
  QImage Img = QGuiApplication::clipboard()->image();
  ASSERT_EQ(Img.width(), B.Width());
  ASSERT_EQ(Img.height(), B.Height());
  for (int Y = 0; Y < B.Height(); ++Y) {
    const auto* Row = static_cast<const BYTE*>(B.ScanLine(Y));
    for (int X = 0; X < B.Width(); ++X) {
      // ASSERT stops at the first channel that differs and reports its position.
      QRgb P = Img.pixel(X, Y);
      ASSERT_EQ(qBlue(P), Row[X * 3 + 0]) << X << "," << Y;
      ASSERT_EQ(qGreen(P), Row[X * 3 + 1]) << X << "," << Y;
      ASSERT_EQ(qRed(P), Row[X * 3 + 2]) << X << "," << Y;
    }
  }
}

}  // namespace

TEST(Clipboard, BitmapReplacesEveryFormatPixelExact) {
  // Text is put on the clipboard first, so the test can see the bitmap replace every earlier
  // format rather than add one.
  QGuiApplication::clipboard()->setText(QStringLiteral("前の内容"));
  EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
  TBitmap B;
  Fill(B, 13, 7);
  Clipboard()->Assign(&B);
  EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
  EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText());
  ExpectClipboardHolds(B);
}

// A JPEG picture that was only loaded (not yet decoded) goes over at its full size.
TEST(Clipboard, JpegPictureIsDecodedAtFullSize) {
  QTemporaryDir Temp;
  const std::string Path = (Temp.path() + QStringLiteral("/p.jpg")).toStdString();
  {
    // The source objects go out of scope before loading, so only the file's contents reach the
    // picture.
    TBitmap Src;
    Fill(Src, 37, 21);
    std::unique_ptr<TJPEGImage, TObjectDeleter> J(new TJPEGImage);
    J->Assign(&Src);
    J->SaveToFile(Path);
  }
  std::unique_ptr<TPicture, TObjectDeleter> P(new TPicture);
  P->LoadFromFile(Path);
  Clipboard()->Assign(P.get());
  TBitmap Expected;
  // JPEG is lossy, so the expected pixels come from decoding the same picture into a bitmap, not
  // from Fill.
  Expected.Assign(P.get());
  ASSERT_EQ(Expected.Width(), 37);
  ExpectClipboardHolds(Expected);

  // The graphic itself works the same.
  QGuiApplication::clipboard()->clear();
  Clipboard()->Assign(P->Graphic());
  ExpectClipboardHolds(Expected);
}

TEST(Clipboard, AFailingPictureLeavesTheClipboardAsItWas) {
  TBitmap B;
  Fill(B, 3, 2);
  Clipboard()->Assign(&B);
  std::unique_ptr<TFont, TObjectDeleter> NotAPicture(new TFont);
  // A font is no picture, so the assignment throws; the bitmap put there before must still be on
  // the clipboard.
  EXPECT_ANY_THROW(Clipboard()->Assign(NotAPicture.get()));
  ExpectClipboardHolds(B);
}

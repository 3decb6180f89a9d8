// Pictures: the graphic class chosen by extension, load errors, events.
#include <gtest/gtest.h>

#include <filesystem>

#include <jpeglib.h>
#include <jerror.h>

#include "Consts.h"
#include "Jpeg.h"
#include "TestPictures.h"

// Four JPEG files under mixed-case extensions, then a bitmap saved as ".Bmp", check that the class
// is chosen by extension without regard to case, for bitmaps as well as JPEGs.
TEST(Picture, ChoosesTheGraphicByExtensionIgnoringCase) {
  TTempDir Tmp;
  std::vector<BYTE> Jpeg = MakeJpeg(TJpegParams{});
  TBitmap Bmp;
  FillBitmap(Bmp, 7, 5, [](int, int) { return 0u; });
  Bmp.SaveToFile(Tmp.Path("a.Bmp"));
  for (const char* Name : {"a.jpg", "b.JPG", "c.jpeg", "d.JpEg"}) WriteFile(Tmp.Path(Name), Jpeg);
  TPicture P;
  int Changes = 0;
  P.OnChange = [&](TObject* S) {
    EXPECT_EQ(S, &P);
    ++Changes;
  };
  for (const char* Name : {"a.jpg", "b.JPG", "c.jpeg", "d.JpEg"}) {
    P.LoadFromFile(Tmp.Path(Name));
    EXPECT_NE(dynamic_cast<TJPEGImage*>(P.Graphic()), nullptr) << Name;
    // 64 is the width MakeJpeg gives with default parameters.
    EXPECT_EQ(P.Width(), 64);
  }
  P.LoadFromFile(Tmp.Path("a.Bmp"));
  EXPECT_NE(dynamic_cast<TBitmap*>(P.Graphic()), nullptr);
  EXPECT_EQ(P.Height(), 5);
  // Four JPEG loads and one bitmap load: one change event for each successful load.
  EXPECT_EQ(Changes, 5);
}

TEST(Picture, LoadErrorsKeepThePreviousGraphic) {
  TTempDir Tmp;
  WriteFile(Tmp.Path("ok.jpg"), MakeJpeg(TJpegParams{}));
  WriteFile(Tmp.Path("x.png"), {1, 2, 3});
  WriteFile(Tmp.Path("bad.jpg"), {1, 2, 3});
  TPicture P;
  P.LoadFromFile(Tmp.Path("ok.jpg"));
  TGraphic* Before = P.Graphic();
  // A path ending in a lone dot and a path with no extension both report their extension as ".".
  struct {
    std::string Path;
    std::string Text;
  } Cases[] = {
      {Tmp.Path("gone.jpg"), "ファイル " + Tmp.Path("gone.jpg") + " は開けません"},
      {Tmp.Dir + "/.", "拡張子 . の画像形式は処理できません"},
      {Tmp.Path("x.png"), "拡張子 .png の画像形式は処理できません"},
      {Tmp.Path("noext"), "拡張子 . の画像形式は処理できません"},
      {Tmp.Path("bad.jpg"), Format(Consts::SJPEGError, int(JERR_NO_SOI))},
  };
  for (auto& C : Cases) {
    try {
      P.LoadFromFile(C.Path);
      ADD_FAILURE() << C.Path;
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), C.Text);
    }
    // Whatever the error, the picture still holds the very graphic object it held before the
    // failed load.
    EXPECT_EQ(P.Graphic(), Before);
  }
  EXPECT_THROW(P.LoadFromFile(Tmp.Path("gone.jpg")), EFOpenError);
  EXPECT_THROW(P.LoadFromFile(Tmp.Path("x.png")), EInvalidGraphic);
  // A directory named with a .jpg extension passes the choice by extension but still fails to open
  // as a file.
  std::filesystem::create_directory(Tmp.Path("dir.jpg"));
  EXPECT_THROW(P.LoadFromFile(Tmp.Path("dir.jpg")), EFOpenError);
}

TEST(Picture, ZeroByteFileIsAPictureOfNoPixels) {
  TTempDir Tmp;
  WriteFile(Tmp.Path("z.jpg"), {});
  TPicture P;
  P.LoadFromFile(Tmp.Path("z.jpg"));
  ASSERT_NE(P.Graphic(), nullptr);
  EXPECT_EQ(P.Width(), 0);
  EXPECT_EQ(P.Height(), 0);
  TBitmap Screen;
  Screen.SetSize(4, 4);
  // Drawing a graphic of no pixels must not throw.
  EXPECT_NO_THROW(Screen.Canvas()->StretchDraw(Rect(0, 0, 4, 4), P.Graphic()));
}

TEST(Picture, ForwardsProgressAndHandsItsPictureToABitmap) {
  TTempDir Tmp;
  WriteFile(Tmp.Path("a.jpg"), MakeJpeg(TJpegParams{}));
  TPicture P;
  std::vector<TProgressStage> Stages;
  TObject* Sender = nullptr;
  P.OnProgress = [&](TObject* S, TProgressStage St, BYTE, bool, const TRect&, const std::string&) {
    Sender = S;
    Stages.push_back(St);
  };
  P.LoadFromFile(Tmp.Path("a.jpg"));
  TBitmap B;
  B.Assign(&P);
  EXPECT_EQ(B.Width(), 64);
  // A picture this small decodes before a running stage is due, so only the starting and ending
  // stages arrive.
  EXPECT_EQ(Stages, (std::vector<TProgressStage>{psStarting, psEnding}));
  // The sender of a forwarded event is the graphic that decoded, not the picture.
  EXPECT_EQ(Sender, P.Graphic());

  TPicture Copy;
  Copy.Assign(&P);
  // Assign gives the copy a graphic object of its own.
  EXPECT_NE(Copy.Graphic(), P.Graphic());
  EXPECT_EQ(Copy.Width(), 64);
  // Asking for a bitmap replaces a graphic of another class by an empty bitmap.
  TBitmap* Bm = Copy.Bitmap();
  EXPECT_TRUE(Bm->Empty());
  EXPECT_EQ(Copy.Graphic(), Bm);
}

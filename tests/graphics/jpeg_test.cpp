// The JPEG picture: header-only loading, decoding with progress, failures, encoding.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <algorithm>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "Consts.h"
#include "Jpeg.h"
#include "TestPictures.h"

namespace {

using TClock = std::chrono::steady_clock;

struct TStage {
  TProgressStage Stage;
  int Percent;
  bool RedrawNow;
  TRect R;
  TClock::time_point At, Returned;  // when the handler was called and when it returned
};

// Records the progress events of a picture.
struct TRecorder {
  std::vector<TStage> Stages;
  std::function<void(const TStage&)> Then;
  void Attach(TGraphic& G) {
    G.OnProgress = [this](TObject*, TProgressStage S, BYTE P, bool Redraw, const TRect& R, const std::string&) {
      Stages.push_back({S, P, Redraw, R, TClock::now(), {}});
      const size_t I = Stages.size() - 1;
      if (Then) Then(Stages[I]);
      Stages[I].Returned = TClock::now();
    };
  }
};

// What one whole decode of a picture Width pixels wide reports, however fast the machine
// runs it (a slow one reports more running stages): the starting stage with 0 first, the
// ending stage with EndPercent last, and between them only running stages at rising
// percentages below 100, each redrawing the rows decoded so far. A report's time is taken
// after the handler of the report before it has returned (the first one's after the decode
// was asked for, at Asked), and a running stage comes 500 ms or more after the report
// before it.
void ExpectStagesOfOneDecode(const std::vector<TStage>& Stages, int Width, int EndPercent, TClock::time_point Asked) {
  ASSERT_GE(Stages.size(), 2u);
  EXPECT_EQ(Stages.front().Stage, psStarting);
  EXPECT_EQ(Stages.front().Percent, 0);
  EXPECT_EQ(Stages.back().Stage, psEnding);
  EXPECT_EQ(Stages.back().Percent, EndPercent);
  int LastPercent = 0;
  for (size_t I = 1; I + 1 < Stages.size(); ++I) {
    const TStage& St = Stages[I];
    EXPECT_EQ(St.Stage, psRunning) << I;
    EXPECT_TRUE(St.RedrawNow) << I;
    EXPECT_GT(St.Percent, LastPercent) << I;
    EXPECT_LT(St.Percent, 100) << I;
    EXPECT_EQ(St.R, Rect(0, 0, Width, St.R.Bottom)) << I;
    LastPercent = St.Percent;
    const TClock::time_point Before = I == 1 ? Asked : Stages[I - 2].Returned;
    EXPECT_GE(St.At - Before, std::chrono::milliseconds(500)) << I;
  }
}

std::string JpegErrorText(int Code) { return Format(Consts::SJPEGError, Code); }

long MaxRssKb() {
  rusage U{};
  getrusage(RUSAGE_SELF, &U);
  return U.ru_maxrss;
}

class JpegTest : public ::testing::Test {
 protected:
  void TearDown() override { SetDisplayBitsPerPixel(24); }
  std::string Save(const std::string& Name, const std::vector<BYTE>& Data) {
    std::string P = Tmp.Path(Name);
    WriteFile(P, Data);
    return P;
  }
  TTempDir Tmp;
};

}  // namespace

// Small pictures, and pictures larger than the rows whose pages are mapped ahead of the
// decoder (on a thread of their own), baseline and progressive.
TEST_F(JpegTest, LoadReadsOnlyTheHeaderAndDecodesToLibjpegsPixels) {
  struct TCase {
    int Width, Height;
    bool Progressive;
  };
  for (auto [Width, Height, Progressive] :
       {TCase{77, 45, false}, TCase{77, 45, true}, TCase{3000, 2000, false}, TCase{3000, 2000, true}}) {
    SCOPED_TRACE(std::to_string(Width) + (Progressive ? " progressive" : " baseline"));
    TJpegParams S;
    S.Width = Width;
    S.Height = Height;
    S.Progressive = Progressive;
    std::vector<BYTE> Data = MakeJpeg(S);
    TJPEGImage J;
    TRecorder Rec;
    Rec.Attach(J);
    J.LoadFromFile(Save("p.jpg", Data));
    EXPECT_EQ(J.Width(), Width);
    EXPECT_EQ(J.Height(), Height);
    EXPECT_EQ(J.ProgressiveEncoding(), Progressive);
    EXPECT_FALSE(J.Grayscale());
    EXPECT_TRUE(Rec.Stages.empty()) << "loading must not decode";

    TBitmap B;
    const TClock::time_point Asked = TClock::now();
    B.Assign(&J);
    ExpectStagesOfOneDecode(Rec.Stages, Width, 100, Asked);
    ASSERT_EQ(B.PixelFormat(), pf24bit);
    int W = 0, H = 0;
    std::vector<BYTE> Ref = ReferenceDecodeBGR(Data, W, H);
    ASSERT_EQ(B.Width(), W);
    ASSERT_EQ(B.Height(), H);
    for (int Y = 0; Y < H; ++Y)
      ASSERT_EQ(0, std::memcmp(B.ScanLine(Y), &Ref[static_cast<size_t>(Y) * 3 * W], 3 * static_cast<size_t>(W))) << "row " << Y;
    // A second use does not decode again.
    const size_t Reported = Rec.Stages.size();
    TBitmap B2;
    B2.Assign(&J);
    EXPECT_EQ(Rec.Stages.size(), Reported);
  }
}

// Starting, then ending: running stages only once the decode has taken 500 ms.
TEST_F(JpegTest, SmallDecodeReportsStartingThenEnding) {
  TJPEGImage J;
  TRecorder Rec;
  Rec.Attach(J);
  J.LoadFromFile(Save("s.jpg", MakeJpeg(TJpegParams{})));
  const TClock::time_point Asked = TClock::now();
  J.DIBNeeded();
  ExpectStagesOfOneDecode(Rec.Stages, 64, 100, Asked);
}

// A handler that takes long makes the running stage due; each running report redraws
// the rows decoded so far, and a draw from the handler never starts a second decode.
TEST_F(JpegTest, RunningProgressIsThrottledAndDrawsRowsDecodedSoFar) {
  TJpegParams S;
  S.Width = 32;
  S.Height = 128;
  S.Pixel = [](int, int) { return 0xFFFFFFu; };
  TJPEGImage J;
  J.LoadFromFile(Save("w.jpg", MakeJpeg(S)));
  TBitmap Screen;
  Screen.SetSize(32, 128);
  Screen.Canvas()->Brush()->SetColor(clBlack);
  Screen.Canvas()->FillRect(Rect(0, 0, 32, 128));
  TRecorder Rec;
  Rec.Attach(J);
  std::vector<std::pair<int, std::uint32_t>> Seen;  // rows decoded, colour of row 0
  Rec.Then = [&](const TStage& St) {
    if (St.Stage == psEnding) return;
    if (St.Stage == psRunning) {
      Screen.Canvas()->StretchDraw(Rect(0, 0, 32, 128), &J);
      Seen.push_back({St.R.Bottom, PixelRGB(Screen, 0, 0)});
      EXPECT_EQ(PixelRGB(Screen, 0, 127), 0u) << "the last row is not decoded yet";
    }
    if (Rec.Stages.size() < 4) std::this_thread::sleep_for(std::chrono::milliseconds(520));
  };
  const TClock::time_point Asked = TClock::now();
  J.DIBNeeded();
  ASSERT_GE(Rec.Stages.size(), 3u);
  ExpectStagesOfOneDecode(Rec.Stages, 32, 100, Asked);
  ASSERT_FALSE(Seen.empty());
  for (auto [Rows, Top] : Seen) {
    EXPECT_GT(Rows, 0);
    EXPECT_GT(Top, 0xE0E0E0u) << "decoded rows are drawn";
  }
  EXPECT_EQ(std::count_if(Rec.Stages.begin(), Rec.Stages.end(), [](const TStage& St) { return St.Stage == psStarting; }), 1);
}

// A grayscale picture decodes as libjpeg's own one-pass quantiser for 236 colours without
// dithering decodes it: the same levels in the palette and the same level for every pixel,
// on a gradient that holds every gray and on a photograph, baseline and progressive. The
// rows drawn while the decode goes on already show their final levels.
TEST_F(JpegTest, GrayscaleDecodesAsLibjpegsOwn236LevelQuantisation) {
  TJpegParams Gradient;
  Gradient.Width = 256;
  Gradient.Height = 16;
  Gradient.Gray = true;
  Gradient.Quality = 100;
  Gradient.Pixel = [](int X, int) { return static_cast<std::uint32_t>(X); };
  const TJpegParams Photo = GrayPhoto(320, 256);
  TJpegParams ProgressivePhoto = Photo;
  ProgressivePhoto.Progressive = true;
  struct TCase {
    const char* Name;
    const TJpegParams& Params;
    bool WatchRows;  // also compare the rows drawn while decoding
  };
  for (const TCase& C : {TCase{"gradient", Gradient, false}, TCase{"photo", Photo, true},
                         TCase{"progressive photo", ProgressivePhoto, false}}) {
    SCOPED_TRACE(C.Name);
    const std::vector<BYTE> Data = MakeJpeg(C.Params);
    if (&C.Params == &Gradient) {
      int W = 0, H = 0;
      const std::vector<BYTE> Plain = ReferenceDecodeBGR(Data, W, H);
      ASSERT_EQ(std::set<BYTE>(Plain.begin(), Plain.end()).size(), 256u) << "the gradient holds every gray";
    }
    const TQuantisedGray Ref = ReferenceDecodeGray236(Data);
    ASSERT_EQ(Ref.Levels.size(), 236u);
    TJPEGImage J;
    J.LoadFromFile(Save("g.jpg", Data));
    EXPECT_TRUE(J.Grayscale());
    // Read through the shared pixels, so that a look during the decode takes no copy.
    auto SameRows = [&](TBitmap& B, int Rows) {
      const TBitmapImage& I = *B.Image();
      int Off = 0, Worst = 0;
      for (int Y = 0; Y < Rows; ++Y)
        for (int X = 0; X < I.Width; ++X) {
          const int Want = Ref.Levels[Ref.Index[static_cast<size_t>(Y) * Ref.Width + static_cast<size_t>(X)]];
          const int Got = GetRValue(I.Palette.Colors.at(I.Row(Y)[X]));
          Off += Got != Want;
          Worst = std::max(Worst, std::abs(Got - Want));
        }
      EXPECT_EQ(Off, 0) << "pixels off, by up to " << Worst << " levels, in the first " << Rows << " rows";
    };
    TRecorder Rec;
    Rec.Attach(J);
    int Watched = 0;
    if (C.WatchRows) {
      Rec.Then = [&](const TStage& St) {
        if (St.Stage == psRunning && St.R.Bottom > 0 && St.R.Bottom < Ref.Height) {
          SameRows(*J.Bitmap(), St.R.Bottom);
          ++Watched;
        }
        // A handler that takes long makes the next running stage due.
        if (St.Stage != psEnding && Watched < 2) std::this_thread::sleep_for(std::chrono::milliseconds(520));
      };
    }
    TBitmap B;
    B.Assign(&J);
    if (C.WatchRows) {
      EXPECT_GT(Watched, 0) << "no rows were drawn while decoding";
    }
    ASSERT_EQ(B.PixelFormat(), pf8bit);
    ASSERT_EQ(B.Width(), Ref.Width);
    ASSERT_EQ(B.Height(), Ref.Height);
    ASSERT_EQ(B.PaletteColors().size(), Ref.Levels.size());
    for (size_t I = 0; I < Ref.Levels.size(); ++I)
      EXPECT_EQ(B.PaletteColors()[I], RGB(Ref.Levels[I], Ref.Levels[I], Ref.Levels[I])) << "level " << I;
    SameRows(B, B.Height());
    for (int Y = 0; Y < B.Height(); ++Y)
      ASSERT_EQ(0, std::memcmp(B.ScanLine(Y), &Ref.Index[static_cast<size_t>(Y) * Ref.Width], static_cast<size_t>(Ref.Width)))
          << "row " << Y;
  }
}

TEST_F(JpegTest, ColourIsQuantisedOnlyOnAnEightBitDisplay) {
  std::string P = Save("c.jpg", MakeJpeg(TJpegParams{}));
  for (int Depth : {32, 24, 16, 8}) {
    SetDisplayBitsPerPixel(Depth);
    TJPEGImage J;
    J.LoadFromFile(P);
    TBitmap B;
    B.Assign(&J);
    if (Depth > 8) {
      EXPECT_EQ(B.PixelFormat(), pf24bit) << Depth;
    } else {
      EXPECT_EQ(B.PixelFormat(), pf8bit);
      EXPECT_LE(B.PaletteColors().size(), 236u);
      EXPECT_GT(B.PaletteColors().size(), 16u);
    }
  }
}

TEST_F(JpegTest, DamagedDataLoadsButFailsAtDecodeAfterReportingTheEnd) {
  TJpegParams S;
  S.Progressive = true;
  std::vector<BYTE> Data = MakeJpeg(S);
  size_t First = FindMarker(Data, 0xDA);
  size_t Second = FindMarker(Data, 0xDA, First);
  ASSERT_NE(Second, std::string::npos);
  // Second scan: length (2), count (1), selectors (2 per component), then Ss, Se.
  size_t Se = Second + 2 + 1 + 2 * Data[Second + 2] + 1;
  Data[Se] = 80;  // past the last coefficient
  TJPEGImage J;
  TRecorder Rec;
  Rec.Attach(J);
  J.LoadFromFile(Save("d.jpg", Data));
  EXPECT_EQ(J.Width(), 64);
  EXPECT_EQ(J.Height(), 48);
  TBitmap B;
  const TClock::time_point Asked = TClock::now();
  try {
    B.Assign(&J);
    FAIL() << "no error";
  } catch (const EJPEG& E) {
    EXPECT_EQ(E.Message(), JpegErrorText(JERR_BAD_PROGRESSION));
  }
  ExpectStagesOfOneDecode(Rec.Stages, 64, 0, Asked);
  // Repainting does not raise the error again and again.
  const size_t Reported = Rec.Stages.size();
  TBitmap Screen;
  Screen.SetSize(8, 8);
  EXPECT_NO_THROW(Screen.Canvas()->StretchDraw(Rect(0, 0, 8, 8), &J));
  EXPECT_EQ(Rec.Stages.size(), Reported);
}

// A progress handler's exception ends the decode of a large picture: it reaches the caller
// once libjpeg has been left, after the ending stage, and the picture is not tried again.
TEST_F(JpegTest, HandlerExceptionEndsTheDecode) {
  TJpegParams S;
  S.Width = 3000;
  S.Height = 2000;
  TJPEGImage J;
  J.LoadFromFile(Save("h.jpg", MakeJpeg(S)));
  TRecorder Rec;
  Rec.Attach(J);
  Rec.Then = [](const TStage& St) {
    // The wait makes the running stage due.
    if (St.Stage == psStarting) std::this_thread::sleep_for(std::chrono::milliseconds(520));
    if (St.Stage == psRunning) throw EAbort("stop");
  };
  TBitmap B;
  EXPECT_THROW(B.Assign(&J), EAbort);
  ASSERT_EQ(Rec.Stages.size(), 3u);
  EXPECT_EQ(Rec.Stages[1].Stage, psRunning);
  EXPECT_EQ(Rec.Stages[2].Stage, psEnding);
  EXPECT_EQ(Rec.Stages[2].Percent, 0);
  J.DIBNeeded();
  EXPECT_EQ(Rec.Stages.size(), 3u);
}

TEST_F(JpegTest, HeaderErrorsRaiseAtLoadAndKeepThePicture) {
  TJPEGImage J;
  J.LoadFromFile(Save("ok.jpg", MakeJpeg(TJpegParams{})));
  std::vector<BYTE> Good = MakeJpeg(TJpegParams{});
  struct {
    std::vector<BYTE> Data;
    int Code;
  } Cases[] = {
      {{'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'}, JERR_NO_SOI},
      {std::vector<BYTE>(Good.begin(), Good.begin() + 20), JERR_NO_IMAGE},  // ends inside the header
  };
  for (auto& C : Cases) {
    try {
      J.LoadFromFile(Save("bad.jpg", C.Data));
      FAIL() << "no error";
    } catch (const EJPEG& E) {
      EXPECT_EQ(E.Message(), JpegErrorText(C.Code));
    }
    EXPECT_EQ(J.Width(), 64);
  }
}

TEST_F(JpegTest, TruncatedDataDecodesAsFarAsItGoes) {
  TJpegParams S;
  S.Width = 64;
  S.Height = 256;
  S.Pixel = [](int X, int Y) { return static_cast<std::uint32_t>(Y < 64 ? 0xFFFFFF : (X * Y * 2654435761u) >> 8); };
  std::vector<BYTE> Data = MakeJpeg(S);
  size_t Sos = FindMarker(Data, 0xDA);
  Data.resize(Sos + (Data.size() - Sos) / 2);
  TJPEGImage J;
  TRecorder Rec;
  Rec.Attach(J);
  J.LoadFromFile(Save("t.jpg", Data));
  TBitmap B;
  EXPECT_NO_THROW(B.Assign(&J));
  EXPECT_EQ(B.Height(), 256);
  EXPECT_GT(PixelRGB(B, 0, 0), 0xF0F0F0u);
  EXPECT_EQ(Rec.Stages.back().Percent, 100);
}

// A file of zero bytes loads as an empty picture (there is no header to read); asking for
// its pixels is libjpeg's empty-input error.
TEST_F(JpegTest, ZeroByteFileIsAnEmptyPicture) {
  TJPEGImage J;
  J.LoadFromFile(Save("z.jpg", {}));
  EXPECT_TRUE(J.Empty());
  EXPECT_EQ(J.Width(), 0);
  EXPECT_EQ(J.Height(), 0);
  TBitmap B;
  B.SetSize(3, 3);
  try {
    B.Assign(&J);
    ADD_FAILURE() << "an empty file decoded";
  } catch (const EJPEG& E) {
    EXPECT_EQ(E.Message(), "JPEG エラー #" + std::to_string(JERR_INPUT_EMPTY));
  }
  std::string Out = Tmp.Path("z-out.jpg");
  J.SaveToFile(Out);
  EXPECT_TRUE(ReadFile(Out).empty());
}

// A small file whose header claims 65,500 x 65,500 pixels fails with the out-of-memory
// error before its memory is taken: a baseline picture needs its 12.9 GB of rows, more
// than half of the memory of a machine below 25.7 GB; a progressive one also its 25.7 GB
// of coefficients, more than most machines can give.
TEST_F(JpegTest, HugeHeaderFailsWithOutOfMemoryBeforeAllocating) {
  std::ifstream Mem("/proc/meminfo");
  std::string Key;
  unsigned long long Kb = 0, TotalKb = 0, AvailableKb = 0;
  while (Mem >> Key >> Kb) {
    if (Key == "MemTotal:") TotalKb = Kb;
    if (Key == "MemAvailable:") AvailableKb = Kb;
    Mem.ignore(256, '\n');
  }
  const unsigned long long Rows = 65500ull * 65500 * 3, Coefficients = 3ull * 8188 * 8188 * 64 * 2;
  int Tried = 0;
  for (bool Progressive : {false, true}) {
    const unsigned long long Need = Rows + (Progressive ? Coefficients : 0);
    if (Need <= TotalKb * 1024 / 2 && Need < AvailableKb * 1024) continue;  // this machine could hold it
    ++Tried;
    TJpegParams S;
    S.Width = 16;
    S.Height = 16;
    S.Progressive = Progressive;
    S.FullChroma = true;
    std::vector<BYTE> Data = MakeJpeg(S);
    size_t Sof = FindMarker(Data, Progressive ? 0xC2 : 0xC0);
    ASSERT_NE(Sof, std::string::npos);
    // Length (2), precision (1), height (2), width (2): 65500 x 65500.
    Data[Sof + 3] = 0xFF, Data[Sof + 4] = 0xDC, Data[Sof + 5] = 0xFF, Data[Sof + 6] = 0xDC;
    TJPEGImage J;
    TRecorder Rec;
    Rec.Attach(J);
    J.LoadFromFile(Save("huge.jpg", Data));
    EXPECT_EQ(J.Width(), 65500);
    long Before = MaxRssKb();
    try {
      J.DIBNeeded();
      ADD_FAILURE() << "no error, progressive " << Progressive;
    } catch (const EOutOfMemory& E) {
      EXPECT_EQ(E.Message(), Consts::SOutOfMemory);
    }
    EXPECT_LT(MaxRssKb() - Before, 64 * 1024);
    ASSERT_EQ(Rec.Stages.size(), 2u);
    EXPECT_EQ(Rec.Stages[1].Stage, psEnding);
    EXPECT_EQ(Rec.Stages[1].Percent, 0);
  }
  if (Tried == 0) GTEST_SKIP() << "this machine could hold both pictures";
}

TEST_F(JpegTest, EncodesProgressiveThreeComponentJfifAtTheGivenQuality) {
  // A colour bitmap and an 8-bit gray palette bitmap (a decoded grayscale picture).
  TBitmap Colour;
  FillBitmap(Colour, 40, 30, [](int X, int Y) { return static_cast<std::uint32_t>(X * 6 << 16 | Y * 8 << 8 | 0x40); });
  TJpegParams GS;
  GS.Gray = true;
  TJPEGImage GrayJ;
  GrayJ.LoadFromFile(Save("g.jpg", MakeJpeg(GS)));
  TBitmap Gray;
  Gray.Assign(&GrayJ);
  ASSERT_EQ(Gray.PixelFormat(), pf8bit);

  TJpegParams Ref;
  Ref.Quality = 30;
  const std::vector<std::uint16_t> Q30 = ReadFacts(MakeJpeg(Ref)).Quant0;
  for (TBitmap* Src : {&Colour, &Gray}) {
    TJPEGImage J;
    J.Assign(Src);
    J.SetProgressiveEncoding(true);
    J.SetCompressionQuality(30);
    J.Compress();
    TJpegFacts F = ReadFacts(J.Data());
    EXPECT_EQ(F.Width, Src->Width());
    EXPECT_EQ(F.Height, Src->Height());
    EXPECT_TRUE(F.Progressive);
    EXPECT_TRUE(F.JFIF);
    EXPECT_EQ(F.Components, 3);
    EXPECT_EQ(F.Quant0, Q30);
  }
  // The colours survive the round trip.
  TJPEGImage J;
  J.Assign(&Colour);
  J.SetCompressionQuality(95);
  std::stringstream Out;
  J.SaveToStream(Out);
  TJPEGImage Back;
  Back.LoadFromStream(Out);
  TBitmap B;
  B.Assign(&Back);
  for (auto [X, Y] : {std::pair{5, 5}, {20, 15}, {35, 25}}) {
    std::uint32_t A = PixelRGB(Colour, X, Y), C = PixelRGB(B, X, Y);
    for (int Shift : {0, 8, 16}) EXPECT_NEAR(int(A >> Shift & 0xFF), int(C >> Shift & 0xFF), 12);
  }
}

TEST_F(JpegTest, OneObjectServesFileAfterFile) {
  // As the preview maker uses it: load, decode, take a bitmap, encode, save, next file.
  TJpegParams Prog;
  Prog.Progressive = true;
  std::string A = Save("a.jpg", MakeJpeg(Prog)), B = Save("b.jpg", MakeJpeg(TJpegParams{}));
  TJPEGImage J;
  TBitmap Full;
  for (const std::string& P : {A, B}) {
    J.LoadFromFile(P);
    EXPECT_EQ(J.ProgressiveEncoding(), P == A);
    Full.Assign(&J);
    J.Assign(&Full);
    J.SetProgressiveEncoding(true);
    J.SetCompressionQuality(30);
    J.Compress();
    J.SaveToFile(P + ".out");
    EXPECT_EQ(ReadFile(P + ".out"), J.Data());
    EXPECT_TRUE(ReadFacts(J.Data()).Progressive);
  }
  EXPECT_EQ(J.CompressionQuality(), 30);
}

TEST_F(JpegTest, SaveToAnUncreatableFileRaisesTheCreateError) {
  TBitmap B;
  FillBitmap(B, 8, 8, [](int, int) { return 0x123456u; });
  TJPEGImage J;
  J.Assign(&B);
  std::string P = Tmp.Path("missing/out.jpg");
  try {
    J.SaveToFile(P);
    FAIL() << "no error";
  } catch (const EFCreateError& E) {
    EXPECT_EQ(E.Message(), "ファイル " + P + " を作成できません");
  }
}

// The image control: a JPEG picture decodes right after its first paint, reporting its
// progress, painting itself while it decodes, and reporting damaged data.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "DialogLog.h"
#include "Jpeg.h"
#include "StdForm.h"

namespace {

struct TStage {
  TProgressStage Stage;
  int Percent;
  int PaintsBefore;  // paint events of the image seen when the stage was reported
};

class PaintCounter : public QObject {
 public:
  int Count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* E) override {
    if (E->type() == QEvent::Paint) ++Count;
    return false;
  }
};

struct ImageTest : ::testing::Test {
  QTemporaryDir Dir;

  std::string MakeJpeg(const std::string& Name, int W, int H, bool Progressive = false) {
    TBitmap B;
    B.SetSize(W, H);
    for (int Y = 0; Y < H; ++Y) {
      auto* Row = static_cast<BYTE*>(B.ScanLine(Y));
      for (int X = 0; X < W; ++X) {
        Row[3 * X] = static_cast<BYTE>(X * 3);
        Row[3 * X + 1] = static_cast<BYTE>(Y * 5);
        Row[3 * X + 2] = static_cast<BYTE>(200);
      }
    }
    TJPEGImage J;
    J.SetProgressiveEncoding(Progressive);
    J.Assign(&B);
    std::string Path = Dir.filePath(QString::fromStdString(Name)).toStdString();
    J.SaveToFile(Path);
    return Path;
  }

  // A progressive picture whose second scan asks for coefficients past the last one: the
  // header is good, the decode fails.
  std::string MakeDamagedJpeg() {
    std::string Path = MakeJpeg("damaged.jpg", 64, 48, true);
    QFile F(QString::fromStdString(Path));
    EXPECT_TRUE(F.open(QIODevice::ReadWrite));
    QByteArray D = F.readAll();
    int First = D.indexOf("\xFF\xDA");
    int Second = D.indexOf("\xFF\xDA", First + 2);
    EXPECT_GT(Second, 0);
    int Count = static_cast<unsigned char>(D[Second + 4]);
    D[Second + 4 + 1 + 2 * Count + 1] = 80;  // Se
    F.seek(0);
    F.write(D);
    F.close();
    return Path;
  }

  // Records the stages; the handler is slow at the start and at the first running stages,
  // so that a small picture still reports running progress (at most one per 500 ms).
  void Record(TImage* I, std::vector<TStage>& Stages, PaintCounter& Paints, std::function<void(TProgressStage)> Also = {}) {
    I->OnProgress = [&Stages, &Paints, I, Also](TObject* Sender, TProgressStage Stage, BYTE Percent, bool, const TRect&,
                                                const std::string&) {
      EXPECT_EQ(Sender, I);
      Stages.push_back({Stage, Percent, Paints.Count});
      if (Also) Also(Stage);
      int Running = 0;
      for (const TStage& S : Stages) Running += S.Stage == psRunning;
      if (Stage == psStarting || (Stage == psRunning && Running <= 2)) QThread::msleep(520);
    };
  }

  static bool WaitForEnd(const std::vector<TStage>& Stages) {
    return WaitFor([&Stages] { return !Stages.empty() && Stages.back().Stage == psEnding; }, 10000);
  }
};

TEST_F(ImageTest, DecodesRightAfterTheFirstPaintAndPaintsWhileDecoding) {
  std::unique_ptr<TStdForm, TObjectDeleter> F(new TStdForm(nullptr));
  TImage* I = F->Image1;
  I->Picture()->LoadFromFile(MakeJpeg("p.jpg", 160, 400));
  EXPECT_EQ(I->Picture()->Width(), 160);  // known from the header
  F->ScrollBox->HandleNeeded();
  PaintCounter Paints;
  WidgetOf(I)->installEventFilter(&Paints);
  std::vector<TStage> Stages;
  bool TimerRan = false;
  Record(I, Stages, Paints, [&](TProgressStage S) {
    if (S == psStarting) QTimer::singleShot(0, [&] { TimerRan = true; });
    if (S == psEnding) {
      EXPECT_FALSE(TimerRan);  // no messages are handled during a decode
    }
  });
  PumpEvents(50);
  EXPECT_TRUE(Stages.empty());  // loading does not decode, nor does a window not yet shown

  F->Show();
  ASSERT_TRUE(WaitForEnd(Stages));
  ASSERT_GE(Stages.size(), 3u);
  EXPECT_EQ(Stages.front().Stage, psStarting);
  EXPECT_EQ(Stages.front().Percent, 0);
  EXPECT_GE(Stages.front().PaintsBefore, 1);  // the first paint came before the decode
  EXPECT_EQ(Stages.back().Percent, 100);
  int Running = 0;
  for (size_t K = 1; K + 1 < Stages.size(); ++K) {
    EXPECT_EQ(Stages[K].Stage, psRunning);
    EXPECT_GT(Stages[K].Percent, Stages[K - 1].Percent);
    // Incremental display: each running stage finds the image painted anew.
    EXPECT_GT(Stages[K].PaintsBefore, Stages[K - 1].PaintsBefore);
    ++Running;
  }
  EXPECT_GE(Running, 1);
  // Repainting the decoded picture decodes nothing again.
  I->Repaint();
  PumpEvents(50);
  EXPECT_EQ(Stages.back().Stage, psEnding);
  EXPECT_EQ(std::count_if(Stages.begin(), Stages.end(), [](const TStage& S) { return S.Stage == psStarting; }), 1);
  // The stretched picture covers the control: its colour, not the box's, at the far corner.
  QImage Shown = WidgetOf(I)->grab().toImage();
  EXPECT_GT(qRed(Shown.pixel(149, 99)), 150);
}

TEST_F(ImageTest, WithoutIncrementalDisplayNothingIsPaintedDuringTheDecode) {
  std::unique_ptr<TStdForm, TObjectDeleter> F(new TStdForm(nullptr));
  TImage* I = F->Image1;
  I->SetIncrementalDisplay(false);
  I->Picture()->LoadFromFile(MakeJpeg("q.jpg", 160, 400));
  F->ScrollBox->HandleNeeded();
  PaintCounter Paints;
  WidgetOf(I)->installEventFilter(&Paints);
  std::vector<TStage> Stages;
  Record(I, Stages, Paints);
  F->Show();
  ASSERT_TRUE(WaitForEnd(Stages));
  ASSERT_GE(Stages.size(), 3u);
  EXPECT_EQ(Stages.back().PaintsBefore, Stages.front().PaintsBefore);
  // Once decoded the picture is painted.
  EXPECT_TRUE(WaitFor([&] { return Paints.Count > Stages.back().PaintsBefore; }));
}

TEST_F(ImageTest, DamagedPictureReportsItsEndingStageThenTheError) {
  DialogLog Dialogs;
  std::unique_ptr<TStdForm, TObjectDeleter> F(new TStdForm(nullptr));
  TImage* I = F->Image1;
  I->Picture()->LoadFromFile(MakeDamagedJpeg());
  std::vector<std::pair<TProgressStage, int>> Stages;
  size_t MessagesAtEnd = 99;
  I->OnProgress = [&](TObject*, TProgressStage S, BYTE P, bool, const TRect&, const std::string&) {
    Stages.emplace_back(S, P);
    if (S == psEnding) MessagesAtEnd = Dialogs.Messages().size();
  };
  F->Show();
  // The decode runs at the image's first paint; its error is shown once it has ended.
  ASSERT_TRUE(WaitFor([&] { return !Dialogs.Messages().empty(); }));
  PumpEvents();
  // A slow machine may report running stages between the two.
  ASSERT_GE(Stages.size(), 2u);
  EXPECT_EQ(Stages.front(), std::make_pair(psStarting, 0));
  EXPECT_EQ(Stages.back(), std::make_pair(psEnding, 0));
  for (size_t K = 1; K + 1 < Stages.size(); ++K) EXPECT_EQ(Stages[K].first, psRunning) << K;
  EXPECT_EQ(MessagesAtEnd, 0u);
  ASSERT_EQ(Dialogs.Messages().size(), 1u);
  EXPECT_EQ(Dialogs.Messages()[0].rfind("JPEG エラー #", 0), 0u);
  // The program goes on, and repainting does not raise the error again.
  const size_t Reported = Stages.size();
  I->Repaint();
  PumpEvents(100);
  EXPECT_EQ(Dialogs.Messages().size(), 1u);
  EXPECT_EQ(Stages.size(), Reported);
}

TEST_F(ImageTest, HiddenOrEmptySizedImageDoesNotDecode) {
  std::unique_ptr<TStdForm, TObjectDeleter> F(new TStdForm(nullptr));
  TImage* I = F->Image1;
  I->Picture()->LoadFromFile(MakeJpeg("h.jpg", 32, 32));
  int Stages = 0;  // starting and ending stages (a slow decode adds running ones)
  I->OnProgress = [&](TObject*, TProgressStage S, BYTE, bool, const TRect&, const std::string&) { Stages += S != psRunning; };
  I->Hide();
  F->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(F.get())));
  PumpEvents(200);
  EXPECT_EQ(Stages, 0);
  I->SetBounds(0, 0, 0, 0);
  I->Show();
  PumpEvents(200);
  EXPECT_EQ(Stages, 0);
  I->SetBounds(0, 0, 32, 32);
  ASSERT_TRUE(WaitFor([&] { return Stages >= 2; }));
  PumpEvents();
  EXPECT_EQ(Stages, 2);  // starting and ending
}

TEST_F(ImageTest, StretchCenterAndNaturalPlacement) {
  auto F = MakeShownForm();
  TImage* I = F->Image1;
  // Four quadrants of 5 x 5 pixels.
  TBitmap B;
  B.SetSize(10, 10);
  TColor Q[4] = {clRed, clLime, clBlue, clYellow};
  for (int K = 0; K < 4; ++K) {
    B.Canvas()->Brush()->SetColor(Q[K]);
    B.Canvas()->FillRect(Bounds((K % 2) * 5, (K / 2) * 5, 5, 5));
  }
  I->Picture()->SetGraphic(&B);
  struct Case {
    bool Stretch, Center;
    QPoint At;
    QRgb Expected;
  } Cases[] = {
      {true, false, QPoint(0, 0), qRgb(255, 0, 0)},     {true, false, QPoint(149, 0), qRgb(0, 255, 0)},
      {true, false, QPoint(0, 99), qRgb(0, 0, 255)},    {true, false, QPoint(149, 99), qRgb(255, 255, 0)},
      {false, false, QPoint(9, 9), qRgb(255, 255, 0)},  {false, false, QPoint(12, 12), Rgb(clBtnShadow)},
      {false, true, QPoint(70, 45), qRgb(255, 0, 0)},   {false, true, QPoint(79, 54), qRgb(255, 255, 0)},
      {false, true, QPoint(5, 5), Rgb(clBtnShadow)},
  };
  for (const Case& C : Cases) {
    I->SetStretch(C.Stretch);
    I->SetCenter(C.Center);
    QImage Shown = WidgetOf(F->ScrollBox)->grab().toImage();
    EXPECT_EQ(Shown.pixel(C.At), C.Expected) << C.Stretch << C.Center << " " << C.At.x() << "," << C.At.y();
  }
  // AutoSize takes the picture's size.
  I->SetAutoSize(true);
  EXPECT_EQ(I->Width(), 10);
  EXPECT_EQ(I->Height(), 10);
}

}  // namespace

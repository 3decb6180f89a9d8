// Fit to window and the zoom steps, from the tool bar and from the menu, and the picture
// area's resize hook.
#include <QTest>
#include <QWidget>

#include "ViewerFixture.h"

namespace {

// Node indexes: A (2 pictures) 0..2.
constexpr int A1 = 1, A2 = 2;
// The picture area of the window as stored.
constexpr int AW = 605, AH = 380;

}  // namespace

class ZoomTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    MakeJpeg("A/1.jpg", 400, 300);
    MakeJpeg("A/2.jpg", 200, 100);
  }
  // The picture at Factor / 10000 of its natural size, centred in an area of W x H.
  void ExpectZoomed(int Factor, int W = AW, int H = AH) {
    const int PW = static_cast<int>(400LL * Factor / 10000), PH = static_cast<int>(300LL * Factor / 10000);
    EXPECT_EQ(Form->Image1->BoundsRect(), Bounds(W / 2 - PW / 2, PH < H ? H / 2 - PH / 2 : 0, PW, PH));
    EXPECT_TRUE(Form->Image1->Visible());
  }
  // The six zoom switches: button and item of zoom out, zoom in, actual size.
  std::vector<bool> Switches() const {
    TMainForm* F = Form.get();
    return {F->ZoomOutToolBtn->Enabled(), F->mZoomOut->Enabled(), F->ZoomInToolBtn->Enabled(),
            F->mZoomIn->Enabled(),        F->UnZoomToolBtn->Enabled(), F->mUnZoom->Enabled()};
  }
};

// A walk through every row change of both step tables, with actual size between: the tool
// bar alone stops at 100 %, the menu goes on to 1000 %, and each switch keeps what the
// table gives it.
TEST_F(ZoomTest, EveryStepFromTheToolBarAndTheMenuFollowsTheTables) {
  TMainForm* F = Start();
  ShowByDoubleClick(A1);
  TComponent *Out = F->ZoomOutToolBtn, *In = F->ZoomInToolBtn, *Un = F->UnZoomToolBtn;
  TComponent *MOut = F->mZoomOut, *MIn = F->mZoomIn;
  const int Factors[] = {500, 700, 1000, 1500, 2000, 3000, 5000, 7000, 10000, 15000, 20000, 30000, 50000, 70000, 100000};
  struct TStep {
    TComponent* Command;
    int Row;
    std::vector<bool> Switches;  // zoom out, zoom in, actual size: button, item
  };
  const std::vector<bool> AllOn{1, 1, 1, 1, 1, 1};
  const std::vector<TStep> Walk{
      {Out, 7, AllOn},
      {Un, 8, {1, 1, 0, 1, 0, 1}},  // the menu items keep their states
      {MIn, 9, {1, 1, 0, 1, 1, 1}},
      {MIn, 10, {1, 1, 0, 1, 1, 1}},
      {MIn, 11, {1, 1, 0, 1, 1, 1}},
      {MIn, 12, {1, 1, 0, 1, 1, 1}},
      {MIn, 13, {1, 1, 0, 1, 1, 1}},
      {MIn, 14, {1, 1, 0, 0, 1, 1}},
      {Out, 13, AllOn},
      {MOut, 12, AllOn},
      {Out, 11, AllOn},
      {MOut, 10, AllOn},
      {Out, 9, AllOn},
      {Out, 8, {1, 1, 1, 1, 0, 0}},  // zoom in stays enabled at 100 %
      {In, 9, AllOn},                // so the tool bar goes past it
      {MOut, 8, {1, 1, 1, 1, 0, 0}},
      {Out, 7, AllOn},
      {Out, 6, AllOn},
      {MOut, 5, AllOn},
      {Out, 4, AllOn},
      {Out, 3, AllOn},
      {Out, 2, AllOn},
      {Out, 1, AllOn},
      {Out, 0, {0, 0, 1, 1, 1, 1}},
      {Un, 8, {1, 0, 0, 1, 0, 1}},  // zoom out enabled on the tool bar only
      {MIn, 9, {1, 0, 0, 1, 1, 1}},
      {Out, 8, {1, 0, 0, 1, 0, 0}},
      {Out, 7, {1, 0, 1, 1, 1, 1}},
      {Out, 6, {1, 0, 1, 1, 1, 1}},
      {Out, 5, {1, 0, 1, 1, 1, 1}},
      {Out, 4, {1, 0, 1, 1, 1, 1}},
      {Out, 3, {1, 0, 1, 1, 1, 1}},
      {Out, 2, {1, 0, 1, 1, 1, 1}},
      {Out, 1, {1, 0, 1, 1, 1, 1}},
      {Out, 0, {0, 0, 1, 1, 1, 1}},
      {In, 1, AllOn},  // a step in from 5 % enables the menu's zoom out again
      {In, 2, AllOn},
      {MIn, 3, AllOn},
      {In, 4, AllOn},
      {In, 5, AllOn},
      {In, 6, AllOn},
      {In, 7, AllOn},
      {In, 8, {1, 1, 0, 0, 0, 0}},
  };
  for (size_t I = 0; I < Walk.size(); ++I) {
    const TStep& S = Walk[I];
    SCOPED_TRACE("step " + std::to_string(I) + " " + S.Command->Name() + " to row " + std::to_string(S.Row));
    Use(S.Command);
    ASSERT_EQ(Probe().ZoomIndex(), S.Row);
    EXPECT_EQ(Panel(4), std::to_string(Factors[S.Row] / 100) + "%");
    EXPECT_EQ(Switches(), S.Switches);
    ExpectZoomed(Factors[S.Row]);
  }
  // At the table's ends the commands do nothing, whoever runs them.
  Use(Out);
  Use(Un);
  for (int I = 0; I < 6; ++I) Use(MIn);
  ASSERT_EQ(Probe().ZoomIndex(), 14);
  F->ZoomInToolBtnClick(F->mZoomIn);
  EXPECT_EQ(Probe().ZoomIndex(), 14);
  EXPECT_EQ(Panel(4), "1000%");
  for (int I = 0; I < 14; ++I) Use(Out);
  ASSERT_EQ(Probe().ZoomIndex(), 0);
  F->ZoomOutToolBtnClick(F->mZoomOut);
  EXPECT_EQ(Probe().ZoomIndex(), 0);
  EXPECT_EQ(Panel(4), "5%");
  ExpectZoomed(500);
}

TEST_F(ZoomTest, ZoomingFromTheMenuMovesPastActualSizeAndAShownPictureResetsTheRow) {
  TMainForm* F = Start();
  ShowByDoubleClick(A1);
  // Past 100 % only through the menu, which actual size leaves enabled.
  Use(F->ZoomOutToolBtn);
  Use(F->UnZoomToolBtn);
  Use(F->mZoomIn);
  Use(F->mZoomIn);
  EXPECT_EQ(Panel(4), "200%");
  ExpectZoomed(20000);
  // A zoomed picture is drawn from the picture under each paint; the window shows it.
  QWidget* W = WidgetOf(F->Image1);
  EXPECT_EQ(W->size(), QSize(800, 600));
  EXPECT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(F)));
  Use(F->NextToolBtn);
  EXPECT_EQ(Probe().ZoomIndex(), 8);
  EXPECT_EQ(Panel(4), "100%");
  EXPECT_EQ(Switches(), (std::vector<bool>{1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(F->Image1->BoundsRect(), Bounds(AW / 2 - 100, AH / 2 - 50, 200, 100));
}

// The fit command from its button and from its menu item: fitted, its text, the zoom
// buttons off while the menu items keep theirs; a menu step while fitting sizes by the
// table and leaves fit on; fit off returns to the natural size at row 8.
TEST_F(ZoomTest, FitOnAndOffFromTheButtonAndTheMenuItem) {
  for (bool FromMenu : {false, true}) {
    SCOPED_TRACE(FromMenu ? "menu item" : "button");
    TMainForm* F = Start();
    TComponent* Fit = FromMenu ? static_cast<TComponent*>(F->FitWin) : F->FitWinToolBtn;
    ShowByDoubleClick(A1);
    Use(F->ZoomOutToolBtn);
    Use(F->ZoomOutToolBtn);
    ASSERT_EQ(Panel(4), "50%");
    Use(Fit);
    EXPECT_TRUE(F->FitWinToolBtn->Down());
    EXPECT_TRUE(F->FitWin->Checked());
    EXPECT_EQ(Panel(4), "表示最適化");
    // 400 x 300 into 605 x 380: limited by the height, centred across.
    EXPECT_EQ(F->Image1->BoundsRect(), Bounds(49, 0, 506, 380));
    EXPECT_EQ(Probe().ZoomIndex(), 6);
    EXPECT_EQ(Switches(), (std::vector<bool>{0, 1, 0, 1, 0, 1}));
    Use(F->mZoomIn);
    EXPECT_EQ(Probe().ZoomIndex(), 7);
    EXPECT_EQ(Panel(4), "70%");
    ExpectZoomed(7000);
    EXPECT_TRUE(F->FitWinToolBtn->Down());
    EXPECT_EQ(Switches(), (std::vector<bool>{0, 1, 0, 1, 0, 1}));
    Use(Fit);
    EXPECT_FALSE(F->FitWinToolBtn->Down());
    EXPECT_FALSE(F->FitWin->Checked());
    EXPECT_EQ(Probe().ZoomIndex(), 8);
    EXPECT_EQ(Panel(4), "100%");
    ExpectZoomed(10000);
    // Zoom out on, zoom in off; actual size and the menu items as they were.
    EXPECT_EQ(Switches(), (std::vector<bool>{1, 1, 0, 1, 0, 1}));
    Destroy();
  }
}

TEST_F(ZoomTest, FitWithoutAPictureOnlyWritesItsTextAndFitsThePicturesShownAfter) {
  TMainForm* F = Start();
  Use(F->FitWin);
  EXPECT_TRUE(F->FitWinToolBtn->Down());
  EXPECT_TRUE(F->FitWin->Checked());
  EXPECT_EQ(Panel(4), "表示最適化");
  EXPECT_FALSE(F->Image1->Visible());
  Use(F->FitWinToolBtn);
  EXPECT_FALSE(F->FitWin->Checked());
  EXPECT_EQ(Panel(4), "");
  EXPECT_EQ(Switches(), (std::vector<bool>{0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(F->Image1->Visible());
  Use(F->FitWinToolBtn);
  ShowByDoubleClick(A2);
  // 200 x 100 into 605 x 380, enlarged: limited by the width, centred down.
  EXPECT_EQ(F->Image1->BoundsRect(), Bounds(0, 39, 605, 302));
  EXPECT_EQ(Panel(4), "100%");
}

// Zoomed far in, the picture control is 30,000 x 20,000 pixels: each paint stretches only
// the source pixels under it, each source pixel to a block of 10 x 10.
TEST_F(ZoomTest, FarZoomedInThePaintShowsTheSourcePixelsUnderIt) {
  MakeJpeg("B/1.jpg", 3000, 2000, 0x000000);
  TMainForm* F = Start();
  ShowByDoubleClick(4);
  Use(F->ZoomOutToolBtn);
  Use(F->UnZoomToolBtn);
  for (int I = 0; I < 6; ++I) Use(F->mZoomIn);
  ASSERT_EQ(Panel(4), "1000%");
  ASSERT_EQ(F->Image1->BoundsRect(), Bounds(AW / 2 - 15000, 0, 30000, 20000));
  const QImage Shot = WidgetOf(F->ScrollBox)->grab().toImage();
  // The area's pixel (X, Y) shows source pixel ((X + 15000 - AW / 2) / 10, Y / 10), whose
  // blue follows X & 0x1F and red Y & 0x1F (the picture is lossy: near enough).
  // Points in the middle of a block and of the pattern's run, where the picture's
  // compression keeps it close.
  for (QPoint P : {QPoint(2 + 185, 2 + 165), QPoint(2 + 505, 2 + 165)}) {
    const int SX = (P.x() - 2 + 15000 - AW / 2) / 10, SY = (P.y() - 2) / 10;
    ASSERT_EQ(SX % 32, 16);
    ASSERT_EQ(SY % 32, 16);
    const QColor C = Shot.pixelColor(P);
    EXPECT_NEAR(C.blue(), SX & 0x1F, 6) << P.x() << "," << P.y();
    EXPECT_NEAR(C.red(), SY & 0x1F, 6) << P.x() << "," << P.y();
  }
}

// The resize hook: a change of the area's size refits or centres the picture for the new
// size at once, and undoes a pan.
TEST_F(ZoomTest, AResizedAreaRefitsOrCentresThePictureForItsNewSize) {
  TMainForm* F = Start();
  ShowByDoubleClick(A1);
  Use(F->ZoomOutToolBtn);
  Use(F->UnZoomToolBtn);
  Use(F->mZoomIn);  // 600 x 450: taller than the area
  QWidget* W = WidgetOf(F);
  F->Image1->SetLeft(-3);  // as a pan leaves it
  W->resize(W->width() + 100, W->height() + 200);
  ASSERT_TRUE(WaitFor([F] { return F->ScrollBox->ClientWidth() == AW + 100; }));
  EXPECT_EQ(F->ScrollBox->ClientHeight(), AH + 200);
  ExpectZoomed(15000, AW + 100, AH + 200);
  Use(F->FitWinToolBtn);
  W->resize(W->width() - 300, W->height() - 100);
  ASSERT_TRUE(WaitFor([F] { return F->ScrollBox->ClientWidth() == AW - 200; }));
  // 400 x 300 into 405 x 480: limited by the width.
  EXPECT_EQ(F->Image1->BoundsRect(), Bounds(0, 89, 405, 303));
  // Opening the folder pane narrows the area too.
  EnterBrowse();
  const int CW = F->ScrollBox->ClientWidth();
  EXPECT_EQ(F->Image1->Width(), CW);
  EXPECT_EQ(F->Image1->Left(), 0);
}

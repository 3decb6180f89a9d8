// Full screen: entered and left from the menu and the picture's pop-up menu, the two
// pop-up items that show and hide the bars, and what the switch does to the picture, to
// panning, to the folder pane and to the stored window position.
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include "FitRule.h"
#include "ViewerFixture.h"

namespace {

// Node indexes: A (1 picture) 0..1, larger than any screen the tests run on.
constexpr int A1 = 1;
constexpr int PW = 1600, PH = 1200;

}  // namespace

class FullScreenTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    MakeJpeg("A/1.jpg", PW, PH);
  }
  void ExpectFullScreen(bool On) {
    TMainForm* F = Form.get();
    EXPECT_EQ(F->mFullScreen->Checked(), On);
    EXPECT_EQ(F->pFullScreen->Checked(), On);
    EXPECT_EQ(F->BorderStyle(), On ? bsNone : bsSizeable);
    EXPECT_EQ(F->FormStyle(), On ? fsStayOnTop : fsNormal);
    EXPECT_EQ(F->StatusBar1->Visible(), !On);
    EXPECT_EQ(F->pViewToolBar->Visible(), On);
    EXPECT_EQ(F->pViewMenuBar->Visible(), On);
    EXPECT_TRUE(F->Visible());
    const QWidget* W = WidgetOf(F);
    EXPECT_TRUE(W->isVisible());
    EXPECT_EQ(bool(W->windowFlags() & Qt::FramelessWindowHint), On);
    EXPECT_EQ(bool(W->windowFlags() & Qt::WindowStaysOnTopHint), On);
    if (On) {
      EXPECT_EQ(F->BoundsRect(), Bounds(0, 0, Screen->Width(), Screen->Height()));
      EXPECT_EQ(W->geometry(), QRect(0, 0, Screen->Width(), Screen->Height()));
    }
  }
  void ExpectBars(bool ToolBar, bool MenuBar) {
    TMainForm* F = Form.get();
    EXPECT_EQ(F->ToolBar1->Visible(), ToolBar);
    for (TMenuItem* M : {F->mFile, F->mImage, F->mView, F->mHelp}) EXPECT_EQ(M->Visible(), MenuBar) << M->Name();
    EXPECT_EQ(WidgetOf(F)->findChild<QMenuBar*>() != nullptr, MenuBar);
  }
  // The picture fitted or centred in the area as it is now.
  void ExpectPlaced(bool Fitted) {
    TMainForm* F = Form.get();
    const int AW = F->ScrollBox->ClientWidth(), AH = F->ScrollBox->ClientHeight();
    const TFitPlacement P = FitRule(AW, AH, PW, PH);
    EXPECT_EQ(F->Image1->BoundsRect(), Fitted ? Bounds(P.Left, P.Top, P.Width, P.Height)
                                              : Bounds(AW / 2 - PW / 2, PH < AH ? AH / 2 - PH / 2 : 0, PW, PH));
  }
};

TEST_F(FullScreenTest, BeforeAnyPictureTheMenuEntersAndThePopupItemLeaves) {
  TMainForm* F = Start();
  const TRect Before = F->BoundsRect();
  Use(F->mFullScreen);
  ExpectFullScreen(true);
  ExpectBars(false, false);
  EXPECT_EQ(F->pViewToolBar->Caption(), "ツールバーを表示");
  EXPECT_EQ(F->pViewMenuBar->Caption(), "メニューバーを表示");
  EXPECT_FALSE(F->Image1->Visible());
  // The picture area takes the whole screen.
  EXPECT_EQ(F->ScrollBox->BoundsRect(), Bounds(0, 0, Screen->Width(), Screen->Height()));
  Use(F->pFullScreen);
  ExpectFullScreen(false);
  ExpectBars(true, true);
  EXPECT_EQ(F->BoundsRect(), Before);
  EXPECT_FALSE(F->Image1->Visible());
}

// In full screen the pop-up items show and hide the two bars, each caption telling what
// the next click does; the area refits the picture after each bar; leaving shows every bar
// and keeps the captions, and the next entry sets them again.
TEST_F(FullScreenTest, ThePopupItemsShowAndHideTheBarsAndTheAreaRefits) {
  TMainForm* F = Start();
  ShowByDoubleClick(A1);
  Use(F->FitWinToolBtn);
  Use(F->pFullScreen);
  ExpectFullScreen(true);
  ExpectPlaced(true);
  Use(F->pViewToolBar);
  ExpectBars(true, false);
  EXPECT_EQ(F->pViewToolBar->Caption(), "ツールバーを隠す");
  ExpectPlaced(true);
  Use(F->pViewMenuBar);
  ExpectBars(true, true);
  EXPECT_EQ(F->pViewMenuBar->Caption(), "メニューバーを隠す");
  ExpectPlaced(true);
  Use(F->pViewToolBar);
  ExpectBars(false, true);
  EXPECT_EQ(F->pViewToolBar->Caption(), "ツールバーを表示");
  // With the menu bar back, its item leaves full screen.
  Use(F->mFullScreen);
  ExpectFullScreen(false);
  ExpectBars(true, true);
  ExpectPlaced(true);
  EXPECT_EQ(F->pViewToolBar->Caption(), "ツールバーを表示");
  EXPECT_EQ(F->pViewMenuBar->Caption(), "メニューバーを隠す");
  Use(F->pFullScreen);
  EXPECT_EQ(F->pViewMenuBar->Caption(), "メニューバーを表示");
  ExpectBars(false, false);
}

// The switch ends a drag or a key scroll at once and places the picture anew for the new
// area, a panning offset not kept.
TEST_F(FullScreenTest, TheSwitchEndsPanningAndCentresThePicture) {
  TMainForm* F = Start();
  ShowByDoubleClick(A1);
  // An arrow key held, then the pop-up item.
  QKeyEvent Down(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : WidgetOf(F), &Down);
  ASSERT_TRUE(Probe().KeyScrolling());
  ASSERT_TRUE(WaitFor([F] { return F->Image1->Left() != F->ScrollBox->ClientWidth() / 2 - PW / 2; }));
  Use(F->pFullScreen);
  ExpectFullScreen(true);
  EXPECT_FALSE(Probe().KeyScrolling());
  EXPECT_FALSE(F->ImageTimer->Enabled());
  ExpectPlaced(false);
  // A drag, then the pop-up item.
  QWindow* Win = WidgetOf(F)->windowHandle();
  const QPoint P = WidgetOf(F->ScrollBox)->mapTo(WidgetOf(F), QPoint(300, 200));
  QTest::mousePress(Win, Qt::LeftButton, {}, P);
  QTest::mouseMove(Win, P + QPoint(60, -40));
  ASSERT_TRUE(WaitFor([F] { return F->Image1->Top() < 0; }));
  ASSERT_TRUE(Probe().DragScrolling());
  Use(F->pFullScreen);
  ExpectFullScreen(false);
  EXPECT_FALSE(Probe().DragScrolling());
  EXPECT_FALSE(F->ImageTimer->Enabled());
  ExpectPlaced(false);
  QTest::mouseRelease(WidgetOf(F)->windowHandle(), Qt::LeftButton, {}, P);
}

TEST_F(FullScreenTest, WithTheFolderPaneOpenThePaneStaysAndTheAreaTakesTheRest) {
  TMainForm* F = Start();
  ShowByDoubleClick(A1);
  Use(F->FitWinToolBtn);
  EnterBrowse();
  const int Pane = F->FolderPanel->Width() + F->Splitter1->Width();
  Use(F->pFullScreen);
  ExpectFullScreen(true);
  EXPECT_TRUE(F->FolderPanel->Visible());
  EXPECT_EQ(F->FolderPanel->Height(), Screen->Height());
  EXPECT_EQ(F->ScrollBox->BoundsRect(), Bounds(Pane, 0, Screen->Width() - Pane, Screen->Height()));
  ExpectPlaced(true);
  Use(F->pFullScreen);
  EXPECT_TRUE(F->FolderPanel->Visible());
  ExpectPlaced(true);
}

// The bounds the window had when full screen was entered come back, also after the user
// moved and resized it; closing the window in full screen stores the screen's corner.
TEST_F(FullScreenTest, LeavingRestoresTheMovedAndResizedBoundsAndClosingStoresTheCorner) {
  TMainForm* F = Start();
  QWidget* W = WidgetOf(F);
  W->move(70, 40);
  W->resize(W->width() + 50, W->height() + 30);
  ASSERT_TRUE(WaitFor([F] { return F->Left() == 70 && F->Top() == 40 && F->Width() == 617 + 50; }));
  const TRect Before = F->BoundsRect();
  const QRect Geometry = W->geometry();
  Use(F->mFullScreen);
  ExpectFullScreen(true);
  Use(F->pFullScreen);
  ExpectFullScreen(false);
  EXPECT_EQ(F->BoundsRect(), Before);
  EXPECT_EQ(W->geometry(), Geometry);
  Use(F->pFullScreen);
  Destroy();
  const std::string Ini = ReadFile(IniPath());
  EXPECT_NE(Ini.find("Top=0\n"), std::string::npos) << Ini;
  EXPECT_NE(Ini.find("Left=0\n"), std::string::npos) << Ini;
}

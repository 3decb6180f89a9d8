// Panning: the left-button drag and the arrow keys record, the scroll tick moves the
// picture by what was gathered, within its edges.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include "ViewerFixture.h"

namespace {

// Node indexes: A (3 pictures) 0..3.
constexpr int Large = 1, Wide = 2, Small = 3;
constexpr int AW = 605, AH = 380;

}  // namespace

class PanTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    MakeJpeg("A/1.jpg", 1200, 900);  // larger than the area on both axes
    MakeJpeg("A/2.jpg", 1000, 200);  // wider only
    MakeJpeg("A/3.jpg", 200, 100);   // smaller
  }
  // The window, a picture shown, and every scroll tick counted.
  TMainForm* StartWith(int Picture) {
    TMainForm* F = Start();
    ShowByDoubleClick(Picture);
    TNotifyEvent Tick = F->ImageTimer->OnTimer;
    F->ImageTimer->OnTimer = [this, Tick](TObject* S) {
      Tick(S);
      ++Ticks;
    };
    return F;
  }
  void WaitTick() {
    const int N = Ticks;
    ASSERT_TRUE(WaitFor([&] { return Ticks > N; }));
  }
  TPoint Offset() const { return Point(Form->Image1->Left(), Form->Image1->Top()); }
  // Mouse input on the window, at a point of the picture area's client area.
  QWindow* Window() const { return WidgetOf(Form.get())->windowHandle(); }
  QPoint InWindow(int X, int Y) const {
    return WidgetOf(Form->ScrollBox)->mapTo(WidgetOf(Form.get()), QPoint(X + 2, Y + 2));
  }
  void Press(int X, int Y) { QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow(X, Y)); }
  void Move(int X, int Y) { QTest::mouseMove(Window(), InWindow(X, Y)); }
  void Release(int X, int Y) { QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(X, Y)); }
  // A key event as the window system gives it; a held key repeats its key-down.
  static void Key(QEvent::Type Type, Qt::Key K, bool Repeat = false) {
    QWidget* W = QApplication::focusWidget();
    if (W == nullptr) W = QApplication::activeWindow();
    ASSERT_NE(W, nullptr);
    QKeyEvent E(Type, K, Qt::NoModifier, QString(), Repeat);
    QApplication::sendEvent(W, &E);
  }
  int Ticks = 0;
};

// 1200 x 900 at 100 % in 605 x 380: centred across, at the top; offsets up to 595 and 520.
TEST_F(PanTest, ADragFollowsThePointerToTheEdgesAndBackAlsoOutsideTheWindow) {
  TMainForm* F = StartWith(Large);
  ASSERT_EQ(Offset(), Point(-298, 0));
  Press(300, 200);
  EXPECT_TRUE(Probe().DragScrolling());
  EXPECT_TRUE(F->ImageTimer->Enabled());
  Move(400, 250);
  WaitTick();
  // Down is past the top edge: only across.
  EXPECT_EQ(Offset(), Point(-198, 0));
  // Far right, outside the window: stopped at the left edge; up, the picture follows.
  Move(AW + 150, 100);
  WaitTick();
  EXPECT_EQ(Offset(), Point(0, -150));
  // The excess is not remembered: back by 50, back by 50.
  Move(AW + 100, 100);
  WaitTick();
  EXPECT_EQ(Offset(), Point(-50, -150));
  // Far up and left: stopped at the other edges.
  Move(-2000, -2000);
  WaitTick();
  EXPECT_EQ(Offset(), Point(-595, -520));
  Release(-2000, -2000);
  EXPECT_FALSE(Probe().DragScrolling());
  EXPECT_FALSE(F->ImageTimer->Enabled());
  // The painted pixels moved with the picture: the window shows the picture's corner.
  EXPECT_TRUE(F->Image1->Visible());
}

TEST_F(PanTest, APictureLargerOnOneAxisMovesOnlyAlongIt) {
  TMainForm* F = StartWith(Wide);
  ASSERT_EQ(Offset(), Point(-198, 90));
  Press(300, 200);
  Move(350, 100);
  WaitTick();
  EXPECT_EQ(Offset(), Point(-148, 90));
  Release(350, 100);
  Key(QEvent::KeyPress, Qt::Key_Up);
  Key(QEvent::KeyPress, Qt::Key_Right);
  EXPECT_TRUE(Probe().KeyScrolling());
  WaitTick();
  EXPECT_EQ(Offset().Y, 90);
  EXPECT_LT(Offset().X, -148);
  Key(QEvent::KeyRelease, Qt::Key_Right);
  EXPECT_FALSE(Probe().KeyScrolling());
  EXPECT_FALSE(F->ImageTimer->Enabled());
}

TEST_F(PanTest, APictureSmallerThanTheAreaStopsTheFirstTickAndMovesNothing) {
  TMainForm* F = StartWith(Small);
  const TPoint Placed = Offset();
  ASSERT_EQ(Placed, Point(AW / 2 - 100, AH / 2 - 50));
  // Outside the picture no drag starts.
  Press(5, 5);
  EXPECT_FALSE(Probe().DragScrolling());
  Release(5, 5);
  Press(AW / 2, AH / 2);
  EXPECT_TRUE(Probe().DragScrolling());
  Move(AW / 2 + 40, AH / 2 + 20);
  WaitTick();
  EXPECT_FALSE(Probe().DragScrolling());
  EXPECT_FALSE(F->ImageTimer->Enabled());
  EXPECT_EQ(Offset(), Placed);
  Release(AW / 2 + 40, AH / 2 + 20);
  // A key scroll stays on until an arrow key is released; more arrows only add up.
  Key(QEvent::KeyPress, Qt::Key_Left);
  WaitTick();
  EXPECT_TRUE(Probe().KeyScrolling());
  EXPECT_FALSE(F->ImageTimer->Enabled());
  Key(QEvent::KeyPress, Qt::Key_Left, true);
  EXPECT_EQ(Offset(), Placed);
  Key(QEvent::KeyRelease, Qt::Key_Left);
  EXPECT_FALSE(Probe().KeyScrolling());
}

// The step per tick grows by 8 with every key-down the keyboard repeats; a new press
// starts again at 8.
TEST_F(PanTest, AHeldArrowKeyGrowsItsStepAndANewPressStartsAgain) {
  TMainForm* F = StartWith(Large);
  std::vector<int> Steps;
  TNotifyEvent Tick = F->ImageTimer->OnTimer;
  F->ImageTimer->OnTimer = [&, Tick](TObject* S) {
    const int Before = F->Image1->Left();
    Tick(S);
    Steps.push_back(F->Image1->Left() - Before);
  };
  Key(QEvent::KeyPress, Qt::Key_Left);
  WaitTick();
  // Two repeats: the window system's release of each repeat is dropped.
  for (int I = 0; I < 2; ++I) {
    Key(QEvent::KeyRelease, Qt::Key_Left, true);
    Key(QEvent::KeyPress, Qt::Key_Left, true);
  }
  EXPECT_TRUE(Probe().KeyScrolling());
  const size_t Held = Steps.size();
  WaitTick();
  Key(QEvent::KeyRelease, Qt::Key_Left);
  EXPECT_FALSE(Probe().KeyScrolling());
  EXPECT_FALSE(F->ImageTimer->Enabled());
  ASSERT_GE(Held, 1u);
  EXPECT_EQ(std::vector<int>(Steps.begin(), Steps.begin() + Held), std::vector<int>(Held, 8));
  EXPECT_EQ(std::vector<int>(Steps.begin() + Held, Steps.end()), std::vector<int>(Steps.size() - Held, 24));
  // Another arrow: a new scroll, 8 pixels a tick, up toward the top, which stops it.
  Steps.clear();
  Key(QEvent::KeyPress, Qt::Key_Right);
  WaitTick();
  Key(QEvent::KeyRelease, Qt::Key_Right);
  EXPECT_EQ(Steps, std::vector<int>(Steps.size(), -8));
  Key(QEvent::KeyPress, Qt::Key_Up);
  WaitTick();
  EXPECT_EQ(Offset().Y, 0);
  Key(QEvent::KeyRelease, Qt::Key_Up);
}

TEST_F(PanTest, ALeftPressDuringAKeyScrollEndsItAndDragsFromThePress) {
  TMainForm* F = StartWith(Large);
  Key(QEvent::KeyPress, Qt::Key_Right);
  WaitTick();
  const TPoint Scrolled = Offset();
  ASSERT_LT(Scrolled.X, -298);
  Press(300, 200);
  EXPECT_FALSE(Probe().KeyScrolling());
  EXPECT_TRUE(Probe().DragScrolling());
  // The key's release no longer ends anything.
  Key(QEvent::KeyRelease, Qt::Key_Right);
  EXPECT_TRUE(Probe().DragScrolling());
  Move(330, 180);
  WaitTick();
  EXPECT_EQ(Offset(), Point(Scrolled.X + 30, -20));
  // A resize while dragging leaves the picture where the drag put it.
  QWidget* W = WidgetOf(F);
  W->resize(W->width() + 40, W->height() + 30);
  ASSERT_TRUE(WaitFor([F] { return F->ScrollBox->ClientWidth() == AW + 40; }));
  EXPECT_EQ(Offset(), Point(Scrolled.X + 30, -20));
  Release(330, 180);
  // Afterwards a resize centres it again.
  W->resize(W->width() - 40, W->height() - 30);
  ASSERT_TRUE(WaitFor([F] { return F->ScrollBox->ClientWidth() == AW; }));
  EXPECT_EQ(Offset(), Point(-298, 0));
}

TEST_F(PanTest, FitToWindowStartsNoPanButAPressStillEndsAKeyScroll) {
  TMainForm* F = StartWith(Large);
  Key(QEvent::KeyPress, Qt::Key_Left);
  ASSERT_TRUE(Probe().KeyScrolling());
  ClickToolButton(F->FitWinToolBtn);
  // Switching fit on leaves the key scroll going; a press on the picture ends it.
  EXPECT_TRUE(Probe().KeyScrolling());
  Press(300, 100);
  EXPECT_FALSE(Probe().KeyScrolling());
  EXPECT_FALSE(Probe().DragScrolling());
  EXPECT_FALSE(F->ImageTimer->Enabled());
  Release(300, 100);
  Key(QEvent::KeyRelease, Qt::Key_Left);
  Key(QEvent::KeyPress, Qt::Key_Down);
  EXPECT_FALSE(Probe().KeyScrolling());
  EXPECT_FALSE(F->ImageTimer->Enabled());
  Key(QEvent::KeyRelease, Qt::Key_Down);
}

TEST_F(PanTest, BeforeTheFirstPictureNothingPans) {
  TMainForm* F = Start();
  Key(QEvent::KeyPress, Qt::Key_Left);
  EXPECT_FALSE(Probe().KeyScrolling());
  EXPECT_FALSE(F->ImageTimer->Enabled());
  Key(QEvent::KeyRelease, Qt::Key_Left);
  Press(AW / 2, AH / 2);
  EXPECT_FALSE(Probe().DragScrolling());
  Release(AW / 2, AH / 2);
}

// Panning: the left-button drag and the arrow keys record, the scroll tick moves the
// picture by what was gathered, within its edges.
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include "Prerequisite.h"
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
  // A keypad key pressed and released, as the window system gives it.
  static void Keypad(Qt::Key K) {
    QWidget* W = QApplication::focusWidget();
    if (W == nullptr) W = QApplication::activeWindow();
    ASSERT_NE(W, nullptr);
    QTest::keyClick(W, K, Qt::KeypadModifier);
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

// A resize during an arrow-key scroll leaves the picture where the scroll put it, and the
// scroll goes on within the limits taken at its start: with the area 40 pixels wider, up
// to the old right edge. Once the key is released a resize centres the picture again.
TEST_F(PanTest, AResizeDuringAnArrowKeyScrollLeavesThePictureAndTheScrollItsLimits) {
  TMainForm* F = StartWith(Large);
  // A step of 32 pixels a tick: the press and three repeats.
  Key(QEvent::KeyPress, Qt::Key_Right);
  for (int I = 0; I < 3; ++I) Key(QEvent::KeyPress, Qt::Key_Right, true);
  WaitTick();
  QWidget* W = WidgetOf(F);
  W->resize(W->width() + 40, W->height() + 30);
  ASSERT_TRUE(WaitFor([F] { return F->ScrollBox->ClientWidth() == AW + 40; }));
  EXPECT_TRUE(Probe().KeyScrolling());
  EXPECT_LT(Offset().X, -298);
  EXPECT_EQ(Offset().Y, 0);
  EXPECT_TRUE(WaitFor([&] { return Offset().X == -(1200 - AW); }));
  WaitTick();
  EXPECT_EQ(Offset(), Point(-(1200 - AW), 0));
  Key(QEvent::KeyRelease, Qt::Key_Right);
  EXPECT_FALSE(Probe().KeyScrolling());
  W->resize(W->width() - 40, W->height() - 30);
  ASSERT_TRUE(WaitFor([F] { return F->ScrollBox->ClientWidth() == AW; }));
  EXPECT_EQ(Offset(), Point(-298, 0));
}

// A refit or a zoom during a pan places the picture anew, which may put an offset outside
// the limits taken at the pan's start. A step that would take it further out brings it to
// the nearer limit at the next tick, and there it stays.
TEST_F(PanTest, AnOffsetOutOfRangeAfterARefitOrAZoomDuringAPanGoesToTheNearerLimitAtOnce) {
  TMainForm* F = StartWith(Large);
  std::vector<std::pair<int, int>> Lefts;  // Image1's left before and after each tick
  TNotifyEvent Tick = F->ImageTimer->OnTimer;
  F->ImageTimer->OnTimer = [&, Tick](TObject* S) {
    const int Before = F->Image1->Left();
    Tick(S);
    Lefts.emplace_back(Before, F->Image1->Left());
    ++Ticks;
  };
  const struct {
    const char* Name;
    std::function<void()> Before, Place;
    Qt::Key Arrow;
    int Placed, Limit;
  } Cases[] = {
      // At 100 % the limit is 0; fitted, 506 x 379 and 49 pixels from the left edge, the
      // offset is -49.
      {"fit to window, Left arrow", [] {}, [] { Keypad(Qt::Key_0); }, Qt::Key_Left, 49, 0},
      // At 70 %, 840 x 630, the limit is 235; at 100 %, centred across, the offset is 298.
      {"70 % to 100 %, Right arrow",
       [&] {
         Keypad(Qt::Key_0);
         ClickToolButton(F->ZoomOutToolBtn);
       },
       [&] { ClickToolButton(F->ZoomInToolBtn); }, Qt::Key_Right, -298, -235},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    C.Before();
    Key(QEvent::KeyPress, C.Arrow);
    WaitTick();
    // A tick may come while the command is given (a click runs the message loop): the
    // first tick after it finds the picture where the command placed it.
    Lefts.clear();
    C.Place();
    EXPECT_TRUE(Probe().KeyScrolling());
    WaitTick();
    WaitTick();
    ASSERT_GE(Lefts.size(), 2u);
    EXPECT_EQ(Lefts.front(), std::make_pair(C.Placed, C.Limit));
    for (auto [Before, After] : Lefts) EXPECT_EQ(After, C.Limit);
    EXPECT_EQ(Offset().Y, 0);
    Key(QEvent::KeyRelease, C.Arrow);
    EXPECT_FALSE(Probe().KeyScrolling());
  }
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

// Showing another picture and switching fit to window off hide and show the picture
// control; a drag keeps the mouse all the same. Moves with the button held go on panning
// the picture now shown, the release ends the drag, and a move without a button pans
// nothing.
TEST_F(PanTest, ADragKeepsTheMouseWhenAnotherPictureIsShownOrFitIsSwitchedOff) {
  for (int I = 1; I <= 5; ++I) MakeJpeg("B/" + std::to_string(I) + ".jpg", 1200, 900);
  constexpr int B1 = 5;
  WriteRootIni("SLISetInte=3\n");
  TMainForm* F = Create();
  ShowByDoubleClick(B1);
  ASSERT_FALSE(F->FolderPanel->Visible());  // the wheel shows pictures in view mode only
  TNotifyEvent Tick = F->ImageTimer->OnTimer;
  F->ImageTimer->OnTimer = [this, Tick](TObject* S) {
    Tick(S);
    ++Ticks;
  };
  const struct {
    const char* Name;
    bool ShowsNext;
    std::function<void()> Act;
  } Cases[] = {
      {"Num6", true, [&] { Keypad(Qt::Key_6); }},
      {"wheel", true, [&] { TurnWheel(F->ScrollBox, -120); }},
      {"slide timer", true,
       [&] {
         Keypad(Qt::Key_5);
         const int From = Probe().CurIndex();
         EXPECT_TRUE(WaitFor([&] { return Probe().CurIndex() != From; }));
         Probe().StopAutoAdvance(nullptr);
       }},
      {"Num0 twice", false,
       [&] {
         Keypad(Qt::Key_0);
         Keypad(Qt::Key_0);
         EXPECT_FALSE(F->FitWinToolBtn->Down());
       }},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    const int Shown = Probe().CurIndex();
    Press(300, 200);
    ASSERT_TRUE(Probe().DragScrolling());
    C.Act();
    EXPECT_EQ(Probe().CurIndex(), C.ShowsNext ? Shown + 1 : Shown);
    ASSERT_TRUE(Probe().DragScrolling());
    const TPoint Placed = Offset();
    Move(330, 180);
    WaitTick();
    EXPECT_EQ(Offset(), Point(Placed.X + 30, Placed.Y - 20));
    Release(330, 180);
    EXPECT_FALSE(Probe().DragScrolling());
    EXPECT_FALSE(F->ImageTimer->Enabled());
    const TPoint Dropped = Offset();
    Move(400, 250);
    PumpEvents();
    EXPECT_FALSE(Probe().DragScrolling());
    EXPECT_FALSE(F->ImageTimer->Enabled());
    EXPECT_EQ(Offset(), Dropped);
  }
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// The same with the X server's own pointer, moved and pressed by another program: after
// another picture is shown the window still has the pointer while the button is held,
// outside the window too, and the release out there ends the drag.
TEST_F(PanTest, ARealPointerDragGoesOnOutsideTheWindowAfterAnotherPictureIsShown) {
  MERLO_ONLY_ON_X11("the X server's own pointer");
  MERLO_NEEDS(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool, to move the X pointer");
  for (int I = 1; I <= 2; ++I) MakeJpeg("B/" + std::to_string(I) + ".jpg", 1200, 900);
  constexpr int B1 = 5;
  TMainForm* F = StartWith(B1);
  QWidget* Area = WidgetOf(F->ScrollBox);
  auto Pointer = [&](const QStringList& Args) { ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), Args), 0) << Args.join(' ').toStdString(); };
  auto MoveTo = [&](int X, int Y) {
    const QPoint G = Area->mapToGlobal(QPoint(X + 2, Y + 2));
    Pointer({QStringLiteral("mousemove"), QString::number(G.x()), QString::number(G.y())});
  };
  MoveTo(300, 200);
  Pointer({QStringLiteral("mousedown"), QStringLiteral("1")});
  ASSERT_TRUE(WaitFor([&] { return Probe().DragScrolling(); }));
  Keypad(Qt::Key_6);
  ASSERT_EQ(Probe().CurIndex(), B1 + 1);
  const TPoint Placed = Offset();
  MoveTo(330, 180);
  EXPECT_TRUE(WaitFor([&] { return Offset() == Point(Placed.X + 30, Placed.Y - 20); }));
  // Right of the window: the picture follows as far as its left edge.
  MoveTo(Area->width() + 200, 140);
  EXPECT_TRUE(WaitFor([&] { return Offset() == Point(0, Placed.Y - 60); })) << Offset().X << "," << Offset().Y;
  Pointer({QStringLiteral("mouseup"), QStringLiteral("1")});
  EXPECT_TRUE(WaitFor([&] { return !Probe().DragScrolling(); }));
  EXPECT_FALSE(F->ImageTimer->Enabled());
  // A move without the button, once it has reached the picture, pans nothing.
  int Moves = 0;
  TMouseMoveEvent Moved = F->Image1->OnMouseMove;
  F->Image1->OnMouseMove = [&, Moved](TObject* S, TShiftState Shift, int X, int Y) {
    Moved(S, Shift, X, Y);
    ++Moves;
  };
  MoveTo(300, 200);
  EXPECT_TRUE(WaitFor([&] { return Moves > 0; }));
  EXPECT_FALSE(Probe().DragScrolling());
  EXPECT_FALSE(F->ImageTimer->Enabled());
  EXPECT_EQ(Offset(), Point(0, Placed.Y - 60));
}

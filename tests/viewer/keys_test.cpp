// The keyboard, the mouse wheel and the middle button of the main window, pressed and
// turned as a person does: the keypad's navigation, the wheel's crossing into the
// neighbouring folder at a folder's end, browse mode, held keys and automatic advance;
// and the settings dialog's arrow and page keys.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>

#include "FitRule.h"
#include "Prerequisite.h"
#include "ViewerFixture.h"
#include "setting.h"

namespace {

// Node indexes of the library: A (5 pictures) 0..5, B (1) 6..7, C (2) 8..10.
constexpr int A1 = 1, A3 = 3, A4 = 4, A5 = 5, B1 = 7, C1 = 9, C2 = 10;

// A slide interval that no test waits for: automatic advance stays on without a step.
const char* const LongInterval = "SLISetInte=6000\n";

}  // namespace

class KeysTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    MakeLibrary({5, 1, 2});
  }
  // A key held down: its press, Repeats repeats as the window system sends them (an
  // auto-repeated release and press each), then its release.
  static void HoldKey(Qt::Key Key, Qt::KeyboardModifiers Mods, int Repeats, const std::function<void()>& WhileHeld) {
    QWidget* W = QApplication::focusWidget();
    ASSERT_NE(W, nullptr);
    const QString Text = QTest::keyToAscii(Key) != 0 ? QString(QChar(QTest::keyToAscii(Key))) : QString();
    QTest::keyPress(W, Key, Mods);
    for (int I = 0; I < Repeats; ++I) {
      QKeyEvent Up(QEvent::KeyRelease, Key, Mods, Text, true);
      QApplication::sendEvent(W, &Up);
      QKeyEvent Down(QEvent::KeyPress, Key, Mods, Text, true);
      QApplication::sendEvent(W, &Down);
    }
    PumpEvents();
    WhileHeld();
    QTest::keyRelease(W, Key, Mods);
    PumpEvents();
  }
  static void Keypad(Qt::Key Digit) { PressKey(Digit, Qt::KeypadModifier); }
  // The wheel turned by Delta over the picture area, or with Delta 0 the keypad key.
  void WheelOrKey(int Delta, Qt::Key Key) {
    if (Delta != 0)
      TurnWheel(Form->ScrollBox, Delta);
    else
      Keypad(Key);
  }
  // Full screen on or off, the window shown and active again.
  void ExpectFullScreen(bool On) {
    EXPECT_EQ(Form->mFullScreen->Checked(), On);
    EXPECT_EQ(Form->pFullScreen->Checked(), On);
    EXPECT_EQ(Form->BorderStyle(), On ? bsNone : bsSizeable);
    EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Form.get())));
  }
  bool AutoOn() const {
    const bool On = Form->AutoNextToolBtn->Down();
    EXPECT_EQ(Form->mAutoNext->Checked(), On);
    EXPECT_EQ(Form->SlideTimer->Enabled(), On);
    return On;
  }
};

// Each keypad key runs its command while the command is enabled, at each press; the keys
// name the window as their sender, so Num1 lands on the previous folder's first picture.
// The digits of the main keyboard and the keypad with Num Lock off are other keys.
TEST_F(KeysTest, KeypadKeysNavigateWhileTheirCommandIsEnabled) {
  TMainForm* F = Start();
  // Num0 switches fit to window, also before any picture is shown.
  for (bool Down : {true, false}) {
    Keypad(Qt::Key_0);
    EXPECT_EQ(F->FitWinToolBtn->Down(), Down);
    EXPECT_EQ(F->FitWin->Checked(), Down);
    EXPECT_EQ(Panel(4), Down ? "表示最適化" : "");
  }
  ShowByDoubleClick(A3);
  const struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    int Shown;
  } Steps[] = {
      {Qt::Key_6, Qt::KeypadModifier, A4},  {Qt::Key_9, Qt::KeypadModifier, A5},     {Qt::Key_6, Qt::KeypadModifier, A5},
      {Qt::Key_9, Qt::KeypadModifier, A5},  {Qt::Key_7, Qt::KeypadModifier, A1},     {Qt::Key_4, Qt::KeypadModifier, A1},
      {Qt::Key_7, Qt::KeypadModifier, A1},  {Qt::Key_1, Qt::KeypadModifier, A1},     {Qt::Key_3, Qt::KeypadModifier, B1},
      {Qt::Key_3, Qt::KeypadModifier, C1},  {Qt::Key_3, Qt::KeypadModifier, C1},     {Qt::Key_6, Qt::NoModifier, C1},
      {Qt::Key_Right, Qt::KeypadModifier, C1}, {Qt::Key_6, Qt::KeypadModifier, C2}, {Qt::Key_4, Qt::KeypadModifier, C1},
      {Qt::Key_6, Qt::KeypadModifier, C2},  {Qt::Key_1, Qt::KeypadModifier, B1},     {Qt::Key_1, Qt::KeypadModifier, A1},
      {Qt::Key_9, Qt::KeypadModifier, A5},  {Qt::Key_4, Qt::KeypadModifier, A4},
  };
  for (const auto& S : Steps) {
    SCOPED_TRACE(QKeySequence(S.Key | S.Mods).toString().toStdString() + " to " + std::to_string(S.Shown));
    PressKey(S.Key, S.Mods);
    ExpectShown(S.Shown);
    EXPECT_EQ(Panel(0), "(3/5)");
  }
  // With a picture shown, Num0 fits it at once.
  Keypad(Qt::Key_0);
  EXPECT_TRUE(F->FitWin->Checked());
  const TFitPlacement P =
      FitRule(F->ScrollBox->ClientWidth(), F->ScrollBox->ClientHeight(), PictureWidth(0, 4), PictureHeight(4));
  EXPECT_EQ(F->Image1->BoundsRect(), Bounds(P.Left, P.Top, P.Width, P.Height));
  EXPECT_EQ(Panel(4), "表示最適化");
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// Within a folder each notch steps; at its end the first notch only arms the wheel and
// the next crosses (down: the next folder's first picture, up: the previous folder's last).
// Both directions and key navigation in between share the arming.
TEST_F(KeysTest, WheelCrossesIntoTheNeighbouringFolderWithItsSecondNotchAtAFolderEnd) {
  TMainForm* F = Start();
  constexpr int Down = -120, Up = 120, NoPicture = -1;
  const struct {
    int Delta;  // 0: the key instead
    Qt::Key Key;
    int Shown;
    bool Armed;
  } Steps[] = {
      // Before any picture the notches only arm and clear.
      {Down, {}, NoPicture, true}, {Down, {}, NoPicture, false}, {Up, {}, NoPicture, true},
      // The double click on A4 clears the arming.
      {0, {}, A4, false},
      {Down, {}, A5, false}, {Down, {}, A5, true}, {0, Qt::Key_4, A4, true}, {0, Qt::Key_6, A5, true},
      {Down, {}, B1, false}, {Down, {}, B1, true}, {Up, {}, A5, false}, {Up, {}, A4, false},
      {0, Qt::Key_7, A1, false}, {Up, {}, A1, true}, {Up, {}, A1, false},
      {0, Qt::Key_3, B1, false}, {Up, {}, B1, true}, {Up, {}, A5, false},
      {0, Qt::Key_3, B1, false}, {0, Qt::Key_3, C1, false}, {Down, {}, C2, false},
      // In the last folder the second notch clears the arming, the third sets it again.
      {Down, {}, C2, true}, {Down, {}, C2, false}, {Down, {}, C2, true},
      // Two notches in one turn: a step, then the arming at the folder's first picture.
      {2 * Up, {}, C1, true},
  };
  for (const auto& S : Steps) {
    SCOPED_TRACE(std::to_string(S.Delta) + " " + std::to_string(S.Key) + " to " + std::to_string(S.Shown));
    if (S.Delta == 0 && S.Key == Qt::Key{})
      ShowByDoubleClick(S.Shown);
    else
      WheelOrKey(S.Delta, S.Key);
    if (S.Shown == NoPicture)
      EXPECT_FALSE(F->Image1->Visible());
    else
      ExpectShown(S.Shown);
    EXPECT_EQ(Probe().WheelArmed(), S.Armed);
  }
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// In browse mode the wheel changes no picture and leaves the arming alone: the focused
// tree scrolls, though the pointer is over the picture area. The keypad still navigates,
// and every key still reaches the tree.
TEST_F(KeysTest, InBrowseModeTheWheelScrollsTheTreeAndTheKeysStillNavigate) {
  // More folders, so that the tree has more nodes than it can show.
  MakeLibrary({5, 1, 2, 4, 4, 4, 4, 4, 4, 4});
  TMainForm* F = Start();
  ShowByDoubleClick(A3);
  EnterBrowse();
  for (TTreeNode* N = F->TreeView->Items()->GetFirstNode(); N != nullptr; N = N->GetNextSibling()) N->Expand(false);
  ClickNode(Node(A3));
  ASSERT_TRUE(F->TreeView->Focused());
  auto* Bar = qobject_cast<QTreeView*>(WidgetOf(F->TreeView))->verticalScrollBar();
  Bar->setValue(0);
  ASSERT_GT(Bar->maximum(), 0);
  Probe().WheelArmed() = true;
  for (int Delta : {-120, -120, 120}) {
    const int Before = Bar->value();
    TurnWheel(F->ScrollBox, Delta);
    EXPECT_EQ(Bar->value() > Before, Delta < 0) << Delta;
    EXPECT_NE(Bar->value(), Before) << Delta;
    ExpectShown(A3);
    EXPECT_TRUE(Probe().WheelArmed());
  }
  Keypad(Qt::Key_6);
  ExpectShown(A4);
  EXPECT_EQ(F->TreeView->Selected(), Node(A4));
  // The arrow key is the tree's too: its selection moves on, the picture stays.
  PressKey(Qt::Key_Down);
  EXPECT_EQ(F->TreeView->Selected(), Node(A5));
  ExpectShown(A4);
  EXPECT_TRUE(F->FolderPanel->Visible());
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// A held Num6 steps at each repeat until the folder's last picture, where it stops; a
// held Num5 switches automatic advance once, at its release.
TEST_F(KeysTest, HeldKeysRepeatNavigationAndSwitchOnceOnRelease) {
  TMainForm* F = Start(LongInterval);
  // Before any picture Num5 finds its button disabled.
  Keypad(Qt::Key_5);
  EXPECT_FALSE(F->AutoNextToolBtn->Down());
  ShowByDoubleClick(A1);
  HoldKey(Qt::Key_6, Qt::KeypadModifier, 2, [&] { ExpectShown(A4); });
  HoldKey(Qt::Key_6, Qt::KeypadModifier, 5, [&] { ExpectShown(A5); });
  ExpectShown(A5);
  HoldKey(Qt::Key_5, Qt::KeypadModifier, 5, [&] { EXPECT_FALSE(AutoOn()); });
  EXPECT_TRUE(AutoOn());
  Keypad(Qt::Key_5);
  EXPECT_FALSE(AutoOn());
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// A key or notch that runs a command stops automatic advance before it moves; one that
// finds its command disabled, or only arms the wheel, leaves it running.
TEST_F(KeysTest, AKeyOrNotchThatNavigatesStopsAutomaticAdvance) {
  Start(LongInterval);
  ShowByDoubleClick(A4);
  const struct {
    int Delta;  // 0: the key instead
    Qt::Key Key;
    int Shown;
    bool Auto;
  } Steps[] = {
      {0, Qt::Key_5, A4, true},  {0, Qt::Key_6, A5, false}, {0, Qt::Key_5, A5, true}, {0, Qt::Key_6, A5, true},
      {0, Qt::Key_9, A5, true},  {0, Qt::Key_1, A5, true},  {-120, {}, A5, true},     {-120, {}, B1, false},
      {0, Qt::Key_3, C1, false}, {0, Qt::Key_5, C1, true},  {-120, {}, C2, false},
  };
  for (const auto& S : Steps) {
    SCOPED_TRACE(std::to_string(S.Delta) + " " + std::to_string(S.Key) + " to " + std::to_string(S.Shown));
    WheelOrKey(S.Delta, S.Key);
    ExpectShown(S.Shown);
    EXPECT_EQ(AutoOn(), S.Auto);
  }
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// Ctrl+F switches full screen at the release of the letter, when Ctrl is held then and
// neither Shift nor Alt is, whatever was held at its press.
TEST_F(KeysTest, CtrlFSwitchesFullScreenAtTheReleaseWithCtrlAlone) {
  Start();
  constexpr Qt::KeyboardModifiers None = Qt::NoModifier, Ctrl = Qt::ControlModifier, Shift = Qt::ShiftModifier,
                                  Alt = Qt::AltModifier;
  const struct {
    Qt::KeyboardModifiers AtPress, AtRelease;
    bool Switches;
  } Cases[] = {
      {Ctrl, Ctrl, true},          {Ctrl, None, false},        {None, Ctrl, true},
      {Ctrl | Shift, Ctrl | Shift, false}, {Ctrl | Alt, Ctrl | Alt, false}, {Ctrl | Shift, Ctrl, true},
      {Ctrl, Ctrl | Alt, false},   {None, None, false},        {Shift, Shift, false},
  };
  bool On = false;
  for (const auto& C : Cases) {
    SCOPED_TRACE(QKeySequence(C.AtPress | Qt::Key_F).toString().toStdString() + " released with " +
                 QKeySequence(C.AtRelease | Qt::Key_F).toString().toStdString());
    KeyChord(Qt::Key_F, C.AtPress, C.AtRelease);
    On = On != C.Switches;
    ExpectFullScreen(On);
  }
  // The same with a picture shown; no other command runs.
  ShowByDoubleClick(A3);
  KeyChord(Qt::Key_F, Ctrl, Ctrl);
  ExpectFullScreen(!On);
  ExpectShown(A3);
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// The middle button switches full screen on the picture area before any picture (the
// picture control is hidden), on the picture and on the area beside it; pressed during a
// drag it also ends the drag.
TEST_F(KeysTest, TheMiddleButtonSwitchesFullScreenOnThePictureAndAroundIt) {
  TMainForm* F = Start();
  ASSERT_FALSE(F->Image1->Visible());
  MiddleClick(F->ScrollBox);
  ExpectFullScreen(true);
  MiddleClick(F->ScrollBox);
  ExpectFullScreen(false);
  ShowByDoubleClick(A1);
  ASSERT_FALSE(F->FolderPanel->Visible());
  ASSERT_GT(F->Image1->Left(), 2);
  MiddleClick(F->Image1);
  ExpectFullScreen(true);
  MiddleClick(F->ScrollBox, 1, 1);
  ExpectFullScreen(false);
  // Other buttons on the area beside the picture switch nothing.
  ClickControl(F->ScrollBox, 1, 1);
  ExpectFullScreen(false);
  MouseButton(F->Image1, Qt::LeftButton, true);
  ASSERT_TRUE(Probe().DragScrolling());
  MiddleClick(F->Image1);
  ExpectFullScreen(true);
  EXPECT_FALSE(Probe().DragScrolling());
  EXPECT_FALSE(F->ImageTimer->Enabled());
  MouseButton(F->Image1, Qt::LeftButton, false);
  ExpectFullScreen(true);
  ExpectShown(A1);
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// The tree has no copy key of its own: Ctrl+C and Ctrl+P with the tree focused act only at
// the release of the letter with Ctrl alone, as the window's commands, and only while their
// buttons are enabled. Another program reading the desktop clipboard finds the earlier
// text until the picture replaces it.
TEST_F(KeysTest, CtrlCAndCtrlPWithTheTreeFocusedRunOnlyTheWindowsCommands) {
  MERLO_ONLY_ON_X11("the desktop clipboard read by another program");
  MERLO_NEEDS(!QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty(), "xclip, to read the desktop clipboard");
  TMainForm* F = Start();
  int PrintDialogs = 0;
  Dialogs.Answer = [&](TDialogRequest& R) {
    if (R.Kind != "PrintDialog") return;
    ++PrintDialogs;
    R.Result = IDCANCEL;
  };
  constexpr Qt::KeyboardModifiers None = Qt::NoModifier, Ctrl = Qt::ControlModifier;
  const std::string Before = "前の内容";
  const int Forms = Screen->FormCount();
  auto Chords = [&] {
    for (Qt::Key K : {Qt::Key_C, Qt::Key_P})
      for (Qt::KeyboardModifiers AtRelease : {None, Ctrl}) KeyChord(K, Ctrl, AtRelease);
  };
  // The folder pane open before any picture, a node chosen: both commands are disabled.
  EnterBrowse();
  ClickNode(Node(A3));
  ASSERT_TRUE(F->TreeView->Focused());
  QGuiApplication::clipboard()->setText(QString::fromStdString(Before));
  Chords();
  EXPECT_EQ(DesktopClipboard("UTF8_STRING"), Before);
  EXPECT_EQ(PrintDialogs, 0);

  // A picture shown, the tree still focused: Ctrl released first copies and prints nothing;
  // with Ctrl alone the picture goes to the clipboard and the print dialog opens once.
  ClickNode(Node(A3), true);
  ExpectShown(A3);
  ASSERT_TRUE(F->TreeView->Focused());
  QGuiApplication::clipboard()->setText(QString::fromStdString(Before));
  for (Qt::Key K : {Qt::Key_C, Qt::Key_P}) KeyChord(K, Ctrl, None);
  EXPECT_EQ(DesktopClipboard("UTF8_STRING"), Before);
  EXPECT_EQ(PrintDialogs, 0);
  KeyChord(Qt::Key_C, Ctrl, Ctrl);
  const std::string Targets = DesktopClipboard("TARGETS");
  EXPECT_NE(Targets.find("image/png"), std::string::npos) << Targets;
  EXPECT_EQ(Targets.find("UTF8_STRING"), std::string::npos) << Targets;
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(PictureWidth(0, 3), PictureHeight(3)));
  KeyChord(Qt::Key_P, Ctrl, Ctrl);
  EXPECT_EQ(PrintDialogs, 1);
  EXPECT_EQ(Screen->FormCount(), Forms);
  EXPECT_EQ(QApplication::activeWindow(), WidgetOf(F));
  ExpectShown(A3);
  EXPECT_TRUE(Dialogs.Messages().empty());
}

// In the settings dialog the arrows on its buttons and check boxes move the focus to the
// neighbouring tab stop of their page or of the form, round the ends, as the original's
// dialog keys do; the track bar, the radio group and the row of tabs take them themselves,
// the row of tabs choosing the page beside, and Ctrl+Tab from a control of a page chooses
// the next page.
TEST_F(KeysTest, ArrowsAndCtrlTabInTheSettingsDialogFollowItsTabOrderAndTurnItsPages) {
  Start();
  OpenDialog(Form->SettingToolBtn, [&](TCustomForm* D) {
    auto* S = dynamic_cast<TSettingForm*>(D);
    ASSERT_NE(S, nullptr);
    TPageControl* Pages = S->PageControl1;
    const struct {
      TWinControl* From;
      Qt::Key Key;
      Qt::KeyboardModifiers Mods;
      TWinControl* To;
      int Page;
    } Steps[] = {
        {S->SlideLoopCheckBox, Qt::Key_Right, Qt::NoModifier, S->IncrementalRadioGroup, 0},
        {S->SlideLoopCheckBox, Qt::Key_Up, Qt::NoModifier, S->FileSizeViewCheckBox, 0},
        {S->FileSizeViewCheckBox, Qt::Key_Left, Qt::NoModifier, S->TimeTrackBar, 0},
        {S->FileSizeViewCheckBox, Qt::Key_Down, Qt::NoModifier, S->SlideLoopCheckBox, 0},
        {S->Button1, Qt::Key_Right, Qt::NoModifier, S->Button2, 0},
        {S->Button2, Qt::Key_Down, Qt::NoModifier, Pages, 0},
        {S->Button1, Qt::Key_Left, Qt::NoModifier, Pages, 0},
        {S->IncrementalRadioGroup, Qt::Key_Up, Qt::NoModifier, S->IncrementalRadioGroup, 0},
        {Pages, Qt::Key_Right, Qt::NoModifier, Pages, 1},
        {Pages, Qt::Key_Left, Qt::NoModifier, Pages, 0},
        {S->TimeTrackBar, Qt::Key_Tab, Qt::ControlModifier, Pages, 1},
        {Pages, Qt::Key_Tab, Qt::ControlModifier, Pages, 0},
    };
    for (const auto& Step : Steps) {
      SCOPED_TRACE(Step.From->Name() + " " + QKeySequence(Step.Key | Step.Mods).toString().toStdString());
      Step.From->SetFocus();
      ASSERT_TRUE(Step.From->Focused());
      PressKey(Step.Key, Step.Mods);
      EXPECT_TRUE(Step.To->Focused());
      EXPECT_EQ(S->ActiveControl(), Step.To);
      EXPECT_EQ(Pages->ActivePageIndex(), Step.Page);
    }
    ClickControl(S->Button2);
  });
}

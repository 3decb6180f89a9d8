// The class library's core: forms read from descriptions, alignment, ownership, events
// from real Qt input, timers and the default exception handler.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include "DialogLog.h"
#include "Forms.h"
#include "QtPeer.h"
#include "Reader.h"
#include "Timer.h"
#include "WinUser.h"
#include "WinUtils.h"

namespace {

// Both TTestPanel::Loaded and TTestForm::FormCreate write here, so one list shows the loaded hooks
// in order against the creation handler. FormFixture::SetUp empties it before each fixture test.
std::vector<std::string> Events;

// The control class for the description's four panels. It records when its loaded hook runs and
// whether its Buddy reference was already set at that point.
class TTestPanel : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  TTestPanel* Buddy = nullptr;
  // Set from Loading() inside the deferred Buddy callback, so it shows whether the reference
  // arrived while the form was still being read.
  bool BuddySetWhileLoading = false;
  // Logs the panel's name, plus the buddy's name when one is already set, then lets the base class
  // finish. Bottom1's entry therefore shows that its reference was resolved before any loaded hook
  // ran.
  void Loaded() override {
    Events.push_back("loaded " + Name() + (Buddy != nullptr ? " buddy " + Buddy->Name() : ""));
    TCustomControl::Loaded();
  }
};

// TTestForm's constructor reads this unless another text is passed. The panels are listed bottom,
// top, left, client, and Bottom1 names Client1 before Client1 has been read.
const char* const TestFormText = R"(
object TestForm: TTestForm
  Left = 100
  Top = 80
  Width = 400
  Height = 300
  Caption = 'テスト'
  KeyPreview = True
  OnCreate = FormCreate
  OnKeyDown = FormKeyDown
  OnKeyUp = FormKeyUp
  OnMouseWheelDown = FormWheelDown
  OnMouseWheelUp = FormWheelUp
  OnMouseDown = FormMouseDown
  object Bottom1: TTestPanel
    Height = 20
    Align = alBottom
    Buddy = Client1
  end
  object Top1: TTestPanel
    Height = 30
    Align = alTop
    OnClick = PanelClick
  end
  object Left1: TTestPanel
    Width = 50
    Align = alLeft
  end
  object Client1: TTestPanel
    Align = alClient
    OnMouseDown = PanelMouseDown
    OnMouseUp = PanelMouseUp
    OnDblClick = PanelDblClick
  end
end
)";

// The form class the description names. Field registration fills its four panel pointers, and each
// handler member records what its event delivered so the tests can compare it.
class TTestForm : public TForm {
 public:
  TTestPanel* Bottom1 = nullptr;
  TTestPanel* Top1 = nullptr;
  TTestPanel* Left1 = nullptr;
  TTestPanel* Client1 = nullptr;
  // Entries from the panel handlers and FormMouseDown, in arrival order. It is kept per form,
  // unlike Events.
  std::vector<std::string> Log;
  std::vector<WORD> KeysDown;
  std::vector<WORD> KeysUp;
  // One shift state for each recorded key release, kept in step with KeysUp.
  std::vector<TShiftState> UpShifts;
  int WheelDowns = 0;
  int WheelUps = 0;
  // When set, PanelClick throws after logging, so the exception test can see both that the handler
  // ran and that the loop carried on.
  bool ThrowOnClick = false;
  // Both wheel handlers copy this into Handled. Setting it to false lets a notch go on past the
  // form, and the handler has still counted it.
  bool HandleWheel = true;
  TObject* LastSender = nullptr;

  // The function-local static runs the registration once, on the first call, and every TTestForm
  // constructor calls this before reading its text. It registers TTestPanel with its Buddy
  // property and maps each field and handler name the description may use to a member.
  static TClassInfo& Info() {
    static TClassInfo& I = [] () -> TClassInfo& {
      TClassInfo& P = RegisterComponentClass<TTestPanel>("TTestPanel", "TCustomControl");
      // The setter does not look the name up itself. R.Reference takes the value and a callback
      // that receives the component once it is found, which lets Bottom1 name Client1 before
      // Client1 exists.
      RegisterProperty<TTestPanel>(P, "Buddy", [](TTestPanel* O, TReader& R, const TPropValue& V) {
        R.Reference<TTestPanel>(V, [O](TTestPanel* B) {
          O->Buddy = B;
          O->BuddySetWhileLoading = O->Loading();
        });
      });
      // Only the names registered here can be bound by the description. Any other name gives the
      // reader errors checked in ErrorsNameTheDescriptionAndTheLine.
      TClassInfo& F = RegisterClassInfo("TTestForm", "TForm");
      RegisterField(F, "Bottom1", &TTestForm::Bottom1);
      RegisterField(F, "Top1", &TTestForm::Top1);
      RegisterField(F, "Left1", &TTestForm::Left1);
      RegisterField(F, "Client1", &TTestForm::Client1);
      RegisterMethod(F, "FormCreate", &TTestForm::FormCreate);
      RegisterMethod(F, "FormKeyDown", &TTestForm::FormKeyDown);
      RegisterMethod(F, "FormKeyUp", &TTestForm::FormKeyUp);
      RegisterMethod(F, "FormWheelDown", &TTestForm::FormWheelDown);
      RegisterMethod(F, "FormWheelUp", &TTestForm::FormWheelUp);
      RegisterMethod(F, "PanelClick", &TTestForm::PanelClick);
      RegisterMethod(F, "FormMouseDown", &TTestForm::FormMouseDown);
      RegisterMethod(F, "PanelMouseDown", &TTestForm::PanelMouseDown);
      RegisterMethod(F, "PanelMouseUp", &TTestForm::PanelMouseUp);
      RegisterMethod(F, "PanelDblClick", &TTestForm::PanelDblClick);
      return F;
    }();
    return I;
  }

  // Text defaults to the shared description, and the reader tests pass broken texts instead.
  // "test.dfm" is the name their error messages must start with.
  explicit TTestForm(TComponent* Owner, const char* Text = TestFormText) : TForm(Owner) {
    InitForm(Info(), Text, "test.dfm");
  }

  void FormCreate(TObject*) { Events.push_back("create"); }
  // The modifier keys themselves arrive as keys too; the tests look at the others.
  static bool IsModifier(WORD Key) { return Key == VK_SHIFT || Key == VK_CONTROL || Key == VK_MENU; }
  void FormKeyDown(TObject*, WORD& Key, TShiftState) {
    if (!IsModifier(Key)) KeysDown.push_back(Key);
  }
  void FormKeyUp(TObject*, WORD& Key, TShiftState Shift) {
    if (IsModifier(Key)) return;
    KeysUp.push_back(Key);
    UpShifts.push_back(Shift);
  }
  void FormWheelDown(TObject*, TShiftState, TPoint, bool& Handled) {
    ++WheelDowns;
    Handled = HandleWheel;
  }
  void FormWheelUp(TObject*, TShiftState, TPoint, bool& Handled) {
    ++WheelUps;
    Handled = HandleWheel;
  }
  // The sender is kept so the mouse test can tell which panel raised the click; the description
  // binds this handler to Top1 only.
  void PanelClick(TObject* Sender) {
    LastSender = Sender;
    Log.push_back("click");
    if (ThrowOnClick) throw Exception("ハンドラの例外");
  }
  // The button is written as its numeric value, followed by client coordinates. A left press at
  // (10,20) gives "down 0 10,20", and " double" is appended when the shift state carries ssDouble.
  void PanelMouseDown(TObject*, TMouseButton B, TShiftState S, int X, int Y) {
    Log.push_back("down " + std::to_string(B) + " " + std::to_string(X) + "," + std::to_string(Y) +
                  (S.Contains(ssDouble) ? " double" : ""));
  }
  void PanelMouseUp(TObject*, TMouseButton B, TShiftState, int X, int Y) {
    Log.push_back("up " + std::to_string(B) + " " + std::to_string(X) + "," + std::to_string(Y));
  }
  void PanelDblClick(TObject*) { Log.push_back("dblclick"); }
  // Bound to the form's own OnMouseDown. An entry here would mean that a press reached the form as
  // well as the panel.
  void FormMouseDown(TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("form down"); }
};

QWidget* WidgetOf(TControl* C) { return QtWidgetOf(C); }

struct FormFixture : ::testing::Test {
  void SetUp() override { Events.clear(); }
  // Shows a new form and waits until its window is exposed, so that geometry and input tests work
  // on a placed, visible window.
  std::unique_ptr<TTestForm, TObjectDeleter> MakeShown() {
    std::unique_ptr<TTestForm, TObjectDeleter> F(new TTestForm(nullptr));
    F->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(F.get())));
    return F;
  }
};

TEST_F(FormFixture, DescriptionIsReadInOrderAndHooksRunBeforeCreate) {
  std::unique_ptr<TTestForm, TObjectDeleter> F(new TTestForm(nullptr));
  EXPECT_EQ(F->Caption(), "テスト");
  EXPECT_EQ(F->Name(), "TestForm");
  ASSERT_NE(F->Client1, nullptr);
  EXPECT_EQ(F->Bottom1->Buddy, F->Client1);
  // The reference to a component read later is resolved at the end, still loading.
  EXPECT_TRUE(F->Bottom1->BuddySetWhileLoading);
  EXPECT_FALSE(F->Client1->Loading());
  // Loaded hooks run in description order, after the whole text has been read (Bottom1 already has
  // its buddy), and the creation handler runs after all of them.
  std::vector<std::string> Expected = {"loaded Bottom1 buddy Client1", "loaded Top1", "loaded Left1",
                                       "loaded Client1", "create"};
  EXPECT_EQ(Events, Expected);
  // The form owns exactly the four panels it read.
  EXPECT_EQ(F->ComponentCount(), 4);
}

TEST_F(FormFixture, ShownFormHasStoredGeometryAndAlignedChildren) {
  auto F = MakeShown();
  EXPECT_EQ(F->Left(), 100);
  EXPECT_EQ(F->Top(), 80);
  EXPECT_EQ(F->Width(), 400);
  EXPECT_EQ(F->Height(), 300);
  // The sizeable frame takes 400 - 392 = 8 pixels of width and 300 - 273 = 27 of height. Top1 then
  // takes the first 30 rows and Bottom1 the last 20 (253 = 273 - 20). Left1 takes 50 columns
  // between them, 273 - 30 - 20 = 223 high, and Client1 takes the rest, 392 - 50 = 342 wide.
  EXPECT_EQ(F->ClientWidth(), 392);
  EXPECT_EQ(F->ClientHeight(), 273);
  EXPECT_EQ(F->Top1->BoundsRect(), Bounds(0, 0, 392, 30));
  EXPECT_EQ(F->Bottom1->BoundsRect(), Bounds(0, 253, 392, 20));
  EXPECT_EQ(F->Left1->BoundsRect(), Bounds(0, 30, 50, 223));
  EXPECT_EQ(F->Client1->BoundsRect(), Bounds(50, 30, 342, 223));
  // The native widget has the same rectangle, so the computed layout was applied to Qt and not
  // only stored.
  EXPECT_EQ(WidgetOf(F->Client1)->geometry(), QRect(50, 30, 342, 223));
  // Hiding an aligned control gives its room to the others; showing it takes it back.
  F->Left1->Hide();
  EXPECT_EQ(F->Client1->BoundsRect(), Bounds(0, 30, 392, 223));
  F->Left1->Show();
  EXPECT_EQ(F->Client1->BoundsRect(), Bounds(50, 30, 342, 223));
  // A width of 500 gives a client area 492 wide, of which Client1 takes 492 - 50 = 442.
  F->SetBounds(100, 80, 500, 300);
  EXPECT_EQ(F->Client1->BoundsRect(), Bounds(50, 30, 442, 223));
}

TEST_F(FormFixture, MouseInputArrivesInClientCoordinatesWithTheSender) {
  auto F = MakeShown();
  QTest::mouseClick(WidgetOf(F->Top1), Qt::LeftButton, {}, QPoint(5, 6));
  EXPECT_EQ(F->Log, std::vector<std::string>{"click"});
  EXPECT_EQ(F->LastSender, F->Top1);
  F->Log.clear();
  QWidget* C = WidgetOf(F->Client1);
  QTest::mousePress(C, Qt::LeftButton, {}, QPoint(10, 20));
  // The mouse stays captured while the button is held: a release outside still arrives.
  QTest::mouseRelease(C, Qt::LeftButton, {}, QPoint(-5, 300));
  QTest::mouseDClick(C, Qt::LeftButton, {}, QPoint(3, 4));
  ASSERT_GE(F->Log.size(), 3u);
  // A left press prints as button 0. Coordinates are the panel's own, even the negative x of the
  // release made outside it.
  EXPECT_EQ(F->Log[0], "down 0 10,20");
  EXPECT_EQ(F->Log[1], "up 0 -5,300");
  // Only the double-click event and the second press marked double are looked for; the order and
  // number of the other entries are not checked.
  EXPECT_NE(std::find(F->Log.begin(), F->Log.end(), "dblclick"), F->Log.end());
  EXPECT_NE(std::find(F->Log.begin(), F->Log.end(), "down 0 3,4 double"), F->Log.end());
  // The press belongs to the control under the mouse; the form does not see it too.
  EXPECT_EQ(std::find(F->Log.begin(), F->Log.end(), "form down"), F->Log.end());
}

TEST_F(FormFixture, KeysReachThePreviewingFormAsVirtualKeyCodes) {
  auto F = MakeShown();
  QWidget* W = WidgetOf(F.get());
  // Each case pairs a Qt key and its modifiers with the virtual key code the form must report.
  // Keypad digits come as numpad codes, for example Key_5 with the keypad modifier gives
  // VK_NUMPAD5, while keypad Clear and Home keep their own codes.
  struct Case {
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    WORD VK;
  } Cases[] = {
      {Qt::Key_5, Qt::KeypadModifier, VK_NUMPAD5}, {Qt::Key_0, Qt::KeypadModifier, VK_NUMPAD0},
      {Qt::Key_Clear, Qt::KeypadModifier, VK_CLEAR}, {Qt::Key_Home, Qt::KeypadModifier, VK_HOME},
      {Qt::Key_Left, Qt::NoModifier, VK_LEFT},       {Qt::Key_Down, Qt::NoModifier, VK_DOWN},
      {Qt::Key_F1, Qt::NoModifier, VK_F1},           {Qt::Key_P, Qt::ControlModifier, 'P'},
  };
  for (const Case& C : Cases) {
    F->KeysDown.clear();
    F->KeysUp.clear();
    // One click must give exactly one non-modifier key-down and one key-up; IsModifier keeps the
    // modifier keys' own events out of the lists.
    QTest::keyClick(W, C.Key, C.Mods);
    ASSERT_EQ(F->KeysDown.size(), 1u) << C.VK;
    EXPECT_EQ(F->KeysDown[0], C.VK);
    ASSERT_EQ(F->KeysUp.size(), 1u) << C.VK;
    EXPECT_EQ(F->KeysUp[0], C.VK);
  }
  // The last case was Ctrl+P, so its release still carries ssCtrl.
  EXPECT_TRUE(F->UpShifts.back().Contains(ssCtrl));
  // A held key: repeated key-downs, and the window system's repeat releases are dropped.
  F->KeysDown.clear();
  F->KeysUp.clear();
  // Three presses, the second and third flagged as auto-repeat, with an auto-repeat release
  // between each pair and one real release at the end. The form must see three key-downs and only
  // the final release.
  for (int I = 0; I < 3; ++I) {
    QKeyEvent Press(QEvent::KeyPress, Qt::Key_6, Qt::KeypadModifier, "6", I > 0);
    QApplication::sendEvent(W, &Press);
    if (I < 2) {
      QKeyEvent Rel(QEvent::KeyRelease, Qt::Key_6, Qt::KeypadModifier, "6", true);
      QApplication::sendEvent(W, &Rel);
    }
  }
  QKeyEvent Rel(QEvent::KeyRelease, Qt::Key_6, Qt::KeypadModifier, "6", false);
  QApplication::sendEvent(W, &Rel);
  EXPECT_EQ(F->KeysDown, (std::vector<WORD>{VK_NUMPAD6, VK_NUMPAD6, VK_NUMPAD6}));
  EXPECT_EQ(F->KeysUp, (std::vector<WORD>{VK_NUMPAD6}));
}

TEST_F(FormFixture, KeysAndWheelInADialogOverTheFormStayInTheDialog) {
  auto F = MakeShown();
  // A Qt dialog opened over the form, as the folder browser and the message box are.
  QDialog Dialog(WidgetOf(F.get()));
  auto* Edit = new QLineEdit(&Dialog);
  Dialog.show();
  QTest::keyClick(Edit, Qt::Key_6, Qt::KeypadModifier);
  QTest::keyClick(Edit, Qt::Key_C, Qt::ControlModifier);
  // The form previews keys, yet neither key reaches it while the dialog's edit has focus. The edit
  // took the digit itself, and Ctrl+C left its text unchanged.
  EXPECT_TRUE(F->KeysDown.empty());
  EXPECT_TRUE(F->KeysUp.empty());
  EXPECT_EQ(Edit->text(), QStringLiteral("6"));
  // One notch down (-120) sent to the edit must not count as a wheel-down on the form.
  QWheelEvent E(QPointF(5, 5), QPointF(Edit->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Edit, &E);
  EXPECT_EQ(F->WheelDowns, 0);
}

TEST_F(FormFixture, FocusEntersAControlOnceWhateverTheWindowsActivation) {
  std::vector<std::string> Log;  // outlives the form, whose freeing still leaves its control
  auto F = MakeShown();
  for (TTestPanel* P : {F->Client1, F->Left1}) {
    P->SetTabStop(true);
    P->OnEnter = [&Log](TObject* S) { Log.push_back("enter " + static_cast<TComponent*>(S)->Name()); };
    P->OnExit = [&Log](TObject* S) { Log.push_back("exit " + static_cast<TComponent*>(S)->Name()); };
  }
  // PumpEvents lets the queued focus events be delivered before the checks.
  F->Client1->SetFocus();
  PumpEvents(10);
  EXPECT_EQ(F->ActiveControl(), F->Client1);
  // Another window takes the activation and gives it back: the control stays entered.
  QWidget Other;
  Other.show();
  Other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Other));
  WidgetOf(F.get())->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(F.get())));
  PumpEvents(10);
  EXPECT_TRUE(F->Client1->Focused());
  F->Left1->SetFocus();
  PumpEvents(10);
  // Only the SetFocus calls move focus; the activation round trip adds no exit or re-entry for
  // Client1.
  EXPECT_EQ(Log, (std::vector<std::string>{"enter Client1", "exit Client1", "enter Left1"}));
  EXPECT_EQ(F->ActiveControl(), F->Left1);
}

TEST_F(FormFixture, WheelNotchesReachTheFormOnePerNotch) {
  auto F = MakeShown();
  QWidget* W = WidgetOf(F->Client1);
  // Sends a vertical wheel event to Client1 with the given angle delta; 120 units make one notch,
  // and negative means down.
  auto Send = [W](int Delta) {
    QWheelEvent E(QPointF(10, 10), QPointF(W->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, Delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(W, &E);
  };
  Send(-120);
  // -240 is two notches at once, so the form has three wheel-downs after this.
  Send(-240);
  // Half a notch raises nothing yet.
  Send(60);
  EXPECT_EQ(F->WheelUps, 0);
  // The second half completes the notch, which gives one wheel-up.
  Send(60);
  EXPECT_EQ(F->WheelDowns, 3);
  EXPECT_EQ(F->WheelUps, 1);
}

// A notch that the form leaves goes on to the native widget of the focused control,
// wherever the pointer is: not to the widget under the pointer. Small steps wait for
// their whole notch.
TEST_F(FormFixture, WheelNotHandledByTheFormGoesOnToTheFocusedControl) {
  auto F = MakeShown();
  // Left1 must be able to take focus before SetFocus can move focus to it.
  F->Left1->SetTabStop(true);
  F->Left1->SetFocus();
  PumpEvents(10);
  ASSERT_TRUE(F->Left1->Focused());
  QWidget* Under = WidgetOf(F->Client1);
  // Records the vertical delta of every wheel event that reaches the watched widget, and returns
  // false so delivery carries on.
  struct Counter : QObject {
    std::vector<int> Deltas;
    bool eventFilter(QObject*, QEvent* E) override {
      if (E->type() == QEvent::Wheel) Deltas.push_back(static_cast<QWheelEvent*>(E)->angleDelta().y());
      return false;
    }
  } AtFocus, AtPointer;
  WidgetOf(F->Left1)->installEventFilter(&AtFocus);
  Under->installEventFilter(&AtPointer);
  auto Send = [Under](int Delta) {
    QWheelEvent E(QPointF(10, 10), QPointF(Under->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, Delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Under, &E);
  };
  // The form handles this notch, so nothing is passed on.
  F->HandleWheel = true;
  Send(-120);
  EXPECT_TRUE(AtFocus.Deltas.empty());
  F->HandleWheel = false;
  // Not handled: -240 goes on as two single notches of -120 to Left1's widget, though the pointer
  // is over Client1. The following 60 is held back.
  Send(-240);
  Send(60);
  EXPECT_EQ(AtFocus.Deltas, (std::vector<int>{-120, -120}));
  // The second 60 completes an up notch, which is forwarded as +120.
  Send(60);
  EXPECT_EQ(AtFocus.Deltas, (std::vector<int>{-120, -120, 120}));
  EXPECT_TRUE(AtPointer.Deltas.empty());
  // The form's counts include both the handled notch and the forwarded ones: three down and one
  // up.
  EXPECT_EQ(F->WheelDowns, 3);
  EXPECT_EQ(F->WheelUps, 1);
  WidgetOf(F->Left1)->removeEventFilter(&AtFocus);
  Under->removeEventFilter(&AtPointer);
}

TEST_F(FormFixture, EachBorderStyleLeavesItsClientArea) {
  struct Case {
    TFormBorderStyle Style;
    int ClientW, ClientH;
  } Cases[] = {
      {bsSizeable, 392, 273}, {bsDialog, 394, 275}, {bsSingle, 394, 275}, {bsNone, 400, 300}};
  auto F = MakeShown();
  for (const Case& C : Cases) {
    F->SetBorderStyle(C.Style);
    // The outer size stays; the client area and the aligned children take what the frame leaves.
    EXPECT_EQ(F->Width(), 400) << C.Style;
    EXPECT_EQ(F->Height(), 300) << C.Style;
    EXPECT_EQ(F->ClientWidth(), C.ClientW) << C.Style;
    EXPECT_EQ(F->ClientHeight(), C.ClientH) << C.Style;
    // Client1 loses Top1's 30 and Bottom1's 20 rows and Left1's 50 columns. For bsNone that gives
    // 350 x 250 at (50,30).
    EXPECT_EQ(F->Client1->BoundsRect(), Bounds(50, 30, C.ClientW - 50, C.ClientH - 50)) << C.Style;
    // The Qt container inside the frame must match the client size too, not only the reported
    // numbers.
    auto* Client = QtControlPeer::ContainerOf(F->Peer());
    EXPECT_EQ(Client->size(), QSize(C.ClientW, C.ClientH)) << C.Style;
    EXPECT_EQ(WidgetOf(F.get())->windowFlags().testFlag(Qt::FramelessWindowHint), C.Style == bsNone) << C.Style;
  }
}

TEST_F(FormFixture, ScreenCentredFormIsPlacedWhenFirstShown) {
  for (TPosition P : {poScreenCenter, poDesktopCenter, poDesigned}) {
    std::unique_ptr<TTestForm, TObjectDeleter> F(new TTestForm(nullptr));
    F->SetPosition(P);
    F->Show();
    if (P == poDesigned) {
      EXPECT_EQ(F->BoundsRect(), Bounds(100, 80, 400, 300));
    } else {
      // The centred positions put the 400 x 300 form at half the leftover screen space; on a
      // screen 1920 wide, Left is (1920 - 400) / 2 = 760.
      EXPECT_EQ(F->Left(), (Screen->Width() - 400) / 2) << P;
      EXPECT_EQ(F->Top(), (Screen->Height() - 300) / 2) << P;
      EXPECT_EQ(WidgetOf(F.get())->pos(), QPoint(F->Left(), F->Top())) << P;
    }
  }
}

TEST_F(FormFixture, FormFontReachesTheChildrenThatTakeTheirParentsFont) {
  auto F = MakeShown();
  // Giving Left1 a font of its own clears its ParentFont, so the later changes to the form's font
  // skip it.
  F->Left1->Font()->SetName("Serif");
  EXPECT_FALSE(F->Left1->ParentFont());
  F->Font()->SetName("ＭＳ Ｐゴシック");
  // A height of -12 asks for characters 12 pixels high, which reach the native widgets as a pixel
  // size of 12.
  F->Font()->SetHeight(-12);
  for (TTestPanel* P : {F->Top1, F->Client1, F->Bottom1}) {
    EXPECT_TRUE(P->ParentFont()) << P->Name();
    EXPECT_EQ(P->Font()->Name(), "ＭＳ Ｐゴシック") << P->Name();
    EXPECT_EQ(P->Font()->Height(), -12) << P->Name();
    EXPECT_EQ(WidgetOf(P)->font().pixelSize(), 12) << P->Name();
  }
  // A control with a font of its own keeps it.
  EXPECT_EQ(F->Left1->Font()->Name(), "Serif");
  EXPECT_EQ(F->Left1->Font()->Height(), F->Top1->Font()->Height());
}

TEST_F(FormFixture, CanResizeIsAskedBeforeANewSizeApplies) {
  auto F = MakeShown();
  std::vector<std::pair<int, int>> Asked;
  // Refuses heights above 40 and rounds the others down to even numbers.
  F->Top1->OnCanResize = [&Asked](TObject*, int& W, int& H, bool& Resize) {
    Asked.emplace_back(W, H);
    if (H > 40) Resize = false;
    H -= H % 2;
  };
  // 50 is offered as (392, 50) and refused because it is over 40, so Top1 keeps 30 and Client1
  // stays at top 30.
  F->Top1->SetHeight(50);
  EXPECT_EQ(F->Top1->Height(), 30);
  EXPECT_EQ(F->Client1->Top(), 30);
  // 37 is accepted but rounded down to 36.
  F->Top1->SetHeight(37);
  EXPECT_EQ(F->Top1->Height(), 36);
  // The aligned neighbours follow the size the control took.
  EXPECT_EQ(F->Client1->Top(), 36);
  // 273 - 36 - 20 = 217 rows remain for Client1.
  EXPECT_EQ(F->Client1->Height(), 273 - 36 - 20);
  // The handler may be asked more often than twice; only the first two questions are checked.
  ASSERT_GE(Asked.size(), 2u);
  EXPECT_EQ(Asked[0], std::make_pair(392, 50));
  EXPECT_EQ(Asked[1], std::make_pair(392, 37));
}

TEST_F(FormFixture, ExceptionInAHandlerIsShownAndTheLoopGoesOn) {
  DialogLog Dialogs;
  Application->SetTitle("MERLO");
  auto F = MakeShown();
  F->ThrowOnClick = true;
  // The exception stops in the default handler, which requests one message box with the
  // exception's text and the application title as its caption.
  QTest::mouseClick(WidgetOf(F->Top1), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(Dialogs.Requests.size(), 1u);
  EXPECT_EQ(Dialogs.Requests[0].Kind, "MessageBox");
  EXPECT_EQ(Dialogs.Requests[0].Text, "ハンドラの例外");
  EXPECT_EQ(Dialogs.Requests[0].Caption, "MERLO");
  F->ThrowOnClick = false;
  QTest::mouseClick(WidgetOf(F->Top1), Qt::LeftButton, {}, QPoint(5, 5));
  // PanelClick logs before it throws, so both clicks appear, and the second click shows that the
  // loop went on.
  EXPECT_EQ(F->Log, (std::vector<std::string>{"click", "click"}));
}

TEST_F(FormFixture, ShowModalRunsItsOwnLoopUntilModalResultIsSet) {
  std::unique_ptr<TTestForm, TObjectDeleter> F(new TTestForm(nullptr));
  // The timer fires 20 ms later inside ShowModal's own loop and clicks Top1. Top1's handler then
  // sets the result that ends that loop.
  F->Top1->OnClick = [&F](TObject*) { F->SetModalResult(mrOk); };
  QTimer::singleShot(20, [&F] { QTest::mouseClick(WidgetOf(F->Top1), Qt::LeftButton, {}, QPoint(3, 3)); });
  EXPECT_EQ(F->ShowModal(), mrOk);
  // The form is hidden once ShowModal returns.
  EXPECT_FALSE(F->Visible());
  // Closing a modal form cancels it.
  QTimer::singleShot(20, [&F] { F->Close(); });
  EXPECT_EQ(F->ShowModal(), mrCancel);
}

TEST(Reader, ErrorsNameTheDescriptionAndTheLine) {
  struct Case {
    const char* Text;
    const char* Expected;
  } Cases[] = {
      {"object TestForm: TTestForm\n  Colour = clRed\nend\n", "test.dfm(2): プロパティ Colour は存在しません"},
      {"object TestForm: TTestForm\n  object X: TNoSuchClass\n  end\nend\n", "test.dfm(2): クラス TNoSuchClass が見つかりません"},
      {"object TestForm: TTestForm\n\n  OnCreate = NoSuchHandler\nend\n", "test.dfm(3): メソッド NoSuchHandler が見つかりません"},
      {"object TestForm: TTestForm\n  object Bottom1: TTestPanel\n    Buddy = Nobody\n  end\nend\n",
       "test.dfm(3): コンポーネント Nobody が見つかりません"},
      // A handler of the wrong event type is refused too.
      {"object TestForm: TTestForm\n  OnCreate = FormKeyDown\nend\n", "test.dfm(2): メソッド FormKeyDown が見つかりません"},
  };
  for (const Case& C : Cases) {
    try {
      // Constructing the form reads the text. An EReadError ends the case in the catch, and
      // reaching the next line means no error was raised.
      TTestForm F(nullptr, C.Text);
      ADD_FAILURE() << "no error for " << C.Expected;
    } catch (const EReadError& E) {
      EXPECT_EQ(std::string(E.what()), C.Expected);
    }
  }
}

TEST_F(FormFixture, ScaledFormTakesTheScreensResolution) {
  // The resolution is taken when the form is read, so restoring 96 right after construction leaves
  // the scaled sizes as they are.
  Screen->SetPixelsPerInch(120);
  std::unique_ptr<TTestForm, TObjectDeleter> F(new TTestForm(nullptr));
  Screen->SetPixelsPerInch(96);
  // 392 * 120 / 96 = 490; the children's designed sizes scale by the same ratio through MulDiv.
  EXPECT_EQ(F->ClientWidth(), 490);
  EXPECT_EQ(F->Top1->Height(), MulDiv(30, 120, 96));
  EXPECT_EQ(F->Left1->Width(), MulDiv(50, 120, 96));
}

// ---------------------------------------------------------------------------

class TCounted : public TComponent {
 public:
  // Holds a reference to the caller's log, which must outlive the component. The name lets log
  // entries tell the components apart.
  TCounted(TComponent* Owner, std::vector<std::string>& Log, std::string N) : TComponent(Owner), FLog(Log) {
    SetName(std::move(N));
  }
  // Runs before TComponent's destructor, so "free owner" is logged before the owner's components
  // are freed.
  ~TCounted() override { FLog.push_back("free " + Name()); }
  void Notification(TComponent* C, TOperation Op) override {
    TComponent::Notification(C, Op);
    // Only removals of other components are logged; notifications about the component itself are
    // skipped.
    if (Op == opRemove && C != this) FLog.push_back(Name() + " hears " + C->Name());
  }

 private:
  std::vector<std::string>& FLog;
};

TEST(Ownership, OwnerFreesTheLastCreatedFirstAndRemovalIsHeard) {
  std::vector<std::string> Log;
  auto* Owner = new TCounted(nullptr, Log, "owner");
  new TCounted(Owner, Log, "a");
  auto* B = new TCounted(Owner, Log, "b");
  auto* Watcher = new TCounted(nullptr, Log, "watcher");
  // Watcher does not own b; FreeNotification asks that it be told when b is removed.
  B->FreeNotification(Watcher);
  // No "owner hears" entry can appear here: while the base destructor frees b, a virtual call on
  // the owner reaches TComponent's version, not this override.
  Owner->Free();
    // Each destructor's own part runs before its base frees what it owns.
  EXPECT_EQ(Log, (std::vector<std::string>{"free owner", "free b", "watcher hears b", "free a"}));
  Log.clear();
  // b is gone by now, so freeing watcher logs only its own destructor.
  Watcher->Free();
  EXPECT_EQ(Log, (std::vector<std::string>{"free watcher"}));
}

// ---------------------------------------------------------------------------

TEST(Timers, IntervalZeroNeverFiresAndReEnablingDoesNotRestart) {
  TTimer T(nullptr);
  int Ticks = 0;
  std::vector<std::string> Order;
  // The timer is disabled before the interval becomes 0 and the handler is attached, then enabled.
  // With interval 0 it stays silent over 150 ms of event pumping.
  T.SetEnabled(false);
  T.SetInterval(0);
  T.SetOnTimer([&](TObject* Sender) {
    EXPECT_EQ(Sender, &T);
    // Only the first tick goes into Order; later ticks are only counted.
    if (Ticks++ == 0) Order.push_back("tick");
  });
  T.SetEnabled(true);
  PumpEvents(150);
  EXPECT_EQ(Ticks, 0);

  // Enabling the running timer again at 300 ms leaves its interval running from its start:
  // its first tick (600 ms) comes before a mark at 750 ms, which a restarted interval
  // (900 ms) would come after. Timers that are due together run in the order of their
  // due times, so a busy machine delays the ticks but keeps their order.
  T.SetEnabled(false);
  T.SetInterval(600);
  T.SetEnabled(true);
  // Precise timers keep the 300 ms and 750 ms marks close to their times, so the order check can
  // tell a running interval from a restarted one.
  QTimer::singleShot(300, Qt::PreciseTimer, [&] {
    T.SetEnabled(true);
    Order.push_back("enabled again");
  });
  QTimer::singleShot(750, Qt::PreciseTimer, [&] { Order.push_back("mark"); });
  while (Order.size() < 3) PumpEvents(5);
  EXPECT_EQ(Order, (std::vector<std::string>{"enabled again", "tick", "mark"}));
  T.SetEnabled(false);
  int Before = Ticks;
  PumpEvents(500);
  // Once disabled, half a second of events adds no ticks.
  EXPECT_EQ(Ticks, Before);
}

TEST(Timers, HandlerAssignedToARunningTimerGetsItsTicks) {
  TTimer T(nullptr);
  T.SetInterval(20);
  int Ticks = 0;
  // OnTimer is assigned directly, not through SetOnTimer, while the 20 ms timer runs, and the
  // ticks must still reach it.
  T.OnTimer = [&Ticks](TObject*) { ++Ticks; };
  EXPECT_TRUE(WaitFor([&Ticks] { return Ticks >= 1; }));
}

}  // namespace

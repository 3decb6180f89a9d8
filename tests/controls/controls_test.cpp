// The shared controls: the status-bar progress bar's placement over a panel (by hand and
// while a form description is read) and the ellipsis edit box driven through its widgets.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCursor>
#include <QDialog>
#include <QTest>
#include <QWidget>

#include "Buttons.h"
#include "ComCtrls.h"
#include "ControlsForm.h"
#include "DialogLog.h"
#include "ELIEDIT.h"
#include "EllipsisParts.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "QtPeer.h"
#include "Reader.h"
#include "STSPRBAR.h"
#include "SharedControls.h"
#include "StdCtrls.h"
#include "WinUser.h"

namespace {

QWidget* WidgetOf(TControl* C) { return QtWidgetOf(C); }

using FormPtr = std::unique_ptr<TForm, TObjectDeleter>;

// ---------------------------------------------------------------------------
// Status-bar progress bar placed by hand

// A shown form with a status bar of the viewer's shape: 609 x 19, panels 75, 100, 100,
// 75, 65, 50, holding a progress bar that is not yet placed.
struct StatusBarFixture : ::testing::Test {
  FormPtr Form{new TForm(nullptr)};
  TStatusBar* Bar = nullptr;
  TStatusProgressBar* Progress = nullptr;

  void SetUp() override {
    RegisterSharedControls();
    Form->SetBounds(50, 50, 617, 200);
    Bar = new TStatusBar(Form.get());
    Bar->SetParent(Form.get());
    Bar->SetAlign(alBottom);
    Bar->SetHeight(19);
    for (int W : {75, 100, 100, 75, 65, 50}) Bar->Panels()->Add()->SetWidth(W);
    Progress = new TStatusProgressBar(Form.get());
    Progress->SetParent(Form.get());
    Progress->SetBounds(10, 20, 30, 40);
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form.get())));
    ASSERT_EQ(Bar->Width(), 609);
  }

  void ExpectAt(const TRect& R, TWinControl* Parent) {
    EXPECT_EQ(Progress->Parent(), Parent);
    EXPECT_EQ(Progress->BoundsRect(), R);
    EXPECT_EQ(WidgetOf(Progress)->geometry(), QRect(R.Left, R.Top, R.Width(), R.Height()));
    EXPECT_EQ(WidgetOf(Progress)->parentWidget() != nullptr, Parent != nullptr);
  }
};

TEST_F(StatusBarFixture, PanelRectanglesFollowTheWidthsAndTheLastRunsToTheEnd) {
  struct Case {
    int Index;
    TRect Expected;
  } Cases[] = {
      {0, Bounds(0, 2, 75, 17)},
      {1, Bounds(77, 2, 98, 17)},
      {4, Bounds(352, 2, 63, 17)},
      // The last panel is 50 wide, but its rectangle reaches the bar's right end.
      {5, Bounds(417, 2, 192, 17)},
  };
  Progress->SetStatusBar(Bar);
  for (const Case& C : Cases) {
    Progress->SetPanelIndex(C.Index);
    EXPECT_EQ(Progress->PanelIndex(), C.Index);
    ExpectAt(C.Expected, Bar);
    EXPECT_EQ(PanelLeft(Bar, C.Index), C.Expected.Left) << C.Index;
    EXPECT_EQ(PanelWidth(Bar, C.Index), C.Expected.Width()) << C.Index;
  }
  // A last panel wider than the room left still ends at the bar's right end.
  Bar->Panels()->Items(5)->SetWidth(400);
  Progress->SetPanelIndex(5);
  ExpectAt(Bounds(417, 2, 192, 17), Bar);
}

TEST_F(StatusBarFixture, SinglePanelTakesTheWholeBar) {
  Bar->Panels()->Clear();
  Bar->Panels()->Add()->SetWidth(40);
  Bar->SetHeight(25);
  Progress->SetStatusBar(Bar);
  ExpectAt(Bounds(0, 2, 609, 23), Bar);
}

TEST_F(StatusBarFixture, RunTimeAssignmentsPlaceAsTheWritersSay) {
  // Outside loading a new status bar means panel 0, whatever index was set before.
  Progress->SetPanelIndex(3);
  EXPECT_EQ(Progress->Parent(), Form.get());
  Progress->SetStatusBar(Bar);
  EXPECT_EQ(Progress->StatusBar(), Bar);
  EXPECT_EQ(Progress->PanelIndex(), 0);
  ExpectAt(Bounds(0, 2, 75, 17), Bar);
  Progress->SetPanelIndex(5);
  ExpectAt(Bounds(417, 2, 192, 17), Bar);

  // The bar already held changes nothing, even when its panels changed since.
  Bar->Panels()->Items(0)->SetWidth(10);
  Progress->SetStatusBar(Bar);
  EXPECT_EQ(Progress->PanelIndex(), 5);
  ExpectAt(Bounds(417, 2, 192, 17), Bar);

  // The same index again places the bar again, with the new widths.
  Progress->SetPanelIndex(5);
  ExpectAt(Bounds(352, 2, 257, 17), Bar);
  Bar->Panels()->Items(0)->SetWidth(75);
  Progress->SetBounds(1, 1, 5, 5);
  Progress->SetPanelIndex(5);
  ExpectAt(Bounds(417, 2, 192, 17), Bar);

  // Later changes of the status bar's size move nothing.
  Form->SetBounds(50, 50, 817, 300);
  EXPECT_EQ(Bar->Width(), 809);
  PumpEvents(20);
  ExpectAt(Bounds(417, 2, 192, 17), Bar);

  // No status bar: onto the form, bounds unchanged, and the index back to 0.
  Progress->SetStatusBar(nullptr);
  EXPECT_EQ(Progress->StatusBar(), nullptr);
  EXPECT_EQ(Progress->PanelIndex(), 0);
  ExpectAt(Bounds(417, 2, 192, 17), Form.get());
}

TEST_F(StatusBarFixture, MissingPanelRaisesTheListErrorAfterTheStepsAlreadyTaken) {
  Progress->SetStatusBar(Bar);
  Progress->SetPanelIndex(5);
  auto ExpectListError = [](const std::function<void()>& Fn, const char* Text) {
    try {
      Fn();
      ADD_FAILURE() << "no error, expected " << Text;
    } catch (const EListError& E) {
      EXPECT_STREQ(E.what(), Text);
    }
  };
  // Index 6: the left edge sums the six panels; only the width lookup fails.
  ExpectListError([&] { Progress->SetPanelIndex(6); }, "リストのインデックスが範囲を超えています (6)");
  EXPECT_EQ(Progress->PanelIndex(), 5);
  ExpectAt(Bounds(467, 2, 192, 17), Bar);
  // Index 7: the left edge already fails at panel 6.
  Progress->SetTop(5);
  ExpectListError([&] { Progress->SetPanelIndex(7); }, "リストのインデックスが範囲を超えています (6)");
  EXPECT_EQ(Progress->PanelIndex(), 5);
  ExpectAt(Bounds(467, 5, 192, 17), Bar);

  // A status bar without panels: the bar becomes its child, then panel 0 is missing;
  // the bar and index held before stay.
  auto* Empty = new TStatusBar(Form.get());
  Empty->SetParent(Form.get());
  Empty->SetBounds(0, 0, 300, 21);
  ExpectListError([&] { Progress->SetStatusBar(Empty); }, "リストのインデックスが範囲を超えています (0)");
  EXPECT_EQ(Progress->StatusBar(), Bar);
  EXPECT_EQ(Progress->PanelIndex(), 5);
  ExpectAt(Bounds(0, 2, 192, 17), Empty);
}

// ---------------------------------------------------------------------------
// Both controls on a form read from a description

ControlsFormPtr ShowForm(const std::string& Text) {
  ControlsFormPtr F(new TControlsForm(Text));
  F->Show();
  // Active too: on a real display keys and focus belong to the active window only.
  EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(F.get())));
  return F;
}

TEST(StatusProgressBarLoading, AnyOrderOfTheTwoPropertiesEndsOverTheLastPanel) {
  const char* const Cases[] = {
      ViewerProgressBar,
      R"(
      Left = 417
      Top = 2
      Width = 192
      Height = 17
      StatusBar = StatusBar1
      PanelIndex = 5)",
      // Stored elsewhere: the placement, not the stored bounds, decides.
      R"(
      Left = 8
      Top = 3
      Width = 40
      Height = 10
      PanelIndex = 5
      StatusBar = StatusBar1)",
  };
  for (const char* Progress : Cases) {
    ControlsFormPtr F(new TControlsForm(Description(Progress)));
    TStatusProgressBar* P = F->StatusProgressBar1;
    EXPECT_EQ(P->Parent(), F->StatusBar1) << Progress;
    EXPECT_EQ(P->StatusBar(), F->StatusBar1);
    EXPECT_EQ(P->PanelIndex(), 5);
    EXPECT_EQ(P->BoundsRect(), Bounds(417, 2, 192, 17)) << Progress;
    EXPECT_EQ(P->Max(), 100);
    F->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(F.get())));
    EXPECT_EQ(WidgetOf(P)->geometry(), QRect(417, 2, 192, 17));
    EXPECT_EQ(WidgetOf(P)->parentWidget(), WidgetOf(F->StatusBar1));
    // The viewer only sets the position afterwards.
    P->SetPosition(40);
    EXPECT_EQ(P->BoundsRect(), Bounds(417, 2, 192, 17));
  }
}

// ---------------------------------------------------------------------------
// Ellipsis edit box

TShape* StripOf(TCustomEllipsisEdit* E) {
  for (int I = 0; I < E->ControlCount(); ++I)
    if (auto* S = dynamic_cast<TShape*>(E->Controls(I))) return S;
  return nullptr;
}

TEST(EllipsisEdit, ConstructionGivesAnEmptyOneLineBoxWithButtonStripAndGlyph) {
  RegisterSharedControls();
  std::unique_ptr<TEllipsisEdit, TObjectDeleter> E(new TEllipsisEdit(nullptr));
  EXPECT_EQ(E->Text(), "");
  EXPECT_EQ(E->Width(), 150);
  EXPECT_EQ(E->Height(), 20);
  EXPECT_FALSE(E->AutoSize());
  EXPECT_FALSE(E->WordWrap());
  EXPECT_FALSE(E->WantReturns());
  EXPECT_TRUE(E->AutoSelect());
  EXPECT_FALSE(E->ReadOnly());
  EXPECT_EQ(E->BorderStyle(), bsSingle);
  EXPECT_EQ(E->ControlCount(), 2);
  EXPECT_EQ(E->ComponentCount(), 2);

  TSpeedButton* B = EllipsisButtonOf(E.get());
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(B->Owner(), E.get());
  EXPECT_EQ(B->Align(), alRight);
  EXPECT_EQ(B->Width(), 15);
  TShape* S = StripOf(E.get());
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->Owner(), E.get());
  EXPECT_EQ(S->Align(), alRight);
  EXPECT_EQ(S->Width(), 1);
  EXPECT_EQ(S->Brush()->Color(), clBtnFace);
  EXPECT_EQ(S->Pen()->Color(), clBtnFace);

  // The glyph, row by row: K black, G gray, L light gray, S silver (transparent).
  const char* const Rows[] = {"LGLSLGLSLGLSGK", "GKGSGKGSGKGSGK", "LGLSLGLSLGLSGK", "SSSSSSSSSSSSGK",
                              "SSSSSSSSSSSSGK"};
  TBitmap* G = B->Glyph();
  ASSERT_EQ(G->Width(), 14);
  ASSERT_EQ(G->Height(), 5);
  for (int Y = 0; Y < 5; ++Y)
    for (int X = 0; X < 14; ++X) {
      TColor Expected = Rows[Y][X] == 'K' ? 0x000000 : Rows[Y][X] == 'G' ? 0x808080 : Rows[Y][X] == 'L' ? 0xA4A0A0 : 0xC0C0C0;
      EXPECT_EQ(G->Canvas()->Pixels(X, Y), Expected) << X << "," << Y;
    }
  EXPECT_EQ(G->TransparentColor(), clSilver);
}

struct EllipsisFixture : ::testing::Test {
  DialogLog Dialogs;
  ControlsFormPtr F = ShowForm(Description(ViewerProgressBar));
  TEllipsisEdit* E = F->EllipsisEdit1;
  TSpeedButton* B = EllipsisButtonOf(E);

  QWidget* ButtonWidget() { return WidgetOf(B); }
  QPoint ButtonCentre() { return QPoint(ButtonWidget()->width() / 2, ButtonWidget()->height() / 2); }
  void FocusButton1() {
    F->Button1->SetFocus();
    PumpEvents(10);
    ASSERT_TRUE(F->Button1->Focused());
  }
};

TEST_F(EllipsisFixture, ClientAreaIsTextStripAndButtonAndTheTextStaysClear) {
  for (int W : {289, 200}) {
    E->SetWidth(W);
    PumpEvents(10);
    int CW = W - 4;
    int CH = 16;
    ASSERT_EQ(E->ClientRect(), Rect(0, 0, CW, CH));
    EXPECT_EQ(B->BoundsRect(), Bounds(CW - 15, 0, 15, CH)) << W;
    EXPECT_EQ(StripOf(E)->BoundsRect(), Bounds(CW - 16, 0, 1, CH)) << W;
    // The formatting rectangle leaves the button's 15 pixels, not the strip's column.
    EXPECT_EQ(E->EditRect(), Rect(0, 0, CW - 15, CH)) << W;
    QWidget* Text = TextAreaOf(E)->viewport();
    QPoint TextRight = Text->mapTo(WidgetOf(E), QPoint(Text->width(), 0));
    EXPECT_LE(TextRight.x(), ButtonWidget()->geometry().left()) << W;
    EXPECT_EQ(ButtonWidget()->geometry(), QRect(CW - 15, 0, 15, CH));
  }
  // A box whose window is created later gets the rectangle with its window.
  auto* Late = new TEllipsisEdit(F.get());
  Late->SetBounds(16, 100, 120, 20);
  Late->SetParent(F.get());
  EXPECT_EQ(Late->EditRect(), Rect(0, 0, 101, 16));
}

TEST_F(EllipsisFixture, ButtonRaisesOnEllipsisClickWithTheBoxAsSender) {
  QTest::mouseClick(ButtonWidget(), Qt::LeftButton, {}, ButtonCentre());
  EXPECT_EQ(F->Log, std::vector<std::string>{"ellipsis"});
  ASSERT_EQ(F->Senders.size(), 1u);
  EXPECT_EQ(F->Senders[0], E);
  // Unassigned: the click does nothing.
  E->OnEllipsisClick = nullptr;
  QTest::mouseClick(ButtonWidget(), Qt::LeftButton, {}, ButtonCentre());
  EXPECT_EQ(F->Log.size(), 1u);
  EXPECT_TRUE(Dialogs.Requests.empty());
}

TEST_F(EllipsisFixture, PressingTheButtonFocusesTheBoxAndSelectsAll) {
  E->SetText("/home/photos");
  for (Qt::MouseButton Mb : {Qt::LeftButton, Qt::RightButton}) {
    FocusButton1();
    QTest::mousePress(ButtonWidget(), Mb, {}, ButtonCentre());
    EXPECT_TRUE(E->Focused()) << Mb;
    EXPECT_EQ(E->SelStart(), 0);
    EXPECT_EQ(E->SelLength(), 12) << Mb;
    QTest::mouseRelease(ButtonWidget(), Mb, {}, ButtonCentre());
  }
  // The press leaves nothing behind: tabbing in later selects all again.
  E->SetSelLength(0);
  FocusButton1();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(E->Focused());
  EXPECT_EQ(E->SelLength(), 12);
}

TEST_F(EllipsisFixture, TabbingInSelectsAllAndClickingIntoTheTextDoesNot) {
  E->SetText("abcdef");
  FocusButton1();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  PumpEvents(10);
  ASSERT_TRUE(E->Focused());
  EXPECT_EQ(E->SelStart(), 0);
  EXPECT_EQ(E->SelLength(), 6);

  FocusButton1();
  QTest::mouseClick(TextAreaOf(E)->viewport(), Qt::LeftButton, {}, QPoint(3, 5));
  PumpEvents(10);
  ASSERT_TRUE(E->Focused());
  EXPECT_EQ(E->SelLength(), 0);
}

// The box is entered when the focus comes to it from another control of its window, not
// when the focus comes back to it with the window's activation or from a dialog over the
// window: the text stays as it was, unselected. It is left when another control of the
// window takes the focus, also one that takes it while another window is active.
TEST_F(EllipsisFixture, FocusComingBackToTheBoxDoesNotEnterItAgain) {
  E->SetText("/home/photos");
  QWidget* Window = WidgetOf(F.get());
  FocusButton1();
  std::vector<std::string> Log;
  E->OnEnter = [&Log](TObject*) { Log.push_back("enter"); };
  E->OnExit = [&Log](TObject*) { Log.push_back("exit"); };
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(E->Focused());
  EXPECT_EQ(E->SelLength(), 12);
  E->SetSelLength(0);
  auto BackToTheWindow = [&](const char* From) {
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window)) << From;
    EXPECT_TRUE(WaitFor([&] { return E->Focused(); })) << From;
    EXPECT_EQ(E->SelStart(), 0) << From;
    EXPECT_EQ(E->SelLength(), 0) << From;
    EXPECT_EQ(Log, std::vector<std::string>{"enter"}) << From;
  };
  QWidget Other;
  Other.show();
  Other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Other));
  BackToTheWindow("another window");
  {
    // A modal dialog over the window, as the folder browser is, closed again.
    QDialog Dialog(Window);
    Dialog.setModal(true);
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
    Dialog.accept();
  }
  BackToTheWindow("a dialog");

  // The push button takes the focus while the other window is active: the box is left.
  Other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Other));
  F->Button1->SetFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
  ASSERT_TRUE(WaitFor([&] { return F->Button1->Focused(); }));
  EXPECT_EQ(F->ActiveControl(), F->Button1);
  EXPECT_EQ(Log, (std::vector<std::string>{"enter", "exit"}));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(E->Focused());
  EXPECT_EQ(E->SelLength(), 12);
  EXPECT_EQ(Log, (std::vector<std::string>{"enter", "exit", "enter"}));
  E->OnEnter = nullptr;  // the log goes before the form
  E->OnExit = nullptr;
}

TEST_F(EllipsisFixture, DisablingTheBoxDisablesAndGraysTheButton) {
  QImage Normal = ButtonWidget()->grab().toImage();
  E->SetEnabled(false);
  EXPECT_FALSE(B->Enabled());
  EXPECT_FALSE(ButtonWidget()->isEnabled());
  EXPECT_TRUE(StripOf(E)->Enabled());
  PumpEvents(10);
  EXPECT_NE(ButtonWidget()->grab().toImage(), Normal);
  QTest::mouseClick(ButtonWidget(), Qt::LeftButton, {}, ButtonCentre());
  EXPECT_TRUE(F->Log.empty());

  E->SetEnabled(true);
  EXPECT_TRUE(B->Enabled());
  PumpEvents(10);
  EXPECT_EQ(ButtonWidget()->grab().toImage(), Normal);
  QTest::mouseClick(ButtonWidget(), Qt::LeftButton, {}, ButtonCentre());
  EXPECT_EQ(F->Log, std::vector<std::string>{"ellipsis"});
}

TEST_F(EllipsisFixture, CursorIsTheIBeamOverTextAndTheArrowOverTheRight17Pixels) {
  QWidget* Text = TextAreaOf(E)->viewport();
  int CW = E->ClientWidth();
  struct Case {
    int X;
    Qt::CursorShape Shape;
  } Cases[] = {{3, Qt::IBeamCursor}, {CW - 18, Qt::IBeamCursor}, {CW - 17, Qt::ArrowCursor}, {10, Qt::IBeamCursor}};
  for (const Case& C : Cases) {
    QPoint Global = WidgetOf(E)->mapToGlobal(QPoint(C.X, 5));
    QCursor::setPos(Global);
    QTest::mouseMove(Text, Text->mapFromGlobal(Global));
    PumpEvents(5);
    EXPECT_EQ(Text->cursor().shape(), C.Shape) << C.X;
  }
  // Over the button itself: the arrow.
  QCursor::setPos(ButtonWidget()->mapToGlobal(ButtonCentre()));
  QTest::mouseMove(ButtonWidget(), ButtonCentre());
  EXPECT_EQ(ButtonWidget()->cursor().shape(), Qt::ArrowCursor);
}

// Without the focus the box draws its selection only when HideSelection is off.
TEST_F(EllipsisFixture, SelectionIsHiddenWithoutTheFocusUnlessHideSelectionIsOff) {
  QWidget* Text = TextAreaOf(E)->viewport();
  const QColor Highlight = Text->palette().color(QPalette::Active, QPalette::Highlight);
  auto HighlightPixels = [&] {
    QImage I = Text->grab().toImage();
    int N = 0;
    for (int Y = 0; Y < I.height(); ++Y)
      for (int X = 0; X < I.width(); ++X) N += QColor(I.pixel(X, Y)) == Highlight;
    return N;
  };
  E->SetText("C:/写真/2003");
  for (bool Hide : {true, false}) {
    E->SetHideSelection(Hide);
    E->SetFocus();
    PumpEvents(10);
    ASSERT_EQ(E->SelLength(), 10) << Hide;  // selected on entry
    EXPECT_GT(HighlightPixels(), 0) << Hide;
    FocusButton1();
    EXPECT_EQ(E->SelLength(), 10) << Hide;
    if (Hide)
      EXPECT_EQ(HighlightPixels(), 0);
    else
      EXPECT_GT(HighlightPixels(), 0);
  }
}

TEST_F(EllipsisFixture, EllipsisHintIsTheButtonsTooltip) {
  E->SetEllipsisHint("フォルダを選ぶ");
  EXPECT_EQ(E->EllipsisHint(), "フォルダを選ぶ");
  EXPECT_EQ(B->Hint(), "フォルダを選ぶ");
  EXPECT_EQ(E->Hint(), "");
  EXPECT_EQ(ButtonWidget()->toolTip(), QString());
  E->SetShowHint(true);
  EXPECT_EQ(ButtonWidget()->toolTip(), QString("フォルダを選ぶ"));
  E->SetShowHint(false);
  EXPECT_EQ(ButtonWidget()->toolTip(), QString());
}

TEST_F(EllipsisFixture, DoubleClickInTheTextAndEnterBehaveAsInAOneLineBox) {
  E->SetText("abc");
  QTest::mouseDClick(TextAreaOf(E)->viewport(), Qt::LeftButton, {}, QPoint(3, 5));
  EXPECT_NE(std::find(F->Log.begin(), F->Log.end(), "dblclick"), F->Log.end());
  EXPECT_EQ(F->Senders.back(), E);
  // Enter reaches the form and breaks no line.
  E->SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(E->Text(), "abc");
  EXPECT_NE(std::find(F->Keys.begin(), F->Keys.end(), VK_RETURN), F->Keys.end());
}

TEST(EllipsisEditReading, StoredPropertiesAndHandlersApply) {
  ControlsFormPtr F(new TControlsForm(Description(ViewerProgressBar, R"(
    ReadOnly = True
    EllipsisHint = 'ヒント')")));
  EXPECT_TRUE(F->EllipsisEdit1->ReadOnly());
  EXPECT_FALSE(F->EllipsisEdit1->AutoSize());
  EXPECT_EQ(F->EllipsisEdit1->TabOrder(), 1);
  EXPECT_EQ(F->EllipsisEdit1->EllipsisHint(), "ヒント");
  EXPECT_EQ(F->EllipsisEdit1->BoundsRect(), Bounds(16, 16, 289, 20));
  ASSERT_TRUE(static_cast<bool>(F->EllipsisEdit1->OnEllipsisClick));
  F->EllipsisEdit1->OnEllipsisClick(F->EllipsisEdit1);
  EXPECT_EQ(F->Log, std::vector<std::string>{"ellipsis"});
}

// The box publishes the edit's properties and the memo's alignment, and reads each; any
// other property (the memo's multi-line ones, a hint, cursor or caption of its own,
// constraints, anchors) is an error that names the line.
TEST(EllipsisEditReading, OnlyThePublishedPropertiesAreRead) {
  ControlsFormPtr F(new TControlsForm(Description(ViewerProgressBar, R"(
    Alignment = taRightJustify
    CharCase = ecNormal
    Ctl3D = True
    ImeMode = imDisable
    MaxLength = 7
    HideSelection = False)")));
  EXPECT_EQ(F->EllipsisEdit1->Alignment(), taRightJustify);
  EXPECT_EQ(F->EllipsisEdit1->MaxLength(), 7);
  EXPECT_FALSE(F->EllipsisEdit1->HideSelection());
  for (const char* Stored : {"Lines = ('a')", "WordWrap = True", "WantReturns = True", "WantTabs = True",
                             "ScrollBars = ssBoth", "Hint = 'h'", "Cursor = crHandPoint", "Caption = 'c'",
                             "Constraints.MinWidth = 10", "Anchors = [akLeft, akTop]", "ClientWidth = 50",
                             "HelpContext = 3", "OnResize = FormKeyDown"}) {
    std::string Text = Description(ViewerProgressBar, std::string("\n    ") + Stored);
    std::string Line = std::to_string(std::count(Text.begin(), Text.begin() + Text.find(Stored), '\n') + 1);
    try {
      ControlsFormPtr G(new TControlsForm(Text));
      ADD_FAILURE() << Stored << " was read";
    } catch (const EReadError& E) {
      std::string Name(Stored, std::string(Stored).find(' '));
      EXPECT_NE(std::string(E.Message()).find("(" + Line + "): プロパティ " + Name + " は存在しません"), std::string::npos)
          << Stored << ": " << E.Message();
    }
  }
}

// The form scales by the screen's 120 pixels per inch against the 96 it was laid out
// for (M/D = 5/4): the box takes rounded MulDiv of its edges, not of its size.
TEST(EllipsisEditScaling, EdgesAndOwnFontScaleWhileTheButtonKeeps15Pixels) {
  Screen->SetPixelsPerInch(120);
  ControlsFormPtr F;
  try {
    F.reset(new TControlsForm(R"(
object ControlsForm: TControlsForm
  Width = 617
  Height = 200
  Font.Height = -12
  object EllipsisEdit1: TEllipsisEdit
    Left = 2
    Top = 2
    Width = 150
    Font.Height = -12
    ParentFont = False
  end
  object EllipsisEdit2: TEllipsisEdit
    Left = 2
    Top = 40
    Width = 150
    ParentFont = False
  end
end
)"));
  } catch (...) {
    Screen->SetPixelsPerInch(96);
    throw;
  }
  Screen->SetPixelsPerInch(96);
  auto* E1 = F->EllipsisEdit1;
  auto* E2 = dynamic_cast<TEllipsisEdit*>(F->FindComponent("EllipsisEdit2"));
  ASSERT_NE(E2, nullptr);
  // Left 2 -> 3 (2.5 rounds up), right edge 152 -> 190, bottom 22 -> 28 (27.5): the
  // height scales too although it was never stored.
  EXPECT_EQ(E1->BoundsRect(), Bounds(3, 3, 187, 25));
  EXPECT_EQ(E2->BoundsRect(), Bounds(3, 50, 187, 25));
  // Only a font read from the description scales (9 -> 11); the other keeps 9.
  EXPECT_EQ(E1->Font()->Size(), 11);
  EXPECT_EQ(E2->Font()->Size(), 9);
  F->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(F.get())));
  for (TEllipsisEdit* E : {E1, E2}) {
    EXPECT_EQ(EllipsisButtonOf(E)->BoundsRect(), Bounds(183 - 15, 0, 15, 21));
    EXPECT_EQ(StripOf(E)->BoundsRect(), Bounds(183 - 16, 0, 1, 21));
    EXPECT_EQ(E->EditRect(), Rect(0, 0, 168, 21));
  }

  // At run time every flag counts; negative edges round away from zero; M = D does nothing.
  E2->SetBounds(-1, 1, 3, 3);
  E2->ChangeScale(3, 2);
  EXPECT_EQ(E2->BoundsRect(), Rect(-2, 2, 3, 6));
  EXPECT_EQ(E2->Font()->Size(), 14);
  E2->ChangeScale(7, 7);
  EXPECT_EQ(E2->BoundsRect(), Rect(-2, 2, 3, 6));
  EXPECT_EQ(E2->Font()->Size(), 14);
  EXPECT_EQ(EllipsisButtonOf(E2)->Width(), 15);
  // A box that takes its parent's font leaves it to the parent.
  E1->SetParentFont(true);
  int Size = E1->Font()->Size();
  E1->ChangeScale(3, 2);
  EXPECT_EQ(E1->Font()->Size(), Size);
}

}  // namespace

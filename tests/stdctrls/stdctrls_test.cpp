// The standard and extra controls driven through their real widgets.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QAbstractItemView>

#include "DialogLog.h"
#include "StdForm.h"
#include "WinUser.h"

namespace {

using Log = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Check box, radio group, combo box

TEST(CheckBox, ProgramChangesRaiseOnClickAsUserClicksDo) {
  auto F = MakeShownForm();
  TCheckBox* C = F->CheckBox1;
  auto* Box = qobject_cast<QCheckBox*>(WidgetOf(C));
  ASSERT_NE(Box, nullptr);
  C->SetChecked(true);
  C->SetChecked(true);  // no change, no click
  EXPECT_EQ(F->Log, Log{"click CheckBox1"});
  EXPECT_EQ(Box->checkState(), Qt::Checked);
  C->SetState(cbGrayed);
  EXPECT_EQ(Box->checkState(), Qt::PartiallyChecked);
  F->Log.clear();
  // The user's click on a grayed box ticks it; the next one clears it.
  QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(6, Box->height() / 2));
  EXPECT_TRUE(C->Checked());
  QTest::keyClick(Box, Qt::Key_Space);
  EXPECT_FALSE(C->Checked());
  EXPECT_EQ(Box->checkState(), Qt::Unchecked);
  EXPECT_EQ(F->Log, (Log{"click CheckBox1", "click CheckBox1"}));
}

TEST(RadioGroup, ItemsAndItemIndexFollowTheProgramAndTheUser) {
  auto F = MakeShownForm();
  TRadioGroup* G = F->RadioGroup1;
  auto Radios = WidgetOf(G)->findChildren<QRadioButton*>();
  ASSERT_EQ(Radios.size(), 2);
  EXPECT_EQ(qobject_cast<QGroupBox*>(WidgetOf(G))->title().toStdString(), "画像表示設定");
  EXPECT_EQ(Radios[1]->text().toStdString(), "読み込み途中の経過を表示（遅い）");
  // The stored index, read before the items, holds once loading is over.
  EXPECT_EQ(G->ItemIndex(), 1);
  EXPECT_TRUE(Radios[1]->isChecked());

  G->SetItemIndex(0);
  EXPECT_TRUE(Radios[0]->isChecked());
  EXPECT_FALSE(Radios[1]->isChecked());
  G->SetItemIndex(7);  // past the end: the last item
  EXPECT_EQ(G->ItemIndex(), 1);
  EXPECT_EQ(F->Log, (Log{"click RadioGroup1", "click RadioGroup1"}));
  F->Log.clear();

  QTest::mouseClick(Radios[0], Qt::LeftButton, {}, QPoint(6, Radios[0]->height() / 2));
  EXPECT_EQ(G->ItemIndex(), 0);
  QTest::mouseClick(Radios[0], Qt::LeftButton, {}, QPoint(6, Radios[0]->height() / 2));
  EXPECT_TRUE(Radios[0]->isChecked());  // a chosen button stays chosen
  EXPECT_EQ(F->Log, Log{"click RadioGroup1"});

  G->SetItemIndex(-1);
  EXPECT_FALSE(Radios[0]->isChecked());
  // Items in two columns: the third item heads the second column.
  G->Items()->Add("三つ目");
  G->SetColumns(2);
  Radios = WidgetOf(G)->findChildren<QRadioButton*>();
  ASSERT_EQ(Radios.size(), 3);
  EXPECT_EQ(Radios[2]->x(), 8 + (225 - 10) / 2);
  EXPECT_EQ(Radios[2]->y(), Radios[0]->y());
  EXPECT_GT(Radios[1]->y(), Radios[0]->y());
}

// The arrow keys move the focus to the next (Down, Right) or previous (Up, Left) button of
// the group, round its ends, and choose it. The focus on any of its buttons is the group's:
// it is the form's active control, entered once and left once.
TEST(RadioGroup, ArrowKeysMoveTheChoiceRoundTheGroupAndTheGroupKeepsTheFocus) {
  auto F = MakeShownForm();
  TRadioGroup* G = F->RadioGroup1;
  G->Items()->Add("三つ目");
  G->SetItemIndex(0);
  G->OnEnter = [&](TObject*) { F->Log.push_back("enter"); };
  G->OnExit = [&](TObject*) { F->Log.push_back("exit"); };
  const auto Radios = WidgetOf(G)->findChildren<QRadioButton*>();
  ASSERT_EQ(Radios.size(), 3);
  F->CheckBox1->SetFocus();
  ASSERT_EQ(F->ActiveControl(), F->CheckBox1);
  F->Log.clear();
  QTest::mouseClick(Radios[0], Qt::LeftButton, {}, QPoint(6, Radios[0]->height() / 2));
  ASSERT_TRUE(Radios[0]->hasFocus());
  EXPECT_EQ(F->ActiveControl(), G);
  EXPECT_EQ(F->Log, Log{"enter"});
  const std::pair<Qt::Key, int> Steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 0}, {Qt::Key_Up, 2},
                                           {Qt::Key_Left, 1},  {Qt::Key_Right, 2}, {Qt::Key_Up, 1}};
  for (auto [Key, Chosen] : Steps) {
    SCOPED_TRACE(QKeySequence(Key).toString().toStdString() + " to " + std::to_string(Chosen));
    F->Log.clear();
    QTest::keyClick(QApplication::focusWidget(), Key);
    EXPECT_EQ(G->ItemIndex(), Chosen);
    EXPECT_TRUE(Radios[Chosen]->isChecked());
    EXPECT_EQ(std::count_if(Radios.begin(), Radios.end(), [](QRadioButton* B) { return B->isChecked(); }), 1);
    EXPECT_TRUE(Radios[Chosen]->hasFocus());
    EXPECT_TRUE(G->Focused());
    EXPECT_EQ(F->ActiveControl(), G);
    EXPECT_EQ(F->Log, Log{"click RadioGroup1"});
  }
  F->Log.clear();
  F->CheckBox1->SetFocus();
  EXPECT_EQ(F->ActiveControl(), F->CheckBox1);
  EXPECT_EQ(F->Log, Log{"exit"});
}

TEST(ComboBox, PickListKeepsItemsAndRaisesOnChangeOnlyForTheUser) {
  auto F = MakeShownForm();
  TComboBox* C = F->ComboBox1;
  auto* Box = qobject_cast<QComboBox*>(WidgetOf(C));
  ASSERT_NE(Box, nullptr);
  EXPECT_FALSE(Box->isEditable());
  ASSERT_EQ(Box->count(), 5);
  // The stored index, read before the items, holds once loading is over.
  EXPECT_EQ(C->ItemIndex(), 2);
  EXPECT_EQ(C->Text(), "30%");
  EXPECT_EQ(Box->currentIndex(), 2);
  C->SetItemIndex(0);
  EXPECT_EQ(C->Text(), "50%");
  EXPECT_EQ(Box->currentIndex(), 0);
  C->SetText("zz");  // not an item: a pick list cannot show it
  EXPECT_EQ(C->Text(), "50%");
  C->SetItemIndex(9);
  EXPECT_EQ(C->ItemIndex(), -1);
  EXPECT_TRUE(F->Log.empty());

  C->SetItemIndex(0);
  Box->setFocus();
  QTest::keyClick(Box, Qt::Key_Down);
  EXPECT_EQ(C->ItemIndex(), 1);
  EXPECT_EQ(C->Text(), "40%");
  EXPECT_EQ(F->Log, (Log{"click ComboBox1", "change ComboBox1"}));

  // Items replaced by the program: an index past the new end is dropped.
  C->Items()->Clear();
  C->Items()->Add("only");
  EXPECT_EQ(C->ItemIndex(), -1);
  EXPECT_EQ(Box->count(), 1);
}

// The pick list opens by F4 and Alt+Down, as the original does, and not by Space.
TEST(ComboBox, PickListOpensByF4AndAltDownOnly) {
  auto F = MakeShownForm();
  auto* Box = qobject_cast<QComboBox*>(WidgetOf(F->ComboBox1));
  ASSERT_NE(Box, nullptr);
  F->ComboBox1->SetFocus();
  auto Open = [Box] { return Box->view()->isVisible(); };
  QTest::keyClick(Box, Qt::Key_Space);
  PumpEvents(20);
  EXPECT_FALSE(Open());
  EXPECT_EQ(F->ComboBox1->ItemIndex(), 2);
  for (auto [Key, Mods] : {std::pair{Qt::Key_F4, Qt::KeyboardModifiers()}, std::pair{Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier)}}) {
    QTest::keyClick(Box, Key, Mods);
    EXPECT_TRUE(WaitFor(Open)) << QKeySequence(Key | Mods).toString().toStdString();
    Box->hidePopup();
    ASSERT_TRUE(WaitFor([&] { return !Open(); }));
  }
  EXPECT_TRUE(F->Log.empty());
}

TEST(ComboBox, EditableBoxReportsTypedText) {
  auto F = MakeShownForm();
  TComboBox* C = F->ComboBox1;
  C->SetStyle(csDropDown);
  auto* Box = qobject_cast<QComboBox*>(WidgetOf(C));
  ASSERT_TRUE(Box->isEditable());
  C->SetText("30");
  EXPECT_EQ(C->ItemIndex(), -1);
  EXPECT_TRUE(F->Log.empty());
  Box->lineEdit()->setFocus();
  QTest::keyClick(Box->lineEdit(), Qt::Key_Percent);
  EXPECT_EQ(C->Text(), "30%");
  EXPECT_EQ(C->ItemIndex(), 2);
  EXPECT_EQ(F->Log, Log{"change ComboBox1"});
  // Its edit field has the original's keys only, as the memo's does: no select-all.
  QTest::keyClick(Box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_FALSE(Box->lineEdit()->hasSelectedText());
}

// ---------------------------------------------------------------------------
// Buttons and the dialog keys

struct ModalCase {
  const char* Name;
  std::function<void(TStdForm*)> Act;
  TModalResult Expected;
  Log Clicks;
};

TEST(Button, ModalResultEndsShowModalByClickAndDialogKeys) {
  const ModalCase Cases[] = {
      {"click OK", [](TStdForm* F) { QTest::mouseClick(WidgetOf(F->OkButton), Qt::LeftButton); }, mrOk, {"click OkButton"}},
      {"click Cancel", [](TStdForm* F) { QTest::mouseClick(WidgetOf(F->CancelButton), Qt::LeftButton); }, mrCancel,
       {"click CancelButton"}},
      // Enter in a memo without line breaks goes to the default button.
      {"Enter", [](TStdForm* F) {
         F->Memo1->SetFocus();
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
       }, mrOk, {"click OkButton"}},
      {"Escape", [](TStdForm* F) {
         F->CheckBox1->SetFocus();
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
       }, mrCancel, {"click CancelButton"}},
      // A focused button takes Enter itself.
      {"Enter on Cancel", [](TStdForm* F) {
         F->CancelButton->SetFocus();
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
       }, mrCancel, {"click CancelButton"}},
  };
  for (const ModalCase& C : Cases) {
    std::unique_ptr<TStdForm, TObjectDeleter> F(new TStdForm(nullptr));
    TStdForm* Form = F.get();
    // Once the dialog is active (keys go to the active window only, and a real display
    // activates a new window a little after showing it) the case acts; a dialog that
    // its input left open is ended, so that a failing case does not hang the test.
    QTimer::singleShot(0, [&] {
      if (QTest::qWaitForWindowActive(WidgetOf(Form)))
        C.Act(Form);
      else
        ADD_FAILURE() << C.Name << ": the dialog did not become active";
      if (Form->ModalResult() == mrNone) Form->SetModalResult(mrAbort);
    });
    EXPECT_EQ(Form->ShowModal(), C.Expected) << C.Name;
    EXPECT_EQ(Form->Log, C.Clicks) << C.Name;
    EXPECT_FALSE(Form->Visible()) << C.Name;
  }
}

TEST(Button, EscapeWithoutACancelButtonAndMemoReturnsAreLeftAlone) {
  auto F = MakeShownForm();
  F->CancelButton->SetCancel(false);
  F->CheckBox1->SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(F->Log.empty());
  EXPECT_EQ(F->ModalResult(), mrNone);
  // A memo that wants returns breaks the line instead of pressing the default button.
  F->Memo1->SetWantReturns(true);
  F->Memo1->SetFocus();
  QTest::keyClicks(QApplication::focusWidget(), "a");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClicks(QApplication::focusWidget(), "b");
  EXPECT_EQ(F->Memo1->Lines()->Count(), 2);
  EXPECT_EQ(F->Memo1->Text(), "a\nb");
  EXPECT_EQ(std::count(F->Log.begin(), F->Log.end(), "click OkButton"), 0);
}

// The arrow keys on a push button or a check box are the form's: after its key preview,
// Right and Down move the focus to the next tab stop among the controls of the focused
// one's own parent, in the stored tab order, Left and Up to the one before, round the
// ends; the control's own key events do not see them. Controls that take the arrows
// (radio group, pick list, memo) keep them.
TEST(Button, ArrowKeysMoveTheFocusInTheTabOrderOfTheParentsControls) {
  auto F = MakeShownForm();
  int Order = 0;
  for (TWinControl* C : std::initializer_list<TWinControl*>{F->CancelButton, F->CheckBox1, F->OkButton, F->ComboBox1,
                                                            F->RadioGroup1, F->Memo1})
    C->SetTabOrder(Order++);
  // Two buttons on a panel: the arrows stay among the panel's controls.
  auto* Inner1 = new TButton(F.get());
  auto* Inner2 = new TButton(F.get());
  Inner1->SetBounds(4, 4, 50, 20);
  Inner2->SetBounds(60, 4, 50, 20);
  Inner1->SetParent(F->InnerPanel);
  Inner2->SetParent(F->InnerPanel);
  F->SetKeyPreview(true);
  std::vector<WORD> Previewed, OwnKeys;
  bool Consume = false;
  F->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) {
    Previewed.push_back(Key);
    if (Consume) Key = 0;
  };
  F->CheckBox1->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { OwnKeys.push_back(Key); };
  F->OkButton->OnKeyDown = F->CheckBox1->OnKeyDown;
  const struct {
    const char* Name;
    TWinControl* From;
    Qt::Key Key;
    TWinControl* To;
  } Cases[] = {
      {"check box Right", F->CheckBox1, Qt::Key_Right, F->OkButton},
      {"check box Down", F->CheckBox1, Qt::Key_Down, F->OkButton},
      {"check box Left", F->CheckBox1, Qt::Key_Left, F->CancelButton},
      {"check box Up", F->CheckBox1, Qt::Key_Up, F->CancelButton},
      {"OK Right", F->OkButton, Qt::Key_Right, F->ComboBox1},
      {"OK Left", F->OkButton, Qt::Key_Left, F->CheckBox1},
      {"Cancel Left, round the start", F->CancelButton, Qt::Key_Left, F->Memo1},
      {"Cancel Up, round the start", F->CancelButton, Qt::Key_Up, F->Memo1},
      {"panel's second button Right, round the end", Inner2, Qt::Key_Right, Inner1},
      {"panel's first button Left, round the start", Inner1, Qt::Key_Left, Inner2},
      {"radio group", F->RadioGroup1, Qt::Key_Down, F->RadioGroup1},
      {"pick list", F->ComboBox1, Qt::Key_Down, F->ComboBox1},
      {"memo", F->Memo1, Qt::Key_Left, F->Memo1},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    C.From->SetFocus();
    ASSERT_TRUE(C.From->Focused());
    Previewed.clear();
    QTest::keyClick(QApplication::focusWidget(), C.Key);
    EXPECT_TRUE(C.To->Focused());
    EXPECT_EQ(F->ActiveControl(), C.To);
    const WORD VK = C.Key == Qt::Key_Left    ? VK_LEFT
                    : C.Key == Qt::Key_Right ? VK_RIGHT
                    : C.Key == Qt::Key_Up    ? VK_UP
                                             : VK_DOWN;
    EXPECT_EQ(Previewed, std::vector<WORD>{VK});
  }
  EXPECT_TRUE(OwnKeys.empty());
  // A control that cannot take the focus is passed over.
  F->ComboBox1->SetEnabled(false);
  F->OkButton->SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_TRUE(F->RadioGroup1->Focused());
  // An arrow that the preview consumes moves nothing.
  Consume = true;
  F->CheckBox1->SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_TRUE(F->CheckBox1->Focused());
  EXPECT_TRUE(OwnKeys.empty());
}

// ---------------------------------------------------------------------------
// Memo

TEST(Memo, FormattingRectangleKeepsTextOutOfTheRightStrip) {
  auto F = MakeShownForm();
  TMemo* M = F->Memo1;
  EXPECT_EQ(M->ClientRect(), Rect(0, 0, 196, 16));
  M->SetText(std::string(60, 'W'));
  // Dark text pixels in the columns at and right of X, in the client area.
  auto InkFrom = [&](int X) {
    QImage I = WidgetOf(M)->grab().toImage();
    int N = 0;
    for (int Y = 0; Y < I.height(); ++Y)
      for (int Xx = X; Xx < I.width(); ++Xx)
        if (qGray(I.pixel(Xx, Y)) < 128) ++N;
    return N;
  };
  ASSERT_GT(InkFrom(196 - 15), 0);  // the text would run there

  TRect R = M->ClientRect();
  R.Right -= 15;
  EXPECT_EQ(SendMessageA(M->Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R)), 0);
  EXPECT_EQ(M->EditRect(), R);
  M->SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  QTest::keyClicks(QApplication::focusWidget(), "WWWW");
  EXPECT_EQ(M->Text(), std::string(64, 'W'));
  EXPECT_EQ(InkFrom(196 - 15), 0);
  EXPECT_GT(InkFrom(0), 0);

  // A new size gives the text the whole client area again until the rectangle is set anew.
  M->SetWidth(260);
  EXPECT_EQ(M->EditRect().Right, 256 - 1);
  EXPECT_GT(InkFrom(196 - 15), 0);
}

TEST(Memo, TextLinesSelectionAndChanges) {
  auto F = MakeShownForm();
  TMemo* M = F->Memo1;
  auto* Editor = WidgetOf(M)->findChild<QPlainTextEdit*>();
  ASSERT_NE(Editor, nullptr);
  M->Lines()->Add("一行目");
  M->Lines()->Add("second");
  EXPECT_EQ(M->Text(), "一行目\nsecond");
  EXPECT_EQ(Editor->toPlainText().toStdString(), "一行目\nsecond");
  EXPECT_EQ(M->Lines()->Strings(1), "second");
  M->Lines()->Delete(0);
  EXPECT_EQ(M->Text(), "second");
  EXPECT_EQ(F->Log, (Log{"change Memo1", "change Memo1", "change Memo1"}));

  M->SetSelStart(2);
  M->SetSelLength(3);
  EXPECT_EQ(M->SelText(), "con");
  EXPECT_EQ(Editor->textCursor().selectedText().toStdString(), "con");
  M->SelectAll();
  EXPECT_EQ(M->SelLength(), 6);

  F->Log.clear();
  M->SetFocus();
  QTest::keyClick(Editor, Qt::Key_End);
  QTest::keyClicks(Editor, "!");
  EXPECT_EQ(M->Text(), "second!");
  EXPECT_EQ(M->SelStart(), 7);
  EXPECT_EQ(F->Log, Log{"change Memo1"});

  M->SetReadOnly(true);
  QTest::keyClicks(Editor, "x");
  EXPECT_EQ(M->Text(), "second!");
  M->SetReadOnly(false);
  M->SetMaxLength(8);
  QTest::keyClicks(Editor, "abc");
  EXPECT_EQ(M->Text(), "second!a");
}

// The memo has the keys and the menu of the original edit box: copy, cut, paste and undo,
// but no select-all or redo key, no deleting to the line's end, no redo in its menu and no
// paste by the middle button; read-only, it still copies.
TEST(Memo, KeysAndMenuAreThoseOfTheOriginalEditBox) {
  auto F = MakeShownForm();
  TMemo* M = F->Memo1;
  auto* Editor = WidgetOf(M)->findChild<QPlainTextEdit*>();
  ASSERT_NE(Editor, nullptr);
  QClipboard* Clip = QGuiApplication::clipboard();
  M->SetText("abcdef");
  M->SetFocus();
  M->SetSelStart(1);
  M->SetSelLength(2);
  auto Chord = [Editor](Qt::Key K, Qt::KeyboardModifiers Mods = Qt::ControlModifier) { QTest::keyClick(Editor, K, Mods); };
  Chord(Qt::Key_C);
  EXPECT_EQ(Clip->text().toStdString(), "bc");
  Chord(Qt::Key_X);
  EXPECT_EQ(M->Text(), "adef");
  Chord(Qt::Key_End, Qt::NoModifier);
  Chord(Qt::Key_V);
  EXPECT_EQ(M->Text(), "adefbc");
  Chord(Qt::Key_Z);
  EXPECT_EQ(M->Text(), "adef");
  // Not the original's: redoing (Ctrl+Y, Ctrl+Shift+Z), selecting all (Ctrl+A), and the
  // X11 line keys: delete to the end (Ctrl+K), delete the line (Ctrl+U), delete a character
  // (Ctrl+D), go to the end (Ctrl+E).
  Chord(Qt::Key_Y);
  Chord(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(M->Text(), "adef");
  Chord(Qt::Key_Home, Qt::NoModifier);
  for (Qt::Key K : {Qt::Key_K, Qt::Key_U, Qt::Key_D, Qt::Key_E}) Chord(K);
  EXPECT_EQ(M->Text(), "adef");
  EXPECT_EQ(M->SelStart(), 0);
  Chord(Qt::Key_A);
  EXPECT_EQ(M->SelLength(), 0);
  // The middle button pastes nothing from the window system's selection.
  if (Clip->supportsSelection()) Clip->setText(QStringLiteral("選択"), QClipboard::Selection);
  QTest::mouseClick(Editor->viewport(), Qt::MiddleButton, {}, QPoint(4, 4));
  EXPECT_EQ(M->Text(), "adef");

  // The menu: the original's commands, no redo.
  QContextMenuEvent Event(QContextMenuEvent::Mouse, QPoint(4, 4), Editor->viewport()->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(Editor->viewport(), &Event);
  ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
  QWidget* Menu = QApplication::activePopupWidget();
  QStringList Names;
  for (QAction* A : Menu->actions())
    if (!A->isSeparator()) Names << A->objectName();
  EXPECT_EQ(Names.join(' ').toStdString(), "edit-undo edit-cut edit-copy edit-paste edit-delete select-all");
  Menu->close();
  ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() == nullptr; }));

  M->SetReadOnly(true);
  M->SetSelStart(0);
  M->SetSelLength(3);
  Chord(Qt::Key_C);
  EXPECT_EQ(Clip->text().toStdString(), "ade");
  Chord(Qt::Key_A);
  EXPECT_EQ(M->SelLength(), 3);
}

// ---------------------------------------------------------------------------
// Speed button

TEST(SpeedButton, ClicksAndMouseDownOnlyWhileEnabled) {
  auto F = MakeShownForm();
  QTest::mouseClick(WidgetOf(F->GlyphButton), Qt::LeftButton, {}, QPoint(3, 4));
  EXPECT_EQ(F->Log, (Log{"down GlyphButton 0 3,4", "click GlyphButton"}));
  F->Log.clear();
  // Released outside: no click.
  QTest::mousePress(WidgetOf(F->GlyphButton), Qt::LeftButton, {}, QPoint(3, 4));
  QTest::mouseRelease(WidgetOf(F->GlyphButton), Qt::LeftButton, {}, QPoint(40, 4));
  EXPECT_EQ(F->Log, Log{"down GlyphButton 0 3,4"});
  F->Log.clear();
  QTest::mouseClick(WidgetOf(F->GrayButton), Qt::LeftButton, {}, QPoint(3, 4));
  EXPECT_TRUE(F->Log.empty());
  F->GlyphButton->SetEnabled(false);
  QTest::mouseClick(WidgetOf(F->GlyphButton), Qt::LeftButton, {}, QPoint(3, 4));
  EXPECT_TRUE(F->Log.empty());
  F->GlyphButton->SetEnabled(true);
  QTest::mouseClick(WidgetOf(F->GlyphButton), Qt::LeftButton, {}, QPoint(3, 4));
  EXPECT_EQ(F->Log.back(), "click GlyphButton");
}

TEST(SpeedButton, GlyphIsTransparentAndEmbossedWhenDisabled) {
  auto F = MakeShownForm();
  // A 15 x 16 button with the 14 x 5 glyph: the glyph's top-left is at (0, 5).
  QImage On = Shot(F->GlyphButton);
  QImage Off = Shot(F->GrayButton);
  const int X0 = 0, Y0 = 5;
  EXPECT_EQ(On.pixel(X0 + 1, Y0 + 1), qRgb(0, 0, 0));        // a dot's black centre
  EXPECT_EQ(On.pixel(X0 + 13, Y0 + 4), qRgb(0, 0, 0));       // the black edge column
  EXPECT_EQ(On.pixel(X0 + 3, Y0 + 1), Rgb(clBtnFace));       // silver: the face shows
  // Disabled: no black; the ink in the shadow colour with a light copy below right.
  for (int Y = Y0; Y < Y0 + 5; ++Y)
    for (int X = 1; X < 14; ++X) EXPECT_NE(Off.pixel(X, Y), qRgb(0, 0, 0)) << X << "," << Y;
  EXPECT_EQ(Off.pixel(X0 + 1, Y0 + 1), Rgb(clBtnShadow));
  EXPECT_EQ(Off.pixel(X0 + 14, Y0 + 5), Rgb(clBtnHighlight));
  // Enabling draws the glyph in its colours again.
  F->GrayButton->SetEnabled(true);
  EXPECT_EQ(Shot(F->GrayButton).pixel(X0 + 1, Y0 + 1), qRgb(0, 0, 0));
}

TEST(SpeedButton, GroupedButtonsStayDownOneAtATime) {
  auto F = MakeShownForm();
  TSpeedButton* A = F->GlyphButton;
  TSpeedButton* B = F->GrayButton;
  B->SetEnabled(true);
  A->SetGroupIndex(1);
  B->SetGroupIndex(1);
  QTest::mouseClick(WidgetOf(A), Qt::LeftButton, {}, QPoint(3, 4));
  EXPECT_TRUE(A->Down());
  QTest::mouseClick(WidgetOf(B), Qt::LeftButton, {}, QPoint(3, 4));
  EXPECT_TRUE(B->Down());
  EXPECT_FALSE(A->Down());
  // Without AllowAllUp the down button cannot be released by clicking it.
  QTest::mouseClick(WidgetOf(B), Qt::LeftButton, {}, QPoint(3, 4));
  EXPECT_TRUE(B->Down());
  B->SetAllowAllUp(true);
  QTest::mouseClick(WidgetOf(B), Qt::LeftButton, {}, QPoint(3, 4));
  EXPECT_FALSE(B->Down());
  EXPECT_TRUE(A->AllowAllUp());
  // Outside a group a button never stays down.
  F->FlatButton->SetDown(true);
  EXPECT_FALSE(F->FlatButton->Down());
}

// ---------------------------------------------------------------------------
// Panel, scroll box, splitter

TEST(Panel, BevelsFrameTheClientAreaForAlignment) {
  auto F = MakeShownForm();
  TPanel* P = F->FramePanel;
  EXPECT_EQ(P->ClientRect(), Rect(0, 0, 120, 80));
  TRect R = P->ClientRect();
  P->AdjustClientRect(R);
  EXPECT_EQ(R, Rect(2, 2, 118, 78));
  EXPECT_EQ(F->InnerPanel->BoundsRect(), Bounds(2, 2, 116, 76));
  QImage I = Shot(P);
  EXPECT_EQ(I.pixel(0, 0), Rgb(clBtnShadow));       // outer, lowered
  EXPECT_EQ(I.pixel(119, 79), Rgb(clBtnHighlight));
  EXPECT_EQ(I.pixel(1, 1), Rgb(clBtnShadow));       // inner, lowered
  EXPECT_EQ(I.pixel(118, 78), Rgb(clBtnHighlight));
  EXPECT_EQ(I.pixel(2, 2), qRgb(255, 255, 255));    // the aligned child

  struct Case {
    TPanelBevel Outer, Inner;
    int Width, BorderW;
    TBorderStyle Border;
    TRect Client, Adjusted;
  } Cases[] = {
      {bvNone, bvNone, 1, 0, bsNone, Rect(0, 0, 120, 80), Rect(0, 0, 120, 80)},
      {bvRaised, bvNone, 1, 0, bsNone, Rect(0, 0, 120, 80), Rect(1, 1, 119, 79)},
      {bvRaised, bvLowered, 2, 3, bsNone, Rect(0, 0, 120, 80), Rect(7, 7, 113, 73)},
      {bvNone, bvNone, 1, 0, bsSingle, Rect(0, 0, 116, 76), Rect(0, 0, 116, 76)},
  };
  for (const Case& C : Cases) {
    P->SetBevelOuter(C.Outer);
    P->SetBevelInner(C.Inner);
    P->SetBevelWidth(C.Width);
    P->SetBorderWidth(C.BorderW);
    P->SetBorderStyle(C.Border);
    TRect A = P->ClientRect();
    EXPECT_EQ(A, C.Client);
    P->AdjustClientRect(A);
    EXPECT_EQ(A, C.Adjusted);
    EXPECT_EQ(F->InnerPanel->BoundsRect(), A);
    EXPECT_EQ(WidgetOf(P)->geometry().size(), QSize(C.Client.Width(), C.Client.Height()));
  }
}

TEST(ScrollBox, SingleBorderAndScrollByMovesChildrenAndPixels) {
  auto F = MakeShownForm();
  TScrollBox* S = F->ScrollBox;
  S->SetBounds(229, 26, 380, 384);
  EXPECT_EQ(S->ClientWidth(), 376);
  EXPECT_EQ(S->ClientHeight(), 380);
  QImage Frame = Shot(S);
  EXPECT_EQ(Frame.pixel(0, 0), Rgb(clBtnShadow));
  EXPECT_EQ(Frame.pixel(1, 1), Rgb(cl3DDkShadow));
  EXPECT_EQ(Frame.pixel(379, 0), Rgb(clBtnHighlight));
  EXPECT_EQ(Frame.pixel(0, 383), Rgb(clBtnHighlight));
  EXPECT_EQ(Frame.pixel(378, 100), Rgb(cl3DLight));
  EXPECT_EQ(Frame.pixel(300, 300), Rgb(clBtnShadow));  // the box's colour

  TBitmap B;
  B.SetSize(150, 100);
  B.Canvas()->Brush()->SetColor(clRed);
  B.Canvas()->FillRect(Rect(0, 0, 150, 100));
  B.Canvas()->Brush()->SetColor(clBlue);
  B.Canvas()->FillRect(Rect(0, 0, 10, 10));
  F->Image1->Picture()->SetGraphic(&B);
  QWidget* Client = WidgetOf(S);
  QImage Before = Client->grab().toImage();
  EXPECT_EQ(Before.pixel(5, 5), qRgb(0, 0, 255));
  S->ScrollBy(-4, 7);
  EXPECT_EQ(F->Image1->Left(), -4);
  EXPECT_EQ(F->Image1->Top(), 7);
  EXPECT_EQ(WidgetOf(F->Image1)->geometry(), QRect(-4, 7, 150, 100));
  S->Update();
  QImage After = Client->grab().toImage();
  EXPECT_EQ(After.pixel(1, 12), qRgb(0, 0, 255));
  EXPECT_EQ(After.pixel(7, 12), qRgb(255, 0, 0));
  EXPECT_EQ(After.pixel(20, 3), Rgb(clBtnShadow));
}

struct SplitCase {
  const char* Name;
  bool Vertical;       // the left-aligned splitter, else the bottom-aligned one
  TResizeStyle Style;
  int Move;            // pointer movement along the drag axis (right or down)
  int Expected;        // the neighbour's size afterwards
};

TEST(Splitter, DragResizesTheNeighbourKeepingMinSizeOnBothSides) {
  // Host 300 x 160: left pane 100 + splitter 4 + rest; bottom pane 40 + splitter 5.
  const SplitCase Cases[] = {
      {"left wider", true, rsPattern, 30, 130},
      {"left live", true, rsUpdate, -20, 80},
      {"left min", true, rsPattern, -90, 40},
      {"left max", true, rsUpdate, 300, 300 - 4 - 40},
      {"bottom taller", false, rsPattern, -20, 60},
      {"bottom min", false, rsUpdate, 100, 30},
      {"bottom max", false, rsPattern, -300, 160 - 5 - 30},
  };
  for (const SplitCase& C : Cases) {
    auto F = MakeShownForm();
    TSplitter* S = C.Vertical ? F->VSplitter : F->HSplitter;
    TControl* N = C.Vertical ? static_cast<TControl*>(F->LeftPane) : F->BottomPane;
    ASSERT_EQ(S->FindControl(), N) << C.Name;
    EXPECT_EQ(S->Cursor(), C.Vertical ? crHSplit : crVSplit);
    S->SetResizeStyle(C.Style);
    QWidget* W = WidgetOf(S);
    QPoint Start(1, 1);
    QPoint End = C.Vertical ? QPoint(1 + C.Move, 1) : QPoint(1, 1 + C.Move);
    QTest::mousePress(W, Qt::LeftButton, {}, Start);
    const QPoint Global = W->mapToGlobal(End);
    QMouseEvent Move(QEvent::MouseMove, End, Global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(W, &Move);
    int During = C.Vertical ? N->Width() : N->Height();
    EXPECT_EQ(During, C.Style == rsUpdate ? C.Expected : (C.Vertical ? 100 : 40)) << C.Name;
    // The release arrives where the pointer is now, relative to the splitter's new place.
    QPoint RelPos = W->mapFromGlobal(Global);
    QTest::mouseRelease(W, Qt::LeftButton, {}, RelPos);
    EXPECT_EQ(C.Vertical ? N->Width() : N->Height(), C.Expected) << C.Name;
    // The rest of the host realigns beside the splitter.
    if (C.Vertical) {
      EXPECT_EQ(S->Left(), C.Expected) << C.Name;
      EXPECT_EQ(F->ClientPane->Left(), C.Expected + 4) << C.Name;
      EXPECT_EQ(F->ClientPane->Left() + F->ClientPane->Width(), 300) << C.Name;
    } else {
      EXPECT_EQ(S->Top(), 160 - C.Expected - 5) << C.Name;
      EXPECT_EQ(F->ClientPane->Height(), 160 - C.Expected - 5) << C.Name;
    }
  }
}

// ---------------------------------------------------------------------------
// Labels, bevels, shapes

TEST(Label, EmptyCaptionKeepsTheWidthOfASpace) {
  std::unique_ptr<TStdForm, TObjectDeleter> F(new TStdForm(nullptr));
  F->Label1->SetCaption("");
  TCanvas C;
  C.Font()->Assign(F->Label1->Font());
  EXPECT_EQ(F->Label1->Width(), C.TextWidth(" "));
  EXPECT_GT(F->Label1->Width(), 0);
}

TEST(Memo, TextSetBeforeItsWindowExistsRaisesNoChange) {
  std::unique_ptr<TStdForm, TObjectDeleter> F(new TStdForm(nullptr));
  F->Memo1->SetText("before");
  EXPECT_TRUE(F->Log.empty());
  F->Show();
  EXPECT_EQ(F->Memo1->Text(), "before");
  F->Memo1->SetText("after");
  EXPECT_EQ(F->Log, Log{"change Memo1"});
}

// A disabled control, windowed or not, takes no clicks, double clicks or presses.
TEST(Label, DisabledControlsTakeNoMouseInput) {
  auto F = MakeShownForm();
  F->Memo1->OnDblClick = [&F](TObject*) { F->Log.push_back("double Memo1"); };
  F->Memo1->OnMouseDown = [&F](TObject*, TMouseButton, TShiftState, int, int) { F->Log.push_back("down Memo1"); };
  QWidget* Text = WidgetOf(F->Memo1)->findChild<QPlainTextEdit*>()->viewport();
  auto Input = [&] {
    QTest::mouseClick(WidgetOf(F->Label1), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseDClick(Text, Qt::LeftButton, {}, QPoint(5, 5));
  };
  for (bool Enabled : {false, true}) {
    F->Log.clear();
    F->Label1->SetEnabled(Enabled);
    F->Memo1->SetEnabled(Enabled);
    Input();
    if (Enabled)
      EXPECT_EQ(F->Log, (Log{"click Label1", "double Memo1", "down Memo1"}));
    else
      EXPECT_TRUE(F->Log.empty());
  }
}

TEST(Label, SizesItselfToItsTextAndRaisesClicks) {
  auto F = MakeShownForm();
  TLabel* L = F->Label1;
  TCanvas C;
  C.Font()->Assign(L->Font());
  EXPECT_EQ(L->Width(), C.TextWidth("Orvend保存先"));
  EXPECT_EQ(L->Height(), C.TextHeight("Ag"));
  int Right = L->Left() + L->Width();
  L->SetAlignment(taRightJustify);
  L->SetCaption("長い長い見出しの文字列");
  EXPECT_EQ(L->Left() + L->Width(), Right);  // a right-justified label keeps its right edge
  L->SetAutoSize(false);
  L->SetBounds(8, 208, 30, 12);
  L->SetCaption("x");
  EXPECT_EQ(L->Width(), 30);
  QTest::mouseClick(WidgetOf(L), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(F->Log, Log{"click Label1"});
  // Text in the font's colour on the parent's colour.
  L->Font()->SetColor(clBlue);
  L->SetCaption("■■■");
  L->SetAutoSize(true);
  QImage I = Shot(L);
  bool Blue = false;
  for (int X = 0; X < I.width(); ++X) Blue = Blue || I.pixel(X, I.height() / 2) == qRgb(0, 0, 255);
  EXPECT_TRUE(Blue);
  EXPECT_EQ(I.pixel(I.width() - 1, 0), Rgb(clBtnFace));
}

TEST(BevelAndShape, DrawLinesAndStrips) {
  auto F = MakeShownForm();
  QImage Line = Shot(F->Bevel1);
  EXPECT_EQ(Line.pixel(50, 0), Rgb(clBtnShadow));
  EXPECT_EQ(Line.pixel(50, 1), Rgb(clBtnHighlight));
  EXPECT_EQ(Line.pixel(50, 4), Rgb(clBtnFace));  // below the line the form shows
  F->Bevel1->SetShape(bsBox);
  F->Bevel1->SetStyle(bsRaised);
  QImage Box = Shot(F->Bevel1);
  EXPECT_EQ(Box.pixel(0, 4), Rgb(clBtnHighlight));
  EXPECT_EQ(Box.pixel(199, 4), Rgb(clBtnShadow));
  QImage Strip = Shot(F->Shape1);
  ASSERT_EQ(Strip.width(), 1);
  for (int Y = 0; Y < Strip.height(); ++Y) EXPECT_EQ(Strip.pixel(0, Y), Rgb(clBtnShadow));
  F->Shape1->SetBounds(216, 176, 10, 10);
  F->Shape1->Pen()->SetColor(clBlack);
  F->Shape1->Pen()->SetWidth(2);
  QImage Sq = Shot(F->Shape1);
  EXPECT_EQ(Sq.pixel(1, 5), qRgb(0, 0, 0));
  EXPECT_EQ(Sq.pixel(5, 5), Rgb(clBtnShadow));
}

}  // namespace

// Menus through the real widgets: the form's menu bar built from its main menu, access
// keys, item states reaching the native menus at once, the bar leaving and coming back
// with the client area, clicks after the menu closed, and pop-up menus on a right press.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>

#include "DialogLog.h"
#include "MenuForm.h"
#include "QtMenus.h"
#include "QtPeer.h"

namespace {

using FormPtr = std::unique_ptr<TMenuForm, TObjectDeleter>;

QWidget* WidgetOf(TControl* C) { return QtWidgetOf(C); }
QAction* ActionOf(TMenuItem* I) { return QtActionOf(I); }

struct MenuFixture : ::testing::Test {
  FormPtr F{new TMenuForm(nullptr)};
  QWidget* W = nullptr;

  void SetUp() override {
    F->Show();
    W = WidgetOf(F.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(W));
  }
  QMenuBar* Bar() const {
    auto* B = W->findChild<QMenuBar*>();
    return B != nullptr && B->isVisible() ? B : nullptr;
  }
  // Presses a key in the window as a person does, then lets queued work run.
  void Key(Qt::Key K, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
    QWidget* Target = QApplication::activePopupWidget() != nullptr ? QApplication::activePopupWidget() : W;
    QTest::keyClick(Target, K, Mods);
    PumpEvents(10);
  }
  QMenu* OpenMenu() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
  // A right press at a point of a control, through the window system as a real press comes.
  void RightPress(TControl* C, QPoint At) {
    QPoint P = WidgetOf(C)->mapTo(W, At);
    QTest::mousePress(W->windowHandle(), Qt::RightButton, {}, P);
    QTest::mouseRelease(W->windowHandle(), Qt::RightButton, {}, P);
    PumpEvents(10);
  }
};

TEST_F(MenuFixture, DescriptionBuildsTheItemTreeWithExactCaptions) {
  EXPECT_EQ(F->Menu(), F->MainMenu1);
  TMenuItem* Root = F->MainMenu1->Items();
  ASSERT_EQ(Root->Count(), 3);
  EXPECT_EQ(Root->Items(0), F->mFile);
  EXPECT_EQ(F->mFile->Count(), 6);
  EXPECT_EQ(F->mFile->Items(5), F->Exit1);
  EXPECT_EQ(F->Exit1->Parent(), F->mFile);
  EXPECT_EQ(F->Exit1->MenuIndex(), 5);
  EXPECT_EQ(F->Exit1->GetParentMenu(), F->MainMenu1);
  EXPECT_EQ(F->pHidden->GetParentMenu(), F->PopupMenu1);
  EXPECT_TRUE(F->N1->IsLine());
  EXPECT_FALSE(F->Open1->IsLine());
  EXPECT_EQ(F->Panel1->PopupMenu(), F->PopupMenu1);
  // Runs of spaces and the full-width space stay as stored.
  EXPECT_EQ(F->Exit1->Caption(), "終了" + std::string(24, ' ') + "Alt+F4");
  EXPECT_EQ(F->Full1->Caption(), "フルスクリーン\xE3\x80\x80" "Ctrl+F");
  EXPECT_EQ(F->pFull->Caption(), "フルスクリーン\xE3\x80\x80" + std::string(6, ' ') + "Ctrl+F");
}

TEST_F(MenuFixture, MenuBarShowsCaptionsLinesAndStatesAsStored) {
  QMenuBar* B = Bar();
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(B->geometry(), QRect(0, 0, F->ClientWidth(), 19));
  QList<QAction*> Top = B->actions();
  ASSERT_EQ(Top.size(), 3);
  EXPECT_EQ(Top[0]->text(), QStringLiteral("ファイル(&F)"));
  EXPECT_EQ(Top[2]->text(), QStringLiteral("ヘルプ(&H)"));
  ASSERT_NE(Top[0]->menu<QMenu*>(), nullptr);
  struct Case {
    TMenuItem* Item;
    bool Line, Enabled, Visible;
  } Cases[] = {
      {F->Open1, false, true, true},  {F->N1, true, true, true},      {F->Disabled1, false, false, true},
      {F->Check1, false, true, true}, {F->Hidden1, false, true, false}, {F->Exit1, false, true, true},
      {F->Full1, false, true, true},
  };
  for (const Case& C : Cases) {
    QAction* A = ActionOf(C.Item);
    ASSERT_NE(A, nullptr) << C.Item->Name();
    EXPECT_EQ(A->isSeparator(), C.Line) << C.Item->Name();
    if (!C.Line) {
      EXPECT_EQ(A->text().toStdString(), C.Item->Caption()) << C.Item->Name();
    }
    EXPECT_EQ(A->isVisible(), C.Visible) << C.Item->Name();
    // Qt counts a hidden action as disabled too.
    EXPECT_EQ(A->isEnabled(), C.Enabled && C.Visible) << C.Item->Name();
    EXPECT_FALSE(A->isChecked()) << C.Item->Name();
  }
  EXPECT_EQ(Top[0]->menu<QMenu*>()->actions().indexOf(ActionOf(F->Exit1)), 5);
}

TEST_F(MenuFixture, ItemChangesReachTheNativeMenuAtOnce) {
  QAction* A = ActionOf(F->Open1);
  F->Open1->SetChecked(true);
  EXPECT_TRUE(A->isChecked());
  F->Open1->SetChecked(false);
  EXPECT_FALSE(A->isChecked());
  F->Open1->SetEnabled(false);
  EXPECT_FALSE(A->isEnabled());
  F->Open1->SetVisible(false);
  EXPECT_FALSE(A->isVisible());
  F->Open1->SetVisible(true);
  EXPECT_TRUE(A->isVisible());
  F->Open1->SetCaption("ツールバーを隠す");
  EXPECT_EQ(A->text(), QStringLiteral("ツールバーを隠す"));
  // Hiding one top-level menu hides its title and leaves the bar.
  F->mView->SetVisible(false);
  ASSERT_NE(Bar(), nullptr);
  EXPECT_FALSE(ActionOf(F->mView)->isVisible());
}

TEST_F(MenuFixture, HidingEveryTopLevelItemRemovesTheBarAndTheClientAreaGrows) {
  ASSERT_EQ(F->ClientHeight(), 300 - 8 - 19 - 19);
  const int PanelHeight = F->Panel1->Height();
  QWidget* Client = QtControlPeer::ContainerOf(F->Peer());
  EXPECT_EQ(Client->y(), 19);
  F->mFile->SetVisible(false);
  F->mView->SetVisible(false);
  EXPECT_NE(Bar(), nullptr);
  EXPECT_EQ(F->ClientHeight(), 254);
  F->mHelp->SetVisible(false);
  EXPECT_EQ(Bar(), nullptr);
  EXPECT_EQ(F->Height(), 300);
  EXPECT_EQ(F->ClientHeight(), 254 + 19);
  EXPECT_EQ(F->Panel1->Height(), PanelHeight + 19);
  EXPECT_EQ(Client->geometry(), QRect(0, 0, F->ClientWidth(), 273));
  EXPECT_EQ(WidgetOf(F->Panel1)->height(), PanelHeight + 19);
  // No menu opens from a bar that is gone.
  Key(Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(OpenMenu(), nullptr);

  for (TMenuItem* M : {F->mFile, F->mView, F->mHelp}) M->SetVisible(true);
  ASSERT_NE(Bar(), nullptr);
  EXPECT_EQ(F->ClientHeight(), 254);
  EXPECT_EQ(F->Panel1->Height(), PanelHeight);
  EXPECT_EQ(Client->y(), 19);
  // The bar that came back answers its access keys.
  Key(Qt::Key_F, Qt::AltModifier);
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(OpenMenu(), ActionOf(F->mFile)->menu<QMenu*>());
  Key(Qt::Key_Escape);
}

TEST_F(MenuFixture, AltLetterOpensItsMenuAndTheClickRunsAfterItClosed) {
  const std::pair<Qt::Key, TMenuItem*> Access[] = {
      {Qt::Key_F, F->mFile}, {Qt::Key_V, F->mView}, {Qt::Key_H, F->mHelp}};
  for (const auto& [K, Menu] : Access) {
    Key(K, Qt::AltModifier);
    ASSERT_NE(OpenMenu(), nullptr) << Menu->Name();
    EXPECT_EQ(OpenMenu(), ActionOf(Menu)->menu<QMenu*>()) << Menu->Name();
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    EXPECT_EQ(OpenMenu(), nullptr);
  }
  EXPECT_TRUE(F->Clicks.empty());

  F->Keys.clear();
  // The menu opens on its first item; Down passes the line and the disabled item.
  Key(Qt::Key_F, Qt::AltModifier);
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  ASSERT_EQ(F->Clicks, std::vector<TObject*>{F->Check1});
  EXPECT_EQ(F->MenuOpenAtClick, std::vector<bool>{false});
  // Choosing does not set the check mark: the program does.
  EXPECT_FALSE(F->Check1->Checked());
  EXPECT_FALSE(ActionOf(F->Check1)->isChecked());
  // The keys that worked the menu did not reach the form's key handler.
  for (WORD K : F->Keys) EXPECT_TRUE(K == VK_MENU) << K;
  // Nor does the wheel turned over an open menu.
  Key(Qt::Key_F, Qt::AltModifier);
  ASSERT_NE(OpenMenu(), nullptr);
  QWheelEvent Wheel(QPointF(5, 5), QPointF(OpenMenu()->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(OpenMenu(), &Wheel);
  EXPECT_EQ(F->Wheels, 0);
  Key(Qt::Key_Escape);
  Key(Qt::Key_Escape);

  F->Check1->SetChecked(true);
  Key(Qt::Key_F, Qt::AltModifier);
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  EXPECT_EQ(F->Clicks.size(), 2u);
  EXPECT_TRUE(F->Check1->Checked());
  EXPECT_TRUE(ActionOf(F->Check1)->isChecked());
}

TEST_F(MenuFixture, DisabledOrHiddenItemsCannotBeChosen) {
  ActionOf(F->Disabled1)->trigger();
  F->Disabled1->Click();
  PumpEvents(10);
  EXPECT_TRUE(F->Clicks.empty());
  // Enabling it makes it reachable from the keyboard: the first Down now stops on it.
  F->Disabled1->SetEnabled(true);
  Key(Qt::Key_F, Qt::AltModifier);
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  EXPECT_EQ(F->Clicks, std::vector<TObject*>{F->Disabled1});
  // A hidden item is passed over as well: from the last shown item Up goes to Check1.
  F->Clicks.clear();
  F->Hidden1->SetEnabled(true);
  Key(Qt::Key_F, Qt::AltModifier);
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  Key(Qt::Key_Return);
  EXPECT_EQ(F->Clicks, std::vector<TObject*>{F->Check1});
}

TEST_F(MenuFixture, ItemThatHidesTheWholeBarCanBeChosenFromIt) {
  // Full screen hides the bar from a click on an item of that very bar.
  Key(Qt::Key_V, Qt::AltModifier);
  Key(Qt::Key_Return);
  ASSERT_EQ(F->Clicks, std::vector<TObject*>{F->Full1});
  EXPECT_EQ(Bar(), nullptr);
  EXPECT_EQ(F->ClientHeight(), 273);
  F->Full1->Click();
  ASSERT_NE(Bar(), nullptr);
  EXPECT_EQ(F->ClientHeight(), 254);
  Key(Qt::Key_V, Qt::AltModifier);
  Key(Qt::Key_Return);
  EXPECT_EQ(F->Clicks.size(), 3u);
  EXPECT_EQ(Bar(), nullptr);
}

TEST_F(MenuFixture, ExceptionInAMenuHandlerIsShownAndTheProgramGoesOn) {
  DialogLog Dialogs;
  Application->SetTitle("MERLO");
  F->ThrowOnClick = true;
  Key(Qt::Key_F, Qt::AltModifier);
  Key(Qt::Key_Return);
  ASSERT_EQ(Dialogs.Requests.size(), 1u);
  EXPECT_EQ(Dialogs.Requests[0].Text, "メニューの例外");
  EXPECT_EQ(Dialogs.Requests[0].Caption, "MERLO");
  F->ThrowOnClick = false;
  Key(Qt::Key_F, Qt::AltModifier);
  Key(Qt::Key_Return);
  EXPECT_EQ(F->Clicks, (std::vector<TObject*>{F->Open1, F->Open1}));
}

TEST_F(MenuFixture, FreedItemLeavesTheNativeMenu) {
  auto File = [this] { return ActionOf(F->mFile)->menu<QMenu*>(); };
  ASSERT_EQ(File()->actions().size(), 6);
  // Chosen, then freed before its click arrived: no click runs.
  ActionOf(F->Exit1)->trigger();
  F->Exit1->Free();
  F->Exit1 = nullptr;
  PumpEvents(10);
  EXPECT_TRUE(F->Clicks.empty());
  EXPECT_EQ(File()->actions().size(), 5);
  F->Open1->Free();
  F->Open1 = nullptr;
  ASSERT_EQ(File()->actions().size(), 4);
  EXPECT_TRUE(File()->actions()[0]->isSeparator());
  Key(Qt::Key_F, Qt::AltModifier);
  Key(Qt::Key_Return);
  EXPECT_EQ(F->Clicks, std::vector<TObject*>{F->Check1});
  // A whole menu freed takes its title off the bar.
  F->mHelp->Free();
  F->mHelp = nullptr;
  F->About1 = nullptr;
  ASSERT_NE(Bar(), nullptr);
  EXPECT_EQ(Bar()->actions().size(), 2);
}

TEST_F(MenuFixture, ItemsAddedOrFreedInASubMenuShowAtOnce) {
  auto* Item = new TMenuItem(F.get());
  Item->SetCaption("拡大");
  Item->OnClick = [this](TObject* S) { F->Clicks.push_back(S); };
  F->Full1->Add(Item);
  ASSERT_NE(ActionOf(Item), nullptr);
  // Full1 is now a sub-menu: Right opens it on its first item.
  Key(Qt::Key_V, Qt::AltModifier);
  Key(Qt::Key_Right);
  Key(Qt::Key_Return);
  EXPECT_EQ(F->Clicks, std::vector<TObject*>{Item});
  // Freed, it leaves the sub-menu, and Full1 is a command again.
  Item->Free();
  Key(Qt::Key_V, Qt::AltModifier);
  Key(Qt::Key_Return);
  EXPECT_EQ(F->Clicks, (std::vector<TObject*>{Item, F->Full1}));
  EXPECT_EQ(Bar(), nullptr);
}

// ---------------------------------------------------------------------------
// Pop-up menus

TEST_F(MenuFixture, RightPressAsksForTheNearestPopupMenuAndRunsTheNamedItem) {
  struct Case {
    TControl* Over;
    const char* Answer;
    TMenuItem* Clicked;
  } Cases[] = {
      {F->Panel1, "pNext", F->pNext},  // the control's own menu
      {F->Inner1, "pFull", F->pFull},  // its parent's
      {F->Panel1, "PNEXT", F->pNext},  // names are compared without letter case
      {F->Panel1, "pDisabled", nullptr},
      {F->Panel1, "pHidden", nullptr},
      {F->Panel1, "N2", nullptr},
      {F->Panel1, "Open1", nullptr},  // an item of another menu
      {F->Panel1, "", nullptr},       // dismissed
  };
  int Popups = 0;
  F->PopupMenu1->OnPopup = [&](TObject* Sender) {
    EXPECT_EQ(Sender, F->PopupMenu1);
    ++Popups;
  };
  for (const Case& C : Cases) {
    DialogLog Dialogs;
    Dialogs.Answer = [&C](TDialogRequest& R) { R.ResultText = C.Answer; };
    F->Clicks.clear();
    RightPress(C.Over, QPoint(5, 5));
    ASSERT_EQ(Dialogs.Requests.size(), 1u) << C.Answer;
    EXPECT_EQ(Dialogs.Requests[0].Kind, "PopupMenu");
    EXPECT_EQ(Dialogs.Requests[0].Data, F->PopupMenu1);
    EXPECT_EQ(F->PopupMenu1->PopupComponent(), F->Panel1);
    if (C.Clicked != nullptr)
      EXPECT_EQ(F->Clicks, std::vector<TObject*>{C.Clicked}) << C.Answer;
    else
      EXPECT_TRUE(F->Clicks.empty()) << C.Answer;
  }
  EXPECT_EQ(Popups, static_cast<int>(std::size(Cases)));
  // A control without a menu of its own or above it opens none, nor does a menu that does
  // not pop up by itself.
  DialogLog Dialogs;
  RightPress(F->Top1, QPoint(5, 5));
  F->PopupMenu1->SetAutoPopup(false);
  RightPress(F->Panel1, QPoint(5, 5));
  EXPECT_TRUE(Dialogs.Requests.empty());
  EXPECT_EQ(Popups, static_cast<int>(std::size(Cases)));
}

// A command from a pop-up menu that fails shows its message once; the press does not go
// on to open the menu again, and the window takes keys at once.
TEST_F(MenuFixture, FailingPopupCommandEndsThePress) {
  DialogLog Dialogs;
  Dialogs.Answer = [](TDialogRequest& R) { R.ResultText = "pNext"; };
  F->ThrowOnClick = true;
  RightPress(F->Inner1, QPoint(5, 5));
  ASSERT_EQ(Dialogs.Requests.size(), 2u);
  EXPECT_EQ(Dialogs.Requests[0].Kind, "PopupMenu");
  EXPECT_EQ(Dialogs.Requests[1].Text, "メニューの例外");
  EXPECT_EQ(F->Clicks, std::vector<TObject*>{F->pNext});
  F->Keys.clear();
  Key(Qt::Key_A);
  EXPECT_EQ(F->Keys, std::vector<WORD>{'A'});
}

TEST_F(MenuFixture, RealPopupMenuOpensAtThePointerAndChoosesByKeys) {
  F->pFull->SetChecked(true);
  struct TSeen {
    QPoint Pos;
    QStringList Shown;
    bool CheckMark = false;
  } Seen;
  // Answers the next menu that opens from inside its own loop, as a person at the
  // keyboard: once it is shown, however late the press that opens it is handled.
  struct TAnswer : QObject {
    TSeen* S = nullptr;
    std::vector<Qt::Key> Keys;
    bool eventFilter(QObject* O, QEvent* E) override {
      auto* M = qobject_cast<QMenu*>(O);
      if (E->type() != QEvent::Show || M == nullptr || Keys.empty()) return false;
      QTimer::singleShot(0, M, [this, M, Keys = std::move(Keys)] {
        S->Pos = M->pos();
        S->Shown.clear();
        for (QAction* A : M->actions())
          if (A->isVisible()) S->Shown << (A->isSeparator() ? QStringLiteral("-") : A->text());
        for (QAction* A : M->actions())
          if (A->text().startsWith(QStringLiteral("フルスクリーン"))) S->CheckMark = A->isChecked();
        for (Qt::Key K : Keys) QTest::keyClick(M, K);
      });
      Keys.clear();
      return false;
    }
  } Answerer;
  Answerer.S = &Seen;
  qApp->installEventFilter(&Answerer);
  auto Answer = [&Answerer](std::vector<Qt::Key> Keys) { Answerer.Keys = std::move(Keys); };
  Answer({Qt::Key_Down, Qt::Key_Return});
  QPoint At(30, 40);
  RightPress(F->Panel1, At);
  EXPECT_EQ(Seen.Pos, WidgetOf(F->Panel1)->mapToGlobal(At));
  EXPECT_EQ(Seen.Shown, (QStringList{QString::fromStdString(F->pNext->Caption()),
                                     QString::fromStdString(F->pDisabled->Caption()), QStringLiteral("-"),
                                     QString::fromStdString(F->pFull->Caption())}));
  EXPECT_TRUE(Seen.CheckMark);
  ASSERT_EQ(F->Clicks, std::vector<TObject*>{F->pNext});
  EXPECT_EQ(F->MenuOpenAtClick, std::vector<bool>{false});

  // Down, Down passes the disabled item and the line; choosing leaves the mark alone.
  F->Clicks.clear();
  Answer({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
  RightPress(F->Inner1, QPoint(3, 3));
  EXPECT_EQ(F->Clicks, std::vector<TObject*>{F->pFull});
  EXPECT_TRUE(F->pFull->Checked());

  // Escape dismisses the menu: nothing runs, and the form saw none of the menu's keys.
  F->Clicks.clear();
  F->Keys.clear();
  Answer({Qt::Key_Down, Qt::Key_Escape});
  RightPress(F->Panel1, QPoint(3, 3));
  EXPECT_TRUE(F->Clicks.empty());
  EXPECT_TRUE(F->Keys.empty());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace

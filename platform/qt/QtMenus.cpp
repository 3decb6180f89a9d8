#include "QtMenus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <unordered_map>
#include <unordered_set>

#include "QtPeer.h"
#include "QtServices.h"

namespace {

// The native action showing each item that has one.
std::unordered_map<TMenuItem*, QAction*>& Actions() {
  static std::unordered_map<TMenuItem*, QAction*> A;
  return A;
}


// Brings an action in step with its item: caption, enabled state, check mark, visibility.
// Only a checked item is checkable, so choosing an unchecked one sets no mark of Qt's own.
void SyncAction(TMenuItem* Item) {
  QAction* A = QtActionOf(Item);
  if (A == nullptr) return;
  if (!Item->IsLine()) A->setText(QString::fromStdString(Item->Caption()));
  A->setEnabled(Item->Enabled());
  A->setCheckable(Item->Checked());
  A->setChecked(Item->Checked());
  A->setVisible(Item->Visible());
}

// Items chosen from a menu bar whose click has not run yet.
std::unordered_multiset<TMenuItem*>& PendingClicks() {
  static std::unordered_multiset<TMenuItem*> P;
  return P;
}

void DropAction(TMenuItem* Item) {
  PendingClicks().erase(Item);
  QAction* A = QtActionOf(Item);
  Actions().erase(Item);
  if (A == nullptr) return;
  // A sub-menu's action belongs to its menu, which goes with it.
  if (QMenu* Sub = A->menu<QMenu*>())
    delete Sub;
  else
    delete A;
}

// A choice from the menu bar runs once Qt has finished with the menu and its action: the
// click may rebuild the bar (full screen hides it) or free the item, and Qt must not be
// inside the bar's own code when that happens.
void PostClick(TMenuItem* Item) {
  PendingClicks().insert(Item);
  QMetaObject::invokeMethod(
      qApp,
      [Item] {
        auto It = PendingClicks().find(Item);
        if (It == PendingClicks().end()) return;  // freed meanwhile
        PendingClicks().erase(It);
        Guarded([&] { Item->Click(); });
      },
      Qt::QueuedConnection);
}

// Ties an action to its item: the item forgets an action that Qt destroys.
void Attach(TMenuItem* Item, QAction* A) {
  Actions()[Item] = A;
  QObject::connect(A, &QObject::destroyed, [Item, A]() {
    if (QtActionOf(Item) == A) Actions().erase(Item);
  });
  SyncAction(Item);
}

void FillMenu(QMenu* Menu, TMenuItem* Parent, TMenuItem** Chosen);

// The action of an item in a menu bar (Chosen none) or in a pop-up menu, where the chosen
// item is handed back through Chosen.
QAction* ActionFor(TMenuItem* Item, QWidget* Parent, TMenuItem** Chosen) {
  if (Item->Count() > 0) {
    auto* Sub = new QMenu(Parent);
    FillMenu(Sub, Item, Chosen);
    Attach(Item, Sub->menuAction());
    return Sub->menuAction();
  }
  auto* A = new QAction(Parent);
  if (Item->IsLine()) A->setSeparator(true);
  Attach(Item, A);
  QObject::connect(A, &QAction::triggered, [Item, Chosen](bool) {
    // The check mark follows the item, not the click.
    SyncAction(Item);
    // A pop-up's choice runs once its loop has ended.
    if (Chosen != nullptr)
      *Chosen = Item;
    else
      PostClick(Item);
  });
  return A;
}

void FillMenu(QMenu* Menu, TMenuItem* Parent, TMenuItem** Chosen) {
  for (int I = 0; I < Parent->Count(); ++I) Menu->addAction(ActionFor(Parent->Items(I), Menu, Chosen));
}

TMenuItem* ShowPopup(TPopupMenu* Menu, int X, int Y) {
  QMenu M;
  TMenuItem* Chosen = nullptr;
  FillMenu(&M, Menu->Items(), &Chosen);
  M.exec(QPoint(X, Y));
  return Chosen;
}

class QtMenus final : public TMenuService {
 public:
  void ItemChanged(TMenuItem* Item) override { SyncAction(Item); }
  void ItemDestroyed(TMenuItem* Item) override { DropAction(Item); }
  TMenuItem* Popup(TPopupMenu* Menu, int X, int Y) override { return ShowPopup(Menu, X, Y); }
};

}  // namespace

QAction* QtActionOf(TMenuItem* Item) {
  auto It = Actions().find(Item);
  return It != Actions().end() ? It->second : nullptr;
}

TMenuService& QtMenuService() {
  static QtMenus M;
  return M;
}

QWidget* CreateMenuBarWidget(TMainMenu* Menu, QWidget* Parent) {
  auto* Bar = new QMenuBar(Parent);
  Bar->setNativeMenuBar(false);
  TMenuItem* Root = Menu->Items();
  for (int I = 0; I < Root->Count(); ++I) Bar->addAction(ActionFor(Root->Items(I), Bar, nullptr));
  return Bar;
}

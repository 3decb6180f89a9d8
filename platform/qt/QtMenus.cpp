#include "QtMenus.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "QtPeer.h"

namespace {

// Brings an action in step with its item: caption, enabled state, check mark, visibility.
void SyncAction(TMenuItem* Item) {
  auto* A = static_cast<QAction*>(Item->NativeAction);
  if (A == nullptr) return;
  if (!Item->IsLine()) A->setText(QString::fromStdString(Item->Caption()));
  A->setEnabled(Item->Enabled());
  A->setCheckable(Item->Checked());
  A->setChecked(Item->Checked());
  A->setVisible(Item->Visible());
}

void ItemChanged(TMenuItem* Item) { SyncAction(Item); }

struct HookInstaller {
  HookInstaller() { MenuItemChangedHook = &ItemChanged; }
} Installer;

// The action of an item; it forgets the item when it is destroyed, and the item forgets it.
QAction* MakeAction(TMenuItem* Item, QObject* Parent) {
  auto* A = new QAction(Parent);
  if (Item->IsLine()) A->setSeparator(true);
  Item->NativeAction = A;
  QObject::connect(A, &QObject::destroyed, [Item, A]() {
    if (Item->NativeAction == A) Item->NativeAction = nullptr;
  });
  SyncAction(Item);
  return A;
}

void FillMenu(QMenu* Menu, TMenuItem* Parent, TMenuItem** Chosen);

QAction* ActionFor(TMenuItem* Item, QWidget* Parent, TMenuItem** Chosen) {
  if (Item->Count() > 0) {
    auto* Sub = new QMenu(QString::fromStdString(Item->Caption()), Parent);
    FillMenu(Sub, Item, Chosen);
    QAction* A = Sub->menuAction();
    Item->NativeAction = A;
    QObject::connect(A, &QObject::destroyed, [Item, A]() {
      if (Item->NativeAction == A) Item->NativeAction = nullptr;
    });
    SyncAction(Item);
    return A;
  }
  QAction* A = MakeAction(Item, Parent);
  QObject::connect(A, &QAction::triggered, [Item, A, Chosen](bool) {
    // The native check mark follows the item, not the click.
    SyncAction(Item);
    if (Chosen != nullptr) {
      *Chosen = Item;
    } else {
      Application->Guard([&] { Item->Click(); });
    }
    (void)A;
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

struct PopupInstaller {
  PopupInstaller() { PopupMenuHook = &ShowPopup; }
} Popups;

}  // namespace

QWidget* CreateMenuBarWidget(TMainMenu* Menu, QWidget* Parent) {
  auto* Bar = new QMenuBar(Parent);
  Bar->setNativeMenuBar(false);
  TMenuItem* Root = Menu->Items();
  for (int I = 0; I < Root->Count(); ++I) Bar->addAction(ActionFor(Root->Items(I), Bar, nullptr));
  return Bar;
}

#include "Menus.h"

#include <algorithm>

#include "Forms.h"
#include "Reader.h"
#include "Toolkit.h"

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  BeginDestroy();
  // A native menu must not keep showing (or choosing) an item that is gone.
  if (HasToolkit()) Toolkit().Menus->ItemDestroyed(this);
  // The sub-items go with the item; an item owned elsewhere is only taken out.
  while (!FItems.empty()) {
    TMenuItem* I = FItems.back();
    FItems.pop_back();
    I->FParent = nullptr;
    if (I->Owner() == this || I->Owner() == nullptr) I->Free();
  }
  if (FParent != nullptr) FParent->Remove(this);
}

void TMenuItem::Changed(TMenuChange Change) {
  // The native item follows the item (without a toolkit the item has none).
  if (HasToolkit()) Toolkit().Menus->ItemChanged(this);
  if (TMenu* M = GetParentMenu()) M->ItemChanged(this, Change);
}

void TMenuItem::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Changed(TMenuChange::State);
}

void TMenuItem::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Changed(TMenuChange::State);
}

void TMenuItem::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  Changed(TMenuChange::Visibility);
}

void TMenuItem::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  Changed(TMenuChange::State);
}

int TMenuItem::MenuIndex() const {
  if (FParent == nullptr) return -1;
  auto It = std::find(FParent->FItems.begin(), FParent->FItems.end(), this);
  return static_cast<int>(It - FParent->FItems.begin());
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (Item->FParent != nullptr) throw EInvalidOperation("メニュー項目は既に使われています");
  if (Index < 0 || Index > Count()) ListIndexError(Index);
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
  Changed(TMenuChange::Items);
}

void TMenuItem::Remove(TMenuItem* Item) {
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  if (It == FItems.end()) return;
  FItems.erase(It);
  Item->FParent = nullptr;
  if (!Destroying()) Changed(TMenuChange::Items);
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* I = this;
  while (I->FParent != nullptr) I = I->FParent;
  return I->FMenu;
}

void TMenuItem::Click() {
  if (FEnabled && OnClick) OnClick(this);
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  if (auto* M = dynamic_cast<TMenu*>(Value))
    M->Items()->Add(this);
  else if (auto* I = dynamic_cast<TMenuItem*>(Value))
    I->Add(this);
}

TComponent* TMenuItem::GetParentComponent() const {
  if (FParent != nullptr && FParent->FMenu != nullptr) return FParent->FMenu;
  return FParent;
}

// ---------------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) { FItems->FMenu = this; }

TMenu::~TMenu() {
  BeginDestroy();
  FItems->FMenu = nullptr;
  FItems->Free();
}

namespace {
TMenuItem* FindIn(TMenuItem* Parent, const std::string& Name) {
  for (int I = 0; I < Parent->Count(); ++I) {
    TMenuItem* C = Parent->Items(I);
    if (TCaseLess::Equal(C->Name(), Name)) return C;
    if (TMenuItem* D = FindIn(C, Name)) return D;
  }
  return nullptr;
}

// An item the user can reach: it and every item above it shown and enabled.
bool Reachable(const TMenuItem* Item) {
  for (const TMenuItem* I = Item; I->Parent() != nullptr; I = I->Parent())
    if (!I->Visible() || !I->Enabled() || I->IsLine()) return false;
  return true;
}
}  // namespace

TMenuItem* TMenu::FindItem(const std::string& Name) const { return Name.empty() ? nullptr : FindIn(FItems, Name); }

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

void TMainMenu::SetForm(TCustomForm* Form) {
  FForm = Form;
  FBarShown = HasVisibleItems();
}

bool TMainMenu::HasVisibleItems() const {
  for (int I = 0; I < FItems->Count(); ++I)
    if (FItems->Items(I)->Visible()) return true;
  return false;
}

void TMainMenu::ItemChanged(TMenuItem* Item, TMenuChange Change) {
  // The form rebuilds its menu bar when items come or go, and when the bar appears or
  // disappears (its client area changes by the bar's height); captions, states and the
  // visibility of single items reach the native actions directly.
  if (FForm == nullptr || Destroying() || FForm->Destroying()) return;
  bool Shown = HasVisibleItems();
  if (Change == TMenuChange::Items || Shown != FBarShown) {
    FBarShown = Shown;
    FForm->MenuChanged();
  }
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

void TPopupMenu::Popup(int X, int Y) {
  if (OnPopup) OnPopup(this);
  TDialogRequest R;
  R.Kind = "PopupMenu";
  R.Data = this;
  TMenuItem* Chosen = nullptr;
  if (CallDialogHook(R)) {
    // The hook names the item to choose, or nothing to dismiss the menu; it can choose
    // only what a person could: a shown item of this menu, not a line or a sub-menu.
    Chosen = FindItem(R.ResultText);
    if (Chosen != nullptr && (!Reachable(Chosen) || Chosen->Count() > 0)) Chosen = nullptr;
  } else {
    Chosen = Toolkit().Menus->Popup(this, X, Y);
  }
  if (Chosen != nullptr) Chosen->Click();
}

// ---------------------------------------------------------------------------

void RegisterMenuClasses() {
  TClassInfo& Item = RegisterComponentClass<TMenuItem>("TMenuItem", "");
  RegisterProperty<TMenuItem>(Item, "Caption", [](TMenuItem* I, TReader& R, const TPropValue& V) { I->SetCaption(R.Str(V)); });
  RegisterProperty<TMenuItem>(Item, "Enabled", [](TMenuItem* I, TReader& R, const TPropValue& V) { I->SetEnabled(R.Bool(V)); });
  RegisterProperty<TMenuItem>(Item, "Visible", [](TMenuItem* I, TReader& R, const TPropValue& V) { I->SetVisible(R.Bool(V)); });
  RegisterProperty<TMenuItem>(Item, "Checked", [](TMenuItem* I, TReader& R, const TPropValue& V) { I->SetChecked(R.Bool(V)); });
  RegisterProperty<TMenuItem>(Item, "Hint", [](TMenuItem* I, TReader& R, const TPropValue& V) { I->SetHint(R.Str(V)); });
  RegisterProperty<TMenuItem>(Item, "OnClick", [](TMenuItem* I, TReader& R, const TPropValue& V) {
    I->OnClick = R.Method<TNotifyEvent>(V);
  });
  RegisterComponentClass<TMainMenu>("TMainMenu", "");
  TClassInfo& Popup = RegisterComponentClass<TPopupMenu>("TPopupMenu", "");
  RegisterProperty<TPopupMenu>(Popup, "AutoPopup", [](TPopupMenu* M, TReader& R, const TPropValue& V) {
    M->SetAutoPopup(R.Bool(V));
  });
  RegisterProperty<TPopupMenu>(Popup, "OnPopup", [](TPopupMenu* M, TReader& R, const TPropValue& V) {
    M->OnPopup = R.Method<TNotifyEvent>(V);
  });
}

// Menus: the main menu of a form, pop-up menus and their items.
#pragma once

#include <string>
#include <vector>

#include "Classes.h"

class TCustomForm;
class TMenu;

// What changed about a menu item: its caption or state, whether it shows, or its sub-items.
enum class TMenuChange { State, Visibility, Items };

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  // "&" makes the next letter the access key; "-" alone is a separator line.
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  bool IsLine() const { return FCaption == "-"; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }

  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
  TMenuItem* Parent() const { return FParent; }
  int MenuIndex() const;
  void Add(TMenuItem* Item);
  void Insert(int Index, TMenuItem* Item);
  void Remove(TMenuItem* Item);
  // The menu this item belongs to (through its parents).
  TMenu* GetParentMenu() const;

  // Choosing the item: runs OnClick when the item is enabled.
  virtual void Click();
  TNotifyEvent OnClick;

  void SetParentComponent(TComponent* Value) override;
  TComponent* GetParentComponent() const override;

 private:
  friend class TMenu;
  void Changed(TMenuChange Change);
  std::string FCaption;
  std::string FHint;
  bool FEnabled = true;
  bool FVisible = true;
  bool FChecked = false;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;  // set on the root item of a menu
  std::vector<TMenuItem*> FItems;
};

class TMenu : public TComponent {
 public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;
  TMenuItem* Items() const { return FItems; }
  // An item's caption, state, visibility or sub-items changed.
  virtual void ItemChanged(TMenuItem* Item, TMenuChange Change) {}
  // The item of this menu with the given name, at any depth, or none.
  TMenuItem* FindItem(const std::string& Name) const;

 protected:
  TMenuItem* FItems;
};

class TMainMenu : public TMenu {
 public:
  explicit TMainMenu(TComponent* AOwner);
  bool HasVisibleItems() const;
  void SetForm(TCustomForm* Form);
  TCustomForm* Form() const { return FForm; }
  void ItemChanged(TMenuItem* Item, TMenuChange Change) override;

 private:
  TCustomForm* FForm = nullptr;
  bool FBarShown = false;  // whether the form's menu bar has items to show
};

class TPopupMenu : public TMenu {
 public:
  explicit TPopupMenu(TComponent* AOwner);
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool Value) { FAutoPopup = Value; }
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value) { FPopupComponent = Value; }
  // Shows the menu at a screen position and waits until an item is chosen or the menu
  // is dismissed; the chosen item's click runs after the menu has closed.
  virtual void Popup(int X, int Y);
  TNotifyEvent OnPopup;

 private:
  bool FAutoPopup = true;
  TComponent* FPopupComponent = nullptr;
};

void RegisterMenuClasses();

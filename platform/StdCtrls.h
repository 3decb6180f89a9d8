// Standard controls: labels, push buttons, check boxes, radio groups, combo boxes and the
// multi-line edit.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Controls.h"
#include "Forms.h"
#include "StringList.h"

// Which side of a check box its caption is on: taRightJustify puts the box on the left.
using TLeftRight = TAlignment;
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TComboBoxStyle { csDropDown, csDropDownList };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
// The border of an edit, panel or scroll box: bsNone or bsSingle.
using TBorderStyle = TFormBorderStyle;

// ---------------------------------------------------------------------------
// Label: text painted on the parent, sized to its text unless AutoSize is off.

class TCustomLabel : public TGraphicControl {
 public:
  explicit TCustomLabel(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

  void Paint() override;
  void Loaded() override;

 protected:
  TControlPeer* CreatePeer() override;
  void TextChanged() override;
  void FontChanged() override;
  // Fits the size to the text (AutoSize): the width of the text, or with WordWrap the
  // height of the text wrapped to the present width.
  void AdjustBounds();

 private:
  TAlignment FAlignment = taLeftJustify;
  bool FAutoSize = true;
  TTextLayout FLayout = tlTop;
  bool FTransparent = false;
  bool FWordWrap = false;
};

class TLabel : public TCustomLabel {
 public:
  explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

// ---------------------------------------------------------------------------
// Push button. A click sets the form's ModalResult to the button's (ending ShowModal)
// before OnClick runs; Enter presses the Default button (or the focused button), Escape
// the Cancel button.

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* AOwner);

  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }

  void Click() override;
  // The arrows move the focus on (WantsArrowKeys).
  bool WantsArrowKeys() const override { return false; }

 protected:
  TControlPeer* CreatePeer() override;
  void InitPeer() override;

 private:
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
};

// The dialog keys of a form: Enter (VK_RETURN) clicks the focused button, else the form's
// visible and enabled Default button; Escape (VK_ESCAPE) its Cancel button. True when a
// button was clicked. Focused is the control that had the key.
bool DialogKey(TWinControl* Focused, WORD Key);

// ---------------------------------------------------------------------------
// Check box. Changing Checked or State from the program raises OnClick too.

class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* AOwner);

  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  TLeftRight Alignment() const { return FAlignment; }
  void SetAlignment(TLeftRight Value);

  // From the peer: the user toggled the box.
  void WndToggled();
  // The arrows move the focus on (WantsArrowKeys).
  bool WantsArrowKeys() const override { return false; }

 protected:
  TControlPeer* CreatePeer() override;
  void InitPeer() override;

 private:
  TCheckBoxState FState = cbUnchecked;
  TLeftRight FAlignment = taRightJustify;
};

// ---------------------------------------------------------------------------
// Radio group: a captioned frame with one radio button per item, in Columns columns.
// ItemIndex is -1 while no button is chosen. Choosing a button (by the user or by setting
// ItemIndex) raises OnClick.

class TCustomRadioGroup : public TWinControl {
 public:
  explicit TCustomRadioGroup(TComponent* AOwner);
  ~TCustomRadioGroup() override;

  TStrings* Items() { return FItems.get(); }
  void SetItems(TStrings* Value);
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  int Columns() const { return FColumns; }
  void SetColumns(int Value);

  void Loaded() override;

  // From the peer: the user chose the button of item Index.
  void WndItemClicked(int Index);

 protected:
  TControlPeer* CreatePeer() override;
  void InitPeer() override;

 private:
  void ItemsChanged();
  std::unique_ptr<TStringList> FItems;
  int FItemIndex = -1;
  int FColumns = 1;
};

class TRadioGroup : public TCustomRadioGroup {
 public:
  explicit TRadioGroup(TComponent* AOwner) : TCustomRadioGroup(AOwner) {}
};

// ---------------------------------------------------------------------------
// Combo box: an edit field with a drop-down list (csDropDown), or a list to pick from
// only (csDropDownList). OnChange follows the user's edits and picks, not the program's.

class TCustomComboBox : public TWinControl {
 public:
  explicit TCustomComboBox(TComponent* AOwner);
  ~TCustomComboBox() override;

  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  TStrings* Items() { return FItems.get(); }
  void SetItems(TStrings* Value);
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value);
  // The edit field's text; in a drop-down list the chosen item's text.
  std::string GetText() const override;
  void SetText(const std::string& Value) override;

  TNotifyEvent OnChange;
  virtual void Change();
  void Loaded() override;

  // From the peer: the user picked an item, or edited the text.
  void WndItemPicked(int Index);
  void WndTextEdited(const std::string& Value);

 protected:
  TControlPeer* CreatePeer() override;
  void InitPeer() override;

 private:
  void ItemsChanged();
  TComboBoxStyle FStyle = csDropDown;
  std::unique_ptr<TStringList> FItems;
  int FItemIndex = -1;
  int FItemHeight = 16;
};

class TComboBox : public TCustomComboBox {
 public:
  explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

// ---------------------------------------------------------------------------
// Edits. The text is kept here; the peer reports the user's typing and selection.

class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* AOwner);

  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value) { FAutoSize = Value; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Whether the selection is drawn only while the edit has the focus.
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  // Character positions in the text.
  int SelStart() const;
  void SetSelStart(int Value);
  int SelLength() const;
  void SetSelLength(int Value);
  void SelectAll();
  std::string SelText() const;

  void SetText(const std::string& Value) override;
  // Inside the single border (2 pixels) when BorderStyle is bsSingle.
  TRect ClientRect() const override;

  TNotifyEvent OnChange;
  virtual void Change();

  void CMEnter() override;
  void WMSize() override;
  // EM_SETRECTNP (LParam: a TRect*, in client coordinates): the rectangle the text is laid
  // out in. A size change of the window resets it to the whole client area.
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  // The formatting rectangle in client coordinates.
  TRect EditRect() const;

  // From the peer.
  void WndTextEdited(const std::string& Value);
  void WndSelectionChanged(int Start, int Length);

 protected:
  // Whether the edit holds several lines (a memo never auto-selects on entry).
  virtual bool MultiLine() const { return false; }
  void InitPeer() override;
  void PushEditRect();

  bool FAutoSelect = true;
  bool FAutoSize = true;
  TBorderStyle FBorderStyle = bsSingle;
  int FMaxLength = 0;
  bool FReadOnly = false;
  bool FHideSelection = true;
  int FSelStart = 0;
  int FSelLength = 0;
  std::optional<TRect> FEditRect;
};

class TCustomMemo;

// The memo's lines: a view of its text split at line breaks.
class TMemoStrings : public TStrings {
 public:
  explicit TMemoStrings(TCustomMemo* Memo) : FMemo(Memo) {}
  int Count() const override;
  std::string Strings(int Index) const override;
  void SetString(int Index, const std::string& S) override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;

 private:
  TCustomMemo* FMemo;
};

class TCustomMemo : public TCustomEdit {
 public:
  explicit TCustomMemo(TComponent* AOwner);
  ~TCustomMemo() override;

  TStrings* Lines() { return FLines.get(); }
  void SetLines(TStrings* Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value);
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value);
  bool WantsTabKey() const override { return FWantTabs; }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

 protected:
  bool MultiLine() const override { return true; }
  TControlPeer* CreatePeer() override;

 private:
  std::unique_ptr<TMemoStrings> FLines;
  bool FWordWrap = true;
  bool FWantReturns = true;
  bool FWantTabs = false;
  TScrollStyle FScrollBars = ssNone;
  TAlignment FAlignment = taLeftJustify;
};

class TMemo : public TCustomMemo {
 public:
  explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
};

// The stored border of an edit, a panel or a scroll box.
TBorderStyle ReadBorderStyle(TReader& R, const TPropValue& V);

void RegisterStdCtrlsClasses();

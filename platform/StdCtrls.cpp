// Standard controls: labels, buttons, check boxes, radio groups, combo boxes, memos.
#include "StdCtrls.h"

#include "Buttons.h"
#include "ExtCtrls.h"

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {}
void TCustomLabel::SetAlignment(TAlignment Value) { FAlignment = Value; }
void TCustomLabel::SetAutoSize(bool Value) { FAutoSize = Value; }
void TCustomLabel::SetLayout(TTextLayout Value) { FLayout = Value; }
void TCustomLabel::SetTransparent(bool Value) { FTransparent = Value; }
void TCustomLabel::SetWordWrap(bool Value) { FWordWrap = Value; }
void TCustomLabel::Paint() {}
void TCustomLabel::Loaded() { TGraphicControl::Loaded(); }
void TCustomLabel::TextChanged() {}
void TCustomLabel::FontChanged() { TGraphicControl::FontChanged(); }
void TCustomLabel::AdjustBounds() {}

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {}
void TButton::SetDefault(bool Value) { FDefault = Value; }
void TButton::Click() { TWinControl::Click(); }
bool DialogKey(TWinControl*, WORD) { return false; }

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {}
void TCheckBox::SetState(TCheckBoxState Value) { FState = Value; }
void TCheckBox::SetAlignment(TLeftRight Value) { FAlignment = Value; }
void TCheckBox::WndToggled() {}
void TCheckBox::InitPeer() { TWinControl::InitPeer(); }

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {}
TCustomRadioGroup::~TCustomRadioGroup() = default;
void TCustomRadioGroup::SetItems(TStrings* Value) { FItems->Assign(Value); }
void TCustomRadioGroup::SetItemIndex(int Value) { FItemIndex = Value; }
void TCustomRadioGroup::SetColumns(int Value) { FColumns = Value; }
void TCustomRadioGroup::Loaded() { TWinControl::Loaded(); }
void TCustomRadioGroup::WndItemClicked(int) {}
void TCustomRadioGroup::InitPeer() { TWinControl::InitPeer(); }
void TCustomRadioGroup::ItemsChanged() {}

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {}
TCustomComboBox::~TCustomComboBox() = default;
void TCustomComboBox::SetStyle(TComboBoxStyle Value) { FStyle = Value; }
void TCustomComboBox::SetItems(TStrings* Value) { FItems->Assign(Value); }
void TCustomComboBox::SetItemIndex(int Value) { FItemIndex = Value; }
void TCustomComboBox::SetItemHeight(int Value) { FItemHeight = Value; }
std::string TCustomComboBox::GetText() const { return FText; }
void TCustomComboBox::SetText(const std::string& Value) { FText = Value; }
void TCustomComboBox::Change() {}
void TCustomComboBox::WndItemPicked(int) {}
void TCustomComboBox::WndTextEdited(const std::string&) {}
void TCustomComboBox::InitPeer() { TWinControl::InitPeer(); }
void TCustomComboBox::ItemsChanged() {}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {}
void TCustomEdit::SetBorderStyle(TBorderStyle Value) { FBorderStyle = Value; }
void TCustomEdit::SetMaxLength(int Value) { FMaxLength = Value; }
void TCustomEdit::SetReadOnly(bool Value) { FReadOnly = Value; }
int TCustomEdit::SelStart() const { return FSelStart; }
void TCustomEdit::SetSelStart(int Value) { FSelStart = Value; }
int TCustomEdit::SelLength() const { return FSelLength; }
void TCustomEdit::SetSelLength(int Value) { FSelLength = Value; }
void TCustomEdit::SelectAll() {}
std::string TCustomEdit::SelText() const { return {}; }
void TCustomEdit::SetText(const std::string& Value) { TWinControl::SetText(Value); }
TRect TCustomEdit::ClientRect() const { return TWinControl::ClientRect(); }
void TCustomEdit::Change() {}
void TCustomEdit::CMEnter() { TWinControl::CMEnter(); }
void TCustomEdit::WMSize() {}
LRESULT TCustomEdit::WndProc(UINT Msg, WPARAM W, LPARAM L) { return TWinControl::WndProc(Msg, W, L); }
TRect TCustomEdit::EditRect() const { return ClientRect(); }
void TCustomEdit::WndTextEdited(const std::string&) {}
void TCustomEdit::WndSelectionChanged(int, int) {}
void TCustomEdit::InitPeer() { TWinControl::InitPeer(); }
void TCustomEdit::PushEditRect() {}

int TMemoStrings::Count() const { return 0; }
std::string TMemoStrings::Strings(int) const { return {}; }
void TMemoStrings::SetString(int, const std::string&) {}
void TMemoStrings::Insert(int, const std::string&) {}
void TMemoStrings::Delete(int) {}
void TMemoStrings::Clear() {}

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(std::make_unique<TMemoStrings>(this)) {}
TCustomMemo::~TCustomMemo() = default;
void TCustomMemo::SetLines(TStrings* Value) { FLines->Assign(Value); }
void TCustomMemo::SetWordWrap(bool Value) { FWordWrap = Value; }
void TCustomMemo::SetWantReturns(bool Value) { FWantReturns = Value; }
void TCustomMemo::SetWantTabs(bool Value) { FWantTabs = Value; }
void TCustomMemo::SetScrollBars(TScrollStyle Value) { FScrollBars = Value; }
void TCustomMemo::SetAlignment(TAlignment Value) { FAlignment = Value; }
void TCustomMemo::InitPeer() { TCustomEdit::InitPeer(); }

void RegisterStdCtrlsClasses() {}

// Standard controls: labels, push buttons, check boxes, radio groups and combo boxes, and
// their stored properties (the edits and the memo are in StdCtrlsEdit.cpp).
#include "StdCtrls.h"

#include <algorithm>
#include <vector>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Reader.h"
#include "TextPositions.h"
#include "Toolkit.h"
#include "WinUser.h"

// ---------------------------------------------------------------------------
// TCustomLabel

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  // The label paints the parent's colour by default, with clBtnFace as the colour it holds itself.
  FWidth = 65;
  FHeight = 17;
  FParentColor = true;
  FColor = clBtnFace;
}

TControlPeer* TCustomLabel::CreatePeer() { return Toolkit().WidgetSet->CreateGraphicPeer(this); }

void TCustomLabel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

// Turning AutoSize on resizes the label at once; turning it off keeps the current bounds.
void TCustomLabel::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  AdjustBounds();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
  if (Value == FLayout) return;
  FLayout = Value;
  Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Invalidate();
}

// Wrapping changes where lines break, so the label is both measured again and repainted.
void TCustomLabel::SetWordWrap(bool Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::TextChanged() {
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::FontChanged() {
  TGraphicControl::FontChanged();
  AdjustBounds();
}

// AdjustBounds does nothing while loading, so the size is worked out here, once every stored
// property has been read.
void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

namespace {

// The lines of a text, broken at line feeds and, with a width limit, before the word or
// character that would run past it.
std::vector<std::string> BreakLines(TCanvas& C, const std::string& Text, int MaxWidth) {
  // Lines are built one character at a time and pushed when a line feed arrives or the width limit
  // would be passed.
  std::vector<std::string> Lines;
  std::string Line;
  size_t LastSpace = std::string::npos;
  for (size_t I = 0; I < Text.size();) {
    // A character is its lead byte plus the bytes after it up to the next lead byte, so a
    // multi-byte character is never split.
    size_t N = 1;
    while (I + N < Text.size() && !IsLeadByte(Text[I + N])) ++N;
    std::string Ch = Text.substr(I, N);
    I += N;
    // Carriage returns are dropped, so "\r\n" breaks exactly like "\n".
    if (Ch == "\r") continue;
    if (Ch == "\n") {
      Lines.push_back(Line);
      Line.clear();
      LastSpace = std::string::npos;
      continue;
    }
    // The check skips an empty line, so a character wider than MaxWidth still goes onto a line of
    // its own and every line holds at least one character.
    if (MaxWidth > 0 && !Line.empty() && C.TextWidth(Line + Ch) > MaxWidth) {
      // A space that would overflow ends the line and is dropped, so no wrapped line starts with
      // it.
      if (Ch == " ") {
        Lines.push_back(Line);
        Line.clear();
        LastSpace = std::string::npos;
        continue;
      }
      // With a space earlier in the line, the break falls at that space: if "ab cd" fits but "ab
      // cde" does not, at "e" the line "ab" is pushed, "cd" is carried over, and "e" is added to
      // it.
      if (LastSpace != std::string::npos) {
        Lines.push_back(Line.substr(0, LastSpace));
        Line = Line.substr(LastSpace + 1);
      } else {
        Lines.push_back(Line);
        Line.clear();
      }
      LastSpace = std::string::npos;
    }
    // The space's position is recorded before it is appended, so it indexes the space itself
    // within Line.
    if (Ch == " ") LastSpace = Line.size();
    Line += Ch;
  }
  // The last line is always pushed, so empty text gives one empty line and text ending in a line
  // feed gives a trailing empty line.
  Lines.push_back(Line);
  return Lines;
}

}  // namespace

// The text is measured on a separate canvas that carries the label's font, so AdjustBounds does
// not need the label's own canvas.
void TCustomLabel::AdjustBounds() {
  if (!FAutoSize || Loading()) return;
  TCanvas C;
  C.Font()->Assign(&FFont);
  // An empty caption measures as a space, so the label keeps a place to click.
  std::string Text = Caption().empty() ? std::string(" ") : Caption();
  std::vector<std::string> Lines = BreakLines(C, Text, FWordWrap ? FWidth : 0);
  int W = 0;
  for (const std::string& L : Lines) W = std::max(W, C.TextWidth(L));
  // Height is one "Ag" height per line: two lines at 13 pixels give 26.
  int H = C.TextHeight("Ag") * static_cast<int>(Lines.size());
  int X = FLeft;
  // With wrapping, the width stays as it is and only the height follows the text. Without
  // wrapping, a right-justified label keeps its right edge: Left 100, Width 80 and text 50 wide
  // give X = 130. Other alignments keep the left edge.
  if (FWordWrap) W = FWidth;
  else if (FAlignment == taRightJustify) X = FLeft + FWidth - W;
  SetBounds(X, FTop, W, H);
}

void TCustomLabel::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  // With Transparent set, nothing is filled, and the clear brush that follows keeps each text call
  // from painting a background of its own.
  if (!FTransparent) {
    C->Brush()->SetColor(FColor);
    C->Brush()->SetStyle(bsSolid);
    C->FillRect(R);
  }
  C->Brush()->SetStyle(bsClear);
  std::vector<std::string> Lines = BreakLines(*C, Caption(), FWordWrap ? R.Width() : 0);
  int LineH = C->TextHeight("Ag");
  int TextH = LineH * static_cast<int>(Lines.size());
  int Y = 0;
  // Layout offsets the block of lines: height 40 with two 13-pixel lines gives Y = 7 for tlCenter
  // and 14 for tlBottom; the result is negative when the text is taller than the label.
  if (FLayout == tlCenter) Y = (R.Height() - TextH) / 2;
  else if (FLayout == tlBottom) Y = R.Height() - TextH;
  for (const std::string& L : Lines) {
    int W = C->TextWidth(L);
    int X = 0;
    if (FAlignment == taRightJustify) X = R.Width() - W;
    else if (FAlignment == taCenter) X = (R.Width() - W) / 2;
    // Enabled text uses the label's font colour; disabled text is drawn by DisabledTextRect
    // instead.
    if (Enabled()) {
      C->Font()->SetColor(FFont.Color());
      C->TextRect(R, X, Y, L);
    } else {
      C->DisabledTextRect(R, X, Y, L);
    }
    Y += LineH;
  }
}

// ---------------------------------------------------------------------------
// TButton

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 75;
  FHeight = 25;
  FColor = clBtnFace;
  FParentColor = true;
  // Clicks come from the native button (mouse or Space), not from the mouse logic.
  FControlStyle >> csClickEvents;
  SetTabStop(true);
}

TControlPeer* TButton::CreatePeer() { return Toolkit().WidgetSet->CreateButtonPeer(this); }

// The Default flag may have been set before the peer existed, so it is passed on once the peer is
// set up.
void TButton::InitPeer() {
  TWinControl::InitPeer();
  if (auto* P = PeerAs<TButtonPeer>(this)) P->SetDefault(FDefault);
}

void TButton::SetDefault(bool Value) {
  FDefault = Value;
  if (auto* P = PeerAs<TButtonPeer>(this)) P->SetDefault(Value);
}

// The form's modal result is set before the base Click runs, so an OnClick handler sees it and can
// still change it.
void TButton::Click() {
  if (TCustomForm* Form = ParentForm()) Form->SetModalResult(FModalResult);
  TWinControl::Click();
}

namespace {

// The search is depth first in control order, and the first match wins. It goes into windowed
// containers but not into buttons, and counts a button only when it can take focus and is showing.
TButton* FindDialogButton(TWinControl* Parent, bool Default) {
  for (int I = 0; I < Parent->ControlCount(); ++I) {
    TControl* C = Parent->Controls(I);
    if (auto* B = dynamic_cast<TButton*>(C)) {
      if ((Default ? B->Default() : B->Cancel()) && B->CanFocus() && B->Showing()) return B;
    } else if (auto* W = dynamic_cast<TWinControl*>(C)) {
      if (TButton* Found = FindDialogButton(W, Default)) return Found;
    }
  }
  return nullptr;
}

}  // namespace

// Return on a focused button clicks that button. Otherwise, Return clicks the form's Default
// button and Escape its Cancel button. True means a button was clicked and the key is used up.
bool DialogKey(TWinControl* Focused, WORD Key) {
  if (Focused == nullptr || (Key != VK_RETURN && Key != VK_ESCAPE)) return false;
  if (Key == VK_RETURN)
    if (auto* B = dynamic_cast<TButton*>(Focused); B != nullptr && B->CanFocus()) {
      B->Click();
      return true;
    }
  TCustomForm* Form = Focused->ParentForm();
  if (Form == nullptr) return false;
  TButton* B = FindDialogButton(Form, Key == VK_RETURN);
  if (B == nullptr) return false;
  B->Click();
  return true;
}

// ---------------------------------------------------------------------------
// TCheckBox

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 97;
  FHeight = 17;
  FColor = clBtnFace;
  FParentColor = true;
  FControlStyle >> csClickEvents;
  SetTabStop(true);
}

TControlPeer* TCheckBox::CreatePeer() { return Toolkit().WidgetSet->CreateCheckBoxPeer(this); }

// Click runs only on a real change, and for changes made in code as well as for the user's
// toggles.
void TCheckBox::SetState(TCheckBoxState Value) {
  if (Value == FState) return;
  FState = Value;
  if (auto* P = PeerAs<TCheckBoxPeer>(this)) P->SetState(FState);
  Click();
}

void TCheckBox::SetAlignment(TLeftRight Value) {
  FAlignment = Value;
  if (auto* P = PeerAs<TCheckBoxPeer>(this)) P->SetAlignment(Value);
}

void TCheckBox::WndToggled() {
  // The box cycles between ticked and not; a grayed box becomes ticked.
  TCheckBoxState Next = FState == cbChecked ? cbUnchecked : cbChecked;
  if (Next == FState) return;
  SetState(Next);
}

// State and alignment set before the peer existed are passed on to it here.
void TCheckBox::InitPeer() {
  TWinControl::InitPeer();
  if (auto* P = PeerAs<TCheckBoxPeer>(this)) {
    P->SetState(FState);
    P->SetAlignment(FAlignment);
  }
}

// ---------------------------------------------------------------------------
// TCustomRadioGroup

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {
  FWidth = 185;
  FHeight = 105;
  FColor = clBtnFace;
  FParentColor = true;
  // csAcceptsControls lets other controls be placed inside the group.
  FControlStyle << csAcceptsControls;
  // Tab visits the group at its chosen button.
  SetTabStop(true);
  // Every change of the item list goes through ItemsChanged, which corrects the index and updates
  // the peer.
  FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

TControlPeer* TCustomRadioGroup::CreatePeer() { return Toolkit().WidgetSet->CreateRadioGroupPeer(this); }

// The handler is detached before FItems is destroyed with the other members, so the lambda that
// holds this is not called after the body ends.
TCustomRadioGroup::~TCustomRadioGroup() { FItems->OnChange = nullptr; }

void TCustomRadioGroup::SetItems(TStrings* Value) { FItems->Assign(Value); }

void TCustomRadioGroup::ItemsChanged() {
  // Shrinking the list pulls the index back to the last item: index 4 with 3 items becomes 2, and
  // an empty list gives -1. While loading, the index is left alone.
  if (!Loading() && FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
  if (auto* P = PeerAs<TItemsPeer>(this)) {
    P->SetItems(FItems.get());
    P->SetItemIndex(FItemIndex);
  }
}

void TCustomRadioGroup::SetItemIndex(int Value) {
  if (Loading()) {
    // Items may come later in the description; the index is checked once loaded.
    FItemIndex = Value;
    return;
  }
  // Out-of-range values are clamped: -5 becomes -1, and 10 with 3 items becomes 2. With no items,
  // both bounds are -1.
  Value = std::clamp(Value, -1, FItems->Count() - 1);
  if (Value == FItemIndex) return;
  FItemIndex = Value;
  if (auto* P = PeerAs<TItemsPeer>(this)) P->SetItemIndex(FItemIndex);
  // Click runs only when a button becomes chosen, not when the choice is cleared to -1.
  if (FItemIndex >= 0) Click();
}

void TCustomRadioGroup::SetColumns(int Value) {
  // Columns are kept between 1 and 16: 0 becomes 1 and 20 becomes 16.
  Value = std::clamp(Value, 1, 16);
  if (Value == FColumns) return;
  FColumns = Value;
  if (auto* P = PeerAs<TItemsPeer>(this)) P->ItemLayoutChanged();
}

void TCustomRadioGroup::Loaded() {
  TWinControl::Loaded();
  // The index stored while loading is checked only now, once the items have been read.
  FItemIndex = std::clamp(FItemIndex, -1, FItems->Count() - 1);
  ItemsChanged();
}

void TCustomRadioGroup::WndItemClicked(int Index) {
  // A click outside the items, or on the button already chosen, is ignored, so Click runs only for
  // a real change.
  if (Index < 0 || Index >= FItems->Count() || Index == FItemIndex) return;
  SetItemIndex(Index);
}

void TCustomRadioGroup::InitPeer() {
  TWinControl::InitPeer();
  ItemsChanged();
}

// ---------------------------------------------------------------------------
// TCustomComboBox

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {
  FWidth = 145;
  FHeight = 21;
  FControlStyle >> csClickEvents;
  SetTabStop(true);
  FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

TControlPeer* TCustomComboBox::CreatePeer() { return Toolkit().WidgetSet->CreateComboBoxPeer(this); }

TCustomComboBox::~TCustomComboBox() { FItems->OnChange = nullptr; }

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  // Changing to a pick-only list replaces the text with the chosen item's string, or empty text
  // when no item is chosen; changing to csDropDown keeps the text.
  if (FStyle == csDropDownList) FText = FItemIndex >= 0 ? FItems->Strings(FItemIndex) : std::string();
  if (auto* P = PeerAs<TItemsPeer>(this)) P->ItemLayoutChanged();
}

void TCustomComboBox::SetItems(TStrings* Value) { FItems->Assign(Value); }

void TCustomComboBox::ItemsChanged() {
  // Unlike the radio group, an index past the end is reset to -1, not clamped. A pick-only list
  // then shows no text, while typed text in csDropDown is kept and passed on below.
  if (FItemIndex >= FItems->Count()) {
    FItemIndex = -1;
    if (FStyle == csDropDownList) FText.clear();
  }
  if (auto* P = PeerAs<TItemsPeer>(this)) {
    P->SetItems(FItems.get());
    P->SetItemIndex(FItemIndex);
    if (FStyle == csDropDown) FPeer->SetText(FText);
  }
}

void TCustomComboBox::SetItemIndex(int Value) {
  if (Loading()) {
    // Items may come later in the description; the index is applied once loaded.
    FItemIndex = Value;
    return;
  }
  // Out-of-range values become -1 rather than being clamped: 7 with 3 items gives -1.
  if (Value < -1 || Value >= FItems->Count()) Value = -1;
  FItemIndex = Value;
  // Choosing an item copies its string into the text; clearing the choice empties the text only
  // for a pick-only list. No Change event runs for changes made in code.
  if (FItemIndex >= 0) FText = FItems->Strings(FItemIndex);
  else if (FStyle == csDropDownList) FText.clear();
  if (auto* P = PeerAs<TItemsPeer>(this)) {
    P->SetItemIndex(FItemIndex);
    FPeer->SetText(FText);
  }
}

void TCustomComboBox::SetItemHeight(int Value) {
  // Items of the two list styles are as high as the font makes them; the value is kept.
  if (Value > 0) FItemHeight = Value;
}

void TCustomComboBox::Loaded() {
  TWinControl::Loaded();
  // The index read while loading is reset, then applied again through SetItemIndex, so it is
  // range-checked and the text is set; a negative stored index stays -1.
  int Stored = FItemIndex;
  FItemIndex = -1;
  if (Stored >= 0) SetItemIndex(Stored);
}

std::string TCustomComboBox::GetText() const { return FText; }

void TCustomComboBox::SetText(const std::string& Value) {
  if (FStyle == csDropDownList) {
    // A pick-only list can show only one of its items.
    int I = FItems->IndexOf(Value);
    if (I >= 0) SetItemIndex(I);
    return;
  }
  FText = Value;
  // An item is chosen only when its string equals Value exactly; otherwise the index becomes -1
  // while the typed text stays.
  int I = FItems->IndexOf(Value);
  FItemIndex = I >= 0 && FItems->Strings(I) == Value ? I : -1;
  if (auto* P = PeerAs<TItemsPeer>(this)) P->SetItemIndex(FItemIndex);
  if (FPeer) FPeer->SetText(FText);
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

// A pick from the list runs Click and then Change, in that order.
void TCustomComboBox::WndItemPicked(int Index) {
  if (Index < 0 || Index >= FItems->Count()) return;
  // An edit field that already shows the item (typed, then left) changes nothing.
  if (FStyle == csDropDown && Index == FItemIndex && FText == FItems->Strings(Index)) return;
  FItemIndex = Index;
  FText = FItems->Strings(Index);
  Click();
  Change();
}

void TCustomComboBox::WndTextEdited(const std::string& Value) {
  // The list style has no edit field to type in, and text equal to the current text changes
  // nothing, so Change runs only for a real edit. Click does not run here.
  if (FStyle == csDropDownList || Value == FText) return;
  FText = Value;
  int I = FItems->IndexOf(Value);
  FItemIndex = I >= 0 && FItems->Strings(I) == Value ? I : -1;
  Change();
}

void TCustomComboBox::InitPeer() {
  TWinControl::InitPeer();
  ItemsChanged();
}

// ---------------------------------------------------------------------------
// Stored properties

TBorderStyle ReadBorderStyle(TReader& R, const TPropValue& V) {
  return R.Enum<TBorderStyle>(V, {{"bsNone", bsNone}, {"bsSingle", bsSingle}});
}

namespace {

// The stored list replaces the old items completely; the clear and the adds are made between
// BeginUpdate and EndUpdate.
void ReadStrings(TStrings* S, TReader& R, const TPropValue& V) {
  S->BeginUpdate();
  S->Clear();
  for (const std::string& Item : R.StrList(V)) S->Add(Item);
  S->EndUpdate();
}
}  // namespace

// The Custom classes take their properties through RegisterClassInfo. TLabel, TRadioGroup and
// TComboBox are registered with RegisterComponentClass, with those Custom classes as parents.
void RegisterStdCtrlsClasses() {
  {
    using L = TCustomLabel;
    TClassInfo& I = RegisterClassInfo("TCustomLabel", "TGraphicControl");
    RegisterProperty<L>(I, "Alignment", [](L* O, TReader& R, const TPropValue& V) { O->SetAlignment(ReadAlignment(R, V)); });
    RegisterProperty<L>(I, "AutoSize", [](L* O, TReader& R, const TPropValue& V) { O->SetAutoSize(R.Bool(V)); });
    RegisterProperty<L>(I, "Layout", [](L* O, TReader& R, const TPropValue& V) {
      O->SetLayout(R.Enum<TTextLayout>(V, {{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}}));
    });
    RegisterProperty<L>(I, "Transparent", [](L* O, TReader& R, const TPropValue& V) { O->SetTransparent(R.Bool(V)); });
    RegisterProperty<L>(I, "WordWrap", [](L* O, TReader& R, const TPropValue& V) { O->SetWordWrap(R.Bool(V)); });
    RegisterComponentClass<TLabel>("TLabel", "TCustomLabel");
  }
  {
    using B = TButton;
    TClassInfo& I = RegisterComponentClass<TButton>("TButton", "TWinControl");
    RegisterProperty<B>(I, "Default", [](B* O, TReader& R, const TPropValue& V) { O->SetDefault(R.Bool(V)); });
    RegisterProperty<B>(I, "Cancel", [](B* O, TReader& R, const TPropValue& V) { O->SetCancel(R.Bool(V)); });
    RegisterProperty<B>(I, "ModalResult", [](B* O, TReader& R, const TPropValue& V) {
      // ModalResult may be stored either as a number or as one of the names below.
      if (V.K == TPropValue::Kind::Integer) {
        O->SetModalResult(R.Int(V));
        return;
      }
      O->SetModalResult(R.Enum<TModalResult>(V, {{"mrNone", mrNone}, {"mrOk", mrOk}, {"mrCancel", mrCancel},
                                                 {"mrAbort", mrAbort}, {"mrRetry", mrRetry}, {"mrIgnore", mrIgnore},
                                                 {"mrYes", mrYes}, {"mrNo", mrNo}}));
    });
  }
  {
    using C = TCheckBox;
    TClassInfo& I = RegisterComponentClass<TCheckBox>("TCheckBox", "TWinControl");
    RegisterProperty<C>(I, "Checked", [](C* O, TReader& R, const TPropValue& V) { O->SetChecked(R.Bool(V)); });
    RegisterProperty<C>(I, "State", [](C* O, TReader& R, const TPropValue& V) {
      O->SetState(R.Enum<TCheckBoxState>(V, {{"cbUnchecked", cbUnchecked}, {"cbChecked", cbChecked}, {"cbGrayed", cbGrayed}}));
    });
    RegisterProperty<C>(I, "Alignment", [](C* O, TReader& R, const TPropValue& V) { O->SetAlignment(ReadAlignment(R, V)); });
  }
  {
    using G = TCustomRadioGroup;
    TClassInfo& I = RegisterClassInfo("TCustomRadioGroup", "TWinControl");
    RegisterProperty<G>(I, "Items", [](G* O, TReader& R, const TPropValue& V) { ReadStrings(O->Items(), R, V); });
    // While loading, SetItemIndex only stores the value; it is checked in Loaded once the items
    // are read.
    RegisterProperty<G>(I, "ItemIndex", [](G* O, TReader& R, const TPropValue& V) { O->SetItemIndex(R.Int(V)); });
    RegisterProperty<G>(I, "Columns", [](G* O, TReader& R, const TPropValue& V) { O->SetColumns(R.Int(V)); });
    RegisterComponentClass<TRadioGroup>("TRadioGroup", "TCustomRadioGroup");
  }
  {
    using C = TCustomComboBox;
    TClassInfo& I = RegisterClassInfo("TCustomComboBox", "TWinControl");
    RegisterProperty<C>(I, "Style", [](C* O, TReader& R, const TPropValue& V) {
      O->SetStyle(R.Enum<TComboBoxStyle>(V, {{"csDropDown", csDropDown}, {"csDropDownList", csDropDownList}}));
    });
    RegisterProperty<C>(I, "Items", [](C* O, TReader& R, const TPropValue& V) { ReadStrings(O->Items(), R, V); });
    // As with the radio group, the index is only stored while loading and is applied in Loaded.
    RegisterProperty<C>(I, "ItemIndex", [](C* O, TReader& R, const TPropValue& V) { O->SetItemIndex(R.Int(V)); });
    RegisterProperty<C>(I, "ItemHeight", [](C* O, TReader& R, const TPropValue& V) { O->SetItemHeight(R.Int(V)); });
    RegisterProperty<C>(I, "OnChange", [](C* O, TReader& R, const TPropValue& V) { O->OnChange = R.Method<TNotifyEvent>(V); });
    RegisterComponentClass<TComboBox>("TComboBox", "TCustomComboBox");
  }
}

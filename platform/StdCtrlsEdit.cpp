// Edits: the text, selection and formatting rectangle of an edit, and the memo with its
// lines.
#include "StdCtrls.h"

#include <algorithm>

#include "Reader.h"
#include "TextPositions.h"
#include "Toolkit.h"
#include "WinUser.h"

// ---------------------------------------------------------------------------
// TCustomEdit

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 121;
  FHeight = 25;
  FColor = clWindow;
  SetTabStop(true);
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  if (Value != bsNone) Value = bsSingle;
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  if (auto* P = PeerAs<TEditPeer>(this)) P->OptionsChanged();
  Realign();
  FEditRect.reset();
  PushEditRect();
}

void TCustomEdit::SetMaxLength(int Value) {
  FMaxLength = std::max(0, Value);
  if (auto* P = PeerAs<TEditPeer>(this)) P->OptionsChanged();
}

void TCustomEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  if (auto* P = PeerAs<TEditPeer>(this)) P->SetReadOnly(Value);
}

void TCustomEdit::SetHideSelection(bool Value) {
  if (Value == FHideSelection) return;
  FHideSelection = Value;
  if (auto* P = PeerAs<TEditPeer>(this)) P->OptionsChanged();
}

int TCustomEdit::SelStart() const { return FSelStart; }
int TCustomEdit::SelLength() const { return FSelLength; }

void TCustomEdit::SetSelStart(int Value) {
  FSelStart = std::clamp(Value, 0, CharCount(FText));
  FSelLength = 0;
  if (auto* P = PeerAs<TEditPeer>(this)) P->SetSelection(FSelStart, FSelLength);
}

void TCustomEdit::SetSelLength(int Value) {
  FSelLength = std::clamp(Value, -FSelStart, CharCount(FText) - FSelStart);
  if (FSelLength < 0) {
    FSelStart += FSelLength;
    FSelLength = -FSelLength;
  }
  if (auto* P = PeerAs<TEditPeer>(this)) P->SetSelection(FSelStart, FSelLength);
}

void TCustomEdit::SelectAll() {
  FSelStart = 0;
  FSelLength = CharCount(FText);
  if (auto* P = PeerAs<TEditPeer>(this)) P->SetSelection(FSelStart, FSelLength);
}

std::string TCustomEdit::SelText() const {
  size_t B = ByteOffset(FText, FSelStart);
  size_t E = ByteOffset(FText, FSelStart + FSelLength);
  return FText.substr(B, E - B);
}

void TCustomEdit::SetText(const std::string& Value) {
  if (Value == FText) return;
  FText = Value;
  FSelStart = 0;
  FSelLength = 0;
  // The change is the window's notification: text set before there is one raises none.
  if (!FPeer) return;
  FPeer->SetText(FText);
  Change();
}

TRect TCustomEdit::ClientRect() const {
  int B = FBorderStyle == bsSingle ? 2 : 0;
  return Rect(0, 0, std::max(0, FWidth - 2 * B), std::max(0, FHeight - 2 * B));
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::CMEnter() {
  if (FAutoSelect && !FControlState.Contains(csLButtonDown) && !MultiLine()) SelectAll();
  TWinControl::CMEnter();
}

void TCustomEdit::WMSize() {
  // A new size gives the text the whole client area again.
  FEditRect.reset();
  PushEditRect();
  TWinControl::WMSize();
}

LRESULT TCustomEdit::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == EM_SETRECTNP) {
    if (LParam == 0) return 0;
    FEditRect = *reinterpret_cast<const TRect*>(LParam);
    PushEditRect();
    return 0;
  }
  return TWinControl::WndProc(Msg, WParam, LParam);
}

TRect TCustomEdit::EditRect() const {
  if (FEditRect) return *FEditRect;
  TRect R = ClientRect();
  // The edit's own margin of one pixel at either side.
  R.Left += 1;
  R.Right -= 1;
  return R;
}

void TCustomEdit::PushEditRect() {
  if (auto* P = PeerAs<TEditPeer>(this)) P->SetEditRect(EditRect());
}

void TCustomEdit::WndTextEdited(const std::string& Value) {
  if (Value == FText) return;
  FText = Value;
  Change();
}

void TCustomEdit::WndSelectionChanged(int Start, int Length) {
  FSelStart = Start;
  FSelLength = Length;
}

void TCustomEdit::InitPeer() {
  TWinControl::InitPeer();
  if (auto* P = PeerAs<TEditPeer>(this)) {
    P->OptionsChanged();
    P->SetReadOnly(FReadOnly);
    P->SetEditRect(EditRect());
    P->SetSelection(FSelStart, FSelLength);
  }
}

// ---------------------------------------------------------------------------
// TMemoStrings

namespace {

std::vector<std::string> SplitLines(const std::string& Text) {
  std::vector<std::string> L;
  if (Text.empty()) return L;
  size_t Start = 0;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] != '\n' && Text[I] != '\r') continue;
    L.push_back(Text.substr(Start, I - Start));
    if (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
    Start = I + 1;
  }
  if (Start < Text.size()) L.push_back(Text.substr(Start));
  return L;
}

std::string JoinLines(const std::vector<std::string>& L) {
  std::string S;
  for (size_t I = 0; I < L.size(); ++I) {
    if (I > 0) S += '\n';
    S += L[I];
  }
  return S;
}

void CheckLineIndex(int Index, int Limit) {
  if (Index < 0 || Index >= Limit) ListIndexError(Index);
}

}  // namespace

int TMemoStrings::Count() const { return static_cast<int>(SplitLines(FMemo->Text()).size()); }

std::string TMemoStrings::Strings(int Index) const {
  std::vector<std::string> L = SplitLines(FMemo->Text());
  CheckLineIndex(Index, static_cast<int>(L.size()));
  return L[static_cast<size_t>(Index)];
}

void TMemoStrings::SetString(int Index, const std::string& S) {
  std::vector<std::string> L = SplitLines(FMemo->Text());
  CheckLineIndex(Index, static_cast<int>(L.size()));
  L[static_cast<size_t>(Index)] = S;
  FMemo->SetText(JoinLines(L));
}

void TMemoStrings::Insert(int Index, const std::string& S) {
  std::vector<std::string> L = SplitLines(FMemo->Text());
  CheckLineIndex(Index, static_cast<int>(L.size()) + 1);
  L.insert(L.begin() + Index, S);
  FMemo->SetText(JoinLines(L));
}

void TMemoStrings::Delete(int Index) {
  std::vector<std::string> L = SplitLines(FMemo->Text());
  CheckLineIndex(Index, static_cast<int>(L.size()));
  L.erase(L.begin() + Index);
  FMemo->SetText(JoinLines(L));
}

void TMemoStrings::Clear() { FMemo->SetText(std::string()); }

// ---------------------------------------------------------------------------
// TCustomMemo

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(std::make_unique<TMemoStrings>(this)) {
  FWidth = 185;
  FHeight = 89;
  FAutoSize = false;
}

TControlPeer* TCustomMemo::CreatePeer() { return Toolkit().WidgetSet->CreateMemoPeer(this); }

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::SetLines(TStrings* Value) {
  std::vector<std::string> L;
  for (int I = 0; I < Value->Count(); ++I) L.push_back(Value->Strings(I));
  SetText(JoinLines(L));
}

void TCustomMemo::SetWordWrap(bool Value) {
  FWordWrap = Value;
  if (auto* P = PeerAs<TEditPeer>(this)) P->OptionsChanged();
}

void TCustomMemo::SetWantReturns(bool Value) {
  FWantReturns = Value;
  if (auto* P = PeerAs<TEditPeer>(this)) P->OptionsChanged();
}

void TCustomMemo::SetWantTabs(bool Value) {
  FWantTabs = Value;
  if (auto* P = PeerAs<TEditPeer>(this)) P->OptionsChanged();
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
  FScrollBars = Value;
  if (auto* P = PeerAs<TEditPeer>(this)) P->OptionsChanged();
}

void TCustomMemo::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  if (auto* P = PeerAs<TEditPeer>(this)) P->OptionsChanged();
}

// ---------------------------------------------------------------------------
// Stored properties

namespace {

void RegisterEditProperties(TClassInfo& I) {
  using E = TCustomEdit;
  RegisterProperty<E>(I, "AutoSelect", [](E* O, TReader& R, const TPropValue& V) { O->SetAutoSelect(R.Bool(V)); });
  RegisterProperty<E>(I, "AutoSize", [](E* O, TReader& R, const TPropValue& V) { O->SetAutoSize(R.Bool(V)); });
  RegisterProperty<E>(I, "BorderStyle", [](E* O, TReader& R, const TPropValue& V) { O->SetBorderStyle(ReadBorderStyle(R, V)); });
  RegisterProperty<E>(I, "MaxLength", [](E* O, TReader& R, const TPropValue& V) { O->SetMaxLength(R.Int(V)); });
  RegisterProperty<E>(I, "ReadOnly", [](E* O, TReader& R, const TPropValue& V) { O->SetReadOnly(R.Bool(V)); });
  RegisterProperty<E>(I, "OnChange", [](E* O, TReader& R, const TPropValue& V) { O->OnChange = R.Method<TNotifyEvent>(V); });
  RegisterProperty<E>(I, "HideSelection", [](E* O, TReader& R, const TPropValue& V) { O->SetHideSelection(R.Bool(V)); });
  RegisterIgnoredProperties(I, {"OEMConvert", "CharCase"});
}

}  // namespace

void RegisterEditClasses() {
  TClassInfo& E = RegisterClassInfo("TCustomEdit", "TWinControl");
  RegisterEditProperties(E);
  using M = TCustomMemo;
  TClassInfo& I = RegisterClassInfo("TCustomMemo", "TCustomEdit");
  RegisterProperty<M>(I, "Lines", [](M* O, TReader& R, const TPropValue& V) {
    std::vector<std::string> L = R.StrList(V);
    O->SetText(JoinLines(L));
  });
  RegisterProperty<M>(I, "WordWrap", [](M* O, TReader& R, const TPropValue& V) { O->SetWordWrap(R.Bool(V)); });
  RegisterProperty<M>(I, "WantReturns", [](M* O, TReader& R, const TPropValue& V) { O->SetWantReturns(R.Bool(V)); });
  RegisterProperty<M>(I, "WantTabs", [](M* O, TReader& R, const TPropValue& V) { O->SetWantTabs(R.Bool(V)); });
  RegisterProperty<M>(I, "Alignment", [](M* O, TReader& R, const TPropValue& V) { O->SetAlignment(ReadAlignment(R, V)); });
  RegisterProperty<M>(I, "ScrollBars", [](M* O, TReader& R, const TPropValue& V) {
    O->SetScrollBars(R.Enum<TScrollStyle>(V, {{"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}}));
  });
  RegisterComponentClass<TMemo>("TMemo", "TCustomMemo");
}

#include "Controls.h"

#include <algorithm>

#include "Forms.h"
#include "Menus.h"
#include "Reader.h"
#include "Toolkit.h"
#include "WinUtils.h"

// ---------------------------------------------------------------------------
// TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FFont.OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
  BeginDestroy();
  if (FParent != nullptr) FParent->RemoveControl(this);
  DestroyPeer();
}

void TControl::SetLeft(int Value) {
  SetBounds(Value, FTop, FWidth, FHeight);
  SetScalingFlag(sfLeft);
}

void TControl::SetTop(int Value) {
  SetBounds(FLeft, Value, FWidth, FHeight);
  SetScalingFlag(sfTop);
}

void TControl::SetWidth(int Value) {
  SetBounds(FLeft, FTop, Value, FHeight);
  SetScalingFlag(sfWidth);
}

void TControl::SetHeight(int Value) {
  SetBounds(FLeft, FTop, FWidth, Value);
  SetScalingFlag(sfHeight);
}

void TControl::SetScalingFlag(TScalingFlag F) {
  if (ComponentState().Contains(csReading)) FScalingFlags << F;
}

bool TControl::CanResize(int& NewWidth, int& NewHeight) {
  bool Resize = true;
  if (OnCanResize) OnCanResize(this, NewWidth, NewHeight, Resize);
  return Resize;
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // The can-resize question comes first, then the size limits.
  if (!CanResize(AWidth, AHeight)) return;
  if (FConstraints.MinWidth > 0 && AWidth < FConstraints.MinWidth) AWidth = FConstraints.MinWidth;
  if (FConstraints.MaxWidth > 0 && AWidth > FConstraints.MaxWidth) AWidth = FConstraints.MaxWidth;
  if (FConstraints.MinHeight > 0 && AHeight < FConstraints.MinHeight) AHeight = FConstraints.MinHeight;
  if (FConstraints.MaxHeight > 0 && AHeight > FConstraints.MaxHeight) AHeight = FConstraints.MaxHeight;
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool Sized = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  UpdatePeerBounds();
  RequestAlign();
  if (Sized && !Loading()) Resize();
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

TRect TControl::ClientRect() const { return Rect(0, 0, FWidth, FHeight); }

void TControl::SetClientWidth(int Value) { SetWidth(FWidth - ClientWidth() + Value); }

void TControl::SetClientHeight(int Value) { SetHeight(FHeight - ClientHeight() + Value); }

TPoint TControl::ClientOrigin() const {
  if (FParent == nullptr) return Point(FLeft, FTop);
  TPoint P = FParent->ClientOrigin();
  return Point(P.X + FLeft, P.Y + FTop);
}

TPoint TControl::ClientToScreen(const TPoint& P) const {
  TPoint O = ClientOrigin();
  return Point(P.X + O.X, P.Y + O.Y);
}

TPoint TControl::ScreenToClient(const TPoint& P) const {
  TPoint O = ClientOrigin();
  return Point(P.X - O.X, P.Y - O.Y);
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (AParent == this) throw EInvalidOperation("コントロール自身を親にすることはできません");
  if (FParent != nullptr) FParent->RemoveControl(this);
  if (AParent != nullptr) {
    AParent->InsertControl(this);
  }
}

void TControl::SetParentComponent(TComponent* Value) {
  if (auto* W = dynamic_cast<TWinControl*>(Value)) SetParent(W);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent != nullptr && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::Loaded() {
  TComponent::Loaded();
  if (FParent != nullptr && FParent->HandleAllocated()) RequestAlign();
}

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  RequestAlign();
}

void TControl::RequestAlign() {
  if (FParent != nullptr) FParent->AlignControl(this);
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  CMVisibleChanged();
}

void TControl::CMVisibleChanged() {
  if (FPeer) FPeer->SetVisible(FVisible);
  RequestAlign();
}

void TControl::Show() {
  if (FParent != nullptr) FParent->Show();
  SetVisible(true);
}

void TControl::Hide() { SetVisible(false); }

bool TControl::Showing() const {
  if (!FVisible) return false;
  if (FParent == nullptr) return HasPeer();
  return FParent->Showing();
}

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  CMEnabledChanged();
}

void TControl::CMEnabledChanged() {
  if (FPeer) FPeer->SetEnabled(FEnabled);
  Invalidate();
}

void TControl::SetText(const std::string& Value) {
  if (Value == FText) return;
  FText = Value;
  if (FPeer) FPeer->SetText(FText);
  TextChanged();
}

void TControl::SetHint(const std::string& Value) {
  FHint = Value;
  UpdatePeerHint();
}

void TControl::SetShowHint(bool Value) {
  FShowHint = Value;
  FParentShowHint = false;
  UpdatePeerHint();
  if (auto* W = dynamic_cast<TWinControl*>(this))
    for (int I = 0; I < W->ControlCount(); ++I) W->Controls(I)->UpdatePeerHint();
}

void TControl::SetParentShowHint(bool Value) {
  FParentShowHint = Value;
  UpdatePeerHint();
}

bool TControl::EffectiveShowHint() const {
  if (FParentShowHint && FParent != nullptr) return FParent->EffectiveShowHint();
  return FShowHint;
}

void TControl::UpdatePeerHint() {
  if (FPeer) FPeer->SetHint(EffectiveShowHint() ? FHint : std::string());
}

void TControl::SetCursor(TCursor Value) {
  FCursor = Value;
  if (FPeer) FPeer->SetCursorShape(FCursor);
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  FPopupMenu = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TControl::SetColor(TColor Value) {
  FParentColor = false;
  if (Value == FColor) return;
  FColor = Value;
  ColorChanged();
}

void TControl::SetParentColor(bool Value) {
  FParentColor = Value;
  if (Value) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!FParentColor || FParent == nullptr) return;
  if (FColor == FParent->Color()) return;
  FColor = FParent->Color();
  ColorChanged();
}

void TControl::ColorChanged() {
  if (FPeer) FPeer->SetColor(FColor);
  Invalidate();
}

void TControl::SetParentFont(bool Value) {
  FParentFont = Value;
  if (Value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!FParentFont || FParent == nullptr) return;
  // Taking the parent's font is no font of the control's own: it keeps ParentFont and,
  // while loading, gathers no font scaling flag. Assign reports the change.
  FUpdatingFont = true;
  FFont.Assign(FParent->Font());
  FUpdatingFont = false;
}

void TControl::FontChanged() {
  // A font set on the control itself ends its taking the parent's font.
  if (!FUpdatingFont && !Loading()) FParentFont = false;
  if (!FUpdatingFont && Loading()) {
    FParentFont = false;
    SetScalingFlag(sfFont);
  }
  if (FPeer) FPeer->SetFont(FFont);
  Invalidate();
}

void TControl::Invalidate() {
  if (FPeer) FPeer->Invalidate();
}

void TControl::Repaint() {
  if (FPeer) FPeer->Repaint();
}

// Paints at once what waits to be painted: the whole control, as Repaint.
void TControl::Update() { Repaint(); }

void TControl::BringToFront() {
  if (FPeer) FPeer->BringToFront();
}

void TControl::SendToBack() {
  if (FPeer) FPeer->SendToBack();
}

void TControl::ChangeScale(int M, int D) {
  if (M != D) {
    TScalingFlags Flags = Loading() ? FScalingFlags : AllScalingFlags;
    int X = Flags.Contains(sfLeft) ? MulDiv(FLeft, M, D) : FLeft;
    int Y = Flags.Contains(sfTop) ? MulDiv(FTop, M, D) : FTop;
    int W = FWidth;
    int H = FHeight;
    if (Flags.Contains(sfWidth) && !FControlStyle.Contains(csFixedWidth))
      W = Flags.Contains(sfLeft) ? MulDiv(FLeft + FWidth, M, D) - X : MulDiv(FWidth, M, D);
    if (Flags.Contains(sfHeight) && !FControlStyle.Contains(csFixedHeight))
      H = Flags.Contains(sfTop) ? MulDiv(FTop + FHeight, M, D) - Y : MulDiv(FHeight, M, D);
    SetBounds(X, Y, W, H);
    if (!FParentFont && Flags.Contains(sfFont)) {
      FUpdatingFont = true;
      FFont.SetSize(MulDiv(FFont.Size(), M, D));
      FUpdatingFont = false;
      FontChanged();
    }
  }
  ClearScalingFlags();
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  bool Handled = false;
  if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, Handled);
  return Handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  bool Handled = false;
  if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, Handled);
  return Handled;
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  bool Handled = WheelDelta < 0 ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos);
  // Not handled here: the parent is asked, up to the form.
  if (!Handled && FParent != nullptr) Handled = FParent->DoMouseWheel(Shift, WheelDelta, MousePos);
  return Handled;
}

void TControl::WndMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool Double) {
  if (Button == mbLeft) {
    FControlState << csLButtonDown;
    if (Double) {
      if (FControlStyle.Contains(csClickEvents)) DblClick();
      Shift << ssDouble;
    } else if (FControlStyle.Contains(csClickEvents)) {
      FControlState << csClicked;
    }
  }
  if (!FControlStyle.Contains(TControlStyleMember::csNoStdEvents)) MouseDown(Button, Shift, X, Y);
}

void TControl::WndMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    FControlState >> csLButtonDown;
    if (FControlState.Contains(csClicked)) {
      FControlState >> csClicked;
      if (PtInRect(ClientRect(), Point(X, Y))) Click();
    }
  }
  if (!FControlStyle.Contains(TControlStyleMember::csNoStdEvents)) MouseUp(Button, Shift, X, Y);
}

void TControl::WndMouseMove(TShiftState Shift, int X, int Y) {
  if (!FControlStyle.Contains(TControlStyleMember::csNoStdEvents)) MouseMove(Shift, X, Y);
}

bool TControl::WndContextMenu(TPoint ScreenPos) {
  for (TControl* C = this; C != nullptr; C = C->FParent) {
    if (C->FPopupMenu != nullptr && C->FPopupMenu->AutoPopup()) {
      C->FPopupMenu->SetPopupComponent(C);
      C->FPopupMenu->Popup(ScreenPos.X, ScreenPos.Y);
      return true;
    }
  }
  return false;
}

TCustomForm* TControl::ParentForm() const {
  const TControl* C = this;
  while (C->FParent != nullptr) C = C->FParent;
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(C));
}

TControlPeer* TControl::CreatePeer() { return Toolkit().WidgetSet->CreateControlPeer(this); }

void TControl::CreatePeerNow() {
  if (FPeer) return;
  FPeer.reset(CreatePeer());
  InitPeer();
}

void TControl::InitPeer() {
  if (FParent != nullptr && FParent->Peer() != nullptr) FPeer->SetParentPeer(FParent->Peer());
  FPeer->SetBounds(FLeft, FTop, FWidth, FHeight);
  FPeer->SetFont(FFont);
  FPeer->SetColor(FColor);
  FPeer->SetText(GetText());
  FPeer->SetEnabled(FEnabled);
  FPeer->SetCursorShape(FCursor);
  UpdatePeerHint();
  FPeer->SetVisible(FVisible);
}

void TControl::DestroyPeer() { FPeer.reset(); }

void TControl::UpdatePeerBounds() {
  if (FPeer) FPeer->SetBounds(FLeft, FTop, FWidth, FHeight);
}

// ---------------------------------------------------------------------------
// TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  BeginDestroy();
  // A windowed control frees its child controls, the last inserted first, whoever owns them.
  while (!FControls.empty()) {
    TControl* C = FControls.back();
    RemoveControl(C);
    C->Free();
  }
  DestroyHandle();
}

void TWinControl::InsertControl(TControl* AControl) {
  FControls.push_back(AControl);
  AControl->FParent = this;
  if (AControl->FParentFont) AControl->ParentFontChanged();
  if (AControl->FParentColor) AControl->ParentColorChanged();
  if (HandleAllocated()) {
    if (AControl->FPeer)
      AControl->FPeer->SetParentPeer(FPeer.get());
    else if (auto* W = dynamic_cast<TWinControl*>(AControl))
      W->CreateHandle();
    else
      AControl->CreatePeerNow();
  }
  AControl->UpdatePeerHint();
  AlignControl(AControl);
}

void TWinControl::RemoveControl(TControl* AControl) {
  auto It = std::find(FControls.begin(), FControls.end(), AControl);
  if (It == FControls.end()) return;
  FControls.erase(It);
  AControl->FParent = nullptr;
  if (AControl->FPeer) AControl->FPeer->SetParentPeer(nullptr);
  if (!Destroying()) Realign();
}

bool TWinControl::ContainsControl(const TControl* AControl) const {
  for (const TControl* C = AControl; C != nullptr; C = C->Parent())
    if (C == this) return true;
  return false;
}

HWND TWinControl::Handle() {
  HandleNeeded();
  return this;
}

void TWinControl::HandleNeeded() {
  if (HandleAllocated()) return;
  if (FParent != nullptr) {
    FParent->HandleNeeded();
    if (HandleAllocated()) return;  // the parent created it with its own
  }
  CreateHandle();
}

void TWinControl::CreateHandle() {
  if (HandleAllocated()) return;
  FControlState << csCreating;
  CreatePeerNow();
  // The children's windows come with the parent's.
  for (TControl* C : std::vector<TControl*>(FControls)) {
    if (auto* W = dynamic_cast<TWinControl*>(C))
      W->CreateHandle();
    else
      C->CreatePeerNow();
  }
  FControlState >> csCreating;
  CreateWnd();
  Realign();
}

void TWinControl::DestroyHandle() {
  for (TControl* C : FControls) {
    if (auto* W = dynamic_cast<TWinControl*>(C))
      W->DestroyHandle();
    else
      C->DestroyPeer();
  }
  DestroyPeer();
}

void TWinControl::InitPeer() {
  TControl::InitPeer();
  FPeer->SetTabStop(FTabStop);
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  int OldW = FWidth;
  int OldH = FHeight;
  TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FWidth != OldW || FHeight != OldH) {
    if (HandleAllocated()) Realign();
    WMSize();
  }
}

void TWinControl::WMSize() {}

void TWinControl::EnableAlign() {
  if (--FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::AlignControl(TControl* AControl) {
  if (!HandleAllocated() || Destroying()) return;
  if (FAlignLevel != 0 || FAligning) {
    FControlState << csAlignmentNeeded;
    return;
  }
  FAligning = true;
  DisableAlign();
  try {
    TRect R = ClientRect();
    AlignControls(AControl, R);
  } catch (...) {
    FAligning = false;
    FControlState >> csAlignmentNeeded;
    --FAlignLevel;
    throw;
  }
  FAligning = false;
  FControlState >> csAlignmentNeeded;
  --FAlignLevel;
}

namespace {
bool InsertBefore(TControl* C1, TControl* C2, TAlign AAlign) {
  switch (AAlign) {
    case alTop: return C1->Top() < C2->Top();
    case alBottom: return C1->Top() + C1->Height() >= C2->Top() + C2->Height();
    case alLeft: return C1->Left() < C2->Left();
    case alRight: return C1->Left() + C1->Width() >= C2->Left() + C2->Width();
    default: return false;
  }
}
}  // namespace

void TWinControl::DoAlign(TControl* AControl, TAlign AAlign, TRect& R) {
  std::vector<TControl*> List;
  if (AControl != nullptr && AControl->FParent == this && AControl->Visible() && AControl->Align() == AAlign)
    List.push_back(AControl);
  for (TControl* C : FControls) {
    if (C == AControl || C->Align() != AAlign || !C->Visible()) continue;
    size_t J = 0;
    while (J < List.size() && !InsertBefore(C, List[J], AAlign)) ++J;
    List.insert(List.begin() + static_cast<std::ptrdiff_t>(J), C);
  }
  for (TControl* C : List) {
    int NewLeft = R.Left;
    int NewTop = R.Top;
    int NewWidth = R.Right - R.Left;
    int NewHeight = C->Height();
    switch (AAlign) {
      case alTop:
        R.Top += NewHeight;
        break;
      case alBottom:
        R.Bottom -= C->Height();
        NewTop = R.Bottom;
        break;
      case alLeft:
        NewWidth = C->Width();
        NewHeight = R.Bottom - R.Top;
        R.Left += NewWidth;
        break;
      case alRight:
        NewWidth = C->Width();
        R.Right -= NewWidth;
        NewLeft = R.Right;
        NewHeight = R.Bottom - R.Top;
        break;
      case alClient:
        NewHeight = R.Bottom - R.Top;
        break;
      default:
        break;
    }
    C->SetBounds(NewLeft, NewTop, NewWidth, NewHeight);
    // A control that did not take the size asked for moves the remaining area by its own.
    if (C->Width() != NewWidth || C->Height() != NewHeight) {
      switch (AAlign) {
        case alTop: R.Top -= NewHeight - C->Height(); break;
        case alBottom: R.Bottom += NewHeight - C->Height(); break;
        case alLeft: R.Left -= NewWidth - C->Width(); break;
        case alRight: R.Right += NewWidth - C->Width(); break;
        case alClient:
          R.Right += NewWidth - C->Width();
          R.Bottom += NewHeight - C->Height();
          break;
        default: break;
      }
    }
  }
}

void TWinControl::AlignControls(TControl* AControl, TRect& R) {
  AdjustClientRect(R);
  for (TAlign A : {alTop, alBottom, alLeft, alRight, alClient}) DoAlign(AControl, A, R);
}

bool TWinControl::Focused() const { return FPeer && FPeer->Focused(); }

bool TWinControl::CanFocus() const {
  for (const TControl* C = this; C != nullptr; C = C->Parent())
    if (!C->Visible() || !C->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation(Consts::SCannotFocus);
  HandleNeeded();
  FPeer->SetFocus();
}

void TWinControl::SetTabOrder(int Value) { FTabOrder = Value; }

std::vector<TWinControl*> TWinControl::TabOrderList() const {
  std::vector<TWinControl*> Children;
  for (TControl* C : FControls)
    if (auto* W = dynamic_cast<TWinControl*>(C)) Children.push_back(W);
  std::stable_sort(Children.begin(), Children.end(), [](const TWinControl* A, const TWinControl* B) {
    return static_cast<unsigned>(A->FTabOrder) < static_cast<unsigned>(B->FTabOrder);
  });
  std::vector<TWinControl*> List;
  for (TWinControl* W : Children) {
    List.push_back(W);
    std::vector<TWinControl*> Inner = W->TabOrderList();
    List.insert(List.end(), Inner.begin(), Inner.end());
  }
  return List;
}

TWinControl* TWinControl::FindNextControl(TWinControl* Current, bool GoForward, bool CheckTabStop) const {
  const std::vector<TWinControl*> List = TabOrderList();
  const int N = static_cast<int>(List.size());
  if (N == 0) return nullptr;
  int Start = static_cast<int>(std::find(List.begin(), List.end(), Current) - List.begin());
  if (Start == N) Start = GoForward ? N - 1 : 0;
  int I = Start;
  do {
    I = GoForward ? (I + 1) % N : (I + N - 1) % N;
    TWinControl* C = List[static_cast<size_t>(I)];
    if (C->CanFocus() && (!CheckTabStop || C->TabStop())) return C;
  } while (I != Start);
  return nullptr;
}

bool TWinControl::WndTabKey(bool Forward) {
  TCustomForm* Form = ParentForm();
  if (Form == nullptr) return false;
  TWinControl* Next = Form->FindNextControl(this, Forward, true);
  if (Next == nullptr) return false;
  Next->SetFocus();
  return true;
}

void TWinControl::SetTabStop(bool Value) {
  FTabStop = Value;
  if (FPeer) FPeer->SetTabStop(Value);
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

bool TWinControl::WndKeyDown(WORD Key, TShiftState Shift) {
  TCustomForm* Form = ParentForm();
  if (Form != nullptr && Form != this && Form->KeyPreview()) {
    Form->KeyDown(Key, Shift);
    if (Key == 0) return true;
  }
  KeyDown(Key, Shift);
  return Key == 0;
}

bool TWinControl::WndKeyUp(WORD Key, TShiftState Shift) {
  TCustomForm* Form = ParentForm();
  if (Form != nullptr && Form != this && Form->KeyPreview()) {
    Form->KeyUp(Key, Shift);
    if (Key == 0) return true;
  }
  KeyUp(Key, Shift);
  return Key == 0;
}

void TWinControl::CMEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::CMExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::WndFocusIn() {
  if (TCustomForm* Form = ParentForm()) Form->SetActiveControlFromFocus(this);
  CMEnter();
}

void TWinControl::WndFocusOut() { CMExit(); }

LRESULT TWinControl::WndProc(UINT /*Msg*/, WPARAM /*WParam*/, LPARAM /*LParam*/) { return 0; }

void TWinControl::ScrollBy(int DeltaX, int DeltaY) {
  if (DeltaX == 0 && DeltaY == 0) return;
  DisableAlign();
  for (TControl* C : FControls) {
    C->FLeft += DeltaX;
    C->FTop += DeltaY;
  }
  if (FPeer) FPeer->ScrollPixels(DeltaX, DeltaY);
  for (TControl* C : FControls) C->UpdatePeerBounds();
  FControlState >> csAlignmentNeeded;
  --FAlignLevel;
}

void TWinControl::ScaleControls(int M, int D) {
  for (TControl* C : std::vector<TControl*>(FControls)) C->ChangeScale(M, D);
}

void TWinControl::ChangeScale(int M, int D) {
  DisableAlign();
  ScaleControls(M, D);
  TControl::ChangeScale(M, D);
  EnableAlign();
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* C : FControls) C->ParentFontChanged();
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (TControl* C : FControls) C->ParentColorChanged();
}


// ---------------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}
TGraphicControl::~TGraphicControl() = default;

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}
TCustomControl::~TCustomControl() = default;

// ---------------------------------------------------------------------------
// Stored properties

TColor ReadColor(TReader& R, const TPropValue& V) {
  if (V.K == TPropValue::Kind::Integer) return static_cast<TColor>(V.Int);
  static const std::pair<const char*, TColor> Names[] = {
      {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
      {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
      {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
      {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
      {"clNone", clNone}, {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow},
      {"clBtnHighlight", clBtnHighlight}, {"clBtnText", clBtnText}, {"clWindow", clWindow},
      {"clWindowText", clWindowText}, {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText},
      {"clGrayText", clGrayText}, {"clInfoBk", clInfoBk}, {"cl3DDkShadow", cl3DDkShadow},
      {"cl3DLight", cl3DLight}};
  const std::string& S = R.Ident(V);
  for (const auto& [N, C] : Names)
    if (TCaseLess::Equal(S, N)) return C;
  R.BadValue(V, S);
}

TCursor ReadCursor(TReader& R, const TPropValue& V) {
  if (V.K == TPropValue::Kind::Integer) return static_cast<TCursor>(V.Int);
  return R.Enum<TCursor>(V, {{"crDefault", crDefault}, {"crNone", crNone}, {"crArrow", crArrow},
                             {"crCross", crCross}, {"crIBeam", crIBeam}, {"crSizeNESW", crSizeNESW},
                             {"crSizeNS", crSizeNS}, {"crSizeNWSE", crSizeNWSE}, {"crSizeWE", crSizeWE},
                             {"crUpArrow", crUpArrow}, {"crHourGlass", crHourGlass}, {"crDrag", crDrag},
                             {"crNoDrop", crNoDrop}, {"crHSplit", crHSplit}, {"crVSplit", crVSplit},
                             {"crNo", crNo}, {"crAppStart", crAppStart}, {"crHelp", crHelp},
                             {"crHandPoint", crHandPoint}, {"crSizeAll", crSizeAll}});
}

TAlignment ReadAlignment(TReader& R, const TPropValue& V) {
  return R.Enum<TAlignment>(V, {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}});
}

void ReadFontProperty(TFont* F, const std::string& Sub, TReader& R, const TPropValue& V) {
  if (TCaseLess::Equal(Sub, "Name")) F->SetName(R.Str(V));
  else if (TCaseLess::Equal(Sub, "Height")) F->SetHeight(R.Int(V));
  else if (TCaseLess::Equal(Sub, "Size")) F->SetSize(R.Int(V));
  else if (TCaseLess::Equal(Sub, "Color")) F->SetColor(ReadColor(R, V));
  else if (TCaseLess::Equal(Sub, "Charset")) {
    if (V.K == TPropValue::Kind::Integer)
      F->SetCharset(R.Int(V));
    else
      F->SetCharset(R.Enum<int>(V, {{"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET},
                                    {"SHIFTJIS_CHARSET", SHIFTJIS_CHARSET}}));
  } else if (TCaseLess::Equal(Sub, "Style")) {
    F->SetStyle(R.SetOf<TFontStyles, TFontStyle>(
        V, {{"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}}));
  } else {
    R.BadValue(V, "Font." + Sub);
  }
}

void RegisterControlProperties(TClassInfo& Info) {
  using C = TControl;
  RegisterProperty<C>(Info, "Left", [](C* O, TReader& R, const TPropValue& V) { O->SetLeft(R.Int(V)); });
  RegisterProperty<C>(Info, "Top", [](C* O, TReader& R, const TPropValue& V) { O->SetTop(R.Int(V)); });
  RegisterProperty<C>(Info, "Width", [](C* O, TReader& R, const TPropValue& V) { O->SetWidth(R.Int(V)); });
  RegisterProperty<C>(Info, "Height", [](C* O, TReader& R, const TPropValue& V) { O->SetHeight(R.Int(V)); });
  RegisterProperty<C>(Info, "ClientWidth", [](C* O, TReader& R, const TPropValue& V) { O->SetClientWidth(R.Int(V)); });
  RegisterProperty<C>(Info, "ClientHeight", [](C* O, TReader& R, const TPropValue& V) { O->SetClientHeight(R.Int(V)); });
  RegisterProperty<C>(Info, "Align", [](C* O, TReader& R, const TPropValue& V) {
    O->SetAlign(R.Enum<TAlign>(V, {{"alNone", alNone}, {"alTop", alTop}, {"alBottom", alBottom},
                                   {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient}}));
  });
  RegisterProperty<C>(Info, "Visible", [](C* O, TReader& R, const TPropValue& V) { O->SetVisible(R.Bool(V)); });
  RegisterProperty<C>(Info, "Enabled", [](C* O, TReader& R, const TPropValue& V) { O->SetEnabled(R.Bool(V)); });
  RegisterProperty<C>(Info, "Caption", [](C* O, TReader& R, const TPropValue& V) { O->SetText(R.Str(V)); });
  RegisterProperty<C>(Info, "Text", [](C* O, TReader& R, const TPropValue& V) { O->SetText(R.Str(V)); });
  RegisterProperty<C>(Info, "Hint", [](C* O, TReader& R, const TPropValue& V) { O->SetHint(R.Str(V)); });
  RegisterProperty<C>(Info, "ShowHint", [](C* O, TReader& R, const TPropValue& V) { O->SetShowHint(R.Bool(V)); });
  RegisterProperty<C>(Info, "ParentShowHint", [](C* O, TReader& R, const TPropValue& V) { O->SetParentShowHint(R.Bool(V)); });
  RegisterProperty<C>(Info, "Cursor", [](C* O, TReader& R, const TPropValue& V) { O->SetCursor(ReadCursor(R, V)); });
  RegisterProperty<C>(Info, "Color", [](C* O, TReader& R, const TPropValue& V) { O->SetColor(ReadColor(R, V)); });
  RegisterProperty<C>(Info, "ParentColor", [](C* O, TReader& R, const TPropValue& V) { O->SetParentColor(R.Bool(V)); });
  RegisterProperty<C>(Info, "ParentFont", [](C* O, TReader& R, const TPropValue& V) { O->SetParentFont(R.Bool(V)); });
  for (const char* Sub : {"Name", "Height", "Size", "Color", "Charset", "Style"}) {
    std::string S = Sub;
    RegisterProperty<C>(Info, "Font." + S, [S](C* O, TReader& R, const TPropValue& V) { ReadFontProperty(O->Font(), S, R, V); });
  }
  RegisterProperty<C>(Info, "DragMode", [](C* O, TReader& R, const TPropValue& V) {
    O->SetDragMode(R.Enum<TDragMode>(V, {{"dmManual", dmManual}, {"dmAutomatic", dmAutomatic}}));
  });
  RegisterProperty<C>(Info, "PopupMenu", [](C* O, TReader& R, const TPropValue& V) {
    R.Reference<TPopupMenu>(V, [O](TPopupMenu* M) { O->SetPopupMenu(M); });
  });
  RegisterProperty<C>(Info, "Constraints.MinWidth", [](C* O, TReader& R, const TPropValue& V) { O->Constraints()->MinWidth = R.Int(V); });
  RegisterProperty<C>(Info, "Constraints.MinHeight", [](C* O, TReader& R, const TPropValue& V) { O->Constraints()->MinHeight = R.Int(V); });
  RegisterProperty<C>(Info, "Constraints.MaxWidth", [](C* O, TReader& R, const TPropValue& V) { O->Constraints()->MaxWidth = R.Int(V); });
  RegisterProperty<C>(Info, "Constraints.MaxHeight", [](C* O, TReader& R, const TPropValue& V) { O->Constraints()->MaxHeight = R.Int(V); });
  RegisterProperty<C>(Info, "OnClick", [](C* O, TReader& R, const TPropValue& V) { O->OnClick = R.Method<TNotifyEvent>(V); });
  RegisterProperty<C>(Info, "OnDblClick", [](C* O, TReader& R, const TPropValue& V) { O->OnDblClick = R.Method<TNotifyEvent>(V); });
  RegisterProperty<C>(Info, "OnMouseDown", [](C* O, TReader& R, const TPropValue& V) { O->OnMouseDown = R.Method<TMouseEvent>(V); });
  RegisterProperty<C>(Info, "OnMouseUp", [](C* O, TReader& R, const TPropValue& V) { O->OnMouseUp = R.Method<TMouseEvent>(V); });
  RegisterProperty<C>(Info, "OnMouseMove", [](C* O, TReader& R, const TPropValue& V) { O->OnMouseMove = R.Method<TMouseMoveEvent>(V); });
  RegisterProperty<C>(Info, "OnMouseWheelDown", [](C* O, TReader& R, const TPropValue& V) {
    O->OnMouseWheelDown = R.Method<TMouseWheelUpDownEvent>(V);
  });
  RegisterProperty<C>(Info, "OnMouseWheelUp", [](C* O, TReader& R, const TPropValue& V) {
    O->OnMouseWheelUp = R.Method<TMouseWheelUpDownEvent>(V);
  });
  RegisterProperty<C>(Info, "OnCanResize", [](C* O, TReader& R, const TPropValue& V) { O->OnCanResize = R.Method<TCanResizeEvent>(V); });
  RegisterProperty<C>(Info, "OnResize", [](C* O, TReader& R, const TPropValue& V) { O->OnResize = R.Method<TNotifyEvent>(V); });
  RegisterIgnoredProperties(Info, {"Anchors", "HelpContext", "Ctl3D", "ParentCtl3D", "DragCursor", "DragKind", "BiDiMode",
                "ParentBiDiMode", "ImeMode", "ImeName"});
}

void RegisterWinControlProperties(TClassInfo& Info) {
  using C = TWinControl;
  RegisterProperty<C>(Info, "TabOrder", [](C* O, TReader& R, const TPropValue& V) { O->SetTabOrder(R.Int(V)); });
  RegisterProperty<C>(Info, "TabStop", [](C* O, TReader& R, const TPropValue& V) { O->SetTabStop(R.Bool(V)); });
  RegisterProperty<C>(Info, "OnKeyDown", [](C* O, TReader& R, const TPropValue& V) { O->OnKeyDown = R.Method<TKeyEvent>(V); });
  RegisterProperty<C>(Info, "OnKeyUp", [](C* O, TReader& R, const TPropValue& V) { O->OnKeyUp = R.Method<TKeyEvent>(V); });
  RegisterProperty<C>(Info, "OnKeyPress", [](C* O, TReader& R, const TPropValue& V) { O->OnKeyPress = R.Method<TKeyPressEvent>(V); });
  RegisterProperty<C>(Info, "OnEnter", [](C* O, TReader& R, const TPropValue& V) { O->OnEnter = R.Method<TNotifyEvent>(V); });
  RegisterProperty<C>(Info, "OnExit", [](C* O, TReader& R, const TPropValue& V) { O->OnExit = R.Method<TNotifyEvent>(V); });
}

void RegisterControlClasses() {
  RegisterControlProperties(RegisterClassInfo("TControl", ""));
  RegisterClassInfo("TGraphicControl", "TControl");
  RegisterWinControlProperties(RegisterClassInfo("TWinControl", "TControl"));
  RegisterClassInfo("TCustomControl", "TWinControl");
}

// Controls: geometry, alignment requests, visibility, enabled state, captions, hints,
// colours and fonts taken from the parent, scaling, painting, the mouse and pop-up menus.
#include "Controls.h"

#include <utility>

#include "Forms.h"
#include "Menus.h"
#include "Toolkit.h"
#include "WinUtils.h"

// ---------------------------------------------------------------------------
// TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  // Default style: mouse capture while pressed, click and double-click events, and caption
  // handling.
  FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  // Any change to the control's font goes through FontChanged.
  FFont.OnChange = [this](TObject*) { FontChanged(); };
}

namespace {
// One control at a time holds mouse capture in the whole program.
TControl* CaptureControl = nullptr;
}  // namespace

TControl* GetCaptureControl() { return CaptureControl; }

void SetCaptureControl(TControl* Control) {
  if (Control == CaptureControl) return;
  // The old holder's peer releases capture before the new one's takes it; giving it to the holder
  // again does nothing.
  TControl* Old = std::exchange(CaptureControl, Control);
  if (Old != nullptr && Old->Peer() != nullptr) Old->Peer()->SetMouseCapture(false);
  if (Control != nullptr && Control->Peer() != nullptr) Control->Peer()->SetMouseCapture(true);
}

bool TControl::MouseCapture() const { return CaptureControl == this; }

void TControl::SetMouseCapture(bool Value) {
  if (Value)
    SetCaptureControl(this);
  else if (MouseCapture())
    SetCaptureControl(nullptr);
}

TControl::~TControl() {
  // Capture is dropped without a peer call; the peer is destroyed below, after the control has
  // left its parent.
  if (CaptureControl == this) CaptureControl = nullptr;
  BeginDestroy();
  if (FParent != nullptr) FParent->RemoveControl(this);
  DestroyPeer();
}

void TControl::SetLeft(int Value) {
  // The position and size setters record a scaling flag only while reading, so ChangeScale during
  // loading scales only what was streamed.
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
  // Unchanged bounds return before the peer update and alignment request; Resize fires only when
  // the size changed and the control is not loading.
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

// The border difference is kept: with Width 100 and ClientWidth 96, a client width of 200 gives
// Width 204.
void TControl::SetClientWidth(int Value) { SetWidth(FWidth - ClientWidth() + Value); }

void TControl::SetClientHeight(int Value) { SetHeight(FHeight - ClientHeight() + Value); }

TPoint TControl::ClientOrigin() const {
  int B = ClientBorder();
  // Offsets are summed up the parent chain, each level adding its own client border; a top-level
  // control's Left and Top count as screen position.
  if (FParent == nullptr) return Point(FLeft + B, FTop + B);
  TPoint P = FParent->ClientOrigin();
  return Point(P.X + FLeft + B, P.Y + FTop + B);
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
  // A control cannot be its own parent; it leaves the old parent before joining the new one.
  if (AParent == this) throw EInvalidOperation("コントロール自身を親にすることはできません");
  if (FParent != nullptr) FParent->RemoveControl(this);
  if (AParent != nullptr) {
    AParent->InsertControl(this);
  }
}

void TControl::SetParentComponent(TComponent* Value) {
  // A parent component that is not a windowed control is ignored.
  if (auto* W = dynamic_cast<TWinControl*>(Value)) SetParent(W);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent != nullptr && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::Loaded() {
  TComponent::Loaded();
  // After loading, the control asks to be aligned only when its parent already has a handle.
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
  // Showing needs every control up the chain visible, and a top-level one also needs a peer.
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
  // Setting ShowHint directly ends inheriting it, and the direct children refresh their hints
  // since they may inherit this value.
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
  // With ParentShowHint set the answer comes from up the chain, to the first control that doesn't
  // inherit.
  if (FParentShowHint && FParent != nullptr) return FParent->EffectiveShowHint();
  return FShowHint;
}

void TControl::UpdatePeerHint() {
  // A hidden hint is sent to the peer as an empty string.
  if (FPeer) FPeer->SetHint(EffectiveShowHint() ? FHint : std::string());
}

void TControl::SetCursor(TCursor Value) {
  FCursor = Value;
  if (FPeer) FPeer->SetCursorShape(FCursor);
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  FPopupMenu = Value;
  // The free notification lets Notification clear the pointer when the menu is freed.
  if (Value != nullptr) Value->FreeNotification(this);
}

void TControl::SetColor(TColor Value) {
  // Setting a colour always ends ParentColor, even when the colour is unchanged.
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
  // Only an inheriting control with a parent copies the parent's colour.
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
    // M / D is the scale ratio: while loading only flagged properties scale, afterwards all of
    // them. Flags are cleared at the end even when M equals D.
    TScalingFlags Flags = Loading() ? FScalingFlags : AllScalingFlags;
    // When left scales, width is taken from the scaled right edge so neighbouring controls stay
    // flush: Left 10 and Width 20 at 3 / 2 give X 15, right edge 45 and W 30.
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
      // FUpdatingFont keeps the font's own change callback from treating the scaled size as a font
      // set on the control; the explicit FontChanged then passes the font to the peer.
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
  // A negative delta counts as wheel-down.
  bool Handled = WheelDelta < 0 ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos);
  // Not handled here: the parent is asked, up to the form.
  if (!Handled && FParent != nullptr) Handled = FParent->DoMouseWheel(Shift, WheelDelta, MousePos);
  return Handled;
}

void TControl::WndMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  // The peer's default wheel handling runs only when no control up the chain handled it.
  if (!DoMouseWheel(Shift, WheelDelta, MousePos) && FPeer) FPeer->DefaultMouseWheel(Shift, WheelDelta, MousePos);
}

void TControl::WndMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool Double) {
  if (Button == mbLeft) {
    // On a double-click DblClick fires at the press and ssDouble is added, but csClicked is not
    // set, so that release brings no Click.
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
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
    // Any left release drops capture, whichever control holds it.
    SetCaptureControl(nullptr);
    FControlState >> csLButtonDown;
    if (FControlState.Contains(csClicked)) {
      FControlState >> csClicked;
      // Click fires only when the release is inside the control.
      if (PtInRect(ClientRect(), Point(X, Y))) Click();
    }
  }
  if (!FControlStyle.Contains(TControlStyleMember::csNoStdEvents)) MouseUp(Button, Shift, X, Y);
}

void TControl::WndMouseMove(TShiftState Shift, int X, int Y) {
  if (!FControlStyle.Contains(TControlStyleMember::csNoStdEvents)) MouseMove(Shift, X, Y);
}

bool TControl::WndContextMenu(TPoint ScreenPos) {
  // The first control up the chain with an auto-pop-up menu shows it and becomes its pop-up
  // component, which may be an ancestor of the clicked control; false lets the caller do its
  // default.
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
  // The topmost ancestor, or nullptr when that is not a form.
  const TControl* C = this;
  while (C->FParent != nullptr) C = C->FParent;
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(C));
}

TControlPeer* TControl::CreatePeer() { return Toolkit().WidgetSet->CreateControlPeer(this); }

void TControl::CreatePeerNow() {
  // The peer is made once; InitPeer then pushes all current state into it, attaching it to the
  // parent's peer only when the parent has one, and shows it last.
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
// Controls that paint on a canvas

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}
TGraphicControl::~TGraphicControl() = default;

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}
TCustomControl::~TCustomControl() = default;

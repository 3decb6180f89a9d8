// Tool bar and tool buttons.
#include "ComCtrls.h"

#include <algorithm>

#include "ExtCtrls.h"
#include "Toolkit.h"

// ---------------------------------------------------------------------------
// TToolButton

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetParentColor(true);
  TGraphicControl::SetBounds(0, 0, 23, 22);
}

TToolButton::~TToolButton() {
  // Takes the button off its bar's list so that the bar keeps no pointer to a destroyed button.
  if (TToolBar* Bar = ToolBar()) Bar->RemoveButton(this);
}

TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

// The index is the button's place in the bar's list, which is insertion order and so layout order;
// it is -1 off a bar.
int TToolButton::Index() const {
  TToolBar* Bar = ToolBar();
  if (Bar == nullptr) return -1;
  auto It = std::find(Bar->FButtons.begin(), Bar->FButtons.end(), this);
  return It == Bar->FButtons.end() ? -1 : static_cast<int>(It - Bar->FButtons.begin());
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  // A separator with no width streamed for it defaults to 8 pixels. On a bar the width is applied
  // by the bar's layout; off a bar it is set directly.
  if (FStyle == tbsSeparator && !FExplicitWidth) FOwnWidth = 8;
  if (TToolBar* Bar = ToolBar())
    Bar->ArrangeButtons();
  else if (FStyle == tbsSeparator)
    SetWidth(FOwnWidth);
  Invalidate();
}

void TToolButton::SetDown(bool Value) {
  if (Value == FDown) return;
  FDown = Value;
  Invalidate();
}

void TToolButton::SetImageIndex(int Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  Invalidate();
}

void TToolButton::Click() {
  // Separators never click; a check button flips Down before the base Click runs OnClick, so the
  // handler already sees the new state.
  if (!Enabled() || FStyle == tbsSeparator) return;
  if (FStyle == tbsCheck) SetDown(!FDown);
  TGraphicControl::Click();
}

void TToolButton::SetParent(TWinControl* AParent) {
  // The old bar drops the button before the base reparents it, and the new bar takes it
  // afterwards, so InsertButton's layout sees the button already parented there; InsertButton
  // ignores a button it already holds.
  TToolBar* Old = ToolBar();
  if (Old != nullptr && AParent != Old) Old->RemoveButton(this);
  TGraphicControl::SetParent(AParent);
  if (auto* Bar = dynamic_cast<TToolBar*>(AParent)) Bar->InsertButton(this);
}

void TToolButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TToolBar* Bar = ToolBar();
  // Off a bar, or while the bar itself is placing its buttons, the bounds go straight through.
  if (Bar == nullptr || Bar->FArranging) {
    TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    return;
  }
  // On a bar every button takes the bar's button size; a separator keeps the width it
  // was given.
  if (AWidth != Width()) {
    // Requested left, top and height are dropped; only a width change is kept, in FOwnWidth, and
    // the bar lays everything out again. FExplicitWidth is set only while loading, so a streamed
    // separator width is not replaced by the default 8 when the style is set.
    FOwnWidth = AWidth;
    if (Loading()) FExplicitWidth = true;
  }
  Bar->ArrangeButtons();
}

void TToolButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && Enabled() && FStyle != tbsSeparator) {
    // FPressed marks a left press that began on this button; MouseMove keeps FMouseInControl
    // current while it lasts, so dragging off the button draws it raised again.
    FPressed = true;
    FMouseInControl = true;
    Invalidate();
  }
  TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TToolButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && FPressed) {
    FPressed = false;
    Invalidate();
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TToolButton::MouseMove(TShiftState Shift, int X, int Y) {
  if (FPressed) SetMouseInControl(PtInRect(ClientRect(), Point(X, Y)));
  TGraphicControl::MouseMove(Shift, X, Y);
}

void TToolButton::SetMouseInControl(bool Value) {
  if (Value == FMouseInControl) return;
  FMouseInControl = Value;
  Invalidate();
}

void TToolButton::CMVisibleChanged() {
  TGraphicControl::CMVisibleChanged();
  if (TToolBar* Bar = ToolBar()) Bar->ArrangeButtons();
}

void TToolButton::CMEnabledChanged() {
  // Disabling during a press clears FPressed so that the button is not left drawn pushed.
  if (!Enabled()) FPressed = false;
  TGraphicControl::CMEnabledChanged();
}

void TToolButton::Paint() {
  TCanvas* C = Canvas();
  TToolBar* Bar = ToolBar();
  const bool Flat = Bar != nullptr && Bar->Flat();
  const TRect R = ClientRect();
  if (FStyle == tbsSeparator) {
    // A flat bar marks a separator with an etched line in its middle.
    if (Flat) {
      // A two-pixel etched line, shadow then highlight, near the centre: an 8-pixel separator
      // draws at 3 and 4.
      int X = R.Width() / 2 - 1;
      C->Pen()->SetColor(clBtnShadow);
      C->MoveTo(X, R.Top);
      C->LineTo(X, R.Bottom);
      C->Pen()->SetColor(clBtnHighlight);
      C->MoveTo(X + 1, R.Top);
      C->LineTo(X + 1, R.Bottom);
    }
    return;
  }
  // Pushed holds only while the press lasts and the pointer is over the button; a Down check
  // button is sunken as well.
  const bool Pushed = FPressed && FMouseInControl;
  const bool Sunken = Pushed || FDown;
  if (FDown && !Pushed) {
    // A checked button shows a lighter face, the look of the original dithered one.
    C->Brush()->SetColor(RGB(0xE8, 0xE8, 0xE8));
    C->FillRect(Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1));
  }
  TRect Frame = R;
  // The frame is sunken when pushed or down, raised on a bar that isn't flat, and on a flat bar
  // raised only while FMouseInControl is set on an enabled button.
  if (Sunken)
    Frame3D(C, Frame, clBtnShadow, clBtnHighlight, 1);
  else if (!Flat || (FMouseInControl && Enabled()))
    Frame3D(C, Frame, clBtnHighlight, clBtnShadow, 1);
  if (Bar == nullptr || FImageIndex < 0) return;
  TImageList* List = Bar->Images();
  bool DrawEnabled = Enabled();
  // A disabled button with a disabled image list draws from that list in the normal state;
  // otherwise the normal list is drawn with the disabled flag.
  if (!Enabled() && Bar->DisabledImages() != nullptr) {
    List = Bar->DisabledImages();
    DrawEnabled = true;
  }
  if (List == nullptr) return;
  // The image is centred and shifted 1 pixel right and down when sunken: 16 by 16 images on a 23
  // by 22 button go at (3, 3), or (4, 4) sunken.
  int X = (R.Width() - List->Width()) / 2 + (Sunken ? 1 : 0);
  int Y = (R.Height() - List->Height()) / 2 + (Sunken ? 1 : 0);
  List->Draw(C, X, Y, FImageIndex, DrawEnabled);
}

TControlPeer* TToolButton::CreatePeer() { return Toolkit().WidgetSet->CreateToolButtonPeer(this); }

// ---------------------------------------------------------------------------
// TToolBar

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner) {
  FColor = clBtnFace;
  TWinControl::SetBounds(0, 0, 150, 29);
  SetAlign(alTop);
}

TToolBar::~TToolBar() {
  // Clearing the list first means no further layout runs over buttons still in it while the bar
  // goes away.
  FButtons.clear();
  // Detaching both image lists ends their free notifications to this bar.
  SetImages(nullptr);
  SetDisabledImages(nullptr);
}

TControlPeer* TToolBar::CreatePeer() { return Toolkit().WidgetSet->CreateToolBarPeer(this); }

void TToolBar::SetImages(TImageList* Value) {
  if (Value == FImages) return;
  // The same list may fill both Images and DisabledImages; its notification is removed only when
  // the other slot no longer uses it.
  if (FImages != nullptr && FImages != FDisabledImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages != nullptr) FImages->FreeNotification(this);
  RepaintButtons();
}

void TToolBar::SetDisabledImages(TImageList* Value) {
  if (Value == FDisabledImages) return;
  if (FDisabledImages != nullptr && FDisabledImages != FImages) FDisabledImages->RemoveFreeNotification(this);
  FDisabledImages = Value;
  if (FDisabledImages != nullptr) FDisabledImages->FreeNotification(this);
  RepaintButtons();
}

void TToolBar::SetFlat(bool Value) {
  FFlat = Value;
  Invalidate();
  RepaintButtons();
}

void TToolBar::SetButtonWidth(int Value) {
  // Sizes of zero or less are ignored.
  if (Value <= 0 || Value == FButtonWidth) return;
  FButtonWidth = Value;
  ArrangeButtons();
}

void TToolBar::SetButtonHeight(int Value) {
  if (Value <= 0 || Value == FButtonHeight) return;
  FButtonHeight = Value;
  ArrangeButtons();
}

void TToolBar::SetShowCaptions(bool Value) {
  FShowCaptions = Value;
  RepaintButtons();
}

TToolButton* TToolBar::Buttons(int Index) const {
  if (Index < 0 || Index >= ButtonCount()) ListIndexError(Index);
  return FButtons[static_cast<size_t>(Index)];
}

void TToolBar::InsertButton(TToolButton* Button) {
  if (std::find(FButtons.begin(), FButtons.end(), Button) != FButtons.end()) return;
  FButtons.push_back(Button);
  ArrangeButtons();
}

void TToolBar::RemoveButton(TToolButton* Button) {
  auto It = std::find(FButtons.begin(), FButtons.end(), Button);
  if (It == FButtons.end()) return;
  FButtons.erase(It);
  // No layout while the bar is being destroyed.
  if (!Destroying()) ArrangeButtons();
}

void TToolBar::ArrangeButtons() {
  // FArranging stops re-entry: the SetBounds calls below go through TToolButton::SetBounds, which
  // would otherwise call this again.
  if (FArranging) return;
  FArranging = true;
  // Left to right below the bar's 2-pixel top edge; hidden buttons take no room.
  int X = 0;
  for (TToolButton* B : FButtons) {
    if (!B->Visible()) continue;
    // Buttons take the bar's button width and separators their own; buttons 23 wide, then an
    // 8-wide separator, then a button land at x = 0, 23 and 31.
    int W = B->Style() == tbsSeparator ? B->FOwnWidth : FButtonWidth;
    B->SetBounds(X, 2, W, FButtonHeight);
    X += W;
  }
  FArranging = false;
}

void TToolBar::RepaintButtons() {
  for (TToolButton* B : FButtons) B->Invalidate();
}

void TToolBar::AlignControls(TControl* AControl, TRect& Rect) {
  // Layout runs again each time the bar aligns its controls.
  ArrangeButtons();
  TWinControl::AlignControls(AControl, Rect);
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Both checks run, since one freed list may fill both slots.
  if (AComponent == FImages) {
    FImages = nullptr;
    RepaintButtons();
  }
  if (AComponent == FDisabledImages) {
    FDisabledImages = nullptr;
    RepaintButtons();
  }
}

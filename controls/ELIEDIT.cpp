#include "ELIEDIT.h"

#include "Buttons.h"
#include "ExtCtrls.h"
#include "WinUser.h"
#include "WinUtils.h"

namespace {
// Width of the ellipsis button.
constexpr int ButtonWidth = 15;
// The right part of the client area where the box shows its own cursor: the button,
// the strip and one column of text.
constexpr int ButtonZone = 17;

// A standard cursor's handle, loaded once: standard cursors are shared, never freed.
HCURSOR IBeamCursor() {
  static HCURSOR Handle = LoadCursorA(nullptr, IDC_IBEAM);
  return Handle;
}

HCURSOR ArrowCursor() {
  static HCURSOR Handle = LoadCursorA(nullptr, IDC_ARROW);
  return Handle;
}
}  // namespace

TCustomEllipsisEdit::TCustomEllipsisEdit(TComponent* AOwner) : TCustomMemo(AOwner) {
  // The name is still empty here, so the box starts empty.
  SetText(Name());
  SetHeight(20);
  SetWidth(150);
  SetWordWrap(false);
  // Enter goes to the form first, as in a one-line edit.
  SetWantReturns(false);

  FButton = new TSpeedButton(this);
  FButton->SetParent(this);
  FButton->SetAlign(alRight);
  FButton->SetWidth(ButtonWidth);
  FButton->Glyph()->LoadFromResourceName("ELIPSIS15");
  FButton->OnClick = [this](TObject* Sender) { EllipsisButtonClick(Sender); };
  FButton->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    EllipsisButtonMouseDown(Sender, Button, Shift, X, Y);
  };

  // Aligned right after the button, the strip lies directly left of it.
  FStrip = new TShape(this);
  FStrip->SetParent(this);
  FStrip->SetAlign(alRight);
  FStrip->Brush()->SetColor(clBtnFace);
  FStrip->Pen()->SetColor(clBtnFace);
  FStrip->SetWidth(1);
}

TCustomEllipsisEdit::~TCustomEllipsisEdit() {
  FButton->Free();
  FStrip->Free();
}

std::string TCustomEllipsisEdit::EllipsisHint() const { return FButton->Hint(); }

void TCustomEllipsisEdit::SetEllipsisHint(const std::string& Value) { FButton->SetHint(Value); }

void TCustomEllipsisEdit::EllipsisButtonClick(TObject* /*Sender*/) {
  if (OnEllipsisClick) OnEllipsisClick(this);
}

void TCustomEllipsisEdit::EllipsisButtonMouseDown(TObject* /*Sender*/, TMouseButton /*Button*/,
                                                  TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
  SetFocus();
}

void TCustomEllipsisEdit::SetEditRect() {
  TRect R = ClientRect();
  R.Right -= FButton->Width();
  SendMessageA(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
}

void TCustomEllipsisEdit::CreateWnd() {
  TCustomMemo::CreateWnd();
  SetEditRect();
}

void TCustomEllipsisEdit::WMSize() {
  TCustomMemo::WMSize();
  // A size message comes from a window; before there is one, creating it sets the rectangle.
  if (HandleAllocated()) SetEditRect();
}

bool TCustomEllipsisEdit::WMSetCursor() {
  if (ComponentState().Contains(csDesigning)) return TCustomMemo::WMSetCursor();
  TPoint P;
  GetCursorPos(&P);
  P = ScreenToClient(P);
  if (P.X < ClientWidth() - ButtonZone) {
    ::SetCursor(IBeamCursor());
  } else {
    auto* Own = static_cast<HCURSOR>(Screen->Cursors(Cursor()));
    ::SetCursor(Own != nullptr ? Own : ArrowCursor());
  }
  return true;
}

void TCustomEllipsisEdit::CMEnabledChanged() {
  FButton->SetEnabled(Enabled());
  TCustomMemo::CMEnabledChanged();
}

void TCustomEllipsisEdit::CMEnter() {
  // The edit's own handling selects on entry only in one-line edits.
  if (AutoSelect() && !ControlState().Contains(csLButtonDown)) SelectAll();
  TCustomMemo::CMEnter();
}

void TCustomEllipsisEdit::ChangeScale(int M, int D) {
  if (M == D) return;
  TScalingFlags Flags = Loading() ? ScalingFlags() : AllScalingFlags;
  int X = MulDiv(Left(), M, D);
  int Y = MulDiv(Top(), M, D);
  int W = MulDiv(Left() + Width(), M, D) - X;
  int H = MulDiv(Top() + Height(), M, D) - Y;
  SetBounds(X, Y, W, H);
  if (!ParentFont() && Flags.Contains(sfFont)) Font()->SetSize(MulDiv(Font()->Size(), M, D));
}

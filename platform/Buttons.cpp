// Speed buttons.
#include "Buttons.h"

#include <algorithm>

#include "ExtCtrls.h"
#include "Reader.h"
#include "Toolkit.h"

namespace {

// Reads one glyph pixel. A 24-bit row holds blue, green, red per pixel, so X = 2 reads bytes 6 to
// 8; any other format is read as one palette index per byte, and an index past the palette gives
// black.
TColor PixelAt(const TBitmapImage& Img, int X, int Y) {
  const BYTE* Row = Img.Row(Y);
  if (Img.PixelFormat == pf24bit) return RGB(Row[3 * X + 2], Row[3 * X + 1], Row[3 * X]);
  BYTE I = Row[X];
  return I < Img.Palette.Colors.size() ? Img.Palette.Colors[I] : clBlack;
}

// Writes C into a 24-bit scan line in blue-green-red order after ColorToRGB, so system colours
// such as clBtnShadow land as their current RGB; B must already be pf24bit and at least X + 1
// pixels wide.
void PutPixel(TBitmap& B, int X, int Y, TColor C) {
  BYTE* Row = static_cast<BYTE*>(B.ScanLine(Y));
  C = ColorToRGB(C);
  Row[3 * X] = GetBValue(C);
  Row[3 * X + 1] = GetGValue(C);
  Row[3 * X + 2] = GetRValue(C);
}

// A colour that is neither of the two drawing colours, to stand for "not drawn".
constexpr TColor MaskKey = 0x00FF00FF;

}  // namespace

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  FWidth = 23;
  FHeight = 22;
  FColor = clBtnFace;
  // Clicks come from the button's own press-and-release logic.
  FControlStyle >> csClickEvents;
  // Glyph changes reported through OnChange repaint the button.
  FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

TControlPeer* TSpeedButton::CreatePeer() { return Toolkit().WidgetSet->CreateSpeedButtonPeer(this); }

// The handler captures this; clearing it here keeps the glyph, which is destroyed after this body
// runs, from calling back into a button being torn down.
TSpeedButton::~TSpeedButton() { FGlyph->OnChange = nullptr; }

void TSpeedButton::SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }

void TSpeedButton::SetNumGlyphs(int Value) {
  // Out-of-range counts are clamped, so 0 becomes 1 and 7 becomes 4; only a real change repaints.
  Value = std::clamp(Value, 1, 4);
  if (Value == FNumGlyphs) return;
  FNumGlyphs = Value;
  Invalidate();
}

void TSpeedButton::SetFlat(bool Value) {
  if (Value == FFlat) return;
  FFlat = Value;
  Invalidate();
}

void TSpeedButton::SetGroupIndex(int Value) {
  if (Value == FGroupIndex) return;
  FGroupIndex = Value;
  // Joining a group pushes this button's down state and AllowAllUp to the other buttons of that
  // group.
  UpdateExclusive();
}

void TSpeedButton::SetDown(bool Value) {
  // A button outside any group can never be down: true is turned into false before anything else.
  if (FGroupIndex == 0) Value = false;
  if (Value == FDown) return;
  // The last button of a group stays down unless the group may be all up.
  if (FDown && !FAllowAllUp) return;
  FDown = Value;
  FState = Value ? bsExclusive : bsUp;
  Invalidate();
  // Going down raises every other down button of the same group; going up touches no other button.
  if (Value) UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool Value) {
  if (Value == FAllowAllUp) return;
  FAllowAllUp = Value;
  UpdateExclusive();
}

// Walks the siblings in the same parent. Every other button with the same group index is forced up
// when this one is down, bypassing its own SetDown, and takes this button's AllowAllUp, so the
// group shares one setting. Group 0 or no parent does nothing.
void TSpeedButton::UpdateExclusive() {
  if (FGroupIndex == 0 || FParent == nullptr) return;
  for (int I = 0; I < FParent->ControlCount(); ++I) {
    auto* B = dynamic_cast<TSpeedButton*>(FParent->Controls(I));
    if (B == nullptr || B == this || B->FGroupIndex != FGroupIndex) continue;
    if (FDown && B->FDown) {
      B->FDown = false;
      B->FState = bsUp;
      B->Invalidate();
    }
    B->FAllowAllUp = FAllowAllUp;
  }
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!Enabled()) return;
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  // A button already down keeps its down picture while pressed; FDragging starts the tracking that
  // MouseMove and MouseUp depend on.
  if (!FDown) {
    FState = bsDown;
    Invalidate();
  }
  FDragging = true;
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
  if (!Enabled()) return;
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!FDragging) return;
  // Pressed while the pointer is over the button, released while it is outside.
  TButtonState New = FDown ? bsExclusive : bsUp;
  if (!FDown && PtInRect(ClientRect(), Point(X, Y))) New = bsDown;
  if (New != FState) {
    FState = New;
    Invalidate();
  }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!Enabled()) return;
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !FDragging) return;
  FDragging = false;
  // The press counts as a click only when the release is inside the client rectangle; elsewhere
  // the button just returns to its resting look.
  bool DoClick = PtInRect(ClientRect(), Point(X, Y));
  if (FGroupIndex == 0) {
    FState = bsUp;
    Invalidate();
  } else if (DoClick) {
    // SetDown may refuse, so the state is taken from FDown afterwards. For example, the last down
    // button of a group without AllowAllUp stays bsExclusive when clicked, yet Click still fires.
    SetDown(!FDown);
    FState = FDown ? bsExclusive : bsUp;
    Invalidate();
  } else {
    FState = FDown ? bsExclusive : bsUp;
    Invalidate();
  }
  if (DoClick) Click();
}

void TSpeedButton::CMEnabledChanged() {
  // Disabling drops any press in progress, so a release after re-enabling does not finish a stale
  // press.
  if (!Enabled()) FDragging = false;
  TGraphicControl::CMEnabledChanged();
}

void TSpeedButton::WndMouseEnter() {
  FMouseInControl = true;
  if (FFlat && Enabled()) Invalidate();
}

void TSpeedButton::WndMouseLeave() {
  FMouseInControl = false;
  if (FFlat && Enabled()) Invalidate();
}

// Width of one picture: a 64-wide bitmap with NumGlyphs 4 gives 16; an empty glyph gives 0, and
// Paint then leaves no room for a glyph.
int TSpeedButton::GlyphWidth() const { return FGlyph->Empty() ? 0 : FGlyph->Width() / FNumGlyphs; }

void TSpeedButton::PaintGlyph(int X, int Y, TButtonState DrawState) {
  const std::shared_ptr<TBitmapImage>& Src = FGlyph->Image();
  if (!Src) return;
  int GW = GlyphWidth(), GH = Src->Height;
  if (GW <= 0 || GH <= 0) return;
  // Several glyphs side by side: up, disabled, pressed, down.
  int Index = 0;
  switch (DrawState) {
    case bsDisabled: Index = 1; break;
    case bsDown: Index = 2; break;
    case bsExclusive: Index = 3; break;
    default: break;
  }
  // An index the bitmap has no picture for falls back to the up picture: with 2 glyphs, the
  // pressed state (index 2) draws picture 0.
  if (Index >= FNumGlyphs) Index = 0;
  TColor Key = FGlyph->TransparentColor();
  TBitmap B;
  B.SetPixelFormat(pf24bit);
  if (DrawState == bsDisabled && Index == 0) {
    // No picture of its own for the disabled state: the glyph embossed, its visible
    // pixels in the shadow colour over a light copy one pixel below right.
    B.SetSize(GW + 1, GH + 1);
    for (int Yy = 0; Yy <= GH; ++Yy)
      for (int Xx = 0; Xx <= GW; ++Xx) PutPixel(B, Xx, Yy, MaskKey);
    auto Ink = [&](int Xx, int Yy) {
      TColor C = PixelAt(*Src, Xx, Yy);
      // Ink is every pixel that is neither the transparent colour nor already the highlight
      // colour, so highlight pixels of the glyph drop out of the embossed picture.
      return C != Key && ColorToRGB(C) != ColorToRGB(clBtnHighlight);
    };
    // The highlight copy goes first so that the shadow pass overwrites it where they overlap,
    // leaving light only along the lower-right edges.
    for (int Yy = 0; Yy < GH; ++Yy)
      for (int Xx = 0; Xx < GW; ++Xx)
        if (Ink(Xx, Yy)) PutPixel(B, Xx + 1, Yy + 1, clBtnHighlight);
    for (int Yy = 0; Yy < GH; ++Yy)
      for (int Xx = 0; Xx < GW; ++Xx)
        if (Ink(Xx, Yy)) PutPixel(B, Xx, Yy, clBtnShadow);
    B.SetTransparentColor(MaskKey);
  } else {
    B.SetSize(GW, GH);
    for (int Yy = 0; Yy < GH; ++Yy)
      for (int Xx = 0; Xx < GW; ++Xx) PutPixel(B, Xx, Yy, PixelAt(*Src, Index * GW + Xx, Yy));
    B.SetTransparentColor(Key);
  }
  B.SetTransparent(true);
  Canvas()->Draw(X, Y, &B);
}

void TSpeedButton::Paint() {
  TCanvas* C = Canvas();
  TButtonState DrawState = FState;
  // An enabled button whose state still reads bsDisabled is drawn from FDown: down in a group
  // shows as bsExclusive, otherwise as bsUp.
  if (!Enabled()) DrawState = bsDisabled;
  else if (FState == bsDisabled) DrawState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
  bool Pressed = DrawState == bsDown || DrawState == bsExclusive;

  TRect R = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(FColor);
  C->FillRect(R);
  TRect F = R;
  if (FFlat) {
    // A flat button shows its edge only while pressed, down, or under the pointer.
    if (Pressed)
      Frame3D(C, F, clBtnShadow, clBtnHighlight, 1);
    else if (FMouseInControl && Enabled())
      Frame3D(C, F, clBtnHighlight, clBtnShadow, 1);
  } else if (Pressed) {
    // Raised and pressed buttons get two frames; the second is drawn with F as the first call
    // leaves it.
    Frame3D(C, F, cl3DDkShadow, clBtnHighlight, 1);
    Frame3D(C, F, clBtnShadow, cl3DLight, 1);
  } else {
    Frame3D(C, F, clBtnHighlight, cl3DDkShadow, 1);
    Frame3D(C, F, cl3DLight, clBtnShadow, 1);
  }

  // Glyph and caption side by side, centred together; pressed content moves down right.
  std::string Text = Caption();
  C->Font()->Assign(&FFont);
  int GW = GlyphWidth(), GH = FGlyph->Empty() ? 0 : FGlyph->Height();
  int TW = Text.empty() ? 0 : C->TextWidth(Text);
  int TH = Text.empty() ? 0 : C->TextHeight(Text);
  // Example: client width 75, glyph 16, text 30 gives spacing 4, Total 50 and X 12, so the glyph
  // is at 12 and the text at 32, each one pixel further right and down when pressed.
  int Spacing = GW > 0 && TW > 0 ? 4 : 0;
  int Total = GW + Spacing + TW;
  int X = (R.Width() - Total) / 2;
  int Off = Pressed ? 1 : 0;
  if (GW > 0) PaintGlyph(X + Off, (R.Height() - GH) / 2 + Off, DrawState);
  if (TW > 0) {
    int TX = X + GW + Spacing + Off;
    int TY = (R.Height() - TH) / 2 + Off;
    C->Brush()->SetStyle(bsClear);
    if (DrawState == bsDisabled)
      C->DisabledTextRect(R, TX, TY, Text);
    else
      C->TextRect(R, TX, TY, Text);
  }
}

// Properties are applied in the stored order: a Down read while GroupIndex is still 0 is forced
// false by SetDown, so GroupIndex must come first in a form.
void RegisterButtonsClasses() {
  using B = TSpeedButton;
  TClassInfo& I = RegisterComponentClass<TSpeedButton>("TSpeedButton", "TGraphicControl");
  RegisterProperty<B>(I, "Glyph", [](B* O, TReader& R, const TPropValue& V) {
    // A glyph compiled into the program, by its resource name.
    O->Glyph()->LoadFromResourceName(R.Str(V));
  });
  RegisterProperty<B>(I, "NumGlyphs", [](B* O, TReader& R, const TPropValue& V) { O->SetNumGlyphs(R.Int(V)); });
  RegisterProperty<B>(I, "Flat", [](B* O, TReader& R, const TPropValue& V) { O->SetFlat(R.Bool(V)); });
  RegisterProperty<B>(I, "GroupIndex", [](B* O, TReader& R, const TPropValue& V) { O->SetGroupIndex(R.Int(V)); });
  RegisterProperty<B>(I, "Down", [](B* O, TReader& R, const TPropValue& V) { O->SetDown(R.Bool(V)); });
  RegisterProperty<B>(I, "AllowAllUp", [](B* O, TReader& R, const TPropValue& V) { O->SetAllowAllUp(R.Bool(V)); });
}

// Speed buttons.
#include "Buttons.h"

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {}
TSpeedButton::~TSpeedButton() = default;
void TSpeedButton::SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }
void TSpeedButton::SetNumGlyphs(int Value) { FNumGlyphs = Value; }
void TSpeedButton::SetFlat(bool Value) { FFlat = Value; }
void TSpeedButton::SetGroupIndex(int Value) { FGroupIndex = Value; }
void TSpeedButton::SetDown(bool Value) { FDown = Value; }
void TSpeedButton::SetAllowAllUp(bool Value) { FAllowAllUp = Value; }
void TSpeedButton::Paint() {}
void TSpeedButton::Click() { TGraphicControl::Click(); }
void TSpeedButton::MouseDown(TMouseButton B, TShiftState S, int X, int Y) { TGraphicControl::MouseDown(B, S, X, Y); }
void TSpeedButton::MouseMove(TShiftState S, int X, int Y) { TGraphicControl::MouseMove(S, X, Y); }
void TSpeedButton::MouseUp(TMouseButton B, TShiftState S, int X, int Y) { TGraphicControl::MouseUp(B, S, X, Y); }
void TSpeedButton::CMEnabledChanged() { TGraphicControl::CMEnabledChanged(); }
void TSpeedButton::WndMouseEnter() {}
void TSpeedButton::WndMouseLeave() {}
TControlPeer* TSpeedButton::CreatePeer() { return TGraphicControl::CreatePeer(); }
void TSpeedButton::UpdateExclusive() {}
void TSpeedButton::PaintGlyph(int, int, TButtonState) {}
int TSpeedButton::GlyphWidth() const { return 0; }

void RegisterButtonsClasses() {}

// Colours, the display depth, fonts, brushes and pens.
#include "Graphics.h"

#include <cstdlib>

namespace {
// The depth stays 24 until SetDisplayBitsPerPixel is called.
int GDisplayBitsPerPixel = 24;
}

int DisplayBitsPerPixel() { return GDisplayBitsPerPixel; }
// Any value is stored as given.
void SetDisplayBitsPerPixel(int Bits) { GDisplayBitsPerPixel = Bits; }

TColor ColorToRGB(TColor Color) {
  // For a colour that is not a system colour, the top byte is masked off: 0x02FF0000 becomes
  // 0xFF0000.
  if (Color >= 0) return Color & 0xFFFFFF;
  // System colours are keyed by their low byte; an index not listed here gives black.
  switch (Color & 0xFF) {
    case 5: return clWhite;                 // window
    case 8: return clBlack;                 // window text
    case 13: return RGB(0, 0, 128);         // highlight
    case 14: return clWhite;                // highlight text
    case 15: return RGB(192, 192, 192);     // button face
    case 16: return RGB(128, 128, 128);     // button shadow
    case 17: return RGB(128, 128, 128);     // gray text
    case 18: return clBlack;                // button text
    case 20: return clWhite;                // button highlight
    case 21: return clBlack;                // 3D dark shadow
    case 22: return RGB(192, 192, 192);     // 3D light
    case 24: return RGB(255, 255, 225);     // tool-tip background
    default: return clBlack;
  }
}

// ---------------------------------------------------------------------------
// TFont

TFont::TFont() : FName("ＭＳ Ｐゴシック"), FHeight(-12) {}

void TFont::Changed() {
  if (OnChange) OnChange(this);
}

// Anything but a TFont goes to the base Assign. A font copies every field and fires OnChange only
// once.
void TFont::Assign(TPersistent* Source) {
  auto* F = dynamic_cast<TFont*>(Source);
  if (F == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  FName = F->FName;
  FHeight = F->FHeight;
  FColor = F->FColor;
  FStyle = F->FStyle;
  FCharset = F->FCharset;
  FPixelsPerInch = F->FPixelsPerInch;
  Changed();
}

void TFont::SetName(const std::string& Value) {
  FName = Value;
  Changed();
}

void TFont::SetHeight(int Value) {
  FHeight = Value;
  Changed();
}

namespace {
// A * B / C rounded half away from zero, as the platform's MulDiv.
int MulDivRound(int A, int B, int C) {
  // The product is formed in 64 bits, so A * B cannot overflow before the division.
  long long P = static_cast<long long>(A) * B;
  // Adding C / 2 to the magnitude rounds half away from zero: -12 * 72 / 96 = -9.0; 9 * 96 / 72 =
  // 12.0; 10 * 96 / 72 = 13.33, which becomes 13.
  long long Q = (std::llabs(P) + C / 2) / C;
  return static_cast<int>(P < 0 ? -Q : Q);
}
}  // namespace

// With the defaults, Height -12 at 96 pixels per inch is a size of 9.
int TFont::Size() const { return -MulDivRound(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(int Value) { SetHeight(-MulDivRound(Value, FPixelsPerInch, 72)); }

void TFont::SetColor(TColor Value) {
  FColor = Value;
  Changed();
}

void TFont::SetStyle(TFontStyles Value) {
  FStyle = Value;
  Changed();
}

void TFont::SetCharset(TFontCharset Value) {
  FCharset = Value;
  Changed();
}

void TFont::SetPixelsPerInch(int Value) {
  // A value of zero or less is ignored, but OnChange still fires.
  if (Value > 0) FPixelsPerInch = Value;
  Changed();
}

// ---------------------------------------------------------------------------
// TBrush, TPen

void TBrush::Changed() {
  if (OnChange) OnChange(this);
}

void TBrush::Assign(TPersistent* Source) {
  auto* B = dynamic_cast<TBrush*>(Source);
  if (B == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Assign copies the style as it is, so a clear brush stays clear, unlike after SetColor.
  FColor = B->FColor;
  FStyle = B->FStyle;
  Changed();
}

void TBrush::SetColor(TColor Value) {
  FColor = Value;
  FStyle = bsSolid;  // choosing a colour makes a clear brush solid again
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  FStyle = Value;
  Changed();
}

void TPen::Changed() {
  if (OnChange) OnChange(this);
}

void TPen::Assign(TPersistent* Source) {
  auto* P = dynamic_cast<TPen*>(Source);
  if (P == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  FColor = P->FColor;
  FWidth = P->FWidth;
  FStyle = P->FStyle;
  Changed();
}

void TPen::SetColor(TColor Value) {
  FColor = Value;
  Changed();
}

void TPen::SetWidth(int Value) {
  // A negative width is ignored, but OnChange still fires.
  if (Value >= 0) FWidth = Value;
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  FStyle = Value;
  Changed();
}

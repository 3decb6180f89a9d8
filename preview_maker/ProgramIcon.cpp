#include "ProgramIcon.h"

#include "Forms.h"
#include "Graphics.h"

namespace {

// Pixels of this colour are the icon's transparent part; the picture itself uses only
// the other standard colours.
constexpr TColor Transparent = clFuchsia;

// A framed photograph: white border, sky, sun and two hills.
void DrawPhoto(TCanvas* C, const TRect& R, int Sun) {
  C->Pen()->SetColor(clBlack);
  C->Brush()->SetColor(clWhite);
  C->Rectangle(R);
  const TRect In = Rect(R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2);
  C->Brush()->SetColor(clAqua);
  C->FillRect(In);
  C->Brush()->SetColor(clYellow);
  C->FillRect(Rect(In.Right - 2 - Sun, In.Top + 1, In.Right - 2, In.Top + 1 + Sun));
  // Hills: a rising and falling line per row, filled down to the bottom edge.
  const int W = In.Width(), H = In.Height();
  for (int X = 0; X < W; ++X) {
    const int Near = H / 2 + (X < W / 3 ? (W / 3 - X) / 2 : (X - W / 3) / 3);
    const int Far = H / 3 + (X < 2 * W / 3 ? (2 * W / 3 - X) / 3 : (X - 2 * W / 3));
    C->Pen()->SetColor(clGreen);
    C->MoveTo(In.Left + X, In.Top + std::min(Far, H));
    C->LineTo(In.Left + X, In.Bottom);
    C->Pen()->SetColor(clLime);
    C->MoveTo(In.Left + X, In.Top + std::min(Near, H));
    C->LineTo(In.Left + X, In.Bottom);
  }
}

void DrawIcon(TBitmap& B) {
  B.SetPixelFormat(pf24bit);
  B.SetSize(32, 32);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(Transparent);
  C->FillRect(Rect(0, 0, 32, 32));
  DrawPhoto(C, Rect(1, 2, 24, 20), 4);
  // The reduced copy in front of its picture, with an arrow from one to the other.
  DrawPhoto(C, Rect(17, 17, 31, 28), 2);
  C->Pen()->SetColor(clRed);
  for (int I = 0; I < 2; ++I) {
    C->MoveTo(6 + I, 21);
    C->LineTo(6 + I, 28 - I);
    C->LineTo(15, 28 - I);
    // The head, two pixels wide like the shaft.
    C->MoveTo(11 + I, 23);
    C->LineTo(15 + I, 27);
    C->MoveTo(15 + I, 28);
    C->LineTo(11 + I, 32);
  }
}

}  // namespace

void DrawPreviewMakerIcon(TBitmap& B) {
  DrawIcon(B);
  B.SetTransparentColor(Transparent);
}

void SetPreviewMakerIcon() {
  TBitmap B;
  DrawPreviewMakerIcon(B);
  Application->SetIcon(&B);
}

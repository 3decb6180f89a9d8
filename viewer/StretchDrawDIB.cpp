#include "StretchDrawDIB.h"

#include <cstdlib>

#include "Consts.h"

namespace {
// A zero-filled block of Size bytes; the out-of-memory error when it cannot be had.
void* AllocZeroed(DWORD Size) {
  void* P = std::calloc(Size == 0 ? 1 : Size, 1);
  if (P == nullptr) throw EOutOfMemory(Consts::SOutOfMemory);
  return P;
}
}  // namespace

void StretchDrawDIB(TCanvas* Canvas, const TRect& Rect, TBitmap* Bitmap) {
  DWORD InfoSize = 0;
  DWORD ImageSize = 0;
  // Raises the invalid-bitmap error before anything is allocated.
  GetDIBSizes(Bitmap->Handle(), InfoSize, ImageSize);
  BITMAPINFO* Info = nullptr;
  void* Bits = nullptr;
  HDC DC = Canvas->Handle();
  int OldMode = 0;
  auto Release = [&] {
    if (OldMode != 0) SetStretchBltMode(DC, OldMode);
    if (Info != nullptr) std::free(Info);
    if (Bits != nullptr) std::free(Bits);
  };
  try {
    Info = static_cast<BITMAPINFO*>(AllocZeroed(InfoSize));
    Bits = AllocZeroed(ImageSize);
    // A failed copy leaves black pixels, which are drawn like any others.
    GetDIB(Bitmap->Handle(), Bitmap->Palette(), Info, Bits);
    OldMode = SetStretchBltMode(DC, COLORONCOLOR);
    StretchDIBits(DC, Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top, 0, 0,
                  Info->bmiHeader.biWidth, Info->bmiHeader.biHeight, Bits, Info, DIB_RGB_COLORS, SRCCOPY);
  } catch (...) {
    Release();
    throw;
  }
  Release();
}

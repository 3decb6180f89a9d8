#include "StretchDrawDIB.h"

#include <sys/mman.h>

#include <cstdlib>

#include "Consts.h"

namespace {
// Blocks from this size on are mapped from the system, zero-filled by it and in huge
// pages where it offers them: the copy writes every page once, and the first touch of
// each small page of a picture-sized block costs more than copying into it.
constexpr DWORD MapFrom = DWORD{4} << 20;

// A zero-filled block of Size bytes; the out-of-memory error when it cannot be had.
void* AllocZeroed(DWORD Size) {
  void* P = nullptr;
  if (Size < MapFrom) {
    P = std::calloc(Size == 0 ? 1 : Size, 1);
  } else {
    P = mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (P == MAP_FAILED)
      P = nullptr;
    else
      madvise(P, Size, MADV_HUGEPAGE);
  }
  if (P == nullptr) throw EOutOfMemory(Consts::SOutOfMemory);
  return P;
}

void FreeBlock(void* P, DWORD Size) {
  if (Size < MapFrom)
    std::free(P);
  else
    munmap(P, Size);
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
    if (Info != nullptr) FreeBlock(Info, InfoSize);
    if (Bits != nullptr) FreeBlock(Bits, ImageSize);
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

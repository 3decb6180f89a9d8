// Shared pieces of the graphics layer: pixel sources for stretching, painting on a
// device context through QPainter, and whole-file reading and writing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "Consts.h"
#include "DeviceContext.h"
#include "Graphics.h"

namespace graphics_detail {

// Pixels to be stretched.
struct TPixelSource : TPixelRows {
  std::optional<TColor> TransparentColor;  // pixels of this colour are not drawn
};

TPixelSource SourceOf(const TBitmapImage& Image);

// Draws the source rectangle (X, Y, W, H in top-down source pixels) into the destination
// rectangle of DC by the DC's stretch mode. Destination column c (0-based within the
// rectangle) takes source column X + c * W / DestW, row r takes source row Y + r * H /
// DestH (integer division), except in HALFTONE mode, which smooths.
void StretchToDC(HDC DC, const TRect& Dest, const TPixelSource& Source, const TRect& SourceRect);

// A QPainter on a device context for the length of one drawing operation: the DC's own
// painter (its state saved and restored) or one on the bitmap's pixels. Painter() is
// null for a DC without a surface (no DC, an empty bitmap).
class TPaintScope {
 public:
  explicit TPaintScope(HDC DC);
  ~TPaintScope();
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;
  QPainter* Painter() const { return FPainter; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

 private:
  QPainter* FPainter = nullptr;
  std::optional<QPainter> FOwn;
  QImage FImage;
  TBitmap* FIndexedTarget = nullptr;  // an 8-bit bitmap painted through a 32-bit copy
  int FWidth = 0;
  int FHeight = 0;
};

// Maps the whole pages of fresh memory [P, P + Size) in one request instead of one fault
// per page at first touch; a system that cannot leaves them to fault as usual.
void Prefault(void* P, size_t Size);

// The whole content of a regular file; EFOpenError when it cannot be opened or read.
std::vector<BYTE> ReadFileBytes(const std::string& FileName);
// Creates or replaces the file with Data; EFCreateError when that fails, in which case
// no partly written file is left.
void WriteFileBytes(const std::string& FileName, const BYTE* Data, size_t Size);

}  // namespace graphics_detail

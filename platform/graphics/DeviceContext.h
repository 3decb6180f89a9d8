// The graphics layer's face toward Qt, for graphics/ and the toolkit in platform/qt/ only:
// device contexts (where a canvas draws: a QPainter on a widget, the printer or an image,
// of a known size, or the pixels of a TBitmap), and colours, fonts and pictures as Qt's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include "Graphics.h"

class TImageList;

// Rows of pixels: 8-bit palette indexes or 24-bit blue, green, red.
struct TPixelRows {
  const BYTE* Top = nullptr;  // the top row
  std::ptrdiff_t Pitch = 0;   // from one row to the one below (negative when stored bottom-up)
  int Width = 0;
  int Height = 0;
  int BitCount = 24;                        // 8 or 24
  std::array<std::uint32_t, 256> Colors{};  // 0xFFRRGGBB, for 8 bits
  const BYTE* Row(int Y) const { return Top + Pitch * Y; }
};

// A device that stores the pictures drawn on it at their own pixel size and scales them
// itself (the printer's page): the whole of Rows placed on Target, smoothed or not.
class TPictureSink {
 public:
  virtual ~TPictureSink() = default;
  virtual void StorePicture(const TPixelRows& Rows, const QRectF& Target, bool Smooth) = 0;
};

struct TDeviceContext {
  TDeviceContext(QPainter* APainter, int AWidth, int AHeight)
      : Painter(APainter), Width(AWidth), Height(AHeight) {}
  explicit TDeviceContext(TBitmap* ABitmap) : Bitmap(ABitmap) {}

  QPainter* Painter = nullptr;
  TBitmap* Bitmap = nullptr;
  int Width = 0;  // of a painter target
  int Height = 0;
  int StretchMode = BLACKONWHITE;
  TPictureSink* Pictures = nullptr;  // takes the opaque pictures drawn on a painter target
};

QColor ToQColor(TColor Color);
TColor FromQColor(const QColor& Color);
QFont ToQFont(const TFont& Font);
// Disabled text as the classic controls draw it, embossed: drawn once in each ink, in this
// order, moved Offset pixels right and down, unsmoothed so that the two stay apart.
struct TDisabledInk {
  int Offset;
  TColor Color;
};
inline constexpr TDisabledInk DisabledTextInks[] = {{1, clBtnHighlight}, {0, clBtnShadow}};
// A view of a bitmap's pixels (24-bit BGR or 8-bit indexed), which keeps its own reference
// to them and so stays valid after the bitmap changes; a null image for an empty bitmap.
QImage ImageOf(const TBitmap& Bitmap);
// Picture Index of an image list as 32-bit premultiplied ARGB with its mask as alpha
// (grayed when not Enabled); a null image for an index outside the list.
QImage ImageOf(const TImageList& List, int Index, bool Enabled = true);

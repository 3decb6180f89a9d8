// The graphics layer's face toward Qt, for graphics/ and the toolkit in platform/qt/ only:
// device contexts (where a canvas draws: a QPainter on a widget, the printer or an image,
// of a known size, or the pixels of a TBitmap), and colours, fonts and pictures as Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "Graphics.h"

class TImageList;

struct TDeviceContext {
  TDeviceContext(QPainter* APainter, int AWidth, int AHeight)
      : Painter(APainter), Width(AWidth), Height(AHeight) {}
  explicit TDeviceContext(TBitmap* ABitmap) : Bitmap(ABitmap) {}

  QPainter* Painter = nullptr;
  TBitmap* Bitmap = nullptr;
  int Width = 0;  // of a painter target
  int Height = 0;
  int StretchMode = BLACKONWHITE;
};

QColor ToQColor(TColor Color);
TColor FromQColor(const QColor& Color);
QFont ToQFont(const TFont& Font);
// A view of a bitmap's pixels (24-bit BGR or 8-bit indexed), which keeps its own reference
// to them and so stays valid after the bitmap changes; a null image for an empty bitmap.
QImage ImageOf(const TBitmap& Bitmap);
// Picture Index of an image list as 32-bit premultiplied ARGB with its mask as alpha
// (grayed when not Enabled); a null image for an index outside the list.
QImage ImageOf(const TImageList& List, int Index, bool Enabled = true);

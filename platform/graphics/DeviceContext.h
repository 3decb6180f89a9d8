// Device contexts: where a canvas draws. Either a QPainter (a widget, the printer, an
// image) of a known size, or the pixels of a TBitmap.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "Graphics.h"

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

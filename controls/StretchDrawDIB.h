// Draws a whole bitmap, scaled, into a rectangle of a canvas through the bitmap's
// device-independent copy; shared by the viewer's printing and the preview maker.
#pragma once

#include "Graphics.h"

void StretchDrawDIB(TCanvas* Canvas, const TRect& Rect, TBitmap* Bitmap);

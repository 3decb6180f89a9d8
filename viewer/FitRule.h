// The fit rule: the largest size, aspect kept, at which a picture fits an area, and where
// it stands there. One routine serves the picture area, the preview pane and the page.
#pragma once

#include <cstdint>

struct TFitPlacement {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool HeightLimited = false;  // else limited by the width (ties included)
  std::int64_t Scale = 0;      // in 1/10000
};

// The scale of one axis in 1/10000: Area / Size and then the product with 10000 each in
// extended precision (64-bit significand, rounded to nearest), the product rounded to a
// whole number with an exact half going to the even neighbour. A zero Size raises the
// run time's floating-point division error.
std::int64_t FitScale(int Area, int Size);

// Fits a W x H picture into an AW x AH area: scaled on the limiting axis to the edge,
// centred on the other (half the area minus half the picture, each half truncated).
TFitPlacement FitRule(int AW, int AH, int W, int H);

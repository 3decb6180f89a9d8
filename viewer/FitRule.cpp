/*
 * Computes a scale for each axis in ten-thousandths with FitScale. FitRule keeps the smaller
 * scale, scales both sides by it, and centres the picture on the other axis. A zero picture side
 * throws before any placement is made.
 */
#include "FitRule.h"

#include <cmath>

#include "Consts.h"
#include "SysUtils.h"

std::int64_t FitScale(int Area, int Size) {
  if (Size == 0) throw EZeroDivide(Consts::SZeroDivide);
  // long double is the x87 extended format here: each operation rounds to 64 bits.
  volatile long double Quotient = static_cast<long double>(Area) / static_cast<long double>(Size);
  volatile long double Product = Quotient * 10000.0L;
  return static_cast<std::int64_t>(std::nearbyintl(Product));
}

TFitPlacement FitRule(int AW, int AH, int W, int H) {
  TFitPlacement P;
  std::int64_t RW = FitScale(AW, W);
  std::int64_t RH = FitScale(AH, H);
  // Example: an 800 x 600 area and a 400 x 400 picture give RW 20000 and RH 15000. The placement
  // is height-limited at scale 15000: 600 x 600, Left 400 - 300 = 100, Top 0.
  P.HeightLimited = RH < RW;
  P.Scale = P.HeightLimited ? RH : RW;
  P.Height = static_cast<int>(static_cast<std::int64_t>(H) * P.Scale / 10000);
  P.Width = static_cast<int>(static_cast<std::int64_t>(W) * P.Scale / 10000);
  if (P.HeightLimited) {
    P.Top = 0;
    P.Left = AW / 2 - P.Width / 2;
  } else {
    P.Left = 0;
    P.Top = AH / 2 - P.Height / 2;
  }
  return P;
}

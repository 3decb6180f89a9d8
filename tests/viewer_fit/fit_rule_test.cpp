// The fit rule and its rounding in extended precision.
#include <gtest/gtest.h>

#include "FitRule.h"
#include "SysUtils.h"

namespace {

TEST(FitRule, PlacesPicturesAsTheExamplesSay) {
  struct Case {
    int AW, AH, W, H;
    int Left, Top, Width, Height;
  } Cases[] = {
      {376, 380, 640, 480, 0, 49, 376, 282},
      {500, 400, 640, 480, 0, 13, 499, 374},    // 7812.5 rounds to the even 7812
      {601, 500, 800, 600, 0, 25, 601, 450},    // extended precision gives 7513
      {376, 380, 480, 640, 46, 0, 285, 380},    // 5937.5 to even 5938, height-limited
      {400, 300, 800, 600, 0, 0, 400, 300},     // a tie goes to the width
      {376, 380, 100, 100, 0, 2, 376, 376},     // small pictures are enlarged
      {0, 0, 640, 480, 0, 0, 0, 0},
      {1000, 700, 1600, 1200, 34, 0, 933, 699},  // one pixel short on the limiting axis
      {221, 122, 640, 480, 29, 0, 162, 122},  // the preview pane, less its frame: the frame stands at 29
      {221, 122, 1000, 200, 0, 39, 221, 44},
  };
  for (const Case& C : Cases) {
    TFitPlacement P = FitRule(C.AW, C.AH, C.W, C.H);
    EXPECT_EQ(P.Width, C.Width) << C.AW << "x" << C.AH << " " << C.W << "x" << C.H;
    EXPECT_EQ(P.Height, C.Height) << C.AW << "x" << C.AH << " " << C.W << "x" << C.H;
    EXPECT_EQ(P.Left, C.Left) << C.AW << "x" << C.AH << " " << C.W << "x" << C.H;
    EXPECT_EQ(P.Top, C.Top) << C.AW << "x" << C.AH << " " << C.W << "x" << C.H;
  }
  EXPECT_EQ(FitScale(601, 800), 7513);
  EXPECT_EQ(FitScale(500, 640), 7812);
  EXPECT_EQ(FitScale(221, 640), 3453);
  EXPECT_EQ(FitScale(122, 480), 2542);
}

TEST(FitRule, ZeroSizedPictureRaisesTheDivisionError) {
  try {
    FitRule(376, 380, 0, 0);
    FAIL();
  } catch (const EZeroDivide& E) {
    EXPECT_STREQ(E.what(), "0 による浮動小数点数除算");
  }
}

}  // namespace

// What the standard controls show of the focus and of being disabled, read from the
// pixels of their real widgets.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include <string>

#include "StdForm.h"

namespace {

// Whether pixel P of Now is a dot that focus added: the inverse of the pixel beneath it,
// which is Before's, or the selection colour where focus draws the text selected.
bool DotAt(const QImage& Before, const QImage& Now, QPoint P) {
  const QRgb C = ~Now.pixel(P) & 0xFFFFFF;
  return C == (Before.pixel(P) & 0xFFFFFF) || C == (Rgb(clHighlight) & 0xFFFFFF);
}

// Whether the pixels from From on, Count of them, Step apart, are dotted: dots and not by
// turns, at least every fourth pixel a dot and never three in a row.
bool Dotted(const QImage& Before, const QImage& Now, QPoint From, QPoint Step, int Count) {
  int Dots = 0, Run = 0;
  for (int K = 0; K < Count; ++K) {
    if (!DotAt(Before, Now, From + Step * K)) {
      Run = 0;
      continue;
    }
    ++Dots;
    if (++Run > 2) return false;
  }
  return Dots * 4 >= Count;
}

// The rectangle of the dots that Focused added to Unfocused, when every side of it is
// dotted; an empty rectangle otherwise.
QRect AddedDottedRing(const QImage& Unfocused, const QImage& Focused) {
  QRect R;
  for (int Y = 0; Y < Focused.height(); ++Y)
    for (int X = 0; X < Focused.width(); ++X)
      if (DotAt(Unfocused, Focused, QPoint(X, Y))) R |= QRect(X, Y, 1, 1);
  if (R.width() < 4 || R.height() < 4) return QRect();
  const bool Ring = Dotted(Unfocused, Focused, R.topLeft(), QPoint(1, 0), R.width()) &&
                    Dotted(Unfocused, Focused, R.bottomLeft(), QPoint(1, 0), R.width()) &&
                    Dotted(Unfocused, Focused, R.topLeft(), QPoint(0, 1), R.height()) &&
                    Dotted(Unfocused, Focused, R.topRight(), QPoint(0, 1), R.height());
  return Ring ? R : QRect();
}

bool OnOutline(const QRect& R, int X, int Y) {
  return R.contains(X, Y) && (X == R.left() || X == R.right() || Y == R.top() || Y == R.bottom());
}

int CountOf(const QImage& I, const QRect& R, QRgb Color) {
  int N = 0;
  for (int Y = R.top(); Y <= R.bottom(); ++Y)
    for (int X = R.left(); X <= R.right(); ++X) N += I.pixel(X, Y) == Color;
  return N;
}

// A focused push button, check box or radio button shows a dotted rectangle round its
// caption and nothing else changes; a focused drop-down list shows the rectangle round
// its text drawn selected. The focus comes from the program here: it shows as it does
// after a Tab.
TEST(Look, FocusedControlsShowADottedRectangleRoundTheirCaption) {
  auto F = MakeShownForm();
  const struct {
    TWinControl* Control;
    std::string Caption;
  } Cases[] = {
      // The default button, framed as the default whether it has the focus or not.
      {F->OkButton, "OK"},
      {F->CheckBox1, "スライドショーをループさせる"},
      {F->RadioGroup1, "読み込み途中の経過を表示（遅い）"},  // the chosen item
      {F->ComboBox1, "30%"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Control->Name());
    F->Memo1->SetFocus();
    ASSERT_TRUE(F->Memo1->Focused());
    const QImage Unfocused = Shot(C.Control);
    C.Control->SetFocus();
    ASSERT_TRUE(C.Control->Focused());
    const QImage Focused = Shot(C.Control);
    const QRect Ring = AddedDottedRing(Unfocused, Focused);
    ASSERT_FALSE(Ring.isEmpty());
    const QFontMetrics M(WidgetOf(C.Control)->font());
    EXPECT_GE(Ring.width(), M.horizontalAdvance(QString::fromStdString(C.Caption)));
    EXPECT_GE(Ring.height(), M.height());
    if (C.Control == F->ComboBox1) {
      // Inside the ring: the selection colour, with the text light on it.
      const QRect Inside = Ring.adjusted(1, 1, -1, -1);
      EXPECT_EQ(CountOf(Unfocused, Inside, Rgb(clHighlight)), 0);
      EXPECT_GT(CountOf(Focused, Inside, Rgb(clHighlight)), Inside.width() * Inside.height() / 2);
      int Light = 0;
      for (int Y = Inside.top(); Y <= Inside.bottom(); ++Y)
        for (int X = Inside.left(); X <= Inside.right(); ++X) Light += qGray(Focused.pixel(X, Y)) > 160;
      EXPECT_GT(Light, 10);
      continue;
    }
    for (int Y = 0; Y < Focused.height(); ++Y)
      for (int X = 0; X < Focused.width(); ++X)
        if (Focused.pixel(X, Y) != Unfocused.pixel(X, Y)) {
          ASSERT_TRUE(OnOutline(Ring, X, Y)) << X << "," << Y;
        }
  }
}

// The push button that Enter presses has a dark frame: the focused one, else the default
// button of the window.
TEST(Look, TheDarkFrameMarksTheFocusedPushButtonElseTheDefaultOne) {
  auto F = MakeShownForm();
  // Framed: the whole outer edge is the dark 3D shadow.
  auto Framed = [](TButton* B) {
    const QImage I = Shot(B);
    const QRgb Dark = Rgb(cl3DDkShadow);
    for (int X = 0; X < I.width(); ++X)
      if (I.pixel(X, 0) != Dark || I.pixel(X, I.height() - 1) != Dark) return false;
    for (int Y = 0; Y < I.height(); ++Y)
      if (I.pixel(0, Y) != Dark || I.pixel(I.width() - 1, Y) != Dark) return false;
    return true;
  };
  const struct {
    TWinControl* Focus;
    bool OkFramed, CancelFramed;
  } Cases[] = {
      {F->Memo1, true, false},
      {F->CancelButton, false, true},
      {F->OkButton, true, false},
      {F->CheckBox1, true, false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Focus->Name());
    C.Focus->SetFocus();
    ASSERT_TRUE(C.Focus->Focused());
    EXPECT_EQ(Framed(F->OkButton), C.OkFramed);
    EXPECT_EQ(Framed(F->CancelButton), C.CancelFramed);
  }
}

// Disabled captions are embossed as the classic controls draw them, readable on the
// face: the button-shadow gray, with the highlight white one pixel below right.
TEST(Look, DisabledCaptionsAreShadowGrayOverAWhiteCopy) {
  auto F = MakeShownForm();
  TControl* const Cases[] = {F->CheckBox1, F->RadioGroup1, F->CancelButton, F->Label1, F->FlatButton};
  for (TControl* C : Cases) {
    SCOPED_TRACE(C->Name());
    C->SetEnabled(false);
    const QImage I = Shot(C);
    int Embossed = 0;
    for (int Y = 0; Y + 1 < I.height(); ++Y)
      for (int X = 0; X + 1 < I.width(); ++X)
        Embossed += I.pixel(X, Y) == Rgb(clBtnShadow) && I.pixel(X + 1, Y + 1) == Rgb(clBtnHighlight);
    EXPECT_GE(Embossed, 20);
  }
}

}  // namespace

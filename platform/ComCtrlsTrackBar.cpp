// Track bar.
#include "ComCtrls.h"

#include <algorithm>

#include "Toolkit.h"
#include "WinUser.h"

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) {
  FColor = clBtnFace;
  TWinControl::SetBounds(0, 0, 150, 45);
  SetTabStop(true);
}

TTrackBar::~TTrackBar() = default;

TControlPeer* TTrackBar::CreatePeer() { return Toolkit().WidgetSet->CreateTrackBarPeer(this); }

void TTrackBar::SetMin(int Value) {
  // Min, Max and Position are stored as given and then fixed up in PositionChanged, so Min may
  // exceed Max; in that case Position is pinned to Min.
  FMin = Value;
  PositionChanged();
}

void TTrackBar::SetMax(int Value) {
  FMax = Value;
  PositionChanged();
}

void TTrackBar::SetPosition(int Value) {
  FPosition = Value;
  PositionChanged();
}

void TTrackBar::PositionChanged() {
  // With Max below Min a clamp would have no valid range, so Min is used.
  FPosition = FMax >= FMin ? std::clamp(FPosition, FMin, FMax) : FMin;
  Invalidate();
}

void TTrackBar::SetFrequency(int Value) {
  FFrequency = Value;
  Invalidate();
}

void TTrackBar::SetTickMarks(TTickMark Value) {
  FTickMarks = Value;
  Invalidate();
}

void TTrackBar::SetTickStyle(TTickStyle Value) {
  FTickStyle = Value;
  Invalidate();
}

void TTrackBar::SetThumbLength(int Value) {
  // A thumb length below 1 becomes 1.
  FThumbLength = std::max(1, Value);
  Invalidate();
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value) {
  if (Value == FOrientation) return;
  FOrientation = Value;
  // Turning the bar swaps its width and height, except while loading, when the streamed bounds
  // already fit the streamed orientation.
  if (!Loading()) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TTrackBar::Changed() {
  if (OnChange) OnChange(this);
}

void TTrackBar::UserMove(int Value) {
  // Moves made by the user fire OnChange, even when the clamp leaves Position where it was;
  // SetPosition from code fires nothing.
  SetPosition(Value);
  Changed();
}

void TTrackBar::KeyDown(WORD& Key, TShiftState Shift) {
  // The base handling runs first; then Left and Up step down, Right and Down step up, Page Up and
  // Page Down move by a page, and Home and End go to Min and Max.
  TWinControl::KeyDown(Key, Shift);
  switch (Key) {
    case VK_LEFT:
    case VK_UP: UserMove(FPosition - FLineSize); break;
    case VK_RIGHT:
    case VK_DOWN: UserMove(FPosition + FLineSize); break;
    case VK_PRIOR: UserMove(FPosition - FPageSize); break;
    case VK_NEXT: UserMove(FPosition + FPageSize); break;
    case VK_HOME: UserMove(FMin); break;
    case VK_END: UserMove(FMax); break;
    default: break;
  }
}

namespace {
// The thumb's extent along the channel.
int ThumbWidth(int ThumbLength) { return std::max(5, ThumbLength * 11 / 20) | 1; }
}  // namespace

TRect TTrackBar::ChannelRect() const {
  // The channel runs between margins that leave room for half the thumb at each end;
  // the tick marks lie on the chosen sides of the thumb.
  const bool Horz = FOrientation == trHorizontal;
  const int Length = Horz ? Width() : Height();
  // With thumb length 20 on a horizontal bar 150 wide and no ticks before the thumb: Margin is 8 +
  // 5 = 13, the channel runs from 13 to 137, ThumbStart is 4, Centre is 14 and the channel spans y
  // 12 to 16. The max keeps a very short bar's channel from having its right edge before its left.
  const int Margin = 8 + ThumbWidth(FThumbLength) / 2;
  const bool Before = FTickStyle != tsNone && (FTickMarks == tmTopLeft || FTickMarks == tmBoth);
  const int ThumbStart = Before ? 8 : 4;
  const int Centre = ThumbStart + FThumbLength / 2;
  if (Horz) return Rect(Margin, Centre - 2, std::max(Margin, Length - Margin), Centre + 2);
  return Rect(Centre - 2, Margin, Centre + 2, std::max(Margin, Length - Margin));
}

TRect TTrackBar::ThumbRect() const {
  const TRect C = ChannelRect();
  const int TW = ThumbWidth(FThumbLength);
  // A Span of 1 when Max <= Min keeps the division defined; the thumb then sits at the channel
  // start.
  const int Span = FMax > FMin ? FMax - FMin : 1;
  const bool Before = FTickStyle != tsNone && (FTickMarks == tmTopLeft || FTickMarks == tmBoth);
  const int ThumbStart = Before ? 8 : 4;
  if (FOrientation == trHorizontal) {
    // The thumb centre moves linearly along the channel, with the product taken in long long. On a
    // channel 13 to 137 (124 wide) with Min 0, Max 10 and Position 5, X is 13 + 62 = 75 and the
    // thumb covers 70 to 81.
    int X = C.Left + static_cast<int>(static_cast<long long>(C.Width()) * (FPosition - FMin) / Span);
    return Rect(X - TW / 2, ThumbStart, X - TW / 2 + TW, ThumbStart + FThumbLength);
  }
  int Y = C.Top + static_cast<int>(static_cast<long long>(C.Height()) * (FPosition - FMin) / Span);
  return Rect(ThumbStart, Y - TW / 2, ThumbStart + FThumbLength, Y - TW / 2 + TW);
}

int TTrackBar::PositionAt(int X, int Y) const {
  const TRect C = ChannelRect();
  const int Along = FOrientation == trHorizontal ? X - C.Left : Y - C.Top;
  const int Length = FOrientation == trHorizontal ? C.Width() : C.Height();
  if (Length <= 0 || FMax <= FMin) return FMin;
  long long Span = static_cast<long long>(FMax) - FMin;
  // The inverse of the thumb mapping, rounded to the nearest position by adding half the length
  // before dividing: Along 31 on a 124-wide channel with Span 10 gives (310 + 62) / 124 = 3.
  // Points past either end are clamped.
  long long P = FMin + (static_cast<long long>(Along) * Span + Length / 2) / Length;
  return static_cast<int>(std::clamp<long long>(P, FMin, FMax));
}

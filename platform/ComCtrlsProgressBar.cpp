// Progress bar.
#include "ComCtrls.h"

#include <algorithm>

#include "Toolkit.h"

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) {
  FColor = clBtnFace;
  TWinControl::SetBounds(0, 0, 150, 16);
}

TProgressBar::~TProgressBar() = default;

TControlPeer* TProgressBar::CreatePeer() { return Toolkit().WidgetSet->CreateProgressBarPeer(this); }

// Raising Min above Max pulls Max up to it, so Min <= Max holds after this setter and after
// SetMax, and Position is clamped back into the new range.
void TProgressBar::SetMin(int Value) {
  FMin = Value;
  if (FMax < FMin) FMax = FMin;
  FPosition = std::clamp(FPosition, FMin, FMax);
  Invalidate();
}

void TProgressBar::SetMax(int Value) {
  FMax = Value;
  if (FMin > FMax) FMin = FMax;
  FPosition = std::clamp(FPosition, FMin, FMax);
  Invalidate();
}

void TProgressBar::SetPosition(int Value) {
  Value = std::clamp(Value, FMin, FMax);
  if (Value == FPosition) return;
  FPosition = Value;
  // Drawn at once, so that a long operation that sets it shows its progress.
  Repaint();
}

void TProgressBar::SetSmooth(bool Value) {
  FSmooth = Value;
  Invalidate();
}

void TProgressBar::StepIt() {
  // The sum is taken in long long so that Position + Step cannot overflow int.
  long long Next = static_cast<long long>(FPosition) + FStep;
  // Stepping past Max wraps round from Min: with Min 0, Max 100, Position 95 and Step 10, Next is
  // 105 and becomes 0 + 105 % 100 = 5; when Max equals Min nothing wraps and the clamp below gives
  // Min.
  if (Next > FMax && FMax > FMin) Next = FMin + (Next - FMin) % (static_cast<long long>(FMax) - FMin);
  SetPosition(static_cast<int>(std::clamp<long long>(Next, FMin, FMax)));
}

void TProgressBar::StepBy(int Delta) {
  SetPosition(static_cast<int>(std::clamp<long long>(static_cast<long long>(FPosition) + Delta, FMin, FMax)));
}

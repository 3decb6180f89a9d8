// Panning a picture larger than the picture area: a left-button drag or held arrow keys.
// The mouse and key handlers only record; the 50 ms scroll tick moves the picture by all
// that was gathered since the tick before, scrolling the area's painted pixels with it.
#include <algorithm>

#include "Main.h"
#include "WinUser.h"

// How far the picture reaches past the area on each axis, taken when a pan starts.
void TMainForm::TakeScrollLimits() {
  FMaxScrollX = std::max(0, Image1->ClientWidth() - ScrollBox->ClientWidth());
  FMaxScrollY = std::max(0, Image1->ClientHeight() - ScrollBox->ClientHeight());
}

// A left press ends a key scroll, then starts a drag unless fit to window is on.
void TMainForm::DragScrollStart(TMouseButton Button, int X, int Y) {
  if (Button != mbLeft || FDragScrolling) return;
  if (FKeyScrolling) {
    FKeyScrolling = false;
    ImageTimer->SetEnabled(false);
  }
  if (FitWinToolBtn->Down()) return;
  FDragScrolling = true;
  TakeScrollLimits();
  // The press in the area's client coordinates.
  FLastY = FCurY = Image1->Top() + Y;
  FLastX = FCurX = Image1->Left() + X;
  ImageTimer->SetEnabled(true);
}

// The picture control keeps the mouse while a button is held, so moves and the release
// arrive here also when the pointer has left the picture.
void TMainForm::Image1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  if (!FDragScrolling) return;
  FCurX = Image1->Left() + X;
  FCurY = Image1->Top() + Y;
}

void TMainForm::Image1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button != mbLeft) return;
  FDragScrolling = false;
  ImageTimer->SetEnabled(false);
}

// Each key-down of an arrow key, the keyboard's repeats included, adds 8 pixels to the
// step per tick in its direction; the first one starts the scroll.
void TMainForm::KeyScrollDown(WORD Key) {
  if (Key < VK_LEFT || Key > VK_DOWN) return;
  if (PictureLoaded() && !FDragScrolling && !FKeyScrolling && !FitWinToolBtn->Down()) {
    FKeyScrolling = true;
    TakeScrollLimits();
    FLastX = FLastY = FCurX = FCurY = 0;
    ImageTimer->SetEnabled(true);
  }
  if (!FKeyScrolling) return;
  switch (Key) {
    case VK_LEFT: FCurX += 8; break;
    case VK_RIGHT: FCurX -= 8; break;
    case VK_UP: FCurY += 8; break;
    case VK_DOWN: FCurY -= 8; break;
    default: break;
  }
}

// Releasing any arrow key ends the key scroll.
void TMainForm::KeyScrollUp(WORD Key) {
  if (Key < VK_LEFT || Key > VK_DOWN || !FKeyScrolling) return;
  FKeyScrolling = false;
  ImageTimer->SetEnabled(false);
}

void TMainForm::EndPanning() {
  FDragScrolling = false;
  FKeyScrolling = false;
  ImageTimer->SetEnabled(false);
}

void TMainForm::ImageTimerTimer(TObject* Sender) {
  ImageTimer->SetEnabled(false);
  if (FMaxScrollX == 0 && FMaxScrollY == 0) {
    // Nothing is larger than the area: a drag ends here; a key scroll waits for its key-up.
    FDragScrolling = false;
    return;
  }
  int DX = FMaxScrollX == 0 ? 0 : FCurX - FLastX;
  int DY = FMaxScrollY == 0 ? 0 : FCurY - FLastY;
  const int SX = -Image1->Left();
  const int SY = -Image1->Top();
  // At an edge, movement past it is dropped.
  if (SX == 0 && DX > 0) DX = 0;
  if (SX == FMaxScrollX && DX < 0) DX = 0;
  if (SY == 0 && DY > 0) DY = 0;
  if (SY == FMaxScrollY && DY < 0) DY = 0;
  // Short of an edge, the step goes as far as the edge.
  if (DY < 0 && SY - DY > FMaxScrollY)
    DY = SY - FMaxScrollY;
  else if (DY > 0 && SY - DY < 0)
    DY = SY;
  if (DX < 0 && SX - DX > FMaxScrollX)
    DX = SX - FMaxScrollX;
  else if (DX > 0 && SX - DX < 0)
    DX = SX;
  ScrollBox->ScrollBy(DX, DY);
  if (FDragScrolling) {
    FLastX = FCurX;
    FLastY = FCurY;
  }
  if (FKeyScrolling && !FDragScrolling) FLastX = FLastY = 0;
  ImageTimer->SetEnabled(true);
}

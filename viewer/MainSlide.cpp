// Automatic advance: its switch (the check button and its two menu twins) and the guard
// that the user's navigation and output commands run first.
#include "Main.h"

// The button has already flipped when this runs; automatic advance is on while it is down.
void TMainForm::AutoNextToolBtnClick(TObject* Sender) {
  if (AutoNextToolBtn->Down()) {
    mAutoNext->SetChecked(true);
    pAutoNext->SetChecked(true);
    // A slide show's first interval starts at the end of its first decode instead.
    if (FSlideMode == 0) SlideTimer->SetEnabled(true);
  } else {
    mAutoNext->SetChecked(false);
    pAutoNext->SetChecked(false);
    SlideTimer->SetEnabled(false);
    FSlideMode = 0;
  }
}

void TMainForm::mAutoNextClick(TObject* Sender) {
  AutoNextToolBtn->SetDown(!AutoNextToolBtn->Down());
  AutoNextToolBtnClick(nullptr);
}

void TMainForm::pAutoNextClick(TObject* Sender) { mAutoNextClick(Sender); }

// Any command the user gives ends automatic advance; the slide timer's own steps name
// the timer as their sender and go through.
void TMainForm::StopAutoAdvance(TObject* Sender) {
  if (!AutoNextToolBtn->Down() || Sender == SlideTimer) return;
  AutoNextToolBtn->SetDown(false);
  AutoNextToolBtnClick(nullptr);
}

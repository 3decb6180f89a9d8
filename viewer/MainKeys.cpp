// The keyboard, the mouse wheel and the middle mouse button. The window previews keys:
// its handlers see each key before the focused control, which still gets the same key,
// since they neither change nor consume it. The key-down commands name the window as
// their sender; the key-up, wheel and middle-button commands name none (from the wheel the
// previous-folder command lands on the previous folder's last picture). Each command is
// run only while its button or menu item is enabled, as a click would be.
#include "Main.h"
#include "WinUser.h"

// Navigation acts on every key-down, so a held key repeats.
void TMainForm::FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  switch (Key) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      KeyScrollDown(Key);
      break;
    case VK_NUMPAD4:
      if (PrevToolBtn->Enabled()) PrevToolBtnClick(this);
      break;
    case VK_NUMPAD6:
      if (NextToolBtn->Enabled()) NextToolBtnClick(this);
      break;
    case VK_NUMPAD3:
      if (NextFolder->Enabled()) NextFolderClick(this);
      break;
    case VK_NUMPAD1:
      if (PrevFolder->Enabled()) PrevFolderClick(this);
      break;
    case VK_NUMPAD7:
      if (mFirst->Enabled()) mFirstClick(this);
      break;
    case VK_NUMPAD9:
      if (mLast->Enabled()) mLastClick(this);
      break;
    case VK_NUMPAD0:
      FitWinToolBtn->SetDown(!FitWinToolBtn->Down());
      FitWinToolBtnClick(this);
      break;
  }
}

// Switches act once, at the release. Ctrl+F, Ctrl+P and Ctrl+C need Ctrl held, and neither
// Shift nor Alt, when the letter is released.
void TMainForm::FormKeyUp(TObject* Sender, WORD& Key, TShiftState Shift) {
  const bool CtrlAlone = Shift.Contains(ssCtrl) && !Shift.Contains(ssShift) && !Shift.Contains(ssAlt);
  switch (Key) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      KeyScrollUp(Key);
      break;
    case VK_F1:
      Help2Click(nullptr);
      break;
    case VK_NUMPAD5:
      if (AutoNextToolBtn->Enabled()) {
        AutoNextToolBtn->SetDown(!AutoNextToolBtn->Down());
        AutoNextToolBtnClick(nullptr);
      }
      break;
    case 'F':
      if (CtrlAlone) mFullScreenClick(nullptr);
      break;
    case 'P':
      if (CtrlAlone && PrintToolBtn->Enabled()) PrintToolBtnClick(nullptr);
      break;
    case 'C':
      if (CtrlAlone && ClipCopyToolBtn->Enabled()) ClipCopyToolBtnClick(nullptr);
      break;
  }
}

// One notch, in view mode only: the next (previous) picture while there is one; at the
// folder's end the first notch arms the wheel and the second crosses to the neighbouring
// folder. Both directions share the arming. The notch is never marked handled, so in
// browse mode the focused control (the tree) scrolls.
void TMainForm::WheelNotch(TToolButton* Step, TNotifyMethod StepClick, TMenuItem* Cross, TNotifyMethod CrossClick) {
  if (FolderPanel->Visible()) return;
  if (Step->Enabled()) {
    FWheelArmed = false;
    (this->*StepClick)(nullptr);
  } else if (!FWheelArmed) {
    FWheelArmed = true;
  } else {
    FWheelArmed = false;
    if (Cross->Enabled()) (this->*CrossClick)(nullptr);
  }
}

void TMainForm::FormMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled) {
  WheelNotch(NextToolBtn, &TMainForm::NextToolBtnClick, NextFolder, &TMainForm::NextFolderClick);
}

void TMainForm::FormMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled) {
  WheelNotch(PrevToolBtn, &TMainForm::PrevToolBtnClick, PrevFolder, &TMainForm::PrevFolderClick);
}

// The middle button on the picture switches full screen and does nothing else; the left
// button starts a drag.
void TMainForm::Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbMiddle) mFullScreenClick(nullptr);
  DragScrollStart(Button, X, Y);
}

// The middle button on the picture area outside the picture (all of it while no picture
// is shown) switches full screen too.
void TMainForm::ScrollBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbMiddle) mFullScreenClick(nullptr);
}

// Full screen: the window without border and bars, covering the primary screen and
// staying above other windows; leaving it restores the bounds it had and every bar. In
// full screen the picture's pop-up menu shows and hides the tool bar and the menu bar.
#include "Main.h"

namespace {

const char* const ShowToolBar = "ツールバーを表示";
const char* const HideToolBar = "ツールバーを隠す";
const char* const ShowMenuBar = "メニューバーを表示";
const char* const HideMenuBar = "メニューバーを隠す";

// A window maximised when full screen was entered is restored first, so that the bounds
// saved are its normal ones and it takes the screen's bounds; it is maximised again over
// them when full screen is left, and restoring it later gives them back.
bool SaveMaximized = false;

}  // namespace

void TMainForm::SetMenuBarVisible(bool Visible) {
  for (TMenuItem* M : {mFile, mImage, mView, mHelp}) M->SetVisible(Visible);
}

// The window is hidden while its border, bounds and bars change, and the picture area's
// resize hook is detached: the picture is placed once, for the area's final size.
void TMainForm::mFullScreenClick(TObject* Sender) {
  if (!mFullScreen->Checked()) {
    mFullScreen->SetChecked(true);
    pFullScreen->SetChecked(true);
    ScrollBox->OnCanResize = nullptr;
    SaveMaximized = WindowState() == wsMaximized;
    if (SaveMaximized) {
      SetVisible(false);
      SetWindowState(wsNormal);
    }
    SaveTop = Top();
    SaveLeft = Left();
    SaveHeight = Height();
    SaveWidth = Width();
    SetVisible(false);
    SetBorderStyle(bsNone);
    pViewToolBar->SetCaption(ShowToolBar);
    pViewMenuBar->SetCaption(ShowMenuBar);
    pViewToolBar->SetVisible(true);
    pViewMenuBar->SetVisible(true);
    SetTop(0);
    SetLeft(0);
    SetHeight(Screen->Height());
    SetWidth(Screen->Width());
    SetFormStyle(fsStayOnTop);
    StatusBar1->SetVisible(false);
    SetMenuBarVisible(false);
    ToolBar1->SetVisible(false);
  } else {
    mFullScreen->SetChecked(false);
    pFullScreen->SetChecked(false);
    ScrollBox->OnCanResize = nullptr;
    SetVisible(false);
    SetBorderStyle(bsSizeable);
    StatusBar1->SetVisible(true);
    SetMenuBarVisible(true);
    ToolBar1->SetVisible(true);
    pViewToolBar->SetVisible(false);
    pViewMenuBar->SetVisible(false);
    SetTop(SaveTop);
    SetLeft(SaveLeft);
    SetHeight(SaveHeight);
    SetWidth(SaveWidth);
    SetFormStyle(fsNormal);
    if (SaveMaximized) SetWindowState(wsMaximized);
  }
  // Shown again as the active window, so that keys reach it as before.
  Show();
  ScrollBox->OnCanResize = [this](TObject* S, int& W, int& H, bool& R) { ScrollBoxCanResize(S, W, H, R); };
  EndPanning();
  if (PictureLoaded()) PlaceForArea(ScrollBox->ClientWidth(), ScrollBox->ClientHeight());
}

void TMainForm::pViewToolBarClick(TObject* Sender) {
  if (ToolBar1->Visible()) {
    ToolBar1->SetVisible(false);
    pViewToolBar->SetCaption(ShowToolBar);
  } else {
    ToolBar1->SetVisible(true);
    pViewToolBar->SetCaption(HideToolBar);
  }
}

void TMainForm::pViewMenuBarClick(TObject* Sender) {
  if (mFile->Visible()) {
    pViewMenuBar->SetCaption(ShowMenuBar);
    SetMenuBarVisible(false);
  } else {
    pViewMenuBar->SetCaption(HideMenuBar);
    SetMenuBarVisible(true);
  }
}

// Handlers of the main window whose behaviour is not built yet: each does nothing.
#include "Main.h"

void TMainForm::FitWinToolBtnClick(TObject* Sender) {}
void TMainForm::FitWinClick(TObject* Sender) {}
void TMainForm::ZoomOutToolBtnClick(TObject* Sender) {}
void TMainForm::UnZoomToolBtnClick(TObject* Sender) {}
void TMainForm::ZoomInToolBtnClick(TObject* Sender) {}
void TMainForm::ScrollBoxCanResize(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize) {}
void TMainForm::Image1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {}
void TMainForm::Image1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {}
void TMainForm::ImageTimerTimer(TObject* Sender) {}
void TMainForm::mFullScreenClick(TObject* Sender) {}
void TMainForm::pViewToolBarClick(TObject* Sender) {}
void TMainForm::pViewMenuBarClick(TObject* Sender) {}
TRect TMainForm::CalcPrintRect(int PageWidth, int PageHeight, int PictureWidth, int PictureHeight) { return TRect{}; }
void TMainForm::PrintToolBtnClick(TObject* Sender) {}
void TMainForm::ClipCopyToolBtnClick(TObject* Sender) {}
void TMainForm::IndexToolBtnClick(TObject* Sender) {}
void TMainForm::Help2Click(TObject* Sender) {}

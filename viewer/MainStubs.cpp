// Handlers of the main window whose behaviour is not built yet: each does nothing.
#include "Main.h"

TRect TMainForm::CalcPrintRect(int PageWidth, int PageHeight, int PictureWidth, int PictureHeight) { return TRect{}; }
void TMainForm::PrintToolBtnClick(TObject* Sender) {}
void TMainForm::ClipCopyToolBtnClick(TObject* Sender) {}
void TMainForm::IndexToolBtnClick(TObject* Sender) {}
void TMainForm::Help2Click(TObject* Sender) {}

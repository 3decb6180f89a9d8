// The output commands: printing the shown picture on one page, copying it to the
// clipboard, and handing the help file and the folder's album page to the desktop.
#include <memory>

#include "Clipbrd.h"
#include "FitRule.h"
#include "Main.h"
#include "Printers.h"
#include "ShellAPI.h"

TRect TMainForm::CalcPrintRect(int PageWidth, int PageHeight, int PictureWidth, int PictureHeight) {
  // The whole printable area, no frame and no margin.
  TFitPlacement P = FitRule(PageWidth, PageHeight, PictureWidth, PictureHeight);
  return Rect(P.Left, P.Top, P.Left + P.Width, P.Top + P.Height);
}

void TMainForm::PrintToolBtnClick(TObject* Sender) {
  StopAutoAdvance(Sender);
  if (!PrintDialog1->Execute()) return;
  TPrinter* Prn = Printer();
  Prn->SetTitle(PicturePath(FileRec(FCurIndex)));
  Prn->SetCopies(PrintDialog1->Copies());
  // The picture decoded at its full size.
  std::unique_ptr<TBitmap, TObjectDeleter> Bitmap(new TBitmap);
  Bitmap->Assign(Image1->Picture());
  if (FAutoOrientation) Prn->SetOrientation(Bitmap->Height() < Bitmap->Width() ? poLandscape : poPortrait);
  Prn->BeginDoc();
  try {
    // The printable area is known only once the job has begun.
    const TRect R = CalcPrintRect(Prn->PageWidth(), Prn->PageHeight(), Image1->Picture()->Width(),
                                  Image1->Picture()->Height());
    StretchDrawDIB(Prn->Canvas(), R, Bitmap.get());
  } catch (...) {
    // An unfinished page is discarded rather than printed, and the printer is free for
    // the next job.
    Prn->Abort();
    throw;
  }
  Bitmap.reset();
  Prn->EndDoc();
}

void TMainForm::ClipCopyToolBtnClick(TObject* Sender) {
  StopAutoAdvance(Sender);
  if (Image1->Picture()->Graphic() == nullptr) return;
  Clipboard()->Assign(Image1->Picture());
}

void TMainForm::Help2Click(TObject* Sender) {
  // A missing file or one without a program to open it is not reported.
  const std::string HelpFile = FExeDir + "Merlo.hlp";
  ShellExecuteA(Handle(), "open", HelpFile.c_str(), nullptr, nullptr, SW_SHOW);
}

void TMainForm::IndexToolBtnClick(TObject* Sender) {
  StopAutoAdvance(Sender);
  // The folder of the picture in the picture area, whatever the tree has selected.
  const std::string Page = PictureFolder(FileRec(FCurIndex)) + "html" + PathDelim + "index.htm";
  if (!FileExists(Page)) return;
  ShellExecuteA(Handle(), "open", Page.c_str(), nullptr, nullptr, SW_SHOW);
}

// The settings and about commands: each opens a dialog of its own, modally, and frees it
// however it ends; and the picture state to which the settings dialog returns the window
// when the root folder changes.
#include <memory>

#include "About.h"
#include "Main.h"
#include "setting.h"

namespace {

// A fresh dialog without owner, shown modally; its result is not used.
template <class TDialog>
void ShowDialog() {
  std::unique_ptr<TDialog, TObjectDeleter> Dialog(new TDialog(nullptr));
  Dialog->ShowModal();
}

}  // namespace

void TMainForm::SettingToolBtnClick(TObject* Sender) {
  StopAutoAdvance(Sender);
  ShowDialog<TSettingForm>();
}

void TMainForm::AboutToolBtnClick(TObject* Sender) {
  StopAutoAdvance(Sender);
  ShowDialog<TAboutBox>();
}

void TMainForm::ShowNoPicture() {
  Image1->Picture()->SetGraphic(nullptr);
  Image1->SetVisible(false);
  // The preview itself stays visible inside its hidden frame, as at start-up.
  Image2->Picture()->SetGraphic(nullptr);
  PrevPanel->SetVisible(false);
  TStatusPanels* P = StatusBar1->Panels();
  P->Items(0)->SetText("イメージなし");
  for (int I = 1; I <= 4; ++I) P->Items(I)->SetText("");
  for (TToolButton* B : {PrevToolBtn, AutoNextToolBtn, NextToolBtn, ZoomOutToolBtn, UnZoomToolBtn, ZoomInToolBtn,
                         IndexToolBtn, ClipCopyToolBtn, PrintToolBtn})
    B->SetEnabled(false);
  for (TMenuItem* M : {mPrint, mClipCopy, mIndex, mNext, mPrev, mFirst, mLast, NextFolder, PrevFolder, mAutoNext,
                       mSlideShow, mAllSlideShow, mZoomIn, mUnZoom, mZoomOut, pNext, pPrev, pFirst, pLast, pNextFol,
                       pPrevFol, pAutoNext, pSlideShow, pAllSlideShow})
    M->SetEnabled(false);
}

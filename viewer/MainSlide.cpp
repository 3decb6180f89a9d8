// Automatic advance: its switch (the check button and its two menu twins), the guard that
// the user's navigation and output commands run first, the slide timer's step and the two
// slide shows.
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

// The slide timer's own end of automatic advance: nothing is left to show.
void TMainForm::EndAutoAdvance() {
  AutoNextToolBtn->SetDown(false);
  AutoNextToolBtnClick(SlideTimer);
}

// One step. The timer stays off until the picture this step shows has decoded (the end of
// the decode switches it on again), so each interval runs from the end of a decode.
void TMainForm::SlideTimerTimer(TObject* Sender) {
  SlideTimer->SetEnabled(false);
  const bool HasNext = NextToolBtn->Enabled();
  switch (FSlideMode) {
    case 0:  // plain advance: to the end of the shown folder
      if (HasNext)
        NextToolBtnClick(SlideTimer);
      else
        EndAutoAdvance();
      break;
    case 1:  // one folder
      if (HasNext)
        NextToolBtnClick(SlideTimer);
      else if (FSlideLoop)
        mFirstClick(SlideTimer);
      else
        EndAutoAdvance();
      break;
    case 2:  // all folders, in tree order
      if (HasNext) {
        NextToolBtnClick(SlideTimer);
      } else if (FCurIndex != TreeView->Items()->Count() - 1) {
        NextFolderClick(SlideTimer);
      } else if (FSlideLoop) {
        const int Shown = FCurIndex;
        FCurIndex = 1;
        SlideToFirstPicture(Shown);
        // The show enters the first folder as it enters any other: a last folder of one
        // picture had disabled the switch, which must stop the show again.
        SetAutoAdvanceCommands(FileRec(FCurIndex));
      } else {
        EndAutoAdvance();
      }
      break;
  }
}

// The first picture of the folder of node FCurIndex, for a slide show entering that
// folder. The folder commands are brought up to date for the new folder, which the
// in-folder command does not do, so that each stays enabled only while its target exists.
// A picture that cannot be shown leaves the index on the picture still shown (Shown).
void TMainForm::SlideToFirstPicture(int Shown) {
  try {
    mFirstClick(SlideTimer);
  } catch (...) {
    FCurIndex = Shown;
    throw;
  }
  SetFolderNavigation(FileRec(FCurIndex));
}

// Starts a slide show of kind Mode at the folder of node From, in view mode. The first
// interval starts at the end of the first picture's decode.
void TMainForm::StartSlideShow(int From, BYTE Mode) {
  // A running plain advance's pending step is dropped, so that the show's first interval
  // also runs from the end of its first decode.
  SlideTimer->SetEnabled(false);
  const int Shown = FCurIndex;
  FCurIndex = From;
  FSlideMode = Mode;
  FolderToolBtn->SetDown(false);
  HideFolderPane();
  AutoNextToolBtn->SetEnabled(true);
  AutoNextToolBtn->SetDown(true);
  mAutoNext->SetChecked(true);
  mAutoNext->SetEnabled(true);
  pAutoNext->SetChecked(true);
  pAutoNext->SetEnabled(true);
  SlideToFirstPicture(Shown);
}

// The folder of the selected node, from its first picture whichever node is selected.
void TMainForm::mSlideShowClick(TObject* Sender) {
  TTreeNode* Node = TreeView->Selected();
  if (Node == nullptr) return;
  if (Node->Level() == 0)
    StartSlideShow(static_cast<const TDirNameRec*>(Node->Data())->FirstIndex, 1);
  else
    StartSlideShow(static_cast<const TFileNameRec*>(Node->Data())->Index, 1);
}

// Every folder, from the tree's first picture (node 1).
void TMainForm::mAllSlideShowClick(TObject* Sender) { StartSlideShow(1, 2); }

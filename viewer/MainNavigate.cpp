// Navigation: the next, previous, first and last picture of the shown picture's folder and
// the neighbouring folders. Each target is arithmetic on the tree's node indexes; none is
// checked, since each command is enabled only while its target exists.
#include "Main.h"

void TMainForm::NextToolBtnClick(TObject* Sender) {
  StopAutoAdvance(Sender);
  ShowPicture(FCurIndex + 1, false);
}

void TMainForm::PrevToolBtnClick(TObject* Sender) {
  StopAutoAdvance(Sender);
  ShowPicture(FCurIndex - 1, false);
}

void TMainForm::mFirstClick(TObject* Sender) {
  StopAutoAdvance(Sender);
  ShowPicture(DirRec(FileRec(FCurIndex).DirIndex).FirstIndex, false);
}

void TMainForm::mLastClick(TObject* Sender) {
  StopAutoAdvance(Sender);
  ShowPicture(DirRec(FileRec(FCurIndex).DirIndex).LastIndex, false);
}

// The next folder node follows the shown folder's last picture.
void TMainForm::NextFolderClick(TObject* Sender) {
  StopAutoAdvance(Sender);
  const int Next = DirRec(FileRec(FCurIndex).DirIndex).LastIndex + 1;
  ShowPicture(DirRec(Next).FirstIndex, true);
}

// The node before the shown folder's node is the previous folder's last picture. The
// wheel, which passes no sender, lands on that last picture; every other caller on the
// previous folder's first.
void TMainForm::PrevFolderClick(TObject* Sender) {
  StopAutoAdvance(Sender);
  const TDirNameRec& Prev = DirRec(FileRec(FileRec(FCurIndex).DirIndex - 1).DirIndex);
  ShowPicture(Sender == nullptr ? Prev.LastIndex : Prev.FirstIndex, true);
}

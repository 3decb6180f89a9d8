// Showing a picture: the sequence that every navigation command and the double click in
// the tree run, and the decode progress that follows each load.
#include "Main.h"

void TMainForm::EnableAll(std::initializer_list<TToolButton*> Buttons, std::initializer_list<TMenuItem*> Items, bool On) {
  for (TToolButton* B : Buttons) B->SetEnabled(On);
  for (TMenuItem* M : Items) M->SetEnabled(On);
}

bool TMainForm::PictureShown() const {
  if (Image1->Picture()->Graphic() == nullptr) return false;
  // Only a picture node is a shown picture's node (a first load that failed its fit
  // leaves a picture in the control while no node was shown yet).
  TTreeNodes* Items = TreeView->Items();
  return FCurIndex > 0 && FCurIndex < Items->Count() && Items->Item(FCurIndex)->Level() == 1;
}

void TMainForm::ResetZoom() {
  UnZoomToolBtn->SetEnabled(false);
  ZoomOutToolBtn->SetEnabled(true);
  ZoomInToolBtn->SetEnabled(false);
  mUnZoom->SetEnabled(false);
  mZoomOut->SetEnabled(true);
  mZoomIn->SetEnabled(false);
  FZoomIndex = 8;
  StatusBar1->Panels()->Items(4)->SetText("100%");
}

// Load, place, show; the index changes only once the picture is loaded and placed.
void TMainForm::LoadPicture(const TFileNameRec& R) {
  Image1->Picture()->LoadFromFile(PicturePath(R));
  if (FitWinToolBtn->Down()) {
    FitImageToWindow();
  } else {
    Image1->SetClientHeight(Image1->Picture()->Height());
    Image1->SetClientWidth(Image1->Picture()->Width());
    CenterImage();
  }
  Image1->SetVisible(true);
  FCurIndex = R.Index;
}

void TMainForm::WritePictureStatus(const TFileNameRec& R) {
  TStatusPanels* P = StatusBar1->Panels();
  P->Items(3)->SetText(IntToStr(Image1->Picture()->Width()) + "x" + IntToStr(Image1->Picture()->Height()));
  P->Items(1)->SetText(R.FileName);
  if (FFileSizeView)
    P->Items(2)->SetText(FloatToStrF(static_cast<long double>(R.FileSize) / 1024.0L, ffNumber, 5, 1) + "KB");
  else
    P->Items(2)->SetText(IntToStr(R.FileSize) + "Byte");
  ClipCopyToolBtn->SetEnabled(true);
  mClipCopy->SetEnabled(true);
}

void TMainForm::ApplyEnableTable(const TFileNameRec& R, bool SetFolderStates) {
  bool Next, Prev, First, Last;
  if (R.FileCount < 2) {
    Next = Prev = First = Last = false;
  } else if (R.FileNo == 1) {
    Next = true, Prev = false, First = false, Last = true;
  } else if (R.FileNo == R.FileCount) {
    Next = false, Prev = true, First = true, Last = false;
  } else {
    Next = Prev = First = Last = true;
  }
  EnableAll({NextToolBtn}, {mNext, pNext}, Next);
  EnableAll({PrevToolBtn}, {mPrev, pPrev}, Prev);
  EnableAll({}, {mFirst, pFirst}, First);
  EnableAll({}, {mLast, pLast}, Last);
  if (!SetFolderStates) return;
  SetAutoAdvanceCommands(R);
  SetFolderNavigation(R);
}

// Automatic advance has something to step through in a folder of two pictures or more.
void TMainForm::SetAutoAdvanceCommands(const TFileNameRec& R) {
  EnableAll({AutoNextToolBtn}, {pAutoNext, mAutoNext}, R.FileCount >= 2);
}

// A folder node precedes the picture's folder node unless that is node 0; a next folder
// node follows the folder's last picture unless it is the tree's last node.
void TMainForm::SetFolderNavigation(const TFileNameRec& R) {
  EnableAll({}, {PrevFolder, pPrevFol}, R.DirIndex > 0);
  EnableAll({}, {NextFolder, pNextFol}, DirRec(R.DirIndex).LastIndex + 1 < TreeView->Items()->Count());
}

void TMainForm::ShowPicture(int Target, bool SetFolderStates) {
  const TFileNameRec& R = FileRec(Target);
  ResetZoom();
  LoadPicture(R);
  WritePictureStatus(R);
  ApplyEnableTable(R, SetFolderStates);
  if (FolderToolBtn->Down()) TreeFollowUp();
}

void TMainForm::TreeViewDblClick(TObject* Sender) {
  TTreeNode* Node = TreeView->Selected();
  if (Node == nullptr || Node->Level() == 0) return;
  const TFileNameRec& R = *static_cast<TFileNameRec*>(Node->Data());
  Image1->Hide();
  FolderToolBtn->SetDown(false);
  FolderToolBtnClick(nullptr);
  LoadPicture(R);
  WritePictureStatus(R);
  EnableAll({PrintToolBtn, IndexToolBtn}, {mPrint, mIndex}, true);
  FWheelArmed = false;
  ResetZoom();
  FSlideMode = 0;
  ApplyEnableTable(R, true);
}

void TMainForm::Image1Progress(TObject* Sender, TProgressStage Stage, BYTE PercentDone, bool RedrawNow,
                               const TRect& R, const std::string& Msg) {
  StatusProgressBar1->SetPosition(PercentDone);
  if (Stage == psStarting) {
    ProgressTimer->SetEnabled(false);
  } else if (Stage == psEnding) {
    ProgressTimer->SetEnabled(true);
    if (AutoNextToolBtn->Down()) SlideTimer->SetEnabled(true);
  }
}

void TMainForm::ProgressTimerTimer(TObject* Sender) {
  StatusProgressBar1->SetPosition(0);
  ProgressTimer->SetEnabled(false);
}

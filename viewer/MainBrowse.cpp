// Browse mode and the preview pane: the folder pane beside the picture area, the single
// click in the tree, and the framed preview fitted into its pane.
#include "FitRule.h"
#include "Main.h"

void TMainForm::FolderToolBtnClick(TObject* Sender) {
  if (FolderToolBtn->Down()) {
    if (PictureShown()) TreeFollowUp();
    Splitter1->SetVisible(true);
    FolderPanel->SetVisible(true);
    Folder1->SetChecked(true);
    mSlideShow->SetVisible(true);
    mAllSlideShow->SetVisible(true);
    N19->SetVisible(true);
    FSlideMode = 0;
    // Automatic advance stops and its commands wait for a folder command.
    AutoNextToolBtn->SetEnabled(false);
    mAutoNext->SetChecked(false);
    mAutoNext->SetEnabled(false);
    pAutoNext->SetChecked(false);
    pAutoNext->SetEnabled(false);
    AutoNextToolBtn->SetDown(false);
    pAutoNext->SetChecked(false);
    mAutoNext->SetChecked(false);
    SlideTimer->SetEnabled(false);
  } else {
    HideFolderPane();
    if (PictureShown()) SetAutoAdvanceCommands(FileRec(FCurIndex));
  }
}

// View mode's layout: the picture area alone, without the browse-mode items.
void TMainForm::HideFolderPane() {
  Splitter1->SetVisible(false);
  FolderPanel->SetVisible(false);
  Folder1->SetChecked(false);
  mSlideShow->SetVisible(false);
  mAllSlideShow->SetVisible(false);
  N19->SetVisible(false);
}

void TMainForm::Folder1Click(TObject* Sender) {
  FolderToolBtn->SetDown(!FolderToolBtn->Down());
  FolderToolBtnClick(nullptr);
}

void TMainForm::LoadPreview(const TFileNameRec& R) {
  const std::string Preview = PreviewPath(R);
  Image2->Picture()->LoadFromFile(FileExists(Preview) ? Preview : PicturePath(R));
}

void TMainForm::TreeFollowUp() {
  TTreeNode* Selected = TreeView->Selected();
  TTreeNode* Current = TreeView->Items()->Item(FCurIndex);
  auto Key = [](TTreeNode* Node) {
    if (Node == nullptr || Node->Level() == 0) return std::string();
    const auto* R = static_cast<const TFileNameRec*>(Node->Data());
    return R->DirName + PathDelim + R->FileName;
  };
  if (Key(Selected) == Key(Current)) return;
  if (Selected != nullptr) {
    Selected->SetFocused(false);
    Selected->SetSelected(false);
  }
  Current->SetFocused(true);
  Current->SetSelected(true);
  LoadPreview(FileRec(FCurIndex));
  PrevPanel->SetVisible(true);
  FitPreviewImage();
}

void TMainForm::TreeViewClick(TObject* Sender) {
  TStatusPanel* Panel0 = StatusBar1->Panels()->Items(0);
  TTreeNode* Node = TreeView->Selected();
  auto SetSlideShow = [this](bool On) {
    mSlideShow->SetEnabled(On);
    pSlideShow->SetEnabled(On);
  };
  if (Node == nullptr) {
    Panel0->SetText("イメージなし");
    PrevPanel->SetVisible(false);
    SetSlideShow(false);
  } else if (Node->Level() == 0) {
    const auto* F = static_cast<const TDirNameRec*>(Node->Data());
    Panel0->SetText(IntToStr(F->FileCount) + "個");
    PrevPanel->SetVisible(false);
    SetSlideShow(F->FileCount != 1);
  } else {
    const auto* R = static_cast<const TFileNameRec*>(Node->Data());
    Panel0->SetText("(" + IntToStr(R->FileNo) + "/" + IntToStr(R->FileCount) + ")");
    LoadPreview(*R);
    SetSlideShow(R->FileCount != 1);
    PrevPanel->SetVisible(true);
    FitPreviewImage();
  }
}

void TMainForm::FitPreviewImage() { FitPreviewInto(ImagePanel->ClientWidth(), ImagePanel->ClientHeight()); }

// The preview inside its 2-pixel frame, fitted to a pane of CW x CH: the framed picture
// fills the pane on its limiting axis and is centred on the other.
void TMainForm::FitPreviewInto(int CW, int CH) {
  TFitPlacement P = FitRule(CW - 4, CH - 4, Image2->Picture()->Width(), Image2->Picture()->Height());
  Image2->SetClientHeight(P.Height);
  Image2->SetClientWidth(P.Width);
  PrevPanel->SetClientHeight(Image2->ClientHeight() + 4);
  PrevPanel->SetClientWidth(Image2->ClientWidth() + 4);
  if (P.HeightLimited) {
    PrevPanel->SetTop(0);
    Image2->SetTop(2);
    Image2->SetLeft(2);
    PrevPanel->SetLeft(CW / 2 - Image2->ClientWidth() / 2 - 2);
  } else {
    Image2->SetTop(2);
    Image2->SetLeft(2);
    PrevPanel->SetLeft(0);
    PrevPanel->SetTop(CH / 2 - Image2->ClientHeight() / 2 - 2);
  }
}

// The pane asks before it takes a new size; the preview is fitted to that new size.
void TMainForm::ImagePanelCanResize(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize) {
  if (PrevPanel->Visible() && Image2->Picture()->Height() > 0 && Image2->Picture()->Width() > 0)
    FitPreviewInto(NewWidth - (ImagePanel->Width() - ImagePanel->ClientWidth()),
                   NewHeight - (ImagePanel->Height() - ImagePanel->ClientHeight()));
}

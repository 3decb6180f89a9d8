// Fit to window and the zoom steps: how large the shown picture is drawn, and the resize
// hook that keeps it fitted or centred when the picture area changes size. The tool-bar
// buttons and the menu items are switches of their own: the tool bar alone stops at
// 100 %, the menu goes on to 1000 %.
#include "Main.h"

namespace {

struct TZoomStep {
  Int64 Factor;  // in units of 1/10000
  const char* Text;
};

constexpr TZoomStep ZoomSteps[] = {
    {500, "5%"},     {700, "7%"},     {1000, "10%"},   {1500, "15%"},   {2000, "20%"},
    {3000, "30%"},   {5000, "50%"},   {7000, "70%"},   {10000, "100%"}, {15000, "150%"},
    {20000, "200%"}, {30000, "300%"}, {50000, "500%"}, {70000, "700%"}, {100000, "1000%"},
};
constexpr BYTE LastStep = 14;
constexpr BYTE ActualSize = 8;

}  // namespace

bool TMainForm::PictureLoaded() const { return Image1->Picture()->Graphic() != nullptr; }

void TMainForm::SetZoomText(const std::string& Text) { StatusBar1->Panels()->Items(4)->SetText(Text); }

void TMainForm::ZoomTo(BYTE Index) {
  ZoomImage(ZoomSteps[Index].Factor);
  FZoomIndex = Index;
  SetZoomText(ZoomSteps[Index].Text);
}

void TMainForm::FitWinToolBtnClick(TObject* Sender) {
  if (FitWinToolBtn->Down()) {
    FitWin->SetChecked(true);
    EnableAll({ZoomOutToolBtn, ZoomInToolBtn, UnZoomToolBtn}, {}, false);
    SetZoomText("表示最適化");
    if (PictureLoaded()) FitImageToWindow();
    return;
  }
  FitWin->SetChecked(false);
  SetZoomText("");
  if (!PictureLoaded()) return;
  ZoomOutToolBtn->SetEnabled(true);
  ZoomInToolBtn->SetEnabled(false);
  FZoomIndex = ActualSize;
  SetZoomText("100%");
  // The picture's natural size, centred.
  ZoomImage(ZoomSteps[ActualSize].Factor);
}

void TMainForm::FitWinClick(TObject* Sender) {
  FitWinToolBtn->SetDown(!FitWinToolBtn->Down());
  FitWinToolBtnClick(Sender);
}

void TMainForm::ZoomOutToolBtnClick(TObject* Sender) {
  const BYTE From = FZoomIndex;
  if (From == 0) return;
  ZoomTo(From - 1);
  switch (From) {
    case 1: EnableAll({ZoomOutToolBtn}, {mZoomOut}, false); break;
    case ActualSize: EnableAll({UnZoomToolBtn, ZoomInToolBtn}, {mUnZoom, mZoomIn}, true); break;
    case ActualSize + 1: EnableAll({UnZoomToolBtn}, {mUnZoom}, false); break;
    case LastStep: EnableAll({ZoomInToolBtn}, {mZoomIn}, true); break;
    default: break;
  }
}

void TMainForm::ZoomInToolBtnClick(TObject* Sender) {
  const BYTE From = FZoomIndex;
  if (From >= LastStep) return;
  ZoomTo(From + 1);
  switch (From) {
    case 0: EnableAll({ZoomOutToolBtn}, {mZoomOut}, true); break;
    case ActualSize - 1: EnableAll({UnZoomToolBtn, ZoomInToolBtn}, {mUnZoom, mZoomIn}, false); break;
    case ActualSize: EnableAll({UnZoomToolBtn}, {mUnZoom}, true); break;
    case LastStep - 1: EnableAll({ZoomInToolBtn}, {mZoomIn}, false); break;
    default: break;
  }
}

void TMainForm::UnZoomToolBtnClick(TObject* Sender) {
  ZoomTo(ActualSize);
  ZoomInToolBtn->SetEnabled(false);
  ZoomOutToolBtn->SetEnabled(true);
  UnZoomToolBtn->SetEnabled(false);
}

// Raised before the area takes its new size: the picture is placed for the size the area
// is about to have, so that it is fitted or centred for it once the change is done. Only a
// change of size counts. A running drag or key scroll keeps the picture where the panning
// put it, and a hidden picture control (the pane closed before a load that failed) stays
// hidden until the next picture is shown.
void TMainForm::ScrollBoxCanResize(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize) {
  if (Image1 == nullptr || !PictureLoaded() || !Image1->Visible() || FDragScrolling || FKeyScrolling) return;
  if (NewWidth == ScrollBox->Width() && NewHeight == ScrollBox->Height()) return;
  PlaceForArea(NewWidth - (ScrollBox->Width() - ScrollBox->ClientWidth()),
               NewHeight - (ScrollBox->Height() - ScrollBox->ClientHeight()));
}

// Placement of the shown picture in the picture area: fitted, centred, or zoomed and
// centred. The picture control stretches its picture to its own size, so its bounds are
// the whole view state.
#include "FitRule.h"
#include "Main.h"

void TMainForm::FitImageToWindow() { FitImageToWindow(ScrollBox->ClientWidth(), ScrollBox->ClientHeight()); }

void TMainForm::FitImageToWindow(int AW, int AH) {
  TFitPlacement P = FitRule(AW, AH, Image1->Picture()->Width(), Image1->Picture()->Height());
  Image1->SetClientHeight(P.Height);
  Image1->SetClientWidth(P.Width);
  if (P.HeightLimited) {
    Image1->SetTop(P.Top);
    Image1->SetLeft(P.Left);
  } else {
    Image1->SetLeft(P.Left);
    Image1->SetTop(P.Top);
  }
}

void TMainForm::CenterImage() { CenterImage(ScrollBox->ClientWidth(), ScrollBox->ClientHeight()); }

void TMainForm::CenterImage(int AW, int AH) {
  Image1->Hide();
  Image1->SetTop(0);
  // A picture wider than the area shows its middle; one taller than it, its top.
  Image1->SetLeft(AW / 2 - Image1->Width() / 2);
  if (Image1->Height() < AH) Image1->SetTop(AH / 2 - Image1->Height() / 2);
  ScrollBox->Update();
  Image1->Show();
}

void TMainForm::ZoomImage(Int64 Factor) {
  Image1->SetClientHeight(static_cast<int>(Image1->Picture()->Height() * Factor / 10000));
  Image1->SetClientWidth(static_cast<int>(Image1->Picture()->Width() * Factor / 10000));
  CenterImage();
}

void TMainForm::PlaceForArea(int AW, int AH) {
  // A picture without pixels (an empty file) has nothing to fit: it is only centred.
  if (FitWinToolBtn->Down() && Image1->Picture()->Width() > 0 && Image1->Picture()->Height() > 0)
    FitImageToWindow(AW, AH);
  else
    CenterImage(AW, AH);
}

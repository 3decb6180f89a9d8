/*
 * Places the progress bar over one status-bar panel: PanelLeft and PanelWidth turn the panels'
 * widths into a rectangle, and PlaceInPanel applies it. Each setter records its field only after
 * placing succeeds, so a failed placement leaves StatusBar and PanelIndex as they were.
 */
#include "STSPRBAR.h"

#include "Forms.h"

int PanelLeft(TStatusBar* Bar, int Index) {
  if (Index == 0) return 0;
  int Result = 2;
  // Example: with panel widths 100, 80 and 60, panel 1 gets left 2 + 100 = 102 and width 80 - 2 =
  // 78.
  for (int I = 0; I < Index; ++I) Result += Bar->Panels()->Items(I)->Width();
  return Result;
}

int PanelWidth(TStatusBar* Bar, int Index) {
  if (Index == Bar->Panels()->Count() - 1) return Bar->Width() - PanelLeft(Bar, Index);
  if (Index == 0) return Bar->Panels()->Items(0)->Width();
  return Bar->Panels()->Items(Index)->Width() - 2;
}

void TStatusProgressBar::PlaceInPanel(TStatusBar* Bar, int Index) {
  if (Bar == nullptr) {
    SetParent(ParentForm());
    return;
  }
  // Each step takes effect at once, so a failing panel lookup leaves the earlier ones done.
  SetParent(Bar);
  SetLeft(PanelLeft(Bar, Index));
  SetTop(2);
  SetWidth(PanelWidth(Bar, Index));
  SetHeight(Bar->Height() - 2);
}

void TStatusProgressBar::SetPanelIndex(int Value) {
  PlaceInPanel(FStatusBar, Value);
  FPanelIndex = Value;
}

void TStatusProgressBar::SetStatusBar(TStatusBar* Value) {
  if (Value == FStatusBar) return;
  int Index = Loading() ? FPanelIndex : 0;
  PlaceInPanel(Value, Index);
  FStatusBar = Value;
  FPanelIndex = Index;
}

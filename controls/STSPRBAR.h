// Status-bar progress bar: a progress bar that makes itself a child of a status bar and
// takes the rectangle of one of its panels, computed from the panels' widths. It is
// placed only when StatusBar or PanelIndex is assigned and never follows later changes of
// the status bar's size or panels.
//
// The held status bar is not cleared when that bar is destroyed: the status bar must
// outlive the progress bar or be unassigned first. Placed in a status bar, the progress
// bar is its child and is destroyed with it.
#pragma once

#include "ComCtrls.h"

// The left edge, in Bar's client coordinates, of the rectangle over panel Index: 0 for
// panel 0, otherwise 2 plus the widths of the panels before it.
int PanelLeft(TStatusBar* Bar, int Index);
// The width of that rectangle: the last panel's runs to the bar's right end, panel 0's is
// its own width, any other's its width less 2.
int PanelWidth(TStatusBar* Bar, int Index);

class TStatusProgressBar : public TProgressBar {
 public:
  using TProgressBar::TProgressBar;

  TStatusBar* StatusBar() const { return FStatusBar; }
  // Outside the loading state the bar goes over panel 0 and PanelIndex becomes 0; while
  // loading, the index assigned before survives. The bar already held changes nothing.
  void SetStatusBar(TStatusBar* Value);
  int PanelIndex() const { return FPanelIndex; }
  // Places the bar over panel Value of the held status bar, every time.
  void SetPanelIndex(int Value);

  // Moves the bar into Bar over panel Index (top 2, height Bar's less 2), or, with no
  // Bar, onto the form that holds it with its bounds unchanged. A missing panel raises
  // the list-index error, after the steps already taken.
  void PlaceInPanel(TStatusBar* Bar, int Index);

 private:
  TStatusBar* FStatusBar = nullptr;
  int FPanelIndex = 0;
};

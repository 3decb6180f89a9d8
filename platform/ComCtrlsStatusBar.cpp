// Status bar and its panels.
#include "ComCtrls.h"

#include "ExtCtrls.h"
#include "Forms.h"

TStatusPanel::TStatusPanel(TStatusPanels* Collection) : FCollection(Collection) {}

// Finds the panel by comparing pointers along the collection's list, so it costs one pass over the
// panels and gives -1 for a panel not in it.
int TStatusPanel::Index() const {
  for (int I = 0; I < FCollection->Count(); ++I)
    if (FCollection->FItems[static_cast<size_t>(I)].get() == this) return I;
  return -1;
}

// Each panel setter returns early on an unchanged value, so nothing repaints; a change goes
// through Changed to the collection, which invalidates the whole bar.
void TStatusPanel::SetText(const std::string& Value) {
  if (Value == FText) return;
  FText = Value;
  Changed();
}

void TStatusPanel::SetWidth(int Value) {
  if (Value == FWidth) return;
  FWidth = Value;
  Changed();
}

void TStatusPanel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Changed();
}

void TStatusPanel::SetStyle(TStatusPanelStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TStatusPanel::SetBevel(TStatusPanelBevel Value) {
  if (Value == FBevel) return;
  FBevel = Value;
  Changed();
}

// Another panel has its five display properties copied, with one Changed at the end; any other
// source goes to the base Assign.
void TStatusPanel::Assign(TPersistent* Source) {
  auto* P = dynamic_cast<TStatusPanel*>(Source);
  if (P == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  FText = P->FText;
  FWidth = P->FWidth;
  FAlignment = P->FAlignment;
  FStyle = P->FStyle;
  FBevel = P->FBevel;
  Changed();
}

void TStatusPanel::Changed() { FCollection->Changed(); }

TStatusPanels::TStatusPanels(TStatusBar* StatusBar) : FStatusBar(StatusBar) {}
TStatusPanels::~TStatusPanels() = default;

TStatusPanel* TStatusPanels::Items(int Index) const {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
  return FItems[static_cast<size_t>(Index)].get();
}

TStatusPanel* TStatusPanels::Add() {
  // The collection owns each panel through a unique_ptr, so the returned pointer lasts until
  // Delete or Clear removes that panel.
  FItems.push_back(std::make_unique<TStatusPanel>(this));
  Changed();
  return FItems.back().get();
}

void TStatusPanels::Delete(int Index) {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TStatusPanels::Clear() {
  FItems.clear();
  Changed();
}

void TStatusPanels::BeginUpdate() { ++FUpdateCount; }

void TStatusPanels::EndUpdate() {
  // Updates nest: only the EndUpdate that brings the count back to zero repaints, and an EndUpdate
  // with the count already at zero does nothing.
  if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

// Inside BeginUpdate a change is only dropped; the repaint comes from the closing EndUpdate.
void TStatusPanels::Changed() {
  if (FUpdateCount == 0) FStatusBar->Invalidate();
}

TStatusBar::TStatusBar(TComponent* AOwner) : TCustomControl(AOwner), FPanels(std::make_unique<TStatusPanels>(this)) {
  FColor = clBtnFace;
  SetControlStyle(ControlStyle() << csAcceptsControls);
  TCustomControl::SetBounds(0, 0, 150, 19);
  // Docks the bar along the bottom of its parent by default.
  SetAlign(alBottom);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(bool Value) {
  if (Value == FSimplePanel) return;
  FSimplePanel = Value;
  Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& Value) {
  if (Value == FSimpleText) return;
  FSimpleText = Value;
  // Simple text is drawn only in simple mode, so changing it otherwise needs no repaint.
  if (FSimplePanel) Invalidate();
}

void TStatusBar::SetSizeGrip(bool Value) {
  FSizeGrip = Value;
  Invalidate();
}

// Panels lie left to right by their widths, the last stretching to the bar's right edge whatever
// its own width, and each after the first starts 2 pixels in. With widths 50, 80 and 60 on a bar
// 300 wide, panel 1 is (52, 2, 130, Height) and panel 2 is (132, 2, 300, Height).
TRect TStatusBar::PanelRect(int Index) const {
  if (Index < 0 || Index >= FPanels->Count()) ListIndexError(Index);
  int Left = 0;
  for (int I = 0; I < Index; ++I) Left += FPanels->Items(I)->Width();
  int Right = Index == FPanels->Count() - 1 ? Width() : Left + FPanels->Items(Index)->Width();
  if (Index > 0) Left += 2;
  return Rect(Left, 2, Right, Height());
}

void TStatusBar::Paint() {
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  C->Brush()->SetColor(Color());
  C->FillRect(R);
  // Text sits 1 pixel inside the frame, plus 2 pixels from the side it is aligned to; centred text
  // in a 100-pixel inner box with width 40 starts at Inner.Left + 30. Empty text draws nothing,
  // and TextRect clips to the inner box.
  auto DrawText = [C](const TRect& Box, const std::string& Text, TAlignment Alignment) {
    if (Text.empty()) return;
    TRect Inner = Rect(Box.Left + 1, Box.Top + 1, Box.Right - 1, Box.Bottom - 1);
    int W = C->TextWidth(Text);
    int X = Alignment == taRightJustify ? Inner.Right - 2 - W
            : Alignment == taCenter     ? Inner.Left + (Inner.Width() - W) / 2
                                        : Inner.Left + 2;
    int Y = Inner.Top + (Inner.Height() - C->TextHeight(Text)) / 2;
    C->TextRect(Inner, X, Y, Text);
  };
  if (FSimplePanel) {
    TRect Box = Rect(0, 2, R.Right, R.Bottom);
    TRect Frame = Box;
    Frame3D(C, Frame, clBtnShadow, clBtnHighlight, 1);
    DrawText(Box, FSimpleText, taLeftJustify);
  } else {
    for (int I = 0; I < FPanels->Count(); ++I) {
      TStatusPanel* P = FPanels->Items(I);
      TRect Box = PanelRect(I);
      TRect Frame = Box;
      if (P->Bevel() == pbLowered) Frame3D(C, Frame, clBtnShadow, clBtnHighlight, 1);
      if (P->Bevel() == pbRaised) Frame3D(C, Frame, clBtnHighlight, clBtnShadow, 1);
      if (P->Style() == psOwnerDraw) {
        // The handler gets the box inside the frame; the brush colour is set back afterwards
        // because the handler may have changed it.
        if (OnDrawPanel) OnDrawPanel(this, P, Rect(Box.Left + 1, Box.Top + 1, Box.Right - 1, Box.Bottom - 1));
        C->Brush()->SetColor(Color());
      } else {
        DrawText(Box, P->Text(), P->Alignment());
      }
    }
  }
  // The grip in the corner of a sizeable window.
  TCustomForm* Form = ParentForm();
  if (FSizeGrip && Form != nullptr && Form->BorderStyle() == bsSizeable) {
    for (int K = 0; K < 3; ++K) {
      // Three diagonal groups at 3, 7 and 11 pixels from the corner, each one highlight line
      // followed by two shadow lines beside it.
      int D = 4 * K + 3;
      C->Pen()->SetColor(clBtnHighlight);
      C->MoveTo(R.Right - D - 1, R.Bottom - 1);
      C->LineTo(R.Right, R.Bottom - D - 2);
      C->Pen()->SetColor(clBtnShadow);
      C->MoveTo(R.Right - D, R.Bottom - 1);
      C->LineTo(R.Right, R.Bottom - D - 1);
      C->MoveTo(R.Right - D + 1, R.Bottom - 1);
      C->LineTo(R.Right, R.Bottom - D);
    }
  }
}

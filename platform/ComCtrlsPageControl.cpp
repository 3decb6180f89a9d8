// Page control and its tab sheets.
#include "ComCtrls.h"

#include <algorithm>

#include "Forms.h"
#include "Toolkit.h"

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
  FColor = clBtnFace;
  SetControlStyle(ControlStyle() << csAcceptsControls);
}

TTabSheet::~TTabSheet() {
  // Unhooks the sheet so the control's list holds no freed page. While the control itself is being
  // destroyed, its destructor has already cleared FPageControl, so this is skipped.
  if (FPageControl != nullptr) FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* Value) { SetParent(Value); }

int TTabSheet::PageIndex() const {
  if (FPageControl == nullptr) return -1;
  auto& P = FPageControl->FPages;
  return static_cast<int>(std::find(P.begin(), P.end(), this) - P.begin());
}

void TTabSheet::SetPageIndex(int Value) {
  if (FPageControl == nullptr) return;
  auto& P = FPageControl->FPages;
  // Value indexes the list after this page is taken out. With 3 pages, 7 clamps to 2, which is the
  // end once the page is erased.
  Value = std::clamp(Value, 0, static_cast<int>(P.size()) - 1);
  P.erase(P.begin() + PageIndex());
  P.insert(P.begin() + Value, this);
  FPageControl->Invalidate();
}

void TTabSheet::SetParent(TWinControl* AParent) {
  // Leaving the control goes through RemovePage first, so another page becomes active before the
  // reparent.
  if (FPageControl != nullptr && AParent != FPageControl) FPageControl->RemovePage(this);
  TWinControl::SetParent(AParent);
  // The FPageControl check keeps a page that is set to the same control again from being listed
  // twice.
  if (auto* PC = dynamic_cast<TPageControl*>(AParent); PC != nullptr && FPageControl != PC) PC->InsertPage(this);
}

void TTabSheet::TextChanged() {
  if (FPageControl != nullptr) FPageControl->Invalidate();
}

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
  FColor = clBtnFace;
  TWinControl::SetBounds(0, 0, 289, 193);
  SetTabStop(true);
}

TPageControl::~TPageControl() {
  // Clears each sheet's back pointer, so a sheet destroyed or reparented later does not call
  // RemovePage on this dying control.
  for (TTabSheet* P : FPages) P->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
}

TControlPeer* TPageControl::CreatePeer() { return Toolkit().WidgetSet->CreatePageControlPeer(this); }

TTabSheet* TPageControl::Pages(int Index) const {
  if (Index < 0 || Index >= PageCount()) ListIndexError(Index);
  return FPages[static_cast<size_t>(Index)];
}

void TPageControl::SetActivePage(TTabSheet* Page) {
  // Accepts only pages listed on this control, or none to clear the active page.
  if (Page != nullptr && Page->FPageControl != this) return;
  if (Page == FActivePage) return;
  TTabSheet* Old = FActivePage;
  FActivePage = Page;
  if (Page != nullptr) {
    // The new page is sized, shown and raised before the old one hides.
    Page->SetBounds(PageRect().Left, PageRect().Top, PageRect().Width(), PageRect().Height());
    Page->SetVisible(true);
    Page->BringToFront();
  }
  if (Old != nullptr) Old->SetVisible(false);
  Invalidate();
}

int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int Value) {
  SetActivePage(Value >= 0 && Value < PageCount() ? FPages[static_cast<size_t>(Value)] : nullptr);
}

TRect TPageControl::PageRect() const {
  // Each edge is clamped so the rectangle is never inverted. At 289x193 it is (4,24,285,189); at
  // width 6 the right edge stays at 4.
  return Rect(4, TabHeight() + 4, std::max(4, Width() - 4), std::max(TabHeight() + 4, Height() - 4));
}

TRect TPageControl::TabRect(int Index) const {
  if (Index < 0 || Index >= PageCount()) ListIndexError(Index);
  // Tabs are measured with the control's font, each caption width plus 12, laid side by side from
  // x=2. Widths 30 and 40 give tab 0 = (2,2,44,20) and tab 1 = (44,2,96,20).
  TCanvas Measure;
  Measure.Font()->Assign(const_cast<TFont*>(Font()));
  int X = 2;
  for (int I = 0;; ++I) {
    int W = Measure.TextWidth(FPages[static_cast<size_t>(I)]->Caption()) + 12;
    if (I == Index) return Rect(X, 2, X + W, TabHeight());
    X += W;
  }
}

void TPageControl::UserSelectTab(int Index) {
  // Choosing the page that is already active changes nothing and raises no OnChange.
  if (Index < 0 || Index >= PageCount() || FPages[static_cast<size_t>(Index)] == FActivePage) return;
  // The focus goes to the tab row before its page hides, not wherever the toolkit would
  // put it.
  TCustomForm* Form = ParentForm();
  if (Form != nullptr && FActivePage != nullptr && FActivePage->ContainsControl(Form->ActiveControl()) && CanFocus())
    SetFocus();
  SetActivePage(FPages[static_cast<size_t>(Index)]);
  if (OnChange) OnChange(this);
}

void TPageControl::SelectNextPage(bool GoForward) {
  const int N = PageCount();
  if (N == 0) return;
  const int From = ActivePageIndex();
  // Wraps round the ends. With N=3, forward from 2 gives 0 and backward from 0 gives (0+2)%3=2.
  // With no active page it starts at the first or last page.
  UserSelectTab(From < 0 ? (GoForward ? 0 : N - 1) : (From + (GoForward ? 1 : N - 1)) % N);
}

bool TPageControl::CMCtrlTab(bool Forward) {
  // Returns false with no pages, so the key is reported as not handled.
  if (PageCount() == 0) return false;
  SelectNextPage(Forward);
  return true;
}

void TPageControl::InsertPage(TTabSheet* Page) {
  Page->FPageControl = this;
  FPages.push_back(Page);
  // The first page added becomes active. Later pages are sized and stay hidden.
  if (FActivePage == nullptr) {
    SetActivePage(Page);
  } else {
    Page->SetBounds(PageRect().Left, PageRect().Top, PageRect().Width(), PageRect().Height());
    Page->SetVisible(false);
  }
  Invalidate();
}

void TPageControl::RemovePage(TTabSheet* Page) {
  auto It = std::find(FPages.begin(), FPages.end(), Page);
  if (It == FPages.end()) return;
  size_t Index = static_cast<size_t>(It - FPages.begin());
  FPages.erase(It);
  Page->FPageControl = nullptr;
  if (Page == FActivePage) {
    FActivePage = nullptr;
    // The page now at the removed index takes over, or the last page if the end was removed. From
    // A,B,C, removing A or C activates B.
    if (!Destroying() && !FPages.empty()) SetActivePage(FPages[std::min(Index, FPages.size() - 1)]);
  }
  if (!Destroying()) Invalidate();
}

void TPageControl::PlacePages() {
  TRect R = PageRect();
  for (TTabSheet* P : FPages) P->SetBounds(R.Left, R.Top, R.Width(), R.Height());
}

void TPageControl::AlignControls(TControl* AControl, TRect& Rect) {
  // Every page, not only the active one, follows PageRect before the base alignment runs.
  PlacePages();
  TWinControl::AlignControls(AControl, Rect);
}

// Common controls: tool bar, status bar, progress bar, tree view, track bar, page control.
#include "ComCtrls.h"

#include <algorithm>
#include <exception>

#include "Consts.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Reader.h"
#include "SysUtils.h"
#include "Toolkit.h"
#include "WinUser.h"

namespace {

// Raises an event for every node and keeps going when one fails; the first failure is
// raised again once the caller's structure is consistent.
class TDeferredError {
 public:
  template <class F>
  void Run(F&& Fn) {
    try {
      Fn();
    } catch (...) {
      if (!FError) FError = std::current_exception();
    }
  }
  void Rethrow() {
    if (FError) std::rethrow_exception(FError);
  }

 private:
  std::exception_ptr FError;
};

}  // namespace

// ---------------------------------------------------------------------------
// TToolButton

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetParentColor(true);
  TGraphicControl::SetBounds(0, 0, 23, 22);
}

TToolButton::~TToolButton() {
  if (TToolBar* Bar = ToolBar()) Bar->RemoveButton(this);
}

TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

int TToolButton::Index() const {
  TToolBar* Bar = ToolBar();
  if (Bar == nullptr) return -1;
  auto It = std::find(Bar->FButtons.begin(), Bar->FButtons.end(), this);
  return It == Bar->FButtons.end() ? -1 : static_cast<int>(It - Bar->FButtons.begin());
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  if (FStyle == tbsSeparator && !FExplicitWidth) FOwnWidth = 8;
  if (TToolBar* Bar = ToolBar())
    Bar->ArrangeButtons();
  else if (FStyle == tbsSeparator)
    SetWidth(FOwnWidth);
  Invalidate();
}

void TToolButton::SetDown(bool Value) {
  if (Value == FDown) return;
  FDown = Value;
  Invalidate();
}

void TToolButton::SetImageIndex(int Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  Invalidate();
}

void TToolButton::Click() {
  if (!Enabled() || FStyle == tbsSeparator) return;
  if (FStyle == tbsCheck) SetDown(!FDown);
  TGraphicControl::Click();
}

void TToolButton::SetParent(TWinControl* AParent) {
  TToolBar* Old = ToolBar();
  if (Old != nullptr && AParent != Old) Old->RemoveButton(this);
  TGraphicControl::SetParent(AParent);
  if (auto* Bar = dynamic_cast<TToolBar*>(AParent)) Bar->InsertButton(this);
}

void TToolButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TToolBar* Bar = ToolBar();
  if (Bar == nullptr || Bar->FArranging) {
    TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    return;
  }
  // On a bar every button takes the bar's button size; a separator keeps the width it
  // was given.
  if (AWidth != Width()) {
    FOwnWidth = AWidth;
    if (Loading()) FExplicitWidth = true;
  }
  Bar->ArrangeButtons();
}

void TToolButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && Enabled() && FStyle != tbsSeparator) {
    FPressed = true;
    FMouseInControl = true;
    Invalidate();
  }
  TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TToolButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && FPressed) {
    FPressed = false;
    Invalidate();
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TToolButton::MouseMove(TShiftState Shift, int X, int Y) {
  if (FPressed) SetMouseInControl(PtInRect(ClientRect(), Point(X, Y)));
  TGraphicControl::MouseMove(Shift, X, Y);
}

void TToolButton::SetMouseInControl(bool Value) {
  if (Value == FMouseInControl) return;
  FMouseInControl = Value;
  Invalidate();
}

void TToolButton::CMVisibleChanged() {
  TGraphicControl::CMVisibleChanged();
  if (TToolBar* Bar = ToolBar()) Bar->ArrangeButtons();
}

void TToolButton::CMEnabledChanged() {
  if (!Enabled()) FPressed = false;
  TGraphicControl::CMEnabledChanged();
}

void TToolButton::Paint() {
  TCanvas* C = Canvas();
  TToolBar* Bar = ToolBar();
  const bool Flat = Bar != nullptr && Bar->Flat();
  const TRect R = ClientRect();
  if (FStyle == tbsSeparator) {
    // A flat bar marks a separator with an etched line in its middle.
    if (Flat) {
      int X = R.Width() / 2 - 1;
      C->Pen()->SetColor(clBtnShadow);
      C->MoveTo(X, R.Top);
      C->LineTo(X, R.Bottom);
      C->Pen()->SetColor(clBtnHighlight);
      C->MoveTo(X + 1, R.Top);
      C->LineTo(X + 1, R.Bottom);
    }
    return;
  }
  const bool Pushed = FPressed && FMouseInControl;
  const bool Sunken = Pushed || FDown;
  if (FDown && !Pushed) {
    // A checked button shows a lighter face, the look of the original dithered one.
    C->Brush()->SetColor(RGB(0xE8, 0xE8, 0xE8));
    C->FillRect(Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1));
  }
  TRect Frame = R;
  if (Sunken)
    Frame3D(C, Frame, clBtnShadow, clBtnHighlight, 1);
  else if (!Flat || (FMouseInControl && Enabled()))
    Frame3D(C, Frame, clBtnHighlight, clBtnShadow, 1);
  if (Bar == nullptr || FImageIndex < 0) return;
  TImageList* List = Bar->Images();
  bool DrawEnabled = Enabled();
  if (!Enabled() && Bar->DisabledImages() != nullptr) {
    List = Bar->DisabledImages();
    DrawEnabled = true;
  }
  if (List == nullptr) return;
  int X = (R.Width() - List->Width()) / 2 + (Sunken ? 1 : 0);
  int Y = (R.Height() - List->Height()) / 2 + (Sunken ? 1 : 0);
  List->Draw(C, X, Y, FImageIndex, DrawEnabled);
}

TControlPeer* TToolButton::CreatePeer() { return Toolkit().WidgetSet->CreateToolButtonPeer(this); }

// ---------------------------------------------------------------------------
// TToolBar

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner) {
  FColor = clBtnFace;
  TWinControl::SetBounds(0, 0, 150, 29);
  SetAlign(alTop);
}

TToolBar::~TToolBar() {
  FButtons.clear();
  SetImages(nullptr);
  SetDisabledImages(nullptr);
}

TControlPeer* TToolBar::CreatePeer() { return Toolkit().WidgetSet->CreateToolBarPeer(this); }

void TToolBar::SetImages(TImageList* Value) {
  if (Value == FImages) return;
  if (FImages != nullptr && FImages != FDisabledImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages != nullptr) FImages->FreeNotification(this);
  RepaintButtons();
}

void TToolBar::SetDisabledImages(TImageList* Value) {
  if (Value == FDisabledImages) return;
  if (FDisabledImages != nullptr && FDisabledImages != FImages) FDisabledImages->RemoveFreeNotification(this);
  FDisabledImages = Value;
  if (FDisabledImages != nullptr) FDisabledImages->FreeNotification(this);
  RepaintButtons();
}

void TToolBar::SetFlat(bool Value) {
  FFlat = Value;
  Invalidate();
  RepaintButtons();
}

void TToolBar::SetButtonWidth(int Value) {
  if (Value <= 0 || Value == FButtonWidth) return;
  FButtonWidth = Value;
  ArrangeButtons();
}

void TToolBar::SetButtonHeight(int Value) {
  if (Value <= 0 || Value == FButtonHeight) return;
  FButtonHeight = Value;
  ArrangeButtons();
}

void TToolBar::SetShowCaptions(bool Value) {
  FShowCaptions = Value;
  RepaintButtons();
}

TToolButton* TToolBar::Buttons(int Index) const {
  if (Index < 0 || Index >= ButtonCount()) ListIndexError(Index);
  return FButtons[static_cast<size_t>(Index)];
}

void TToolBar::InsertButton(TToolButton* Button) {
  if (std::find(FButtons.begin(), FButtons.end(), Button) != FButtons.end()) return;
  FButtons.push_back(Button);
  ArrangeButtons();
}

void TToolBar::RemoveButton(TToolButton* Button) {
  auto It = std::find(FButtons.begin(), FButtons.end(), Button);
  if (It == FButtons.end()) return;
  FButtons.erase(It);
  if (!Destroying()) ArrangeButtons();
}

void TToolBar::ArrangeButtons() {
  if (FArranging) return;
  FArranging = true;
  // Left to right below the bar's 2-pixel top edge; hidden buttons take no room.
  int X = 0;
  for (TToolButton* B : FButtons) {
    if (!B->Visible()) continue;
    int W = B->Style() == tbsSeparator ? B->FOwnWidth : FButtonWidth;
    B->SetBounds(X, 2, W, FButtonHeight);
    X += W;
  }
  FArranging = false;
}

void TToolBar::RepaintButtons() {
  for (TToolButton* B : FButtons) B->Invalidate();
}

void TToolBar::AlignControls(TControl* AControl, TRect& Rect) {
  ArrangeButtons();
  TWinControl::AlignControls(AControl, Rect);
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FImages) {
    FImages = nullptr;
    RepaintButtons();
  }
  if (AComponent == FDisabledImages) {
    FDisabledImages = nullptr;
    RepaintButtons();
  }
}

// ---------------------------------------------------------------------------
// Status bar

TStatusPanel::TStatusPanel(TStatusPanels* Collection) : FCollection(Collection) {}

int TStatusPanel::Index() const {
  for (int I = 0; I < FCollection->Count(); ++I)
    if (FCollection->FItems[static_cast<size_t>(I)].get() == this) return I;
  return -1;
}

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
  if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TStatusPanels::Changed() {
  if (FUpdateCount == 0) FStatusBar->Invalidate();
}

TStatusBar::TStatusBar(TComponent* AOwner) : TCustomControl(AOwner), FPanels(std::make_unique<TStatusPanels>(this)) {
  FColor = clBtnFace;
  SetControlStyle(ControlStyle() << csAcceptsControls);
  TCustomControl::SetBounds(0, 0, 150, 19);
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
  if (FSimplePanel) Invalidate();
}

void TStatusBar::SetSizeGrip(bool Value) {
  FSizeGrip = Value;
  Invalidate();
}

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

// ---------------------------------------------------------------------------
// TProgressBar

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) {
  FColor = clBtnFace;
  TWinControl::SetBounds(0, 0, 150, 16);
}

TProgressBar::~TProgressBar() = default;

TControlPeer* TProgressBar::CreatePeer() { return Toolkit().WidgetSet->CreateProgressBarPeer(this); }

void TProgressBar::SetMin(int Value) {
  FMin = Value;
  if (FMax < FMin) FMax = FMin;
  FPosition = std::clamp(FPosition, FMin, FMax);
  Invalidate();
}

void TProgressBar::SetMax(int Value) {
  FMax = Value;
  if (FMin > FMax) FMin = FMax;
  FPosition = std::clamp(FPosition, FMin, FMax);
  Invalidate();
}

void TProgressBar::SetPosition(int Value) {
  Value = std::clamp(Value, FMin, FMax);
  if (Value == FPosition) return;
  FPosition = Value;
  // Drawn at once, so that a long operation that sets it shows its progress.
  Repaint();
}

void TProgressBar::SetSmooth(bool Value) {
  FSmooth = Value;
  Invalidate();
}

void TProgressBar::StepIt() {
  long long Next = static_cast<long long>(FPosition) + FStep;
  if (Next > FMax && FMax > FMin) Next = FMin + (Next - FMin) % (static_cast<long long>(FMax) - FMin);
  SetPosition(static_cast<int>(std::clamp<long long>(Next, FMin, FMax)));
}

void TProgressBar::StepBy(int Delta) {
  SetPosition(static_cast<int>(std::clamp<long long>(static_cast<long long>(FPosition) + Delta, FMin, FMax)));
}

// ---------------------------------------------------------------------------
// TTreeNode

TTreeNode::TTreeNode(TTreeNodes* Owner, TTreeNode* Parent) : FOwner(Owner), FParent(Parent) {}
TTreeNode::~TTreeNode() = default;

TTreeView* TTreeNode::TreeView() const { return FOwner->Owner(); }

void TTreeNode::SetText(const std::string& Value) {
  if (Value == FText) return;
  FText = Value;
  if (TTreeViewPeer* L = TreeView()->TreePeer(); L && !FOwner->Updating()) L->NodeChanged(this);
}

int TTreeNode::Level() const {
  int L = 0;
  for (TTreeNode* P = FParent; P != nullptr; P = P->FParent) ++L;
  return L;
}

TTreeNode* TTreeNode::Item(int Index) const {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
  return FChildren[static_cast<size_t>(Index)];
}

int TTreeNode::AbsoluteIndex() const {
  FOwner->BuildFlat();
  return FAbsoluteIndex;
}

TTreeNode* TTreeNode::GetNextSibling() const {
  const auto& S = FParent ? FParent->FChildren : FOwner->FRoots;
  return FIndex + 1 < static_cast<int>(S.size()) ? S[static_cast<size_t>(FIndex + 1)] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
  const auto& S = FParent ? FParent->FChildren : FOwner->FRoots;
  return FIndex > 0 ? S[static_cast<size_t>(FIndex - 1)] : nullptr;
}

TTreeNode* TTreeNode::GetNext() const {
  if (!FChildren.empty()) return FChildren.front();
  for (const TTreeNode* N = this; N != nullptr; N = N->FParent)
    if (TTreeNode* S = N->GetNextSibling()) return S;
  return nullptr;
}

void TTreeNode::SetImageIndex(int Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  if (TTreeViewPeer* L = TreeView()->TreePeer(); L && !FOwner->Updating()) L->NodeChanged(this);
}

void TTreeNode::SetSelectedIndex(int Value) {
  if (Value == FSelectedIndex) return;
  FSelectedIndex = Value;
  if (TTreeViewPeer* L = TreeView()->TreePeer(); L && !FOwner->Updating()) L->NodeChanged(this);
}

bool TTreeNode::Selected() const { return TreeView()->Selected() == this; }

void TTreeNode::SetSelected(bool Value) {
  TTreeView* TV = TreeView();
  if (Value)
    TV->SetSelected(this);
  else if (TV->Selected() == this)
    TV->SetSelected(nullptr);
}

bool TTreeNode::Focused() const { return TreeView()->Focused() == this; }

void TTreeNode::SetFocused(bool Value) {
  TTreeView* TV = TreeView();
  if (Value == (TV->FFocusedNode == this)) return;
  TV->FFocusedNode = Value ? this : nullptr;
  if (TTreeViewPeer* L = TV->TreePeer(); L && !FOwner->Updating()) L->SelectionChanged();
}

void TTreeNode::SetExpanded(bool Value) {
  if (Value && FChildren.empty()) return;
  if (Value == FExpanded) return;
  FExpanded = Value;
  TTreeView* TV = TreeView();
  if (TTreeViewPeer* L = TV->TreePeer(); L && !FOwner->Updating()) L->ExpandedChanged(this);
  // Closing a node that hides the selection moves the selection to it.
  if (!Value)
    for (TTreeNode* S = TV->FSelected ? TV->FSelected->FParent : nullptr; S != nullptr; S = S->FParent)
      if (S == this) {
        TV->SetSelected(this);
        break;
      }
}

void TTreeNode::Expand(bool Recurse) {
  SetExpanded(true);
  if (Recurse)
    for (TTreeNode* C : std::vector<TTreeNode*>(FChildren)) C->Expand(true);
}

void TTreeNode::Collapse(bool Recurse) {
  SetExpanded(false);
  if (Recurse)
    for (TTreeNode* C : std::vector<TTreeNode*>(FChildren)) C->Collapse(true);
}

void TTreeNode::MakeVisible() {
  for (TTreeNode* P = FParent; P != nullptr; P = P->FParent) P->SetExpanded(true);
  TTreeView* TV = TreeView();
  if (TTreeViewPeer* L = TV->TreePeer(); L && !FOwner->Updating()) L->ScrollTo(this);
}

void TTreeNode::Delete() { FOwner->Delete(this); }

// ---------------------------------------------------------------------------
// TTreeNodes

TTreeNodes::TTreeNodes(TTreeView* Owner) : FOwner(Owner) {}

TTreeNodes::~TTreeNodes() {
  for (TTreeNode* N : FRoots) FreeSubtree(N);
}

void TTreeNodes::FreeSubtree(TTreeNode* Node) {
  for (TTreeNode* C : Node->FChildren) FreeSubtree(C);
  delete Node;
}

TTreeNode* TTreeNodes::Item(int AbsoluteIndex) const {
  if (AbsoluteIndex < 0 || AbsoluteIndex >= FCount) ListIndexError(AbsoluteIndex);
  BuildFlat();
  return FFlat[static_cast<size_t>(AbsoluteIndex)];
}

void TTreeNodes::BuildFlat() const {
  if (FFlatValid) return;
  FFlat.clear();
  FFlat.reserve(static_cast<size_t>(FCount));
  std::vector<TTreeNode*> Stack(FRoots.rbegin(), FRoots.rend());
  while (!Stack.empty()) {
    TTreeNode* N = Stack.back();
    Stack.pop_back();
    N->FAbsoluteIndex = static_cast<int>(FFlat.size());
    FFlat.push_back(N);
    Stack.insert(Stack.end(), N->FChildren.rbegin(), N->FChildren.rend());
  }
  FFlatValid = true;
}

TTreeNode* TTreeNodes::Add(TTreeNode* Sibling, const std::string& S) { return AddObject(Sibling, S, nullptr); }

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const std::string& S, void* Ptr) {
  return Insert(Sibling != nullptr ? Sibling->FParent : nullptr, S, Ptr);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* Parent, const std::string& S) { return AddChildObject(Parent, S, nullptr); }

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const std::string& S, void* Ptr) { return Insert(Parent, S, Ptr); }

TTreeNode* TTreeNodes::Insert(TTreeNode* Parent, const std::string& S, void* Ptr) {
  auto& Sibs = Siblings(Parent);
  // The new node ends the flat list when its parent lies on the path to the last node.
  bool AtEnd = FFlatValid;
  if (AtEnd && Parent != nullptr) {
    AtEnd = false;
    for (TTreeNode* N = FFlat.empty() ? nullptr : FFlat.back(); N != nullptr; N = N->FParent)
      if (N == Parent) {
        AtEnd = true;
        break;
      }
  }
  TTreeViewPeer* Link = Updating() ? nullptr : FOwner->TreePeer();
  auto Node = std::make_unique<TTreeNode>(this, Parent);
  Node->FText = S;
  Node->FData = Ptr;
  Node->FIndex = static_cast<int>(Sibs.size());
  // Room for the new node before anything changes (so a failed allocation leaves the tree
  // as it was), grown geometrically: the viewer appends 100,000 nodes.
  auto Grow = [](auto& V) {
    if (V.size() == V.capacity()) V.reserve(std::max<size_t>(16, V.capacity() * 2));
  };
  Grow(Sibs);
  if (AtEnd) Grow(FFlat);
  if (Link) Link->BeginInsert(Parent, Node->FIndex);
  TTreeNode* N = Node.release();
  Sibs.push_back(N);
  ++FCount;
  if (AtEnd) {
    N->FAbsoluteIndex = static_cast<int>(FFlat.size());
    FFlat.push_back(N);
  } else {
    FFlatValid = false;
  }
  if (Link) Link->EndInsert();
  return N;
}

void TTreeNodes::Delete(TTreeNode* Node) {
  if (Node == nullptr || Node->FOwner != this) return;
  // Every node of the subtree hears of its removal first, children before parents.
  TDeferredError Errors;
  std::vector<TTreeNode*> Doomed;
  std::vector<std::pair<TTreeNode*, bool>> Stack{{Node, false}};
  while (!Stack.empty()) {
    auto [N, Visited] = Stack.back();
    Stack.pop_back();
    if (Visited) {
      Doomed.push_back(N);
      continue;
    }
    Stack.push_back({N, true});
    for (auto It = N->FChildren.rbegin(); It != N->FChildren.rend(); ++It) Stack.push_back({*It, false});
  }
  for (TTreeNode* N : Doomed) Errors.Run([&] { FOwner->NodeRemoving(N); });

  TTreeNode* Parent = Node->FParent;
  auto& Sibs = Siblings(Parent);
  int Row = Node->FIndex;
  TTreeViewPeer* Link = Updating() ? nullptr : FOwner->TreePeer();
  bool Tail = FFlatValid && Node->FAbsoluteIndex + static_cast<int>(Doomed.size()) == static_cast<int>(FFlat.size());
  if (Link) Link->BeginRemove(Parent, Row);
  Sibs.erase(Sibs.begin() + Row);
  for (size_t I = static_cast<size_t>(Row); I < Sibs.size(); ++I) Sibs[I]->FIndex = static_cast<int>(I);
  FCount -= static_cast<int>(Doomed.size());
  if (Tail)
    FFlat.resize(static_cast<size_t>(Node->FAbsoluteIndex));
  else
    FFlatValid = false;
  if (Parent != nullptr && Parent->FChildren.empty()) Parent->FExpanded = false;
  ++FRemovals;
  for (TTreeNode* N : Doomed) {
    if (FOwner->FSelected == N) FOwner->FSelected = nullptr;
    if (FOwner->FFocusedNode == N) FOwner->FFocusedNode = nullptr;
  }
  if (Link) Link->EndRemove();
  for (TTreeNode* N : Doomed) delete N;
  Errors.Rethrow();
}

void TTreeNodes::Clear() {
  if (FCount == 0) return;
  TDeferredError Errors;
  BuildFlat();
  for (TTreeNode* N : std::vector<TTreeNode*>(FFlat)) Errors.Run([&] { FOwner->NodeRemoving(N); });
  TTreeViewPeer* Link = Updating() ? nullptr : FOwner->TreePeer();
  if (Link) Link->BeginReset();
  FOwner->FSelected = nullptr;
  FOwner->FFocusedNode = nullptr;
  std::vector<TTreeNode*> Roots;
  Roots.swap(FRoots);
  FFlat.clear();
  FFlatValid = true;
  FCount = 0;
  ++FRemovals;
  for (TTreeNode* N : Roots) FreeSubtree(N);
  if (Link) Link->EndReset();
  Errors.Rethrow();
}

void TTreeNodes::BeginUpdate() {
  if (FUpdateCount++ != 0) return;
  if (TTreeViewPeer* L = FOwner->TreePeer()) L->BeginReset();
}

void TTreeNodes::EndUpdate() {
  if (FUpdateCount == 0) return;
  if (--FUpdateCount != 0) return;
  if (TTreeViewPeer* L = FOwner->TreePeer()) L->EndReset();
}

// ---------------------------------------------------------------------------
// TTreeView

TTreeView::TTreeView(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TTreeNodes>(this)) {
  FColor = clWindow;
  TWinControl::SetBounds(0, 0, 121, 97);
  SetTabStop(true);
}

TTreeView::~TTreeView() {
  // The view reads the nodes, so it goes first.
  DestroyHandle();
  // The nodes go with the tree. Their deletion event is raised unless the tree's owner
  // is itself being destroyed, when the handler's object may no longer be whole.
  if (Owner() != nullptr && Owner()->Destroying()) OnDeletion = nullptr;
  try {
    FItems->Clear();
  } catch (const std::exception& E) {
    ReportException(E);
  }
  SetImages(nullptr);
}

void TTreeView::SetSelected(TTreeNode* Node) {
  if (Node != nullptr)
    for (TTreeNode* P = Node->FParent; P != nullptr; P = P->FParent) P->SetExpanded(true);
  TTreeViewPeer* L = FItems->Updating() ? nullptr : TreePeer();
  if (Node == FSelected) {
    if (Node != nullptr && L) L->ScrollTo(Node);
    return;
  }
  FSelected = Node;
  if (Node != nullptr) FFocusedNode = Node;
  if (L) {
    L->SelectionChanged();
    if (Node != nullptr) L->ScrollTo(Node);
  }
  Change(Node);
}

void TTreeView::SetImages(TImageList* Value) {
  if (Value == FImages) return;
  if (FImages != nullptr) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages != nullptr) FImages->FreeNotification(this);
  OptionsChanged();
}

void TTreeView::SetIndent(int Value) {
  if (Value < 0 || Value == FIndent) return;
  FIndent = Value;
  OptionsChanged();
}

void TTreeView::SetReadOnly(bool Value) {
  FReadOnly = Value;
  OptionsChanged();
}

void TTreeView::SetHideSelection(bool Value) {
  FHideSelection = Value;
  OptionsChanged();
}

void TTreeView::SetHotTrack(bool Value) {
  FHotTrack = Value;
  OptionsChanged();
}

void TTreeView::SetShowLines(bool Value) {
  FShowLines = Value;
  OptionsChanged();
}

void TTreeView::SetShowButtons(bool Value) {
  FShowButtons = Value;
  OptionsChanged();
}

void TTreeView::SetShowRoot(bool Value) {
  FShowRoot = Value;
  OptionsChanged();
}

void TTreeView::OptionsChanged() {
  if (TTreeViewPeer* L = TreePeer()) L->OptionsChanged();
}

TTreeViewPeer* TTreeView::TreePeer() const { return PeerAs<TTreeViewPeer>(this); }

TControlPeer* TTreeView::CreatePeer() { return Toolkit().WidgetSet->CreateTreeViewPeer(this); }

void TTreeView::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) {
    FImages = nullptr;
    OptionsChanged();
  }
}

void TTreeView::Change(TTreeNode* Node) {
  if (OnChange) OnChange(this, Node);
}

void TTreeView::NodeRemoving(TTreeNode* Node) {
  if (OnDeletion) OnDeletion(this, Node);
}

void TTreeView::UserSelected(TTreeNode* Node) {
  if (Node == FSelected) return;
  FSelected = Node;
  if (Node != nullptr) FFocusedNode = Node;
  Change(Node);
}

void TTreeView::UserExpanded(TTreeNode* Node, bool Expanded) {
  if (Node != nullptr) Node->SetExpanded(Expanded);
}

void TTreeView::UserEdited(TTreeNode* Node, const std::string& Text) {
  if (Node != nullptr && !FReadOnly) Node->SetText(Text);
}

void TTreeView::UserDblClick(TTreeNode* Node) {
  unsigned Removals = FItems->FRemovals;
  DblClick();
  // The tree's own handling follows: a node with children opens or closes, unless the
  // handler removed nodes and so may have removed this one.
  if (Node == nullptr || Removals != FItems->FRemovals || !Node->HasChildren()) return;
  Node->SetExpanded(!Node->Expanded());
}

// ---------------------------------------------------------------------------
// TTrackBar

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) {
  FColor = clBtnFace;
  TWinControl::SetBounds(0, 0, 150, 45);
  SetTabStop(true);
}

TTrackBar::~TTrackBar() = default;

TControlPeer* TTrackBar::CreatePeer() { return Toolkit().WidgetSet->CreateTrackBarPeer(this); }

void TTrackBar::SetMin(int Value) {
  FMin = Value;
  PositionChanged();
}

void TTrackBar::SetMax(int Value) {
  FMax = Value;
  PositionChanged();
}

void TTrackBar::SetPosition(int Value) {
  FPosition = Value;
  PositionChanged();
}

void TTrackBar::PositionChanged() {
  FPosition = FMax >= FMin ? std::clamp(FPosition, FMin, FMax) : FMin;
  Invalidate();
}

void TTrackBar::SetFrequency(int Value) {
  FFrequency = Value;
  Invalidate();
}

void TTrackBar::SetTickMarks(TTickMark Value) {
  FTickMarks = Value;
  Invalidate();
}

void TTrackBar::SetTickStyle(TTickStyle Value) {
  FTickStyle = Value;
  Invalidate();
}

void TTrackBar::SetThumbLength(int Value) {
  FThumbLength = std::max(1, Value);
  Invalidate();
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value) {
  if (Value == FOrientation) return;
  FOrientation = Value;
  if (!Loading()) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TTrackBar::Changed() {
  if (OnChange) OnChange(this);
}

void TTrackBar::UserMove(int Value) {
  SetPosition(Value);
  Changed();
}

void TTrackBar::KeyDown(WORD& Key, TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  switch (Key) {
    case VK_LEFT:
    case VK_UP: UserMove(FPosition - FLineSize); break;
    case VK_RIGHT:
    case VK_DOWN: UserMove(FPosition + FLineSize); break;
    case VK_PRIOR: UserMove(FPosition - FPageSize); break;
    case VK_NEXT: UserMove(FPosition + FPageSize); break;
    case VK_HOME: UserMove(FMin); break;
    case VK_END: UserMove(FMax); break;
    default: break;
  }
}

namespace {
// The thumb's extent along the channel.
int ThumbWidth(int ThumbLength) { return std::max(5, ThumbLength * 11 / 20) | 1; }
}  // namespace

TRect TTrackBar::ChannelRect() const {
  // The channel runs between margins that leave room for half the thumb at each end;
  // the tick marks lie on the chosen sides of the thumb.
  const bool Horz = FOrientation == trHorizontal;
  const int Length = Horz ? Width() : Height();
  const int Margin = 8 + ThumbWidth(FThumbLength) / 2;
  const bool Before = FTickStyle != tsNone && (FTickMarks == tmTopLeft || FTickMarks == tmBoth);
  const int ThumbStart = Before ? 8 : 4;
  const int Centre = ThumbStart + FThumbLength / 2;
  if (Horz) return Rect(Margin, Centre - 2, std::max(Margin, Length - Margin), Centre + 2);
  return Rect(Centre - 2, Margin, Centre + 2, std::max(Margin, Length - Margin));
}

TRect TTrackBar::ThumbRect() const {
  const TRect C = ChannelRect();
  const int TW = ThumbWidth(FThumbLength);
  const int Span = FMax > FMin ? FMax - FMin : 1;
  const bool Before = FTickStyle != tsNone && (FTickMarks == tmTopLeft || FTickMarks == tmBoth);
  const int ThumbStart = Before ? 8 : 4;
  if (FOrientation == trHorizontal) {
    int X = C.Left + static_cast<int>(static_cast<long long>(C.Width()) * (FPosition - FMin) / Span);
    return Rect(X - TW / 2, ThumbStart, X - TW / 2 + TW, ThumbStart + FThumbLength);
  }
  int Y = C.Top + static_cast<int>(static_cast<long long>(C.Height()) * (FPosition - FMin) / Span);
  return Rect(ThumbStart, Y - TW / 2, ThumbStart + FThumbLength, Y - TW / 2 + TW);
}

int TTrackBar::PositionAt(int X, int Y) const {
  const TRect C = ChannelRect();
  const int Along = FOrientation == trHorizontal ? X - C.Left : Y - C.Top;
  const int Length = FOrientation == trHorizontal ? C.Width() : C.Height();
  if (Length <= 0 || FMax <= FMin) return FMin;
  long long Span = static_cast<long long>(FMax) - FMin;
  long long P = FMin + (static_cast<long long>(Along) * Span + Length / 2) / Length;
  return static_cast<int>(std::clamp<long long>(P, FMin, FMax));
}

// ---------------------------------------------------------------------------
// Page control

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
  FColor = clBtnFace;
  SetControlStyle(ControlStyle() << csAcceptsControls);
}

TTabSheet::~TTabSheet() {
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
  Value = std::clamp(Value, 0, static_cast<int>(P.size()) - 1);
  P.erase(P.begin() + PageIndex());
  P.insert(P.begin() + Value, this);
  FPageControl->Invalidate();
}

void TTabSheet::SetParent(TWinControl* AParent) {
  if (FPageControl != nullptr && AParent != FPageControl) FPageControl->RemovePage(this);
  TWinControl::SetParent(AParent);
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
  if (Page != nullptr && Page->FPageControl != this) return;
  if (Page == FActivePage) return;
  TTabSheet* Old = FActivePage;
  FActivePage = Page;
  if (Page != nullptr) {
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
  return Rect(4, TabHeight() + 4, std::max(4, Width() - 4), std::max(TabHeight() + 4, Height() - 4));
}

TRect TPageControl::TabRect(int Index) const {
  if (Index < 0 || Index >= PageCount()) ListIndexError(Index);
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
  if (Index < 0 || Index >= PageCount() || FPages[static_cast<size_t>(Index)] == FActivePage) return;
  SetActivePage(FPages[static_cast<size_t>(Index)]);
  if (OnChange) OnChange(this);
}

void TPageControl::InsertPage(TTabSheet* Page) {
  Page->FPageControl = this;
  FPages.push_back(Page);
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
    if (!Destroying() && !FPages.empty()) SetActivePage(FPages[std::min(Index, FPages.size() - 1)]);
  }
  if (!Destroying()) Invalidate();
}

void TPageControl::PlacePages() {
  TRect R = PageRect();
  for (TTabSheet* P : FPages) P->SetBounds(R.Left, R.Top, R.Width(), R.Height());
}

void TPageControl::AlignControls(TControl* AControl, TRect& Rect) {
  PlacePages();
  TWinControl::AlignControls(AControl, Rect);
}

// ---------------------------------------------------------------------------
// Stored properties

namespace {

template <class C>
void Prop(TClassInfo& Info, const char* Name, std::function<void(C*, TReader&, const TPropValue&)> Setter) {
  RegisterProperty<C>(Info, Name, std::move(Setter));
}

void ReadPanels(TStatusBar* Bar, TReader& R, const TPropValue& V) {
  if (V.K != TPropValue::Kind::Collection) R.BadValue(V, "Panels");
  TStatusPanels* Panels = Bar->Panels();
  Panels->BeginUpdate();
  Panels->Clear();
  for (const auto& Item : V.Coll) {
    TStatusPanel* P = Panels->Add();
    for (const TPropAssign& A : Item) {
      const TPropValue& PV = A.Value;
      if (TCaseLess::Equal(A.Name, "Width"))
        P->SetWidth(R.Int(PV));
      else if (TCaseLess::Equal(A.Name, "Text"))
        P->SetText(R.Str(PV));
      else if (TCaseLess::Equal(A.Name, "Alignment"))
        P->SetAlignment(ReadAlignment(R, PV));
      else if (TCaseLess::Equal(A.Name, "Style"))
        P->SetStyle(R.Enum<TStatusPanelStyle>(PV, {{"psText", psText}, {"psOwnerDraw", psOwnerDraw}}));
      else if (TCaseLess::Equal(A.Name, "Bevel"))
        P->SetBevel(R.Enum<TStatusPanelBevel>(PV, {{"pbNone", pbNone}, {"pbLowered", pbLowered}, {"pbRaised", pbRaised}}));
      else
        R.Error(PV, Format(Consts::SUnknownProperty, R.DescName(), PV.Line, "Panels." + A.Name));
    }
  }
  Panels->EndUpdate();
}

}  // namespace

void RegisterComCtrlsClasses() {
  RegisterImgListClasses();

  TClassInfo& Button = RegisterComponentClass<TToolButton>("TToolButton", "TGraphicControl");
  Prop<TToolButton>(Button, "Style", [](TToolButton* B, TReader& R, const TPropValue& V) {
    B->SetStyle(R.Enum<TToolButtonStyle>(V, {{"tbsButton", tbsButton}, {"tbsCheck", tbsCheck}, {"tbsSeparator", tbsSeparator}}));
  });
  Prop<TToolButton>(Button, "Down", [](TToolButton* B, TReader& R, const TPropValue& V) { B->SetDown(R.Bool(V)); });
  Prop<TToolButton>(Button, "ImageIndex", [](TToolButton* B, TReader& R, const TPropValue& V) { B->SetImageIndex(R.Int(V)); });

  TClassInfo& Bar = RegisterComponentClass<TToolBar>("TToolBar", "TWinControl");
  Prop<TToolBar>(Bar, "Images", [](TToolBar* B, TReader& R, const TPropValue& V) {
    R.Reference<TImageList>(V, [B](TImageList* L) { B->SetImages(L); });
  });
  Prop<TToolBar>(Bar, "DisabledImages", [](TToolBar* B, TReader& R, const TPropValue& V) {
    R.Reference<TImageList>(V, [B](TImageList* L) { B->SetDisabledImages(L); });
  });
  Prop<TToolBar>(Bar, "Flat", [](TToolBar* B, TReader& R, const TPropValue& V) { B->SetFlat(R.Bool(V)); });
  Prop<TToolBar>(Bar, "ButtonWidth", [](TToolBar* B, TReader& R, const TPropValue& V) { B->SetButtonWidth(R.Int(V)); });
  Prop<TToolBar>(Bar, "ButtonHeight", [](TToolBar* B, TReader& R, const TPropValue& V) { B->SetButtonHeight(R.Int(V)); });
  Prop<TToolBar>(Bar, "ShowCaptions", [](TToolBar* B, TReader& R, const TPropValue& V) { B->SetShowCaptions(R.Bool(V)); });
  // The bar's edge is always the 2-pixel line along its top.
  RegisterIgnoredProperties(Bar, {"EdgeBorders", "EdgeInner", "EdgeOuter"});

  TClassInfo& Status = RegisterComponentClass<TStatusBar>("TStatusBar", "TCustomControl");
  Prop<TStatusBar>(Status, "Panels", [](TStatusBar* B, TReader& R, const TPropValue& V) { ReadPanels(B, R, V); });
  Prop<TStatusBar>(Status, "SimplePanel", [](TStatusBar* B, TReader& R, const TPropValue& V) { B->SetSimplePanel(R.Bool(V)); });
  Prop<TStatusBar>(Status, "SimpleText", [](TStatusBar* B, TReader& R, const TPropValue& V) { B->SetSimpleText(R.Str(V)); });
  Prop<TStatusBar>(Status, "SizeGrip", [](TStatusBar* B, TReader& R, const TPropValue& V) { B->SetSizeGrip(R.Bool(V)); });
  Prop<TStatusBar>(Status, "OnDrawPanel", [](TStatusBar* B, TReader& R, const TPropValue& V) {
    B->OnDrawPanel = R.Method<TDrawPanelEvent>(V);
  });

  TClassInfo& Progress = RegisterComponentClass<TProgressBar>("TProgressBar", "TWinControl");
  Prop<TProgressBar>(Progress, "Min", [](TProgressBar* P, TReader& R, const TPropValue& V) { P->SetMin(R.Int(V)); });
  Prop<TProgressBar>(Progress, "Max", [](TProgressBar* P, TReader& R, const TPropValue& V) { P->SetMax(R.Int(V)); });
  Prop<TProgressBar>(Progress, "Position", [](TProgressBar* P, TReader& R, const TPropValue& V) { P->SetPosition(R.Int(V)); });
  Prop<TProgressBar>(Progress, "Smooth", [](TProgressBar* P, TReader& R, const TPropValue& V) { P->SetSmooth(R.Bool(V)); });
  Prop<TProgressBar>(Progress, "Step", [](TProgressBar* P, TReader& R, const TPropValue& V) { P->SetStep(R.Int(V)); });

  TClassInfo& Tree = RegisterComponentClass<TTreeView>("TTreeView", "TWinControl");
  Prop<TTreeView>(Tree, "Images", [](TTreeView* T, TReader& R, const TPropValue& V) {
    R.Reference<TImageList>(V, [T](TImageList* L) { T->SetImages(L); });
  });
  Prop<TTreeView>(Tree, "Indent", [](TTreeView* T, TReader& R, const TPropValue& V) { T->SetIndent(R.Int(V)); });
  Prop<TTreeView>(Tree, "ReadOnly", [](TTreeView* T, TReader& R, const TPropValue& V) { T->SetReadOnly(R.Bool(V)); });
  Prop<TTreeView>(Tree, "HideSelection", [](TTreeView* T, TReader& R, const TPropValue& V) { T->SetHideSelection(R.Bool(V)); });
  Prop<TTreeView>(Tree, "HotTrack", [](TTreeView* T, TReader& R, const TPropValue& V) { T->SetHotTrack(R.Bool(V)); });
  Prop<TTreeView>(Tree, "ShowLines", [](TTreeView* T, TReader& R, const TPropValue& V) { T->SetShowLines(R.Bool(V)); });
  Prop<TTreeView>(Tree, "ShowButtons", [](TTreeView* T, TReader& R, const TPropValue& V) { T->SetShowButtons(R.Bool(V)); });
  Prop<TTreeView>(Tree, "ShowRoot", [](TTreeView* T, TReader& R, const TPropValue& V) { T->SetShowRoot(R.Bool(V)); });
  Prop<TTreeView>(Tree, "OnChange", [](TTreeView* T, TReader& R, const TPropValue& V) { T->OnChange = R.Method<TTVChangedEvent>(V); });
  Prop<TTreeView>(Tree, "OnDeletion", [](TTreeView* T, TReader& R, const TPropValue& V) {
    T->OnDeletion = R.Method<TTVExpandedEvent>(V);
  });

  TClassInfo& Track = RegisterComponentClass<TTrackBar>("TTrackBar", "TWinControl");
  Prop<TTrackBar>(Track, "Min", [](TTrackBar* T, TReader& R, const TPropValue& V) { T->SetMin(R.Int(V)); });
  Prop<TTrackBar>(Track, "Max", [](TTrackBar* T, TReader& R, const TPropValue& V) { T->SetMax(R.Int(V)); });
  Prop<TTrackBar>(Track, "Position", [](TTrackBar* T, TReader& R, const TPropValue& V) { T->SetPosition(R.Int(V)); });
  Prop<TTrackBar>(Track, "LineSize", [](TTrackBar* T, TReader& R, const TPropValue& V) { T->SetLineSize(R.Int(V)); });
  Prop<TTrackBar>(Track, "PageSize", [](TTrackBar* T, TReader& R, const TPropValue& V) { T->SetPageSize(R.Int(V)); });
  Prop<TTrackBar>(Track, "Frequency", [](TTrackBar* T, TReader& R, const TPropValue& V) { T->SetFrequency(R.Int(V)); });
  Prop<TTrackBar>(Track, "TickMarks", [](TTrackBar* T, TReader& R, const TPropValue& V) {
    T->SetTickMarks(R.Enum<TTickMark>(V, {{"tmBottomRight", tmBottomRight}, {"tmTopLeft", tmTopLeft}, {"tmBoth", tmBoth}}));
  });
  Prop<TTrackBar>(Track, "TickStyle", [](TTrackBar* T, TReader& R, const TPropValue& V) {
    T->SetTickStyle(R.Enum<TTickStyle>(V, {{"tsNone", tsNone}, {"tsAuto", tsAuto}, {"tsManual", tsManual}}));
  });
  Prop<TTrackBar>(Track, "ThumbLength", [](TTrackBar* T, TReader& R, const TPropValue& V) { T->SetThumbLength(R.Int(V)); });
  Prop<TTrackBar>(Track, "Orientation", [](TTrackBar* T, TReader& R, const TPropValue& V) {
    T->SetOrientation(R.Enum<TTrackBarOrientation>(V, {{"trHorizontal", trHorizontal}, {"trVertical", trVertical}}));
  });
  Prop<TTrackBar>(Track, "OnChange", [](TTrackBar* T, TReader& R, const TPropValue& V) { T->OnChange = R.Method<TNotifyEvent>(V); });

  TClassInfo& Pages = RegisterComponentClass<TPageControl>("TPageControl", "TWinControl");
  Prop<TPageControl>(Pages, "ActivePage", [](TPageControl* P, TReader& R, const TPropValue& V) {
    R.Reference<TTabSheet>(V, [P](TTabSheet* S) { P->SetActivePage(S); });
  });
  Prop<TPageControl>(Pages, "OnChange", [](TPageControl* P, TReader& R, const TPropValue& V) { P->OnChange = R.Method<TNotifyEvent>(V); });

  TClassInfo& Sheet = RegisterComponentClass<TTabSheet>("TTabSheet", "TWinControl");
  Prop<TTabSheet>(Sheet, "PageControl", [](TTabSheet* S, TReader& R, const TPropValue& V) {
    R.Reference<TPageControl>(V, [S](TPageControl* P) { S->SetPageControl(P); });
  });
  Prop<TTabSheet>(Sheet, "PageIndex", [](TTabSheet* S, TReader& R, const TPropValue& V) { S->SetPageIndex(R.Int(V)); });
}

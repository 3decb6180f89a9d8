// Windowed controls: their children and windows, alignment, focus, keys and the tab
// order, window messages and scrolling.
#include "Controls.h"

#include <algorithm>

#include "Consts.h"
#include "Forms.h"
#include "Toolkit.h"
#include "WinUser.h"

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // Runs before the children go: RemoveControl realigns only while Destroying() is false, so the
  // loop below does no alignment work.
  BeginDestroy();
  // A windowed control frees its child controls, the last inserted first, whoever owns them.
  while (!FControls.empty()) {
    TControl* C = FControls.back();
    RemoveControl(C);
    C->Free();
  }
  DestroyHandle();
}

// Adds AControl last and makes this its parent. When this control already has a window, the child
// gets one too: an existing peer is re-parented, a windowed child creates its own handle and its
// children's, and any other child gets a peer. Without a window here, CreateHandle later walks
// FControls and does the same.
void TWinControl::InsertControl(TControl* AControl) {
  FControls.push_back(AControl);
  AControl->FParent = this;
  if (AControl->FParentFont) AControl->ParentFontChanged();
  if (AControl->FParentColor) AControl->ParentColorChanged();
  if (HandleAllocated()) {
    if (AControl->FPeer)
      AControl->FPeer->SetParentPeer(FPeer.get());
    else if (auto* W = dynamic_cast<TWinControl*>(AControl))
      W->CreateHandle();
    else
      AControl->CreatePeerNow();
  }
  AControl->UpdatePeerHint();
  // Passing AControl seeds it first in its alignment group in DoAlign.
  AlignControl(AControl);
}

void TWinControl::RemoveControl(TControl* AControl) {
  auto It = std::find(FControls.begin(), FControls.end(), AControl);
  if (It == FControls.end()) return;
  FControls.erase(It);
  AControl->FParent = nullptr;
  if (AControl->FPeer) AControl->FPeer->SetParentPeer(nullptr);
  if (!Destroying()) Realign();
}

bool TWinControl::ContainsControl(const TControl* AControl) const {
  for (const TControl* C = AControl; C != nullptr; C = C->Parent())
    if (C == this) return true;
  return false;
}

HWND TWinControl::Handle() {
  HandleNeeded();
  return this;
}

// The parent's handle comes first because CreateHandle builds the children's peers along with its
// own, which may already give this control its handle.
void TWinControl::HandleNeeded() {
  if (HandleAllocated()) return;
  if (FParent != nullptr) {
    FParent->HandleNeeded();
    if (HandleAllocated()) return;  // the parent created it with its own
  }
  CreateHandle();
}

void TWinControl::CreateHandle() {
  if (HandleAllocated()) return;
  FControlState << csCreating;
  CreatePeerNow();
  // The children's windows come with the parent's.
  for (TControl* C : std::vector<TControl*>(FControls)) {
    if (auto* W = dynamic_cast<TWinControl*>(C))
      W->CreateHandle();
    else
      C->CreatePeerNow();
  }
  FControlState >> csCreating;
  // csCreating is cleared before CreateWnd; Realign follows because AlignControl does nothing
  // until a handle exists.
  CreateWnd();
  Realign();
}

void TWinControl::DestroyHandle() {
  for (TControl* C : FControls) {
    if (auto* W = dynamic_cast<TWinControl*>(C))
      W->DestroyHandle();
    else
      C->DestroyPeer();
  }
  DestroyPeer();
}

void TWinControl::InitPeer() {
  TControl::InitPeer();
  // SetTabStop only reaches a peer that exists, so a new peer takes the stored value here.
  FPeer->SetTabStop(FTabStop);
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  int OldW = FWidth;
  int OldH = FHeight;
  TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // Only a change of size realigns the children; a move alone does not. WMSize is called whether
  // or not a handle exists.
  if (FWidth != OldW || FHeight != OldH) {
    if (HandleAllocated()) Realign();
    WMSize();
  }
}

void TWinControl::WMSize() {}

void TWinControl::EnableAlign() {
  // Undoes one DisableAlign; the deferred Realign runs only when the last level is lifted and some
  // alignment was asked for meanwhile.
  if (--FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::AlignControl(TControl* AControl) {
  // Without a handle nothing is recorded, since CreateHandle realigns anyway; while alignment is
  // disabled or already running, the request is only marked with csAlignmentNeeded.
  if (!HandleAllocated() || Destroying()) return;
  if (FAlignLevel != 0 || FAligning) {
    FControlState << csAlignmentNeeded;
    return;
  }
  FAligning = true;
  // With the level raised and FAligning set, an AlignControl reached from a child's SetBounds only
  // marks csAlignmentNeeded instead of recursing.
  DisableAlign();
  try {
    TRect R = ClientRect();
    AlignControls(AControl, R);
  } catch (...) {
    FAligning = false;
    FControlState >> csAlignmentNeeded;
    --FAlignLevel;
    throw;
  }
  FAligning = false;
  // Requests marked during the pass are dropped: the level is lowered directly, not through
  // EnableAlign, so no second pass follows.
  FControlState >> csAlignmentNeeded;
  --FAlignLevel;
}

namespace {
// True when C1 goes before C2 on that side: the upper one for alTop, the one with the lower bottom
// edge for alBottom, and likewise for left and right. On ties, a later control goes after for
// alTop and alLeft but ahead for alBottom and alRight; alClient never reorders.
bool InsertBefore(TControl* C1, TControl* C2, TAlign AAlign) {
  switch (AAlign) {
    case alTop: return C1->Top() < C2->Top();
    case alBottom: return C1->Top() + C1->Height() >= C2->Top() + C2->Height();
    case alLeft: return C1->Left() < C2->Left();
    case alRight: return C1->Left() + C1->Width() >= C2->Left() + C2->Width();
    default: return false;
  }
}
}  // namespace

// Lays out the visible controls with alignment AAlign, cutting each one's strip from R. Example:
// with R = (0,0,200,100), an alTop control 20 high goes to (0,0) at 200 by 20 and R.Top becomes
// 20. An alBottom one 10 high then goes to (0,90) at 200 by 10 and R.Bottom becomes 90. Every
// alClient control gets what is left of R, and R does not shrink.
void TWinControl::DoAlign(TControl* AControl, TAlign AAlign, TRect& R) {
  std::vector<TControl*> List;
  // AControl, if it is a visible child with this alignment, starts the list, so it wins ties on
  // the top and left sides.
  if (AControl != nullptr && AControl->FParent == this && AControl->Visible() && AControl->Align() == AAlign)
    List.push_back(AControl);
  for (TControl* C : FControls) {
    if (C == AControl || C->Align() != AAlign || !C->Visible()) continue;
    // Insertion by position: C goes before the first entry it precedes, or else at the end.
    size_t J = 0;
    while (J < List.size() && !InsertBefore(C, List[J], AAlign)) ++J;
    List.insert(List.begin() + static_cast<std::ptrdiff_t>(J), C);
  }
  for (TControl* C : List) {
    int NewLeft = R.Left;
    int NewTop = R.Top;
    int NewWidth = R.Right - R.Left;
    int NewHeight = C->Height();
    switch (AAlign) {
      case alTop:
        R.Top += NewHeight;
        break;
      case alBottom:
        R.Bottom -= C->Height();
        NewTop = R.Bottom;
        break;
      case alLeft:
        NewWidth = C->Width();
        NewHeight = R.Bottom - R.Top;
        R.Left += NewWidth;
        break;
      case alRight:
        NewWidth = C->Width();
        R.Right -= NewWidth;
        NewLeft = R.Right;
        NewHeight = R.Bottom - R.Top;
        break;
      case alClient:
        NewHeight = R.Bottom - R.Top;
        break;
      default:
        break;
    }
    C->SetBounds(NewLeft, NewTop, NewWidth, NewHeight);
    // A control that did not take the size asked for moves the remaining area by its own.
    if (C->Width() != NewWidth || C->Height() != NewHeight) {
      // Example: an alTop control asked for 20 that kept 15 moves R.Top back by 5.
      switch (AAlign) {
        case alTop: R.Top -= NewHeight - C->Height(); break;
        case alBottom: R.Bottom += NewHeight - C->Height(); break;
        case alLeft: R.Left -= NewWidth - C->Width(); break;
        case alRight: R.Right += NewWidth - C->Width(); break;
        case alClient:
          R.Right += NewWidth - C->Width();
          R.Bottom += NewHeight - C->Height();
          break;
        default: break;
      }
    }
  }
}

void TWinControl::AlignControls(TControl* AControl, TRect& R) {
  // The rect is narrowed first, by a panel's borders and bevels for instance. One R is then shared
  // by all passes in this order, so left and right controls span only the height left by top and
  // bottom ones, and alClient takes the remainder.
  AdjustClientRect(R);
  for (TAlign A : {alTop, alBottom, alLeft, alRight, alClient}) DoAlign(AControl, A, R);
}

bool TWinControl::Focused() const { return FPeer && FPeer->Focused(); }

bool TWinControl::CanFocus() const {
  // This control and every ancestor must be visible and enabled; a handle is not required.
  for (const TControl* C = this; C != nullptr; C = C->Parent())
    if (!C->Visible() || !C->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation(Consts::SCannotFocus);
  HandleNeeded();
  FPeer->SetFocus();
}

// Stores the value only; siblings are not renumbered, and equal values keep FControls order in
// TabOrderList.
void TWinControl::SetTabOrder(int Value) { FTabOrder = Value; }

std::vector<TWinControl*> TWinControl::TabOrderList() const {
  std::vector<TWinControl*> Children;
  for (TControl* C : FControls)
    if (auto* W = dynamic_cast<TWinControl*>(C)) Children.push_back(W);
  // Tab orders compare as unsigned, so negative values sort after every non-negative one: orders
  // 1, -1, 0 give 0, 1, -1.
  std::stable_sort(Children.begin(), Children.end(), [](const TWinControl* A, const TWinControl* B) {
    return static_cast<unsigned>(A->FTabOrder) < static_cast<unsigned>(B->FTabOrder);
  });
  std::vector<TWinControl*> List;
  // Depth first: each windowed child is followed by its own windowed descendants before the next
  // sibling.
  for (TWinControl* W : Children) {
    List.push_back(W);
    std::vector<TWinControl*> Inner = W->TabOrderList();
    List.insert(List.end(), Inner.begin(), Inner.end());
  }
  return List;
}

TWinControl* TWinControl::FindNextControl(TWinControl* Current, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const {
  std::vector<TWinControl*> List = TabOrderList();
  if (CheckParent) std::erase_if(List, [this](const TWinControl* C) { return C->Parent() != this; });
  const int N = static_cast<int>(List.size());
  if (N == 0) return nullptr;
  int Start = static_cast<int>(std::find(List.begin(), List.end(), Current) - List.begin());
  // A Current not in the list starts at the end going forward or at the start going back. For
  // example, with N = 3 going forward, the search visits 0, 1, 2. The loop goes round once and
  // checks Current itself last, so Current is returned when it is the only control that qualifies.
  if (Start == N) Start = GoForward ? N - 1 : 0;
  int I = Start;
  do {
    I = GoForward ? (I + 1) % N : (I + N - 1) % N;
    TWinControl* C = List[static_cast<size_t>(I)];
    if (C->CanFocus() && (!CheckTabStop || C->TabStop())) return C;
  } while (I != Start);
  return nullptr;
}

namespace {
// Gives the focus to the tab stop after Current (before it when not Forward) among Scope's
// controls, with CheckParent among its own children only. False when none can take it.
bool FocusNext(const TWinControl* Scope, TWinControl* Current, bool Forward, bool CheckParent) {
  TWinControl* Next = Scope != nullptr ? Scope->FindNextControl(Current, Forward, true, CheckParent) : nullptr;
  if (Next == nullptr) return false;
  Next->SetFocus();
  return true;
}
}  // namespace

// Searches the form's whole nested tab order, not only the siblings; without a form it returns
// false.
bool TWinControl::WndTabKey(bool Forward) { return FocusNext(ParentForm(), this, Forward, false); }

bool TWinControl::WndCtrlTabKey(bool Forward) {
  for (TWinControl* C = this; C != nullptr; C = C->Parent())
    if (C->CMCtrlTab(Forward)) return true;
  return false;
}

void TWinControl::SetTabStop(bool Value) {
  FTabStop = Value;
  if (FPeer) FPeer->SetTabStop(Value);
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
  // A handler that sets Key to 0 consumes the key; WndKeyDown and WndKeyUp report that as handled.
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

// True means the key is handled. Key is a local copy, so a preview form that changes it to another
// non-zero key passes the new key on to this control.
bool TWinControl::WndKeyDown(WORD Key, TShiftState Shift) {
  TCustomForm* Form = ParentForm();
  if (Form != nullptr && Form != this && Form->KeyPreview()) {
    Form->KeyDown(Key, Shift);
    if (Key == 0) return true;
  }
  // An arrow that the control does not take is the form's: it moves the focus among the
  // controls beside this one, and the control's own key events do not see it.
  const bool Arrow = Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
  // Alt arrows and controls that want arrows are left out, as is a control that is its own form or
  // has none. Right and down move forward among the parent's direct children, and the key counts
  // as handled even when no sibling takes the focus.
  if (Arrow && !Shift.Contains(ssAlt) && !WantsArrowKeys() && Form != nullptr && Form != this) {
    FocusNext(Parent(), this, Key == VK_RIGHT || Key == VK_DOWN, true);
    return true;
  }
  KeyDown(Key, Shift);
  return Key == 0;
}

bool TWinControl::WndKeyUp(WORD Key, TShiftState Shift) {
  TCustomForm* Form = ParentForm();
  if (Form != nullptr && Form != this && Form->KeyPreview()) {
    Form->KeyUp(Key, Shift);
    if (Key == 0) return true;
  }
  KeyUp(Key, Shift);
  return Key == 0;
}

void TWinControl::CMEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::CMExit() {
  if (OnExit) OnExit(this);
}

// On a form, a control is entered and left as the form's focused control changes; the
// focus leaving the window does not leave it. Without a form every focus change counts.
void TWinControl::WndFocusIn() {
  TCustomForm* Form = ParentForm();
  if (Form != nullptr && Form != this)
    Form->SetFocusedControl(this);
  else
    CMEnter();
}

void TWinControl::WndFocusOut() {
  TCustomForm* Form = ParentForm();
  if (Form == nullptr || Form == this) CMExit();
}

LRESULT TWinControl::WndProc(UINT /*Msg*/, WPARAM /*WParam*/, LPARAM /*LParam*/) { return 0; }

void TWinControl::ScrollBy(int DeltaX, int DeltaY) {
  // Children are shifted through their fields, not SetBounds, so no child's alignment or bounds
  // logic runs; their peers are updated once the parent's pixels have scrolled.
  if (DeltaX == 0 && DeltaY == 0) return;
  DisableAlign();
  for (TControl* C : FControls) {
    C->FLeft += DeltaX;
    C->FTop += DeltaY;
  }
  if (FPeer) FPeer->ScrollPixels(DeltaX, DeltaY);
  for (TControl* C : FControls) C->UpdatePeerBounds();
  // Pending alignment is cleared and the level is lowered without EnableAlign, so aligned children
  // are not pulled back to their places.
  FControlState >> csAlignmentNeeded;
  --FAlignLevel;
}

void TWinControl::ScaleControls(int M, int D) {
  for (TControl* C : std::vector<TControl*>(FControls)) C->ChangeScale(M, D);
}

void TWinControl::ChangeScale(int M, int D) {
  // Children scale first with alignment held; EnableAlign then realigns once if anything asked for
  // it.
  DisableAlign();
  ScaleControls(M, D);
  TControl::ChangeScale(M, D);
  EnableAlign();
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* C : FControls) C->ParentFontChanged();
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (TControl* C : FControls) C->ParentColorChanged();
}

// Tree view, its nodes and their list.
#include "ComCtrls.h"

#include <algorithm>
#include <exception>

#include "Toolkit.h"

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
// TTreeNode

TTreeNode::TTreeNode(TTreeNodes* Owner, TTreeNode* Parent) : FOwner(Owner), FParent(Parent) {}
TTreeNode::~TTreeNode() = default;

TTreeView* TTreeNode::TreeView() const { return FOwner->Owner(); }

void TTreeNode::SetText(const std::string& Value) {
  if (Value == FText) return;
  FText = Value;
  // The peer hears of the change only when one exists and the node list is not inside BeginUpdate;
  // the reset that EndUpdate closes covers changes made meanwhile.
  if (TTreeViewPeer* L = TreeView()->TreePeer(); L && !FOwner->Updating()) L->NodeChanged(this);
}

int TTreeNode::Level() const {
  // Roots are at level 0.
  int L = 0;
  for (TTreeNode* P = FParent; P != nullptr; P = P->FParent) ++L;
  return L;
}

TTreeNode* TTreeNode::Item(int Index) const {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
  return FChildren[static_cast<size_t>(Index)];
}

int TTreeNode::AbsoluteIndex() const {
  // The flat list is rebuilt here when stale, so the first call after a structural change costs a
  // pass over the whole tree.
  FOwner->BuildFlat();
  return FAbsoluteIndex;
}

TTreeNode* TTreeNode::GetNextSibling() const {
  // FIndex is the node's place among its siblings; Insert sets it on append and Delete renumbers
  // the siblings that follow a removed one.
  const auto& S = FParent ? FParent->FChildren : FOwner->FRoots;
  return FIndex + 1 < static_cast<int>(S.size()) ? S[static_cast<size_t>(FIndex + 1)] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
  const auto& S = FParent ? FParent->FChildren : FOwner->FRoots;
  return FIndex > 0 ? S[static_cast<size_t>(FIndex - 1)] : nullptr;
}

TTreeNode* TTreeNode::GetNext() const {
  // Pre-order successor, the same order as the flat list: the first child, else the next sibling
  // of this node or of the nearest ancestor that has one. Expanded state plays no part.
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
  // The focused node is kept apart from the selection; changing it fires no change event.
  if (Value == (TV->FFocusedNode == this)) return;
  TV->FFocusedNode = Value ? this : nullptr;
  if (TTreeViewPeer* L = TV->TreePeer(); L && !FOwner->Updating()) L->SelectionChanged();
}

void TTreeNode::SetExpanded(bool Value) {
  // Expanding a node with no children is ignored, so only nodes with children are marked expanded;
  // Delete also clears the mark when the last child goes.
  if (Value && FChildren.empty()) return;
  if (Value == FExpanded) return;
  FExpanded = Value;
  TTreeView* TV = TreeView();
  if (TTreeViewPeer* L = TV->TreePeer(); L && !FOwner->Updating()) L->ExpandedChanged(this);
  // Closing a node that hides the selection moves the selection to it.
  if (!Value)
    for (TTreeNode* S = TV->FSelected ? TV->FSelected->FParent : nullptr; S != nullptr; S = S->FParent)
      if (S == this) {
        // The search starts at the selection's parent, so collapsing the selected node itself
        // leaves the selection alone; moving it fires the change event.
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
  // Every ancestor is expanded before the peer scrolls to the node.
  for (TTreeNode* P = FParent; P != nullptr; P = P->FParent) P->SetExpanded(true);
  TTreeView* TV = TreeView();
  if (TTreeViewPeer* L = TV->TreePeer(); L && !FOwner->Updating()) L->ScrollTo(this);
}

void TTreeNode::Delete() { FOwner->Delete(this); }

// ---------------------------------------------------------------------------
// TTreeNodes

TTreeNodes::TTreeNodes(TTreeView* Owner) : FOwner(Owner) {}

TTreeNodes::~TTreeNodes() {
  // Nodes still present go without deletion events; FreeSubtree recurses depth first and frees
  // children before their parent.
  for (TTreeNode* N : FRoots) FreeSubtree(N);
}

void TTreeNodes::FreeSubtree(TTreeNode* Node) {
  for (TTreeNode* C : Node->FChildren) FreeSubtree(C);
  delete Node;
}

TTreeNode* TTreeNodes::Item(int AbsoluteIndex) const {
  // Indexes count nodes in pre-order across the whole tree and are checked against FCount before
  // the flat list is built.
  if (AbsoluteIndex < 0 || AbsoluteIndex >= FCount) ListIndexError(AbsoluteIndex);
  BuildFlat();
  return FFlat[static_cast<size_t>(AbsoluteIndex)];
}

void TTreeNodes::BuildFlat() const {
  if (FFlatValid) return;
  FFlat.clear();
  FFlat.reserve(static_cast<size_t>(FCount));
  // An explicit stack gives pre-order without recursion: children are pushed in reverse so the
  // first child pops first. Roots A, with children B and C, and D give A 0, B 1, C 2, D 3.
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
  // While updating the peer is skipped; the reset that EndUpdate closes covers the insert.
  TTreeViewPeer* Link = Updating() ? nullptr : FOwner->TreePeer();
  auto Node = std::make_unique<TTreeNode>(this, Parent);
  Node->FText = S;
  Node->FData = Ptr;
  Node->FIndex = static_cast<int>(Sibs.size());
  // Room for the new node before anything changes (so a failed allocation leaves the tree
  // as it was), grown geometrically: the viewer appends 100,000 nodes.
  auto Grow = [](auto& V) {
    // Once both vectors have room, the push_back calls below cannot throw, so BeginInsert is
    // always matched by EndInsert; if reserve throws, the unique_ptr still frees the unreleased
    // node.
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
  // Post-order without recursion: each node is pushed unvisited, pushed again as visited, then its
  // children in reverse. X holding Y (which holds Z) and W gives Z, Y, W, X.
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
  // Events come while the subtree is still whole, and a failing handler does not stop the removal;
  // its exception is raised after the tree is consistent again.
  for (TTreeNode* N : Doomed) Errors.Run([&] { FOwner->NodeRemoving(N); });

  TTreeNode* Parent = Node->FParent;
  auto& Sibs = Siblings(Parent);
  int Row = Node->FIndex;
  TTreeViewPeer* Link = Updating() ? nullptr : FOwner->TreePeer();
  // A subtree is contiguous in pre-order, so when it ends the flat list the list is cut short
  // instead of rebuilt: a node at 7 with 3 nodes in its subtree, in a list of 10, leaves 7.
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
  // The removal count lets a caller see whether nodes were removed while its own code ran.
  ++FRemovals;
  for (TTreeNode* N : Doomed) {
    // A selection or focus inside the removed subtree is cleared without a change event.
    if (FOwner->FSelected == N) FOwner->FSelected = nullptr;
    if (FOwner->FFocusedNode == N) FOwner->FFocusedNode = nullptr;
  }
  if (Link) Link->EndRemove();
  // Nodes are freed only after the peer has finished its removal.
  for (TTreeNode* N : Doomed) delete N;
  Errors.Rethrow();
}

void TTreeNodes::Clear() {
  if (FCount == 0) return;
  TDeferredError Errors;
  BuildFlat();
  // Events run in pre-order over a copy of the flat list, parents before their children, unlike
  // Delete's children-first order.
  for (TTreeNode* N : std::vector<TTreeNode*>(FFlat)) Errors.Run([&] { FOwner->NodeRemoving(N); });
  TTreeViewPeer* Link = Updating() ? nullptr : FOwner->TreePeer();
  if (Link) Link->BeginReset();
  FOwner->FSelected = nullptr;
  FOwner->FFocusedNode = nullptr;
  std::vector<TTreeNode*> Roots;
  // The roots are swapped out so the tree already reads as empty before any node is freed.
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
  // Only the outermost BeginUpdate opens a peer reset, and only the matching outermost EndUpdate
  // closes it; node setters skip peer calls in between.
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
    // An exception deferred by Clear is reported here instead of leaving the destructor.
    FItems->Clear();
  } catch (const std::exception& E) {
    ReportException(E);
  }
  // Detaching the image list ends its free notification to this view.
  SetImages(nullptr);
}

void TTreeView::SetSelected(TTreeNode* Node) {
  // Ancestors are expanded first so the node can be shown.
  if (Node != nullptr)
    for (TTreeNode* P = Node->FParent; P != nullptr; P = P->FParent) P->SetExpanded(true);
  TTreeViewPeer* L = FItems->Updating() ? nullptr : TreePeer();
  // Choosing the current selection again only scrolls to it; no change event.
  if (Node == FSelected) {
    if (Node != nullptr && L) L->ScrollTo(Node);
    return;
  }
  FSelected = Node;
  // Selecting a node also focuses it; clearing the selection leaves focus where it was.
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
  // The peer already shows the user's choice, so only the view's state changes and the change
  // event fires.
  if (Node == FSelected) return;
  FSelected = Node;
  if (Node != nullptr) FFocusedNode = Node;
  Change(Node);
}

void TTreeView::UserExpanded(TTreeNode* Node, bool Expanded) {
  if (Node != nullptr) Node->SetExpanded(Expanded);
}

void TTreeView::UserEdited(TTreeNode* Node, const std::string& Text) {
  // Edits are dropped on a read-only view.
  if (Node != nullptr && !FReadOnly) Node->SetText(Text);
}

void TTreeView::UserDblClick(TTreeNode* Node) {
  // Any Delete or Clear run from the double-click handler raises this count.
  unsigned Removals = FItems->FRemovals;
  DblClick();
  // The tree's own handling follows: a node with children opens or closes, unless the
  // handler removed nodes and so may have removed this one.
  if (Node == nullptr || Removals != FItems->FRemovals || !Node->HasChildren()) return;
  Node->SetExpanded(!Node->Expanded());
}

// Common controls: tool bar, status bar, progress bar, tree view, track bar and page
// control.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "ImgList.h"

class TToolBar;
class TStatusBar;
class TTreeView;
class TTreeNodes;
class TPageControl;

// ---------------------------------------------------------------------------
// Tool bar

enum TToolButtonStyle { tbsButton, tbsCheck, tbsSeparator };

class TToolButton : public TGraphicControl {
 public:
  explicit TToolButton(TComponent* AOwner);
  ~TToolButton() override;

  TToolButtonStyle Style() const { return FStyle; }
  void SetStyle(TToolButtonStyle Value);
  // Pressed state of a check button; setting it only redraws.
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  // Picture in the bar's Images (DisabledImages while disabled); -1 for none.
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  // The bar that holds the button, if any.
  TToolBar* ToolBar() const;
  // Position among the bar's buttons; -1 when on no bar.
  int Index() const;

  // A check button flips Down first, then OnClick runs and reads the new state.
  void Click() override;
  void Paint() override;
  void SetParent(TWinControl* AParent) override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;

  // Whether the mouse is over the button (the flat bar raises it then); set by the peer.
  bool MouseInControl() const { return FMouseInControl; }
  void SetMouseInControl(bool Value);
  void CMVisibleChanged() override;
  void CMEnabledChanged() override;

 protected:
  TControlPeer* CreatePeer() override;

 private:
  friend class TToolBar;
  TToolButtonStyle FStyle = tbsButton;
  bool FDown = false;
  int FImageIndex = -1;
  bool FPressed = false;  // left button held over the button
  bool FMouseInControl = false;
  int FOwnWidth = 23;            // a separator's width; buttons take the bar's
  bool FExplicitWidth = false;  // a width was given while loading
};

class TToolBar : public TWinControl {
 public:
  explicit TToolBar(TComponent* AOwner);
  ~TToolBar() override;

  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value);
  TImageList* DisabledImages() const { return FDisabledImages; }
  void SetDisabledImages(TImageList* Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  // Size of every button but separators (whose width is their own, 8 by default).
  int ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(int Value);
  int ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(int Value);
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool Value);

  // The buttons, left to right, in the order they were put on the bar.
  int ButtonCount() const { return static_cast<int>(FButtons.size()); }
  TToolButton* Buttons(int Index) const;

  void AlignControls(TControl* AControl, TRect& Rect) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 protected:
  TControlPeer* CreatePeer() override;

 private:
  friend class TToolButton;
  void InsertButton(TToolButton* Button);
  void RemoveButton(TToolButton* Button);
  void ArrangeButtons();
  void RepaintButtons();
  std::vector<TToolButton*> FButtons;
  TImageList* FImages = nullptr;
  TImageList* FDisabledImages = nullptr;
  bool FFlat = false;
  int FButtonWidth = 23;
  int FButtonHeight = 22;
  bool FShowCaptions = false;
  bool FArranging = false;
};

// ---------------------------------------------------------------------------
// Status bar

enum TStatusPanelStyle { psText, psOwnerDraw };
enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };

class TStatusPanels;

class TStatusPanel : public TPersistent {
 public:
  explicit TStatusPanel(TStatusPanels* Collection);

  TStatusPanels* Collection() const { return FCollection; }
  int Index() const;
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TStatusPanelStyle Style() const { return FStyle; }
  void SetStyle(TStatusPanelStyle Value);
  TStatusPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TStatusPanelBevel Value);
  void Assign(TPersistent* Source) override;

 private:
  void Changed();
  TStatusPanels* FCollection;
  std::string FText;
  int FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
  TStatusPanelStyle FStyle = psText;
  TStatusPanelBevel FBevel = pbLowered;
};

class TStatusPanels : public TPersistent {
 public:
  explicit TStatusPanels(TStatusBar* StatusBar);
  ~TStatusPanels() override;

  TStatusBar* StatusBar() const { return FStatusBar; }
  int Count() const { return static_cast<int>(FItems.size()); }
  // The panel at Index; a missing index raises EListError.
  TStatusPanel* Items(int Index) const;
  TStatusPanel* operator[](int Index) const { return Items(Index); }
  TStatusPanel* Add();
  void Delete(int Index);
  void Clear();
  void BeginUpdate();
  void EndUpdate();

 private:
  friend class TStatusPanel;
  void Changed();
  TStatusBar* FStatusBar;
  std::vector<std::unique_ptr<TStatusPanel>> FItems;
  int FUpdateCount = 0;
};

using TDrawPanelEvent = std::function<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect)>;

class TStatusBar : public TCustomControl {
 public:
  explicit TStatusBar(TComponent* AOwner);
  ~TStatusBar() override;

  TStatusPanels* Panels() { return FPanels.get(); }
  // One text across the whole bar in place of the panels.
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool Value);
  const std::string& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const std::string& Value);
  // The grip at the right end while the form is sizeable.
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value);

  // Where panel Index is drawn, in client coordinates: panels lie left to right, each
  // its own width, separated by 2 pixels, below a 2-pixel top border; the last runs to
  // the bar's right end. A missing index raises EListError.
  TRect PanelRect(int Index) const;

  // Draws an owner-drawn panel; with no handler such a panel shows nothing.
  TDrawPanelEvent OnDrawPanel;

  void Paint() override;

 private:
  friend class TStatusPanels;
  std::unique_ptr<TStatusPanels> FPanels;
  bool FSimplePanel = false;
  std::string FSimpleText;
  bool FSizeGrip = true;
};

// ---------------------------------------------------------------------------
// Progress bar

class TProgressBar : public TWinControl {
 public:
  explicit TProgressBar(TComponent* AOwner);
  ~TProgressBar() override;

  int Min() const { return FMin; }
  void SetMin(int Value);
  int Max() const { return FMax; }
  void SetMax(int Value);
  // Kept within Min..Max.
  int Position() const { return FPosition; }
  void SetPosition(int Value);
  // A continuous bar rather than blocks.
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value);
  int Step() const { return FStep; }
  void SetStep(int Value) { FStep = Value; }
  // Advances by Step; past Max it starts over from Min.
  void StepIt();
  // Advances by Delta, kept within Min..Max.
  void StepBy(int Delta);

 protected:
  TControlPeer* CreatePeer() override;

 private:
  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
  bool FSmooth = false;
  int FStep = 10;
};

// ---------------------------------------------------------------------------
// Tree view

class TTreeNode : public TPersistent {
 public:
  TTreeNode(TTreeNodes* Owner, TTreeNode* Parent);
  ~TTreeNode() override;

  TTreeNodes* Owner() const { return FOwner; }
  TTreeView* TreeView() const;
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  void* Data() const { return FData; }
  void SetData(void* Value) { FData = Value; }
  // 0 for a top-level node.
  int Level() const;
  TTreeNode* Parent() const { return FParent; }
  int Count() const { return static_cast<int>(FChildren.size()); }
  // Child Index; a missing index raises EListError.
  TTreeNode* Item(int Index) const;
  // Position among the parent's children (or the top-level nodes).
  int Index() const { return FIndex; }
  // Position in the tree's flat pre-order list of all nodes.
  int AbsoluteIndex() const;
  TTreeNode* GetFirstChild() const { return FChildren.empty() ? nullptr : FChildren.front(); }
  TTreeNode* GetNextSibling() const;
  TTreeNode* GetPrevSibling() const;
  // The next node of the flat list, or none after the last.
  TTreeNode* GetNext() const;

  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  int SelectedIndex() const { return FSelectedIndex; }
  void SetSelectedIndex(int Value);

  bool Selected() const;
  // True selects the node (opening its parents); false leaves the tree with no selection
  // when this node was the selected one.
  void SetSelected(bool Value);
  bool Focused() const;
  void SetFocused(bool Value);

  // Expansion is kept only for nodes with children.
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool Value);
  void Expand(bool Recurse);
  void Collapse(bool Recurse);
  // Opens the parents and scrolls the node into view.
  void MakeVisible();
  bool HasChildren() const { return !FChildren.empty(); }

  // Removes the node with its children (OnDeletion for each) and frees it.
  void Delete();

 private:
  friend class TTreeNodes;
  friend class TTreeView;
  TTreeNodes* FOwner;
  TTreeNode* FParent;
  std::vector<TTreeNode*> FChildren;
  std::string FText;
  void* FData = nullptr;
  int FIndex = 0;
  mutable int FAbsoluteIndex = 0;
  int FImageIndex = -1;
  int FSelectedIndex = -1;
  bool FExpanded = false;
};

class TTreeNodes : public TPersistent {
 public:
  explicit TTreeNodes(TTreeView* Owner);
  ~TTreeNodes() override;

  TTreeView* Owner() const { return FOwner; }
  // Number of all nodes.
  int Count() const { return FCount; }
  // The node at an absolute index (its place in the flat pre-order list); a missing
  // index raises EListError.
  TTreeNode* Item(int AbsoluteIndex) const;
  TTreeNode* GetNode(int AbsoluteIndex) const { return Item(AbsoluteIndex); }
  TTreeNode* operator[](int AbsoluteIndex) const { return Item(AbsoluteIndex); }
  TTreeNode* GetFirstNode() const { return FRoots.empty() ? nullptr : FRoots.front(); }
  // Top-level nodes.
  int RootCount() const { return static_cast<int>(FRoots.size()); }
  TTreeNode* RootItem(int Index) const { return FRoots.at(static_cast<size_t>(Index)); }

  // A node after the last sibling of Sibling (a top-level node when Sibling is none).
  TTreeNode* Add(TTreeNode* Sibling, const std::string& S);
  TTreeNode* AddObject(TTreeNode* Sibling, const std::string& S, void* Ptr);
  // A node after the last child of Parent (a top-level node when Parent is none).
  TTreeNode* AddChild(TTreeNode* Parent, const std::string& S);
  TTreeNode* AddChildObject(TTreeNode* Parent, const std::string& S, void* Ptr);
  void Delete(TTreeNode* Node);
  // Removes every node, raising OnDeletion for each.
  void Clear();
  // No repaint between the outermost BeginUpdate and its EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return FUpdateCount > 0; }

 private:
  friend class TTreeNode;
  friend class TTreeView;
  TTreeNode* Insert(TTreeNode* Parent, const std::string& S, void* Ptr);
  void Remove(TTreeNode* Node);
  void FreeSubtree(TTreeNode* Node);
  void BuildFlat() const;
  std::vector<TTreeNode*>& Siblings(TTreeNode* Parent) { return Parent ? Parent->FChildren : FRoots; }
  TTreeView* FOwner;
  std::vector<TTreeNode*> FRoots;
  // The flat pre-order list; appending at its end keeps it valid, other changes make
  // it rebuilt on the next lookup.
  mutable std::vector<TTreeNode*> FFlat;
  mutable bool FFlatValid = true;
  int FCount = 0;
  int FUpdateCount = 0;
  unsigned FRemovals = 0;  // tells whether a node seen before may be gone
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVExpandedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;

class TTreeViewPeer;  // Toolkit.h

class TTreeView : public TWinControl {
 public:
  explicit TTreeView(TComponent* AOwner);
  ~TTreeView() override;

  TTreeNodes* Items() const { return FItems.get(); }
  TTreeNode* Selected() const { return FSelected; }
  // Selects Node (opening its parents and scrolling to it); none clears the selection.
  void SetSelected(TTreeNode* Node);
  // The node with the focus rectangle, if any.
  TTreeNode* Focused() const { return FFocusedNode; }

  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value);
  int Indent() const { return FIndent; }
  void SetIndent(int Value);
  // No label editing.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // On: the selection is drawn only while the tree has the focus.
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value);
  bool ShowLines() const { return FShowLines; }
  void SetShowLines(bool Value);
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool Value);
  bool ShowRoot() const { return FShowRoot; }
  void SetShowRoot(bool Value);

  // After the selection moved (from the user or the program).
  TTVChangedEvent OnChange;
  // For every node removed, before it is freed.
  TTVExpandedEvent OnDeletion;

  void Notification(TComponent* AComponent, TOperation Operation) override;

  // For the peer: user input that the class library turns into its state and events.
  void UserSelected(TTreeNode* Node);
  void UserExpanded(TTreeNode* Node, bool Expanded);
  void UserEdited(TTreeNode* Node, const std::string& Text);
  // A double click on Node (none: outside the nodes): OnDblClick, then a node with
  // children opens or closes.
  void UserDblClick(TTreeNode* Node);

 protected:
  TControlPeer* CreatePeer() override;

 private:
  friend class TTreeNode;
  friend class TTreeNodes;
  void Change(TTreeNode* Node);
  void NodeRemoving(TTreeNode* Node);
  void OptionsChanged();
  // The peer, told of every change of the nodes outside an update bracket; none before
  // the window is made.
  TTreeViewPeer* TreePeer() const;
  std::unique_ptr<TTreeNodes> FItems;
  TTreeNode* FSelected = nullptr;
  TTreeNode* FFocusedNode = nullptr;
  TImageList* FImages = nullptr;
  int FIndent = 19;
  bool FReadOnly = false;
  bool FHideSelection = true;
  bool FHotTrack = false;
  bool FShowLines = true;
  bool FShowButtons = true;
  bool FShowRoot = true;
};

// ---------------------------------------------------------------------------
// Track bar

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle { tsNone, tsAuto, tsManual };

class TTrackBar : public TWinControl {
 public:
  explicit TTrackBar(TComponent* AOwner);
  ~TTrackBar() override;

  int Min() const { return FMin; }
  void SetMin(int Value);
  int Max() const { return FMax; }
  void SetMax(int Value);
  // Kept within Min..Max; setting it raises no OnChange.
  int Position() const { return FPosition; }
  void SetPosition(int Value);
  // Steps of the arrow keys and of Page Up/Down and clicks in the channel.
  int LineSize() const { return FLineSize; }
  void SetLineSize(int Value) { FLineSize = Value; }
  int PageSize() const { return FPageSize; }
  void SetPageSize(int Value) { FPageSize = Value; }
  // A tick every Frequency positions (with TickStyle tsAuto).
  int Frequency() const { return FFrequency; }
  void SetFrequency(int Value);
  TTickMark TickMarks() const { return FTickMarks; }
  void SetTickMarks(TTickMark Value);
  TTickStyle TickStyle() const { return FTickStyle; }
  void SetTickStyle(TTickStyle Value);
  int ThumbLength() const { return FThumbLength; }
  void SetThumbLength(int Value);
  TTrackBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TTrackBarOrientation Value);

  // After every move notification of the control itself (keys, dragging, clicks in the
  // channel), also one that leaves the position where it was.
  TNotifyEvent OnChange;

  // The keys' own handling after OnKeyDown: arrows by LineSize, Page Up/Down by
  // PageSize, Home and End to the ends.
  void KeyDown(WORD& Key, TShiftState Shift) override;

  // Geometry for painting and the mouse, in client coordinates.
  TRect ChannelRect() const;
  TRect ThumbRect() const;
  // The position at a point of the channel's axis.
  int PositionAt(int X, int Y) const;
  // For the peer: a move by the user to Value (kept within range), with OnChange.
  void UserMove(int Value);

 protected:
  TControlPeer* CreatePeer() override;

 private:
  void Changed();
  void PositionChanged();
  int FMin = 0;
  int FMax = 10;
  int FPosition = 0;
  int FLineSize = 1;
  int FPageSize = 2;
  int FFrequency = 1;
  TTickMark FTickMarks = tmBottomRight;
  TTickStyle FTickStyle = tsAuto;
  int FThumbLength = 20;
  TTrackBarOrientation FOrientation = trHorizontal;
};

// ---------------------------------------------------------------------------
// Page control

class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* Value);
  // Position among the page control's pages; setting it moves the page.
  int PageIndex() const;
  void SetPageIndex(int Value);

  void SetParent(TWinControl* AParent) override;

 protected:
  void TextChanged() override;

 private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
};

class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;

  int PageCount() const { return static_cast<int>(FPages.size()); }
  TTabSheet* Pages(int Index) const;
  TTabSheet* ActivePage() const { return FActivePage; }
  void SetActivePage(TTabSheet* Page);
  // -1 with no active page.
  int ActivePageIndex() const;
  void SetActivePageIndex(int Value);

  // Where the pages lie, below the row of tabs and inside the frame.
  TRect PageRect() const;
  // The tab of page Index, in client coordinates.
  TRect TabRect(int Index) const;
  int TabHeight() const { return 20; }

  // After the user chose another page by its tab or by the keys.
  TNotifyEvent OnChange;
  // For the peer: the user chose the tab of page Index (a click, an arrow key on the row
  // of tabs). The focus on a control of the page that goes moves to the row of tabs.
  void UserSelectTab(int Index);
  // The user's Ctrl+Tab (Ctrl+Shift+Tab: not GoForward) inside the control: the next
  // (previous) page, round the ends.
  void SelectNextPage(bool GoForward);
  bool CMCtrlTab(bool Forward) override;

  void AlignControls(TControl* AControl, TRect& Rect) override;

 protected:
  TControlPeer* CreatePeer() override;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  void PlacePages();
  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
};

// Registers the classes of this unit (and the image list) with the form reader.
void RegisterComCtrlsClasses();

// Common controls: tool bar, status bar, progress bar, tree view, track bar, page control.
#include "ComCtrls.h"

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) {}
TToolButton::~TToolButton() = default;
void TToolButton::SetStyle(TToolButtonStyle Value) { FStyle = Value; }
void TToolButton::SetDown(bool Value) { FDown = Value; }
void TToolButton::SetImageIndex(int Value) { FImageIndex = Value; }
TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }
int TToolButton::Index() const { return -1; }
void TToolButton::Click() { TGraphicControl::Click(); }
void TToolButton::Paint() {}
void TToolButton::SetParent(TWinControl* AParent) { TGraphicControl::SetParent(AParent); }
void TToolButton::SetBounds(int L, int T, int W, int H) { TGraphicControl::SetBounds(L, T, W, H); }
void TToolButton::MouseDown(TMouseButton B, TShiftState S, int X, int Y) { TGraphicControl::MouseDown(B, S, X, Y); }
void TToolButton::MouseUp(TMouseButton B, TShiftState S, int X, int Y) { TGraphicControl::MouseUp(B, S, X, Y); }
void TToolButton::MouseMove(TShiftState S, int X, int Y) { TGraphicControl::MouseMove(S, X, Y); }
void TToolButton::SetMouseInControl(bool Value) { FMouseInControl = Value; }
void TToolButton::CMVisibleChanged() { TGraphicControl::CMVisibleChanged(); }

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner) {}
TToolBar::~TToolBar() = default;
void TToolBar::SetImages(TImageList* Value) { FImages = Value; }
void TToolBar::SetDisabledImages(TImageList* Value) { FDisabledImages = Value; }
void TToolBar::SetFlat(bool Value) { FFlat = Value; }
void TToolBar::SetButtonWidth(int Value) { FButtonWidth = Value; }
void TToolBar::SetButtonHeight(int Value) { FButtonHeight = Value; }
void TToolBar::SetShowCaptions(bool Value) { FShowCaptions = Value; }
TToolButton* TToolBar::Buttons(int Index) const { return FButtons.at(static_cast<size_t>(Index)); }
void TToolBar::AlignControls(TControl* AControl, TRect& Rect) { TWinControl::AlignControls(AControl, Rect); }
void TToolBar::Notification(TComponent* AComponent, TOperation Operation) { TWinControl::Notification(AComponent, Operation); }
void TToolBar::InsertButton(TToolButton*) {}
void TToolBar::RemoveButton(TToolButton*) {}
void TToolBar::ArrangeButtons() {}
void TToolBar::ImagesChanged(TObject*) {}
void TToolBar::RepaintButtons() {}

TStatusPanel::TStatusPanel(TStatusPanels* Collection) : FCollection(Collection) {}
int TStatusPanel::Index() const { return 0; }
void TStatusPanel::SetText(const std::string& Value) { FText = Value; }
void TStatusPanel::SetWidth(int Value) { FWidth = Value; }
void TStatusPanel::SetAlignment(TAlignment Value) { FAlignment = Value; }
void TStatusPanel::SetStyle(TStatusPanelStyle Value) { FStyle = Value; }
void TStatusPanel::SetBevel(TStatusPanelBevel Value) { FBevel = Value; }
void TStatusPanel::Assign(TPersistent* Source) { TPersistent::Assign(Source); }
void TStatusPanel::Changed() {}

TStatusPanels::TStatusPanels(TStatusBar* StatusBar) : FStatusBar(StatusBar) {}
TStatusPanels::~TStatusPanels() = default;
TStatusPanel* TStatusPanels::Items(int Index) const { return FItems.at(static_cast<size_t>(Index)).get(); }
TStatusPanel* TStatusPanels::Add() { FItems.push_back(std::make_unique<TStatusPanel>(this)); return FItems.back().get(); }
void TStatusPanels::Delete(int) {}
void TStatusPanels::Clear() { FItems.clear(); }
void TStatusPanels::BeginUpdate() {}
void TStatusPanels::EndUpdate() {}
void TStatusPanels::Changed() {}

TStatusBar::TStatusBar(TComponent* AOwner) : TCustomControl(AOwner), FPanels(std::make_unique<TStatusPanels>(this)) {}
TStatusBar::~TStatusBar() = default;
void TStatusBar::SetSimplePanel(bool Value) { FSimplePanel = Value; }
void TStatusBar::SetSimpleText(const std::string& Value) { FSimpleText = Value; }
void TStatusBar::SetSizeGrip(bool Value) { FSizeGrip = Value; }
TRect TStatusBar::PanelRect(int) const { return TRect(); }
void TStatusBar::Paint() {}

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) {}
TProgressBar::~TProgressBar() = default;
void TProgressBar::SetMin(int Value) { FMin = Value; }
void TProgressBar::SetMax(int Value) { FMax = Value; }
void TProgressBar::SetPosition(int Value) { FPosition = Value; }
void TProgressBar::SetSmooth(bool Value) { FSmooth = Value; }
void TProgressBar::StepIt() {}
void TProgressBar::StepBy(int) {}

TTreeNode::TTreeNode(TTreeNodes* Owner, TTreeNode* Parent) : FOwner(Owner), FParent(Parent) {}
TTreeNode::~TTreeNode() = default;
TTreeView* TTreeNode::TreeView() const { return FOwner->Owner(); }
void TTreeNode::SetText(const std::string& Value) { FText = Value; }
int TTreeNode::Level() const { return 0; }
TTreeNode* TTreeNode::Item(int Index) const { return FChildren.at(static_cast<size_t>(Index)); }
int TTreeNode::AbsoluteIndex() const { return 0; }
TTreeNode* TTreeNode::GetNextSibling() const { return nullptr; }
TTreeNode* TTreeNode::GetPrevSibling() const { return nullptr; }
TTreeNode* TTreeNode::GetNext() const { return nullptr; }
void TTreeNode::SetImageIndex(int Value) { FImageIndex = Value; }
void TTreeNode::SetSelectedIndex(int Value) { FSelectedIndex = Value; }
bool TTreeNode::Selected() const { return false; }
void TTreeNode::SetSelected(bool) {}
bool TTreeNode::Focused() const { return false; }
void TTreeNode::SetFocused(bool) {}
void TTreeNode::SetExpanded(bool Value) { FExpanded = Value; }
void TTreeNode::Expand(bool) {}
void TTreeNode::Collapse(bool) {}
void TTreeNode::MakeVisible() {}
void TTreeNode::Delete() {}

TTreeNodes::TTreeNodes(TTreeView* Owner) : FOwner(Owner) {}
TTreeNodes::~TTreeNodes() = default;
TTreeNode* TTreeNodes::Item(int) const { return nullptr; }
TTreeNode* TTreeNodes::Add(TTreeNode*, const std::string&) { return nullptr; }
TTreeNode* TTreeNodes::AddObject(TTreeNode*, const std::string&, void*) { return nullptr; }
TTreeNode* TTreeNodes::AddChild(TTreeNode*, const std::string&) { return nullptr; }
TTreeNode* TTreeNodes::AddChildObject(TTreeNode*, const std::string&, void*) { return nullptr; }
void TTreeNodes::Delete(TTreeNode*) {}
void TTreeNodes::Clear() {}
void TTreeNodes::BeginUpdate() {}
void TTreeNodes::EndUpdate() {}

TTreeView::TTreeView(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TTreeNodes>(this)) {}
TTreeView::~TTreeView() = default;
void TTreeView::SetSelected(TTreeNode* Node) { FSelected = Node; }
void TTreeView::SetImages(TImageList* Value) { FImages = Value; }
void TTreeView::SetIndent(int Value) { FIndent = Value; }
void TTreeView::SetReadOnly(bool Value) { FReadOnly = Value; }
void TTreeView::SetHideSelection(bool Value) { FHideSelection = Value; }
void TTreeView::SetHotTrack(bool Value) { FHotTrack = Value; }
void TTreeView::SetShowLines(bool Value) { FShowLines = Value; }
void TTreeView::SetShowButtons(bool Value) { FShowButtons = Value; }
void TTreeView::SetShowRoot(bool Value) { FShowRoot = Value; }
void TTreeView::Notification(TComponent* AComponent, TOperation Operation) { TWinControl::Notification(AComponent, Operation); }
void TTreeView::UserSelected(TTreeNode*) {}
void TTreeView::UserExpanded(TTreeNode*, bool) {}
void TTreeView::UserEdited(TTreeNode*, const std::string&) {}
void TTreeView::UserDblClick(TTreeNode*) {}

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) {}
TTrackBar::~TTrackBar() = default;
void TTrackBar::SetMin(int Value) { FMin = Value; }
void TTrackBar::SetMax(int Value) { FMax = Value; }
void TTrackBar::SetPosition(int Value) { FPosition = Value; }
void TTrackBar::SetFrequency(int Value) { FFrequency = Value; }
void TTrackBar::SetTickMarks(TTickMark Value) { FTickMarks = Value; }
void TTrackBar::SetTickStyle(TTickStyle Value) { FTickStyle = Value; }
void TTrackBar::SetThumbLength(int Value) { FThumbLength = Value; }
void TTrackBar::SetOrientation(TTrackBarOrientation Value) { FOrientation = Value; }
void TTrackBar::KeyDown(WORD& Key, TShiftState Shift) { TWinControl::KeyDown(Key, Shift); }
TRect TTrackBar::ChannelRect() const { return TRect(); }
TRect TTrackBar::ThumbRect() const { return TRect(); }
int TTrackBar::PositionAt(int, int) const { return FPosition; }
void TTrackBar::UserMove(int) {}

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {}
TTabSheet::~TTabSheet() = default;
void TTabSheet::SetPageControl(TPageControl* Value) { FPageControl = Value; }
int TTabSheet::PageIndex() const { return -1; }
void TTabSheet::SetPageIndex(int) {}
void TTabSheet::SetParent(TWinControl* AParent) { TWinControl::SetParent(AParent); }
void TTabSheet::TextChanged() {}

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {}
TPageControl::~TPageControl() = default;
TTabSheet* TPageControl::Pages(int Index) const { return FPages.at(static_cast<size_t>(Index)); }
void TPageControl::SetActivePage(TTabSheet* Page) { FActivePage = Page; }
int TPageControl::ActivePageIndex() const { return -1; }
void TPageControl::SetActivePageIndex(int) {}
TRect TPageControl::PageRect() const { return TRect(); }
TRect TPageControl::TabRect(int) const { return TRect(); }
void TPageControl::UserSelectTab(int) {}
void TPageControl::AlignControls(TControl* AControl, TRect& Rect) { TWinControl::AlignControls(AControl, Rect); }
void TPageControl::Notification(TComponent* AComponent, TOperation Operation) { TWinControl::Notification(AComponent, Operation); }
void TPageControl::InsertPage(TTabSheet*) {}
void TPageControl::RemovePage(TTabSheet*) {}
void TPageControl::PlacePages() {}

void RegisterComCtrlsClasses() { RegisterImgListClasses(); }

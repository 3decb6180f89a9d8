// Controls: geometry, alignment, visibility, enabled state, mouse, keys, focus, cursors,
// scaling, and the windowed controls that hold others.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "Graphics.h"

class TWinControl;
class TPopupMenu;
class TCustomForm;
class TControlPeer;  // Toolkit.h

// Opaque window handle: the windowed control itself.
using HWND = TWinControl*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

using TCursor = int;
// A loaded cursor (WinUser.h), made by the toolkit.
struct TCursorHandle;
using HCURSOR = TCursorHandle*;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

enum class TControlStateMember { csLButtonDown, csClicked, csFocusing, csCreating, csAlignmentNeeded };
using TControlState = TSet<TControlStateMember>;
inline constexpr TControlStateMember csLButtonDown = TControlStateMember::csLButtonDown;
inline constexpr TControlStateMember csClicked = TControlStateMember::csClicked;
inline constexpr TControlStateMember csFocusing = TControlStateMember::csFocusing;
inline constexpr TControlStateMember csCreating = TControlStateMember::csCreating;
inline constexpr TControlStateMember csAlignmentNeeded = TControlStateMember::csAlignmentNeeded;

enum class TControlStyleMember {
  csAcceptsControls, csCaptureMouse, csClickEvents, csFramed, csSetCaption, csOpaque,
  csDoubleClicks, csFixedWidth, csFixedHeight, csNoStdEvents
};
using TControlStyle = TSet<TControlStyleMember>;
inline constexpr TControlStyleMember csAcceptsControls = TControlStyleMember::csAcceptsControls;
inline constexpr TControlStyleMember csCaptureMouse = TControlStyleMember::csCaptureMouse;
inline constexpr TControlStyleMember csClickEvents = TControlStyleMember::csClickEvents;
inline constexpr TControlStyleMember csSetCaption = TControlStyleMember::csSetCaption;
inline constexpr TControlStyleMember csOpaque = TControlStyleMember::csOpaque;
inline constexpr TControlStyleMember csDoubleClicks = TControlStyleMember::csDoubleClicks;
inline constexpr TControlStyleMember csFixedWidth = TControlStyleMember::csFixedWidth;
inline constexpr TControlStyleMember csFixedHeight = TControlStyleMember::csFixedHeight;

enum class TScalingFlag { sfLeft, sfTop, sfWidth, sfHeight, sfFont };
using TScalingFlags = TSet<TScalingFlag>;
inline constexpr TScalingFlag sfLeft = TScalingFlag::sfLeft;
inline constexpr TScalingFlag sfTop = TScalingFlag::sfTop;
inline constexpr TScalingFlag sfWidth = TScalingFlag::sfWidth;
inline constexpr TScalingFlag sfHeight = TScalingFlag::sfHeight;
inline constexpr TScalingFlag sfFont = TScalingFlag::sfFont;
inline constexpr TScalingFlags AllScalingFlags{sfLeft, sfTop, sfWidth, sfHeight, sfFont};

enum TDragMode { dmManual, dmAutomatic };

// Size limits of a control; 0 means no limit.
class TSizeConstraints : public TPersistent {
 public:
  int MinWidth = 0;
  int MinHeight = 0;
  int MaxWidth = 0;
  int MaxHeight = 0;
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // Geometry, in the parent's client coordinates.
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value);
  void SetTop(int Value);
  void SetWidth(int Value);
  void SetHeight(int Value);
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  // The client area in the control's own coordinates (origin 0, 0).
  virtual TRect ClientRect() const;
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int Value);
  void SetClientHeight(int Value);
  // The border around the client area (the single border of an edit, a panel or a
  // scroll box), on every side alike.
  int ClientBorder() const { return std::max(0, (FWidth - ClientWidth()) / 2); }
  // Where the client area's origin lies on the screen.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(const TPoint& P) const;
  TPoint ScreenToClient(const TPoint& P) const;

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  TSizeConstraints* Constraints() { return &FConstraints; }

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show();
  void Hide();
  // Visible and every parent up to the top-level window visible too.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);

  // The caption or text; controls that keep it natively override the pair below.
  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& Value) { SetText(Value); }
  std::string Text() const { return GetText(); }
  virtual std::string GetText() const { return FText; }
  virtual void SetText(const std::string& Value);

  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  // Whether the hint is shown as a tooltip: ShowHint, or the parent's when ParentShowHint.
  bool EffectiveShowHint() const;

  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  TFont* Font() { return &FFont; }
  const TFont* Font() const { return &FFont; }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode Value) { FDragMode = Value; }

  TControlState ControlState() const { return FControlState; }
  TControlState& ControlStateRef() { return FControlState; }
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
  TScalingFlags ScalingFlags() const { return FScalingFlags; }

  // Painting.
  void Invalidate();
  void Repaint();
  void Update();
  virtual void Paint() {}
  void BringToFront();
  void SendToBack();

  // Scaling by M/D for a screen that is not at 96 pixels per inch.
  virtual void ChangeScale(int M, int D);

  // Events.
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TCanResizeEvent OnCanResize;
  TNotifyEvent OnResize;

  // Event dispatch, overridable as in the class library.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  // A wheel notch (WheelDelta +-120); true when handled here or by a parent.
  virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  virtual bool CanResize(int& NewWidth, int& NewHeight);
  virtual void Resize();
  // The set-cursor message: true when the control set the cursor itself.
  virtual bool WMSetCursor() { return false; }
  virtual void CMEnabledChanged();
  virtual void CMVisibleChanged();

  // Input from the peer (real mouse), in client coordinates.
  void WndMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool Double);
  void WndMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  void WndMouseMove(TShiftState Shift, int X, int Y);
  // A wheel notch that reached the control with the focus (or the form), wherever the
  // pointer is (MousePos, on the screen): the handlers here and up the parents first; a
  // notch that none of them handles gets the native control's own handling (a tree
  // scrolls).
  void WndMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  // A right press over the control: opens its pop-up menu; true when one opened.
  bool WndContextMenu(TPoint ScreenPos);

  // Whether the control has the mouse captured (GetCaptureControl).
  bool MouseCapture() const;
  void SetMouseCapture(bool Value);

  // The native peer (Toolkit.h); created by the windowed parent's handle creation.
  TControlPeer* Peer() const { return FPeer.get(); }
  bool HasPeer() const { return FPeer != nullptr; }

  void SetParentComponent(TComponent* Value) override;
  TComponent* GetParentComponent() const override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;

  // The form that holds the control, or the control itself when it is a form.
  TCustomForm* ParentForm() const;

 protected:
  // Creates the peer of the control's kind through the toolkit's widget set.
  virtual TControlPeer* CreatePeer();
  // Pushes the whole state to a freshly created peer.
  virtual void InitPeer();
  void CreatePeerNow();
  void DestroyPeer();
  void RequestAlign();
  void UpdatePeerBounds();
  void UpdatePeerHint();
  void ParentFontChanged();
  void ParentColorChanged();
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void TextChanged() {}
  void SetScalingFlag(TScalingFlag F);
  void ClearScalingFlags() { FScalingFlags = TScalingFlags(); }

  friend class TWinControl;
  friend class TCustomForm;

  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  TWinControl* FParent = nullptr;
  TAlign FAlign = alNone;
  bool FVisible = true;
  bool FEnabled = true;
  std::string FText;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TCursor FCursor = crDefault;
  TPopupMenu* FPopupMenu = nullptr;
  TColor FColor = clWindow;
  bool FParentColor = false;
  TFont FFont;
  bool FParentFont = true;
  TDragMode FDragMode = dmManual;
  TSizeConstraints FConstraints;
  TControlState FControlState;
  TControlStyle FControlStyle;
  TScalingFlags FScalingFlags;
  std::unique_ptr<TControlPeer> FPeer;
  bool FUpdatingFont = false;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const { return FControls.at(static_cast<size_t>(Index)); }
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  bool ContainsControl(const TControl* AControl) const;

  // The window handle, created (with the parents' handles) when first needed.
  HWND Handle();
  bool HandleAllocated() const { return FPeer != nullptr; }
  void HandleNeeded();
  virtual void CreateHandle();
  // Hook run right after the window has been created.
  virtual void CreateWnd() {}
  virtual void DestroyHandle();

  // Alignment of the children in the class library's order: top, bottom, left, right,
  // client; AControl (the control whose change asked for it) goes first in its group.
  void AlignControl(TControl* AControl);
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  virtual void AdjustClientRect(TRect& Rect) {}
  void Realign() { AlignControl(nullptr); }
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();

  // Focus.
  bool Focused() const;
  bool CanFocus() const;
  virtual void SetFocus();
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int Value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  // The windowed controls inside this one in the order Tab visits them: the children by
  // TabOrder (those without one after them, as inserted), each followed by its own.
  std::vector<TWinControl*> TabOrderList() const;
  // The control after Current (before it when not GoForward) in that order, round the
  // end, that can take the focus, with CheckTabStop is a tab stop and with CheckParent is
  // a child of this control itself; null when none is.
  TWinControl* FindNextControl(TWinControl* Current, bool GoForward, bool CheckTabStop,
                               bool CheckParent = false) const;
  // From the peer: Tab (Shift+Tab: not Forward) on a control that does not take the key
  // itself moves the focus on through its form in tab order. False when nothing moved.
  bool WndTabKey(bool Forward);
  virtual bool WantsTabKey() const { return false; }
  // Whether the control takes the arrow keys itself. One that does not (a push button, a
  // check box) leaves them to its form: Right and Down move the focus to the next tab
  // stop among the controls of its own parent, Left and Up to the one before, round the
  // ends, after the form's key preview and before the control's own key events.
  // Containers keep them: the form's own handlers see the arrows there (the viewer pans).
  virtual bool WantsArrowKeys() const { return true; }
  // From the peer: Ctrl+Tab (Ctrl+Shift+Tab: not Forward) on a control that does not take
  // Tab itself goes to the controls that hold it, the nearest first, before any key
  // handler: a page control turns to its next page. False when none of them took it.
  bool WndCtrlTabKey(bool Forward);

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // Key dispatch from the peer: the form first when it previews keys, then the control
  // (an arrow that the control does not take moves the focus instead, WantsArrowKeys).
  // Returns true when the key was consumed (set to 0, or moved the focus).
  bool WndKeyDown(WORD Key, TShiftState Shift);
  bool WndKeyUp(WORD Key, TShiftState Shift);
  virtual void KeyDown(WORD& Key, TShiftState Shift);
  virtual void KeyUp(WORD& Key, TShiftState Shift);
  // The size message, after the window took a new size.
  virtual void WMSize();
  // Focus-enter and focus-exit notifications.
  virtual void CMEnter();
  virtual void CMExit();
  // Ctrl+Tab from a control inside this one (WndCtrlTabKey): true when taken here.
  virtual bool CMCtrlTab(bool Forward) { return false; }
  void WndFocusIn();
  void WndFocusOut();
  // Window messages sent with SendMessageA.
  virtual LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam);

  // Moves the children and the painted pixels of the client area.
  void ScrollBy(int DeltaX, int DeltaY);

  void ChangeScale(int M, int D) override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

 protected:
  void InitPeer() override;
  void ScaleControls(int M, int D);
  void FontChanged() override;
  void ColorChanged() override;

 private:
  void DoAlign(TControl* AControl, TAlign AAlign, TRect& Rect);
  std::vector<TControl*> FControls;
  int FAlignLevel = 0;
  int FTabOrder = -1;
  bool FTabStop = false;
  bool FAligning = false;
};

// A control without a window of its own that paints on a canvas.
class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  TCanvas* Canvas() { return FCanvas.get(); }

 protected:
  std::unique_ptr<TCanvas> FCanvas;
};

// A windowed control that paints on a canvas.
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TCanvas* Canvas() { return FCanvas.get(); }

 protected:
  std::unique_ptr<TCanvas> FCanvas;
};

// The control that has the mouse captured, or none. A left press on a control whose style
// holds csCaptureMouse takes the capture and the left button's release, wherever it
// happens, gives it back; hiding and showing the control keeps it.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);

// Registers the control classes of this unit with the form reader.
void RegisterControlClasses();

// Common property setters for the reader, shared by every control class.
void RegisterControlProperties(TClassInfo& Info);
void RegisterWinControlProperties(TClassInfo& Info);

// Readers of stored values shared by the control classes' property setters.
TColor ReadColor(TReader& R, const TPropValue& V);
TCursor ReadCursor(TReader& R, const TPropValue& V);
TAlignment ReadAlignment(TReader& R, const TPropValue& V);
void ReadFontProperty(TFont* F, const std::string& Sub, TReader& R, const TPropValue& V);

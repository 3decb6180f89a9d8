// The seam between the class library and the native toolkit underneath it.
//
// The class library keeps the state of every control, form, menu, timer and printer job
// and decides what happens; what only a native toolkit can do (windows, input, painting
// on screen, the message loop, standard dialogs, the printing system, the clipboard,
// starting programs) it asks of the interfaces below. A toolkit implements all of them
// and registers itself once, at start-up, before Application->Initialize(); the program
// blocks and the test programs register the Qt toolkit (platform/qt/QtToolkit.h).
//
// Calls run one way: the class library calls these interfaces, and a toolkit calls the
// class library back only through the classes' public members (WndMouseDown, UserSelected,
// ...), every time under the application's exception guard. No toolkit type appears here.
//
// A new native capability is one method on the interface it belongs to, and its body in
// each toolkit (platform/qt/).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "Graphics.h"
#include "Printers.h"
#include "StdCtrls.h"
#include "Types.h"

class TToolBar;
class TToolButton;
class TProgressBar;
class TTreeView;
class TTreeNode;
class TTrackBar;
class TPageControl;
class TSplitter;
class TImage;
class TSpeedButton;
class TMenuItem;
class TPopupMenu;

// ---------------------------------------------------------------------------
// Peers: the native side of one control each. The control pushes its state into its peer;
// the peer turns real input into the control's events.

class TControlPeer {
 public:
  virtual ~TControlPeer() = default;
  // The peer of the windowed control that now holds this one; none for a top-level window.
  virtual void SetParentPeer(TControlPeer* Parent) = 0;
  virtual void SetBounds(int Left, int Top, int Width, int Height) = 0;
  virtual void SetVisible(bool Visible) = 0;
  virtual void SetEnabled(bool Enabled) = 0;
  virtual void SetText(const std::string& Text) {}
  virtual void SetFont(const TFont& Font) {}
  virtual void SetColor(TColor Color) {}
  virtual void SetHint(const std::string& Hint) {}
  virtual void SetCursorShape(TCursor Cursor) {}
  virtual void SetFocus() {}
  virtual bool Focused() const { return false; }
  virtual void SetTabStop(bool TabStop) {}
  virtual void BringToFront() {}
  virtual void SendToBack() {}
  // Schedules a repaint; Repaint paints at once (or, while the window is painting
  // already, as soon as it can).
  virtual void Invalidate() = 0;
  virtual void Repaint() = 0;
  // Moves the painted pixels of the client area (and the children) by DX, DY.
  virtual void ScrollPixels(int DX, int DY) {}
  // The native control's own handling of a wheel notch (WheelDelta +-120) that no handler
  // took; MousePos is the pointer on the screen.
  virtual void DefaultMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {}
  // The control took the mouse capture (a left press) or gave it back: while it has it,
  // the pointer's moves and the release reach it wherever the pointer is, also after its
  // window was hidden and shown again.
  virtual void SetMouseCapture(bool Captured) {}
};

// What some peers can do beyond TControlPeer; a control asks its peer for the interface
// of its kind with PeerAs.

// The peer of C as interface P; null without a peer or when it has no such interface.
template <class P>
P* PeerAs(const TControl* C) {
  return dynamic_cast<P*>(C->Peer());
}

class TFormPeer {
 public:
  virtual ~TFormPeer() = default;
  // The window's style (frame, icons, menu bar, stays-on-top, window state) changed.
  virtual void StyleChanged() = 0;
  // A window shown modally blocks input to the others.
  virtual void SetModal(bool Modal) = 0;
  // Where the window's client area lies from its outer top-left corner (the window
  // system's frame, none without a window manager, and the menu bar above it); false
  // while the window is not on screen.
  virtual bool ClientOffset(TPoint& Offset) const = 0;
};

// A windowed container whose client area sits inside a border (panel, scroll box, memo).
class TFramePeer {
 public:
  virtual ~TFramePeer() = default;
  // The border width or style changed: the client area moves within the window.
  virtual void FrameChanged() = 0;
};

class TSplitterPeer {
 public:
  virtual ~TSplitterPeer() = default;
  // The line that shows where a drag would put the splitter (parent client coordinates).
  virtual void ShowDragLine(const TRect& R) = 0;
  virtual void HideDragLine() = 0;
};

class TButtonPeer {
 public:
  virtual ~TButtonPeer() = default;
  virtual void SetDefault(bool Default) = 0;
};

class TCheckBoxPeer {
 public:
  virtual ~TCheckBoxPeer() = default;
  virtual void SetState(TCheckBoxState State) = 0;
  virtual void SetAlignment(TLeftRight Alignment) = 0;
};

// A control that shows a list of items (radio group, combo box).
class TItemsPeer {
 public:
  virtual ~TItemsPeer() = default;
  // The whole list of items, the chosen one and the layout (columns, item height).
  virtual void SetItems(const TStrings* Items) = 0;
  virtual void SetItemIndex(int Index) = 0;
  virtual void ItemLayoutChanged() = 0;
};

class TEditPeer {
 public:
  virtual ~TEditPeer() = default;
  virtual void SetSelection(int Start, int Length) = 0;
  virtual void SetReadOnly(bool ReadOnly) = 0;
  virtual void SetEditRect(const TRect& R) = 0;
  // Border, wrapping, Enter and Tab handling, scroll bars, alignment, length limit,
  // hiding the selection without the focus.
  virtual void OptionsChanged() = 0;
};

// What a tree view tells its peer about changes of its nodes.
class TTreeViewPeer {
 public:
  virtual ~TTreeViewPeer() = default;
  virtual void BeginInsert(TTreeNode* Parent, int Row) = 0;
  virtual void EndInsert() = 0;
  virtual void BeginRemove(TTreeNode* Parent, int Row) = 0;
  virtual void EndRemove() = 0;
  // Every node may have changed (an update bracket ended, the tree was cleared).
  virtual void BeginReset() = 0;
  virtual void EndReset() = 0;
  virtual void NodeChanged(TTreeNode* Node) = 0;
  virtual void ExpandedChanged(TTreeNode* Node) = 0;
  virtual void SelectionChanged() = 0;
  virtual void ScrollTo(TTreeNode* Node) = 0;
  virtual void OptionsChanged() = 0;
};

// Makes the peer of each kind of control; the control's CreatePeer asks for its own.
class TWidgetSet {
 public:
  virtual ~TWidgetSet() = default;
  // A control that paints itself on its canvas (any TGraphicControl or TCustomControl
  // without a peer of its own kind); the mouse over it reaches its parent too.
  virtual TControlPeer* CreateControlPeer(TControl* Control) = 0;
  // A graphic control that paints itself and takes the mouse: the parent shows through
  // what it does not paint.
  virtual TControlPeer* CreateGraphicPeer(TGraphicControl* Control) = 0;
  // A windowed container painted by itself, its client area inside its border.
  virtual TControlPeer* CreateContainerPeer(TWinControl* Control) = 0;
  // A top-level window with its menu bar (TFormPeer).
  virtual TControlPeer* CreateFormPeer(TCustomForm* Form) = 0;
  virtual TControlPeer* CreateToolBarPeer(TToolBar* Bar) = 0;
  // Tells the button when the mouse enters and leaves it.
  virtual TControlPeer* CreateToolButtonPeer(TToolButton* Button) = 0;
  virtual TControlPeer* CreateProgressBarPeer(TProgressBar* Bar) = 0;
  // TTreeViewPeer.
  virtual TControlPeer* CreateTreeViewPeer(TTreeView* Tree) = 0;
  virtual TControlPeer* CreateTrackBarPeer(TTrackBar* Bar) = 0;
  virtual TControlPeer* CreatePageControlPeer(TPageControl* Pages) = 0;
  // TSplitterPeer.
  virtual TControlPeer* CreateSplitterPeer(TSplitter* Splitter) = 0;
  // Runs a decode that a paint found waiting, right after that paint.
  virtual TControlPeer* CreateImagePeer(TImage* Image) = 0;
  // Tells the button when the mouse enters and leaves it.
  virtual TControlPeer* CreateSpeedButtonPeer(TSpeedButton* Button) = 0;
  // TButtonPeer.
  virtual TControlPeer* CreateButtonPeer(TButton* Button) = 0;
  // TCheckBoxPeer.
  virtual TControlPeer* CreateCheckBoxPeer(TCheckBox* Box) = 0;
  // TItemsPeer.
  virtual TControlPeer* CreateRadioGroupPeer(TCustomRadioGroup* Group) = 0;
  // TItemsPeer.
  virtual TControlPeer* CreateComboBoxPeer(TCustomComboBox* Box) = 0;
  // TEditPeer and TFramePeer.
  virtual TControlPeer* CreateMemoPeer(TCustomMemo* Memo) = 0;
};

// ---------------------------------------------------------------------------
// Services

// A running native timer; it stops when it is freed.
class TTimerPeer {
 public:
  virtual ~TTimerPeer() = default;
  // Starts the count again; the tick comes every Interval milliseconds.
  virtual void Start(Cardinal Interval) = 0;
  virtual void Stop() = 0;
};

// The native application and its message loop.
class TApplicationService {
 public:
  virtual ~TApplicationService() = default;
  // Brings the toolkit up (once per process; again does nothing).
  virtual void Initialize() = 0;
  // Runs the message loop until Quit.
  virtual void Run() = 0;
  // Handles the messages that are waiting.
  virtual void ProcessMessages() = 0;
  // Waits for the next message and handles it (and any others that are pending).
  virtual void HandleMessage() = 0;
  virtual void Quit() = 0;
  // The system's beep.
  virtual void Beep() = 0;
  // The icon of every window of the program: the bitmap, transparent where it has
  // TransparentColor.
  virtual void SetIcon(const TBitmap& Icon, TColor TransparentColor) = 0;
  // A timer whose ticks arrive through the message loop, between other messages.
  virtual std::unique_ptr<TTimerPeer> CreateTimer(std::function<void()> OnTick) = 0;
};

// The screen, the mouse pointer and cursors.
class TScreenService {
 public:
  virtual ~TScreenService() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // 0 for both when there is no screen.
  virtual int PixelsPerInch() const = 0;
  virtual int BitsPerPixel() const = 0;
  // The form whose window is active, if any.
  virtual TCustomForm* ActiveForm() const = 0;
  // The cursor over every window of the program until RestoreCursor.
  virtual void OverrideCursor(TCursor Cursor) = 0;
  virtual void RestoreCursor() = 0;
  // Cursors: a standard shape, or a picture of rows of '.' (transparent), 'X' (black)
  // and 'O' (white) with its hot spot; freed with DestroyCursor.
  virtual HCURSOR CreateCursor(TCursor Shape) = 0;
  virtual HCURSOR CreateCursor(const std::vector<std::string>& Rows, int HotX, int HotY) = 0;
  virtual void DestroyCursor(HCURSOR Cursor) = 0;
  // Shows Cursor over the window that is answering the set-cursor message.
  virtual void SetCursor(HCURSOR Cursor) = 0;
  // The mouse pointer's position on the screen.
  virtual TPoint CursorPos() const = 0;
};

// A button of a message box: its caption and the result it gives.
struct TDialogButton {
  std::string Text;
  int Result;
};

// Standard dialogs, shown modally over the active window.
class TDialogService {
 public:
  virtual ~TDialogService() = default;
  // A message box with the buttons left to right; the result of the pressed one, or
  // EscapeResult when the box was closed otherwise. IconFlags: MB_ICON... (Forms.h).
  virtual int MessageBox(const std::string& Text, const std::string& Caption, int IconFlags,
                         const std::vector<TDialogButton>& Buttons, int DefaultResult, int EscapeResult) = 0;
  // The folder browser; false when cancelled.
  virtual bool BrowseForFolder(const std::string& Title, std::string& Folder) = 0;
};

// Native menus: the menu bar lives with its form's peer; these keep the native items in
// step with the class library's and show pop-up menus.
class TMenuService {
 public:
  virtual ~TMenuService() = default;
  // The item's caption, state or visibility changed.
  virtual void ItemChanged(TMenuItem* Item) = 0;
  // The item is being freed: its native item goes with it.
  virtual void ItemDestroyed(TMenuItem* Item) = 0;
  // Shows the menu at a screen position until the user chooses or dismisses it; the
  // chosen item, or none.
  virtual TMenuItem* Popup(TPopupMenu* Menu, int X, int Y) = 0;
};

// One printer and its jobs. While a job runs, its device context draws on the page: the
// origin is the printable area's top-left corner and the unit the printer's pixel.
class TPrinterPeer {
 public:
  virtual ~TPrinterPeer() = default;
  virtual void SetTitle(const std::string& Title) = 0;
  virtual int Copies() const = 0;
  virtual void SetCopies(int Copies) = 0;
  virtual TPrinterOrientation Orientation() const = 0;
  virtual void SetOrientation(TPrinterOrientation Orientation) = 0;
  // Starts a job and its first page; null when the printer or file cannot be opened.
  virtual HDC BeginDoc() = 0;
  // Ends the page and the job; false when the output could not be completed.
  virtual bool EndDoc() = 0;
  // Ends the running job and discards its output.
  virtual void Abort() = 0;
  // The printable area in printer pixels: the printer's imageable area for the paper and
  // orientation (a PDF file's: the whole sheet).
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  // The printer that jobs go to; empty while they go to a PDF file.
  virtual std::string PrinterName() const = 0;
  // Jobs go to the printer Name (one of the service's PrinterNames()), on the paper chosen
  // so far where that printer has it.
  virtual void SetPrinterName(const std::string& Name) = 0;
  // Jobs go to a PDF file at FileName; empty: back to the printer (or to the default
  // file where no printer is set up).
  virtual void SetOutputFileName(const std::string& FileName) = 0;
  // The PDF file the next job writes, or empty when it goes to a printer.
  virtual std::string OutputFileName() const = 0;
  // The print dialog (the printer, its properties, the copies; the options offer a file,
  // page numbers, the selection; the paper and orientation stay unless the printer's
  // properties change them) and the printer set-up dialog (the printer, its paper, the
  // orientation); their choices stay with the printer. False when cancelled.
  virtual bool PrintDialog(int& Copies, TPrintDialogOptions Options) = 0;
  virtual bool PrinterSetupDialog() = 0;
};

class TPrinterService {
 public:
  virtual ~TPrinterService() = default;
  // The default printer, or a PDF file where none is set up.
  virtual std::unique_ptr<TPrinterPeer> CreatePrinter() = 0;
  // The system's printers, the default first.
  virtual std::vector<std::string> PrinterNames() const = 0;
  // "<documents folder>/print.pdf" (the home folder where there is no documents folder).
  virtual std::string DefaultPrintFileName() const = 0;
};

// The desktop clipboard.
class TClipboardService {
 public:
  virtual ~TClipboardService() = default;
  // False when the clipboard cannot be opened.
  virtual bool Available() const = 0;
  // Replaces every format the clipboard holds by the bitmap as an image, or by nothing.
  virtual void SetImage(const TBitmap& Bitmap) = 0;
  virtual void Clear() = 0;
  virtual bool HasImage() const = 0;
};

class TShellService {
 public:
  virtual ~TShellService() = default;
  // Starts Program (found on PATH) with the argument vector Args, no shell involved, in
  // WorkingDir when it is not empty, without waiting for it. False when it could not start.
  virtual bool StartDetached(const std::string& Program, const std::vector<std::string>& Args,
                             const std::string& WorkingDir) = 0;
};

// ---------------------------------------------------------------------------
// The registry: one implementation of every interface.

struct TToolkit {
  TWidgetSet* WidgetSet = nullptr;
  TApplicationService* Application = nullptr;
  TScreenService* Screen = nullptr;
  TDialogService* Dialogs = nullptr;
  TMenuService* Menus = nullptr;
  TPrinterService* Printers = nullptr;
  TClipboardService* Clipboard = nullptr;
  TShellService* Shell = nullptr;
};

// Registers the toolkit (the last registration holds); its objects live to the end.
void RegisterToolkit(const TToolkit& Toolkit);
// The registered toolkit; raises EInvalidOperation when none is.
const TToolkit& Toolkit();
// Whether a toolkit is registered: what works without native windows (the class
// library's state of menus, the screen's defaults) asks first.
bool HasToolkit();

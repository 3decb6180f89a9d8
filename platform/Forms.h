// Forms, the application object with its message loop and default exception handler,
// the screen object, and the hook through which tests answer modal dialogs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"

class TMainMenu;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter };
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
inline constexpr TBorderIcon biSystemMenu = TBorderIcon::biSystemMenu;
inline constexpr TBorderIcon biMinimize = TBorderIcon::biMinimize;
inline constexpr TBorderIcon biMaximize = TBorderIcon::biMaximize;
inline constexpr TBorderIcon biHelp = TBorderIcon::biHelp;
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

// Window frame metrics of the classic look, by which a form's outer size and its client
// size differ: a sizeable frame is 4 pixels, a dialog frame 3, a single line 1; the
// caption bar 19 and the menu bar 19 pixels high.
struct TFrameMetrics {
  int Border = 0;
  int Caption = 0;
  int MenuBar = 0;
};

class TCustomForm : public TWinControl {
 public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;
  void BeforeDestruction() override;

  // Reads the form's stored description into it, then runs OnCreate. Form classes call
  // this at the end of their constructor.
  void InitForm(const TClassInfo& Info, const char* Description, const char* DescName);

  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  TFrameMetrics FrameMetrics() const;

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value);
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TWindowState WindowState() const { return FWindowState; }
  // Maximised or minimised, the form keeps the bounds it had in the normal state; restored,
  // it has them again at once, also while it is hidden and no window manager restores it.
  void SetWindowState(TWindowState Value);
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* Value);
  // The menu bar was changed (items shown or hidden, captions): the form re-reads it.
  void MenuChanged();
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
  bool Scaled() const { return FScaled; }
  void SetScaled(bool Value) { FScaled = Value; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Control);
  void SetActiveControlFromFocus(TWinControl* Control);
  // From a control of the form that took the focus: it is the active control, and when it
  // is not the control entered last, that one is left (its exit notification, OnExit) and
  // this one entered (its enter notification, OnEnter). The focus that leaves with the
  // window's activation, for a menu or a dialog, and comes back to the same control enters
  // nothing.
  void SetFocusedControl(TWinControl* Control);
  bool Active() const;

  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  void Show();
  void Hide() { SetVisible(false); }
  void Close();
  // Shows the form modally and runs a nested message loop until ModalResult is set.
  TModalResult ShowModal();

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

  // A form scales its children and its client size; its position stays.
  void ChangeScale(int M, int D) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;

  // From the peer: the window was asked to close (title bar, Alt+F4).
  void WndClose();
  // From the peer: the user moved or resized the window.
  void WndMoved(int ALeft, int ATop);
  void WndResized(int AClientWidth, int AClientHeight);
  // From the peer: the window was maximised, minimised or restored. The window manager
  // tells the new state before the new size, so the bounds are still the normal ones.
  void WndStateChanged(TWindowState State);

 protected:
  TControlPeer* CreatePeer() override;
  void CMVisibleChanged() override;
  virtual void DoCreate();
  virtual void DoDestroy();

 private:
  void ApplyPosition();
  // Tells the window of a new style, of being modal.
  void StyleChanged();
  void SetModal(bool Modal);
  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TFormStyle FFormStyle = fsNormal;
  TPosition FPosition = poDesigned;
  TWindowState FWindowState = wsNormal;
  TRect FNormalBounds;  // while not in the normal state
  bool FKeyPreview = false;
  TMainMenu* FMenu = nullptr;
  int FPixelsPerInch = 96;
  bool FScaled = true;
  TWinControl* FActiveControl = nullptr;
  TWinControl* FFocusedControl = nullptr;  // entered last
  TModalResult FModalResult = mrNone;
  bool FModal = false;
  bool FDestroyRaised = false;
  bool FPositioned = false;
};

class TForm : public TCustomForm {
 public:
  explicit TForm(TComponent* AOwner);
};

// A form class's published part, written once as a list: the components of its stored
// description (Field) and the handlers the description binds by name (Handler),
//
/*   #define TMYFORM_PUBLISHED(Field, Handler)     \
       Field(TButton, Button1)                     \
       Handler(Button1Click, (TObject * Sender))      */
//
// MERLO_FORM_PUBLISHED(TMYFORM_PUBLISHED) in the class declares the fields (null until
// the description is read) and the handlers; MERLO_FORM_INFO(TMyForm, "TForm",
// TMYFORM_PUBLISHED) in its unit defines TMyForm::Info(), which registers the class with
// them once. A new control is one Field line beside its stored description.
#define MERLO_FORM_FIELD(Type, Name) Type* Name = nullptr;
#define MERLO_FORM_HANDLER(Name, Parameters) void Name Parameters;
#define MERLO_FORM_PUBLISHED(List) List(MERLO_FORM_FIELD, MERLO_FORM_HANDLER)

#define MERLO_FORM_REGISTER_FIELD(Type, Name) RegisterField(Info, #Name, &Form::Name);
#define MERLO_FORM_REGISTER_HANDLER(Name, Parameters) RegisterMethod(Info, #Name, &Form::Name);
#define MERLO_FORM_INFO(Class, Parent, List)                                     \
  TClassInfo& Class::Info() {                                                    \
    static TClassInfo& Registered = []() -> TClassInfo& {                        \
      using Form = Class;                                                        \
      TClassInfo& Info = RegisterClassInfo(#Class, Parent);                      \
      List(MERLO_FORM_REGISTER_FIELD, MERLO_FORM_REGISTER_HANDLER) return Info;  \
    }();                                                                         \
    return Registered;                                                           \
  }

// ---------------------------------------------------------------------------
// Modal dialogs answered by tests. Every dialog of the class library first offers its
// request to the hook; when the hook answers (returns true) no real dialog is shown.
// A form shown modally is no such dialog: once it is on screen, ShowModal tells the hook
// with Kind "ShowModal", Caption = the form's caption and Data = the form, so that a test
// can drive it by real input; the form stays up until its ModalResult is set, whatever
// the hook returns.

struct TDialogRequest {
  std::string Kind;     // "MessageBox", "BrowseForFolder", "PrintDialog", ...
  std::string Text;     // the message or prompt
  std::string Caption;  // the title
  int Flags = 0;
  // The answer: the button pressed or the result code, and any text (a folder path).
  int Result = 0;
  std::string ResultText;
  TObject* Data = nullptr;  // the dialog object, for hooks that fill in more
};
using TDialogHook = std::function<bool(TDialogRequest& Request)>;
void SetDialogHook(TDialogHook Hook);
// True when a hook answered the request.
bool CallDialogHook(TDialogRequest& Request);

// Message box flags and results of the platform.
inline constexpr int MB_OK = 0x0;
inline constexpr int MB_OKCANCEL = 0x1;
inline constexpr int MB_YESNO = 0x4;
inline constexpr int MB_ICONERROR = 0x10;
inline constexpr int MB_ICONSTOP = 0x10;
inline constexpr int MB_ICONQUESTION = 0x20;
inline constexpr int MB_ICONWARNING = 0x30;
inline constexpr int MB_ICONINFORMATION = 0x40;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// ---------------------------------------------------------------------------

class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Brings up the native toolkit (once per process).
  void Initialize();
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value);
  const std::string& HelpFile() const { return FHelpFile; }
  void SetHelpFile(const std::string& Value) { FHelpFile = Value; }
  std::string ExeName() const;
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value) { FShowHint = Value; }
  // The icon of every window of the program: Icon's picture, transparent where it has
  // its transparent colour.
  void SetIcon(TBitmap* Icon);

  // Creates a form owned by the application; the first one becomes the main window.
  // Ref is set before the form's description is read, so handlers run while it loads
  // (the creation handler among them) already see the global object.
  template <class T>
  void CreateForm(T*& Ref) {
    FPendingRef = [&Ref](TCustomForm* F) { Ref = static_cast<T*>(F); };
    T* F = new T(this);
    FPendingRef = nullptr;
    Ref = F;
  }
  TCustomForm* MainForm() const { return FMainForm; }

  // Runs the message loop until the main window closes, then frees the forms.
  void Run();
  void ProcessMessages();
  // Waits for the next message and handles it (and any others that are pending).
  void HandleMessage();
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // The default exception handler: the message in a box titled with the application's
  // title; the program goes on.
  void HandleException(const std::exception& E);
  // Runs F and sends any exception to HandleException: the boundary between native
  // events and the class library's handlers. False when F ended with an exception.
  template <class F>
  bool Guard(F&& Fn) noexcept {
    try {
      Fn();
      return true;
    } catch (const std::exception& E) {
      HandleException(E);
    } catch (...) {
      HandleException(Exception("不明な例外"));
    }
    return false;
  }
  int MessageBox(const std::string& Text, const std::string& Caption, int Flags);

  // Called by forms while they are created, and when they are freed.
  void FormCreating(TCustomForm* Form);
  void FormDestroying(TCustomForm* Form);
  void MainFormClosed();

  TNotifyEvent OnException;

 private:
  std::string FTitle;
  std::string FHelpFile;
  bool FShowHint = true;
  bool FTerminated = false;
  bool FRunning = false;
  TCustomForm* FMainForm = nullptr;
  std::function<void(TCustomForm*)> FPendingRef;
};

class TScreen : public TComponent {
 public:
  explicit TScreen(TComponent* AOwner);
  int Width() const;
  int Height() const;
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
  // The cursor registered under a number (owned by the table); none for unknown numbers.
  HCURSOR Cursors(int Index) const;
  void SetCursors(int Index, HCURSOR Cursor);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  int FormCount() const { return static_cast<int>(FForms.size()); }
  TCustomForm* Forms(int Index) const { return FForms.at(static_cast<size_t>(Index)); }
  TCustomForm* ActiveForm() const;

  void AddForm(TCustomForm* F);
  void RemoveForm(TCustomForm* F);
  // Reads the native screen's size, resolution and colour depth.
  void ReadNativeScreen();

 private:
  int FPixelsPerInch = 96;
  TCursor FCursor = crDefault;
  std::vector<std::pair<int, HCURSOR>> FCursorTable;
  std::vector<TCustomForm*> FForms;
};

extern TApplication* Application;
extern TScreen* Screen;

// Registers the form classes of this unit with the form reader.
void RegisterFormClasses();
// Registers every class of the class library with the form reader (idempotent).
void RegisterStandardClasses();

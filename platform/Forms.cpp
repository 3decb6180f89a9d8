/*
 * Creates the global Application and Screen, implements forms, and runs the message loop. A form
 * registers with Screen when constructed. InitForm reads the form's description and then raises
 * OnCreate. Show or SetVisible reaches CMVisibleChanged, which places the form and creates its
 * peer. ShowModal pumps Application->HandleMessage until Close or another caller sets a modal
 * result. Application::Run shows the main form, runs the toolkit loop, and afterwards frees every
 * owned component, newest first. An installed dialog hook can take over ShowModal and MessageBox
 * requests.
 */
#include "Forms.h"

#include <algorithm>

#include "Consts.h"
#include "Menus.h"
#include "Reader.h"
#include "Toolkit.h"
#include "WinUser.h"
#include "WinUtils.h"

// Both are created while this unit's static objects are initialized; code here still tests them
// for null before use.
TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {
// The single instance exists only so its constructor creates both globals; nothing here deletes
// them.
struct TGlobalObjects {
  TGlobalObjects() {
    Application = new TApplication(nullptr);
    Screen = new TScreen(nullptr);
  }
} GlobalObjects;

// A function-local static exists on first use, whatever the order in which units initialize.
TDialogHook& DialogHookRef() {
  static TDialogHook Hook;
  return Hook;
}
}  // namespace

void SetDialogHook(TDialogHook Hook) { DialogHookRef() = std::move(Hook); }

// Without a hook this answers false; otherwise it returns the hook's answer, where true means the
// hook handled the request and filled in its result.
bool CallDialogHook(TDialogRequest& Request) {
  TDialogHook& H = DialogHookRef();
  return H && H(Request);
}

// ---------------------------------------------------------------------------
// TCustomForm

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  // Forms start hidden at 0,0 with a 320x240 outer size; the RemoveForm in the destructor balances
  // the AddForm below.
  FVisible = false;
  FColor = clBtnFace;
  FParentFont = false;
  FParentColor = false;
  FControlStyle << csAcceptsControls;
  FLeft = 0;
  FTop = 0;
  FWidth = 320;
  FHeight = 240;
  if (Screen != nullptr) Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  if (Application != nullptr) Application->FormDestroying(this);
  if (Screen != nullptr) Screen->RemoveForm(this);
}

// FDestroyRaised keeps OnDestroy to at most one call, however many times this runs.
void TCustomForm::BeforeDestruction() {
  if (FDestroyRaised) return;
  FDestroyRaised = true;
  DoDestroy();
}

// An exception in the creation handler ends the handler; the application's handler shows
// it and the form goes on as far as it was prepared.
void TCustomForm::DoCreate() {
  if (!OnCreate) return;
  if (Application != nullptr)
    Application->Guard([&] { OnCreate(this); });
  else
    OnCreate(this);
}

void TCustomForm::DoDestroy() {
  if (OnDestroy) OnDestroy(this);
}

// FormCreating comes first, so a pending reference and the main form are set before the
// description is read. The standard classes must be registered before reading, and OnCreate runs
// after everything is read.
void TCustomForm::InitForm(const TClassInfo& Info, const char* Description, const char* DescName) {
  if (Application != nullptr) Application->FormCreating(this);
  RegisterStandardClasses();
  ReadComponentDescription(this, Info, Description, DescName);
  DoCreate();
}

void TCustomForm::Loaded() {
  // A form laid out at another resolution than the screen's is scaled to it.
  if (FScaled && Screen != nullptr && FPixelsPerInch != 0 && Screen->PixelsPerInch() != FPixelsPerInch) {
    // Example: designed at 96, shown on a 120 screen, ChangeScale(120, 96) turns a 400-pixel
    // client width into 500. Storing 120 keeps a second Loaded from scaling again; a stored 0
    // means no scaling.
    int M = Screen->PixelsPerInch();
    int D = FPixelsPerInch;
    ChangeScale(M, D);
    FPixelsPerInch = M;
  }
  TWinControl::Loaded();
}

void TCustomForm::ChangeScale(int M, int D) {
  if (M == D) return;
  // Alignment is held off while the children and client size change, so the form realigns once at
  // EnableAlign.
  DisableAlign();
  ScaleControls(M, D);
  int CW = MulDiv(ClientWidth(), M, D);
  int CH = MulDiv(ClientHeight(), M, D);
  SetClientWidth(CW);
  SetClientHeight(CH);
  // Only a form's own font is scaled, e.g. size 8 at 120/96 becomes 10; FUpdatingFont spans the
  // size change so FontChanged is raised once, here.
  if (!FParentFont) {
    FUpdatingFont = true;
    FFont.SetSize(MulDiv(FFont.Size(), M, D));
    FUpdatingFont = false;
    FontChanged();
  }
  ClearScalingFlags();
  EnableAlign();
}

TFrameMetrics TCustomForm::FrameMetrics() const {
  // Fixed classic frame sizes: sizeable frames have a 4-pixel border, single, dialog and tool
  // frames 3, bsNone none; each framed style adds a 19-pixel caption, and a menu adds a 19-pixel
  // bar only when it has visible items.
  TFrameMetrics M;
  switch (FBorderStyle) {
    case bsNone: break;
    case bsSizeable:
    case bsSizeToolWin:
      M.Border = 4;
      M.Caption = 19;
      break;
    case bsSingle:
    case bsDialog:
    case bsToolWindow:
      M.Border = 3;
      M.Caption = 19;
      break;
  }
  if (FMenu != nullptr && FMenu->HasVisibleItems()) M.MenuBar = 19;
  return M;
}

TRect TCustomForm::ClientRect() const {
  TFrameMetrics M = FrameMetrics();
  // Example: a 320x240 bsSizeable form with a menu gives 312 x (240-8-19-19) = 312x194; the clamp
  // keeps tiny forms from reporting negative sizes.
  int W = std::max(0, FWidth - 2 * M.Border);
  int H = std::max(0, FHeight - 2 * M.Border - M.Caption - M.MenuBar);
  return Rect(0, 0, W, H);
}

TPoint TCustomForm::ClientOrigin() const {
  // The real window's frame once it is on screen (none without a window manager); the
  // classic metrics before.
  TPoint Offset;
  // The peer's offset is used only when the peer reports one.
  if (auto* P = PeerAs<TFormPeer>(this); P != nullptr && P->ClientOffset(Offset))
    return Point(FLeft + Offset.X, FTop + Offset.Y);
  TFrameMetrics M = FrameMetrics();
  return Point(FLeft + M.Border, FTop + M.Border + M.Caption + M.MenuBar);
}

TControlPeer* TCustomForm::CreatePeer() { return Toolkit().WidgetSet->CreateFormPeer(this); }

void TCustomForm::StyleChanged() {
  if (auto* P = PeerAs<TFormPeer>(this)) P->StyleChanged();
}

void TCustomForm::SetModal(bool Modal) {
  FModal = Modal;
  if (auto* P = PeerAs<TFormPeer>(this)) P->SetModal(Modal);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (Value == FBorderStyle) return;
  // The outer size stays; the client area takes what the frame leaves.
  FBorderStyle = Value;
  StyleChanged();
  Realign();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  FBorderIcons = Value;
  StyleChanged();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
  if (Value == FFormStyle) return;
  FFormStyle = Value;
  StyleChanged();
}

void TCustomForm::SetWindowState(TWindowState Value) {
  // Old is read first because WndStateChanged overwrites FWindowState.
  const TWindowState Old = FWindowState;
  WndStateChanged(Value);
  if (Old != wsNormal && Value == wsNormal) SetBoundsRect(FNormalBounds);
  StyleChanged();
}

void TCustomForm::WndStateChanged(TWindowState State) {
  // Bounds are saved only on leaving wsNormal, so going from maximized to minimized keeps the
  // bounds of the last normal state.
  if (FWindowState == wsNormal && State != wsNormal) FNormalBounds = BoundsRect();
  FWindowState = State;
}

void TCustomForm::SetMenu(TMainMenu* Value) {
  // The old menu is unlinked first so it no longer points at this form; FreeNotification lets
  // Notification clear FMenu when the new menu is freed.
  if (FMenu != nullptr) FMenu->SetForm(nullptr);
  FMenu = Value;
  if (FMenu != nullptr) {
    FMenu->FreeNotification(this);
    FMenu->SetForm(this);
  }
  MenuChanged();
}

void TCustomForm::MenuChanged() {
  StyleChanged();
  Realign();
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  // Only removals matter; each stored pointer to the freed component is cleared. A dying form
  // skips MenuChanged so it does not realign itself.
  if (Operation != opRemove) return;
  if (AComponent == FMenu) {
    FMenu = nullptr;
    if (!Destroying()) MenuChanged();
  }
  if (AComponent == FActiveControl) FActiveControl = nullptr;
  if (AComponent == FFocusedControl) FFocusedControl = nullptr;
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  FActiveControl = Control;
  // Focus moves at once only when the form is showing and the control can take it; otherwise
  // CMVisibleChanged focuses it at the next show.
  if (Control != nullptr && Showing() && Control->CanFocus()) Control->SetFocus();
}

// Records the control without focusing it; the reader uses this for ActiveControl.
void TCustomForm::SetActiveControlFromFocus(TWinControl* Control) { FActiveControl = Control; }

void TCustomForm::SetFocusedControl(TWinControl* Control) {
  // The form hears of the control's freeing whoever owns it.
  FreeNotification(Control);
  FActiveControl = Control;
  // Re-focusing the same control only refreshes FActiveControl; no exit or enter is raised.
  if (Control == FFocusedControl) return;
  TWinControl* Old = FFocusedControl;
  FFocusedControl = Control;
  if (Old != nullptr) Old->CMExit();
  // Leaving may have moved the focus on already.
  if (FFocusedControl == Control) Control->CMEnter();
}

void TCustomForm::ApplyPosition() {
  // Positioning happens on the first show only. Example: on a 1920x1080 screen a centred 320x240
  // form goes to 800,420; other positions keep the designed bounds.
  if (FPositioned) return;
  FPositioned = true;
  if (Screen == nullptr) return;
  if (FPosition == poScreenCenter || FPosition == poDesktopCenter) {
    int L = (Screen->Width() - FWidth) / 2;
    int T = (Screen->Height() - FHeight) / 2;
    SetBounds(L, T, FWidth, FHeight);
  }
}

void TCustomForm::Show() {
  SetVisible(true);
  BringToFront();
}

void TCustomForm::CMVisibleChanged() {
  if (FVisible) {
    ApplyPosition();
    HandleNeeded();
    // HandleNeeded just above guarantees the peer exists here; when hiding, the peer may never
    // have been made, hence the test.
    FPeer->SetVisible(true);
    if (OnShow) OnShow(this);
    // The active control is focused after OnShow, so a handler may still change it.
    if (FActiveControl != nullptr && FActiveControl->CanFocus()) FActiveControl->SetFocus();
  } else {
    if (FPeer) FPeer->SetVisible(false);
    if (OnHide) OnHide(this);
  }
}

void TCustomForm::Close() {
  // A modal form only records mrCancel; the ShowModal loop then ends and hides it. Closing the
  // main form ends the application; any other form just hides.
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  if (Application != nullptr && Application->MainForm() == this) {
    Application->MainFormClosed();
    return;
  }
  Hide();
}

TModalResult TCustomForm::ShowModal() {
  // A form already visible or modal cannot start a modal run.
  if (FVisible || FModal) throw EInvalidOperation("表示中のウィンドウはモーダルにできません");
  FModalResult = mrNone;
  FModal = true;
  // The handle is made before SetModal so the peer exists to receive the modal state.
  HandleNeeded();
  SetModal(true);
  try {
    Show();
    TDialogRequest R;
    R.Kind = "ShowModal";
    R.Caption = Caption();
    R.Data = this;
    CallDialogHook(R);
    // The loop stops once a result is set or the application terminates; in the latter case the
    // result may still be mrNone.
    while (FModalResult == mrNone && Application != nullptr && !Application->Terminated())
      Application->HandleMessage();
  } catch (...) {
    // On an exception the modal state is dropped and the form hidden before rethrowing, as on the
    // normal path.
    SetModal(false);
    Hide();
    throw;
  }
  SetModal(false);
  Hide();
  return FModalResult;
}

void TCustomForm::WndClose() { Close(); }

void TCustomForm::WndMoved(int ALeft, int ATop) {
  FLeft = ALeft;
  FTop = ATop;
}

void TCustomForm::WndResized(int AClientWidth, int AClientHeight) {
  // The peer reports the client size; this is the inverse of ClientRect. Example: bsSingle without
  // a menu, 314x215 gives 320x240. An unchanged size returns early, so no realign or resize events
  // are raised.
  TFrameMetrics M = FrameMetrics();
  int W = AClientWidth + 2 * M.Border;
  int H = AClientHeight + 2 * M.Border + M.Caption + M.MenuBar;
  if (W == FWidth && H == FHeight) return;
  FWidth = W;
  FHeight = H;
  Realign();
  WMSize();
  Resize();
}

bool TCustomForm::Active() const { return Screen != nullptr && Screen->ActiveForm() == this; }

TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) {}

// ---------------------------------------------------------------------------
// TApplication

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
  // The toolkit starts before the screen's metrics are read; exceptions reported from then on
  // reach HandleException.
  Toolkit().Application->Initialize();
  Screen->ReadNativeScreen();
  SetExceptionReporter([](const std::exception& E) { Application->HandleException(E); });
}

void TApplication::SetIcon(TBitmap* Icon) {
  if (Icon == nullptr || Icon->Empty()) return;
  Toolkit().Application->SetIcon(*Icon, Icon->TransparentColor());
}

void TApplication::Run() {
  FRunning = true;
  // Guard reports an exception from showing the main form; the toolkit loop is entered only if
  // nothing terminated the application meanwhile.
  if (FMainForm != nullptr && !FTerminated) {
    Guard([&] { FMainForm->Show(); });
    if (!FTerminated) Toolkit().Application->Run();
  }
  FRunning = false;
  // The forms are freed after the loop, the last created first.
  while (ComponentCount() > 0) {
    TComponent* C = Components(ComponentCount() - 1);
    // Each component is unlinked before deletion; a guarded BeforeDestruction keeps a failing
    // OnDestroy from stopping the rest being freed.
    Guard([&] { C->BeforeDestruction(); });
    RemoveComponent(C);
    delete C;
  }
}

void TApplication::ProcessMessages() { Toolkit().Application->ProcessMessages(); }

void TApplication::HandleMessage() { Toolkit().Application->HandleMessage(); }

void TApplication::Terminate() {
  FTerminated = true;
  Toolkit().Application->Quit();
}

void TApplication::MainFormClosed() {
  if (FMainForm != nullptr) FMainForm->Hide();
  Terminate();
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, int Flags) {
  TDialogRequest R;
  R.Kind = "MessageBox";
  R.Text = Text;
  R.Caption = Caption;
  R.Flags = Flags;
  R.Result = IDOK;
  // A hook sees IDOK as the default result and may replace it.
  if (CallDialogHook(R)) return R.Result;
  // Closed without a button, the box answers Cancel or No where it has one.
  std::vector<TDialogButton> Buttons;
  int Escape = IDOK;
  // The low four bits choose the buttons, any unhandled set falling back to a single OK; the 0xF0
  // bits pass on as icon flags. The first button is the default. Example: MB_YESNO offers Yes and
  // No, with Escape answering No.
  switch (Flags & 0xF) {
    case MB_OKCANCEL:
      Buttons = {{Consts::SMsgDlgOK, IDOK}, {Consts::SMsgDlgCancel, IDCANCEL}};
      Escape = IDCANCEL;
      break;
    case MB_YESNO:
      Buttons = {{"はい(&Y)", IDYES}, {"いいえ(&N)", IDNO}};
      Escape = IDNO;
      break;
    default:
      Buttons = {{Consts::SMsgDlgOK, IDOK}};
      break;
  }
  return Toolkit().Dialogs->MessageBox(Text, Caption, Flags & 0xF0, Buttons, Buttons.front().Result, Escape);
}

void TApplication::SetTitle(const std::string& Value) { FTitle = Value; }

std::string TApplication::ExeName() const { return ExecutablePath(); }

void TApplication::FormCreating(TCustomForm* Form) {
  // The pending reference is moved out and cleared before the call, so it serves only the next
  // form created, even if the callback creates another form.
  if (FPendingRef) {
    auto Ref = std::move(FPendingRef);
    FPendingRef = nullptr;
    Ref(Form);
  }
  // The main form is the first form created with the application as owner.
  if (FMainForm == nullptr && Form->Owner() == this) FMainForm = Form;
}

void TApplication::FormDestroying(TCustomForm* Form) {
  if (Form == FMainForm) FMainForm = nullptr;
}

void TApplication::HandleException(const std::exception& E) {
  // EAbort is silent. OnException replaces the message box but receives only the sender, not the
  // exception.
  if (dynamic_cast<const EAbort*>(&E) != nullptr) return;
  if (OnException) {
    OnException(this);
    return;
  }
  MessageBox(E.what(), FTitle, MB_OK | MB_ICONSTOP);
}

// ---------------------------------------------------------------------------
// TScreen

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

int TScreen::Width() const { return Toolkit().Screen->Width(); }

int TScreen::Height() const { return Toolkit().Screen->Height(); }

void TScreen::ReadNativeScreen() {
  const TScreenService& S = *Toolkit().Screen;
  // A reported 0 pixels per inch leaves the current settings in place.
  if (S.PixelsPerInch() == 0) return;
  FPixelsPerInch = S.PixelsPerInch();
  SetDisplayBitsPerPixel(S.BitsPerPixel());
}

TCustomForm* TScreen::ActiveForm() const { return Toolkit().Screen->ActiveForm(); }

void TScreen::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  TScreenService& S = *Toolkit().Screen;
  // Only one override is active at a time: the previous one is restored before a new one is set,
  // and crDefault means no override.
  if (FCursor != crDefault) S.RestoreCursor();
  FCursor = Value;
  if (FCursor != crDefault) S.OverrideCursor(FCursor);
}

HCURSOR TScreen::Cursors(int Index) const {
  // Linear search; an unknown index gives null.
  for (const auto& [N, C] : FCursorTable)
    if (N == Index) return C;
  return nullptr;
}

void TScreen::SetCursors(int Index, HCURSOR Cursor) {
  for (auto& [N, C] : FCursorTable)
    if (N == Index) {
      // The table owns its cursors: one that is replaced is freed.
      if (C != Cursor) DestroyCursor(C);
      C = Cursor;
      return;
    }
  // A new index is appended; the table takes ownership of the cursor.
  FCursorTable.emplace_back(Index, Cursor);
}

void TScreen::AddForm(TCustomForm* F) { FForms.push_back(F); }

// The erase-remove idiom drops every occurrence of the form.
void TScreen::RemoveForm(TCustomForm* F) { FForms.erase(std::remove(FForms.begin(), FForms.end(), F), FForms.end()); }

// ---------------------------------------------------------------------------

void RegisterFormClasses() {
  // Each handler maps the description's identifiers to values and applies them through the
  // property setters.
  TClassInfo& Info = RegisterClassInfo("TCustomForm", "TWinControl");
  using F = TCustomForm;
  RegisterProperty<F>(Info, "BorderStyle", [](F* O, TReader& R, const TPropValue& V) {
    O->SetBorderStyle(R.Enum<TFormBorderStyle>(V, {{"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable},
                                                   {"bsDialog", bsDialog}, {"bsToolWindow", bsToolWindow},
                                                   {"bsSizeToolWin", bsSizeToolWin}}));
  });
  RegisterProperty<F>(Info, "BorderIcons", [](F* O, TReader& R, const TPropValue& V) {
    O->SetBorderIcons(R.SetOf<TBorderIcons, TBorderIcon>(
        V, {{"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize}, {"biHelp", biHelp}}));
  });
  RegisterProperty<F>(Info, "FormStyle", [](F* O, TReader& R, const TPropValue& V) {
    O->SetFormStyle(R.Enum<TFormStyle>(V, {{"fsNormal", fsNormal}, {"fsStayOnTop", fsStayOnTop}}));
  });
  RegisterProperty<F>(Info, "Position", [](F* O, TReader& R, const TPropValue& V) {
    O->SetPosition(R.Enum<TPosition>(V, {{"poDesigned", poDesigned}, {"poDefault", poDefault},
                                         {"poDefaultPosOnly", poDefaultPosOnly}, {"poDefaultSizeOnly", poDefaultSizeOnly},
                                         {"poScreenCenter", poScreenCenter}, {"poDesktopCenter", poDesktopCenter}}));
  });
  RegisterProperty<F>(Info, "WindowState", [](F* O, TReader& R, const TPropValue& V) {
    O->SetWindowState(R.Enum<TWindowState>(V, {{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}}));
  });
  RegisterProperty<F>(Info, "KeyPreview", [](F* O, TReader& R, const TPropValue& V) { O->SetKeyPreview(R.Bool(V)); });
  RegisterProperty<F>(Info, "PixelsPerInch", [](F* O, TReader& R, const TPropValue& V) { O->SetPixelsPerInch(R.Int(V)); });
  RegisterProperty<F>(Info, "Scaled", [](F* O, TReader& R, const TPropValue& V) { O->SetScaled(R.Bool(V)); });
  RegisterProperty<F>(Info, "Menu", [](F* O, TReader& R, const TPropValue& V) {
    // Menu and ActiveControl are component references; their setter runs through a callback given
    // the referenced component, and ActiveControl only records the control without focusing it.
    R.Reference<TMainMenu>(V, [O](TMainMenu* M) { O->SetMenu(M); });
  });
  RegisterProperty<F>(Info, "ActiveControl", [](F* O, TReader& R, const TPropValue& V) {
    R.Reference<TWinControl>(V, [O](TWinControl* W) { O->SetActiveControlFromFocus(W); });
  });
  RegisterProperty<F>(Info, "OnCreate", [](F* O, TReader& R, const TPropValue& V) { O->OnCreate = R.Method<TNotifyEvent>(V); });
  RegisterProperty<F>(Info, "OnDestroy", [](F* O, TReader& R, const TPropValue& V) { O->OnDestroy = R.Method<TNotifyEvent>(V); });
  RegisterProperty<F>(Info, "OnShow", [](F* O, TReader& R, const TPropValue& V) { O->OnShow = R.Method<TNotifyEvent>(V); });
  RegisterProperty<F>(Info, "OnHide", [](F* O, TReader& R, const TPropValue& V) { O->OnHide = R.Method<TNotifyEvent>(V); });
  // These names are accepted in descriptions and skipped.
  RegisterIgnoredProperties(Info, {"OldCreateOrder", "TextHeight", "AutoScroll", "Icon", "HelpFile"});
  RegisterClassInfo("TForm", "TCustomForm");
}

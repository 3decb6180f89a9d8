/*
 * Builds the message, folder and print dialogs. Each one fills a TDialogRequest and offers it to
 * CallDialogHook. When the hook answers, its Result, plus ResultText or Flags, decides the outcome
 * and no dialog appears; otherwise the toolkit's dialog service or the shared printer's peer shows
 * a real one. MessageDlg turns a dialog type and a button set into a caption, MB_ flags and an
 * ordered list of buttons. RegisterDialogClasses lets the form reader create both print dialog
 * components and set their stored properties.
 */
#include "Dialogs.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Consts.h"
#include "Controls.h"
#include "Printers.h"
#include "Reader.h"
#include "Toolkit.h"

namespace {

// Captions and button texts for message boxes; SNoSuchPrinter is a Format pattern whose %s takes
// the printer name.
const char* const SMsgDlgWarning = "警告";
const char* const SMsgDlgError = "エラー";
const char* const SMsgDlgConfirm = "確認";
const char* const SMsgDlgYes = "はい";
const char* const SMsgDlgNo = "いいえ";
const char* const SNoSuchPrinter = "プリンタ %s はありません";

std::string CaptionOf(TMsgDlgType Type) {
  switch (Type) {
    case mtWarning: return SMsgDlgWarning;
    case mtError: return SMsgDlgError;
    case mtInformation: return Consts::SInfoCaption;
    case mtConfirmation: return SMsgDlgConfirm;
    case mtCustom: break;
  }
  // mtCustom takes the application's title, or an empty caption when there is no Application.
  return Application != nullptr ? Application->Title() : std::string();
}

int IconFlagsOf(TMsgDlgType Type) {
  switch (Type) {
    case mtWarning: return MB_ICONWARNING;
    case mtError: return MB_ICONERROR;
    case mtInformation: return MB_ICONINFORMATION;
    case mtConfirmation: return MB_ICONQUESTION;
    case mtCustom: break;
  }
  return 0;
}

int ButtonFlagsOf(TMsgDlgButtons B) {
  // Any Yes or No button picks the Yes/No family, so {mbYes, mbOK} gives MB_YESNO while the shown
  // list still holds both buttons.
  if (B.Contains(mbYes) || B.Contains(mbNo)) return B.Contains(mbCancel) ? MB_YESNOCANCEL : MB_YESNO;
  return B.Contains(mbCancel) ? MB_OKCANCEL : MB_OK;
}

}  // namespace

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int /*HelpCtx*/) {
  // An empty set becomes OK, so Shown is never empty and front() below has an element.
  if (Buttons.Empty()) Buttons = TMsgDlgButtons{mbOK};
  // In the order the box shows them.
  static const std::pair<TMsgDlgBtn, std::pair<const char*, int>> Order[] = {
      {mbYes, {SMsgDlgYes, mrYes}},
      {mbNo, {SMsgDlgNo, mrNo}},
      {mbOK, {Consts::SMsgDlgOK, mrOk}},
      {mbCancel, {Consts::SMsgDlgCancel, mrCancel}},
  };
  std::vector<TDialogButton> Shown;
  for (const auto& [Btn, TextResult] : Order)
    if (Buttons.Contains(Btn)) Shown.push_back({TextResult.first, TextResult.second});
  // The default is the first button shown in Yes, No, OK, Cancel order, and Escape is Cancel when
  // present. Example: {mbOK, mbCancel} gives default mrOk and escape mrCancel.
  const int Default = Shown.front().Result;
  const int Escape = Buttons.Contains(mbCancel) ? mrCancel : Default;

  TDialogRequest R;
  R.Kind = "MessageBox";
  R.Text = Msg;
  R.Caption = CaptionOf(DlgType);
  R.Flags = IconFlagsOf(DlgType) | ButtonFlagsOf(Buttons);
  R.Result = Default;
  if (CallDialogHook(R)) return R.Result;
  return Toolkit().Dialogs->MessageBox(R.Text, R.Caption, IconFlagsOf(DlgType), Shown, Default, Escape);
}

void ShowMessage(const std::string& Msg) { MessageDlg(Msg, mtCustom, TMsgDlgButtons{mbOK}, 0); }

bool BrowseForFolder(const std::string& Title, std::string& Folder) {
  TDialogRequest R;
  R.Kind = "BrowseForFolder";
  R.Text = Title;
  R.Result = IDOK;
  if (CallDialogHook(R)) {
    // A hook answering IDOK without text sets Folder to an empty string.
    if (R.Result != IDOK) return false;
    Folder = R.ResultText;
    return true;
  }
  return Toolkit().Dialogs->BrowseForFolder(Title, Folder);
}

// ---------------------------------------------------------------------------

TCommonDialog::TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}

TPrintDialog::TPrintDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

// Copies never drop below 1: 0 or -3 become 1.
void TPrintDialog::SetCopies(int Value) { FCopies = std::max(1, Value); }

bool TPrintDialog::Execute() {
  TDialogRequest R;
  R.Kind = "PrintDialog";
  R.Data = this;
  // Flags carries the copies to the hook and back; SetCopies clamps what comes back.
  R.Flags = FCopies;
  R.Result = IDOK;
  if (CallDialogHook(R)) {
    if (R.Result != IDOK) return false;
    SetCopies(R.Flags);
    return true;
  }
  // Where no printer is set up, the PDF file is the only place a job can go.
  TPrintDialogOptions Options = FOptions;
  if (Printer()->PrinterName().empty()) Options << poPrintToFile;
  // FCopies changes only when the printer dialog returns true; the local Options leave FOptions
  // untouched.
  int Chosen = FCopies;
  if (!Printer()->Peer()->PrintDialog(Chosen, Options)) return false;
  SetCopies(Chosen);
  return true;
}

TPrinterSetupDialog::TPrinterSetupDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

bool TPrinterSetupDialog::Execute() {
  TDialogRequest R;
  R.Kind = "PrinterSetupDialog";
  R.Data = this;
  R.ResultText = Printer()->PrinterName();
  R.Result = IDOK;
  if (CallDialogHook(R)) {
    if (R.Result != IDOK) return false;
    // An empty or unchanged name keeps the printer. Any other name must match an entry of
    // Printers() exactly, or EPrinter is thrown, and its position becomes the printer index.
    if (!R.ResultText.empty() && R.ResultText != Printer()->PrinterName()) {
      const std::vector<std::string> All = Printer()->Printers();
      const auto It = std::find(All.begin(), All.end(), R.ResultText);
      if (It == All.end()) throw EPrinter(Format(SNoSuchPrinter, R.ResultText));
      Printer()->SetPrinterIndex(static_cast<int>(It - All.begin()));
    }
    return true;
  }
  return Printer()->Peer()->PrinterSetupDialog();
}

// ---------------------------------------------------------------------------

void RegisterDialogClasses() {
  TClassInfo& Print = RegisterComponentClass<TPrintDialog>("TPrintDialog", "");
  RegisterProperty<TPrintDialog>(Print, "Copies", [](TPrintDialog* D, TReader& R, const TPropValue& V) {
    D->SetCopies(R.Int(V));
  });
  RegisterProperty<TPrintDialog>(Print, "Options", [](TPrintDialog* D, TReader& R, const TPropValue& V) {
    D->SetOptions(R.SetOf<TPrintDialogOptions, TPrintDialogOption>(
        V, {{"poPrintToFile", poPrintToFile}, {"poPageNums", poPageNums}, {"poSelection", poSelection}}));
  });
  // The designer's position of a non-visual component.
  RegisterIgnoredProperties(Print, {"Left", "Top"});
  TClassInfo& Setup = RegisterComponentClass<TPrinterSetupDialog>("TPrinterSetupDialog", "");
  RegisterIgnoredProperties(Setup, {"Left", "Top"});
}

// Dialogs of the class library: message dialogs, the shell's folder browser, and the
// print and printer set-up dialogs.
//
// Every dialog first offers a TDialogRequest to the dialog hook (Forms.h); when the hook
// answers, no real dialog is shown. What each Kind carries and what the hook answers:
//
//   "MessageBox"         MessageDlg, ShowMessage. Text = the message, Caption = the
//                        title, Flags = the MB_ equivalents of the type and buttons
//                        (MB_ICON..., MB_OK / MB_OKCANCEL / MB_YESNO / MB_YESNOCANCEL).
//                        Result: the pressed button as IDOK, IDCANCEL, IDYES or IDNO
//                        (equal to mrOk, mrCancel, mrYes, mrNo); preset to the default
//                        button (the first of the dialog's buttons).
//   "BrowseForFolder"    Text = the title (prompt). Result IDOK with ResultText = the
//                        chosen folder's path, or IDCANCEL; preset IDOK with no text.
//   "PrintDialog"        Data = the TPrintDialog. Flags = the copies the dialog opens
//                        with; the hook answers Result IDOK or IDCANCEL (preset IDOK) and,
//                        on IDOK, the copies chosen in Flags (values below 1 count as 1).
//                        A hook may also change Printer() (orientation, output file).
//   "PrinterSetupDialog" Data = the TPrinterSetupDialog. ResultText is preset to the
//                        printer that jobs go to (Printer()->PrinterName(), empty for a
//                        PDF file); the hook answers Result IDOK or IDCANCEL (preset IDOK)
//                        and, on IDOK, the printer chosen as one of Printer()->Printers()
//                        in ResultText (empty: unchanged). A hook may also change
//                        Printer() (orientation).
#pragma once

#include <string>

#include "Classes.h"
#include "Forms.h"
#include "Types.h"

// ---------------------------------------------------------------------------
// Message dialogs

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
inline constexpr TMsgDlgBtn mbYes = TMsgDlgBtn::mbYes;
inline constexpr TMsgDlgBtn mbNo = TMsgDlgBtn::mbNo;
inline constexpr TMsgDlgBtn mbOK = TMsgDlgBtn::mbOK;
inline constexpr TMsgDlgBtn mbCancel = TMsgDlgBtn::mbCancel;
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};

inline constexpr int MB_YESNOCANCEL = 0x3;

// Shows Msg with the caption of its type ("警告", "エラー", "情報", "確認"; mtCustom: the
// application's title) and the buttons in the order Yes, No, OK, Cancel ("はい",
// "いいえ", "OK", "キャンセル"). Returns the modal result of the pressed button; closing
// the box gives mrCancel when it has a Cancel button, else the first button's result.
// An empty set of buttons shows OK. HelpCtx is not used.
int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
// Msg with an OK button, titled with the application's title.
void ShowMessage(const std::string& Msg);

// ---------------------------------------------------------------------------
// The shell's folder browser: file-system folders only, rooted at the desktop, no folder
// preselected, Title as its prompt. True with Folder = the chosen folder's path (no
// trailing "/" except for the root "/"); false when cancelled (Folder unchanged).
bool BrowseForFolder(const std::string& Title, std::string& Folder);

// ---------------------------------------------------------------------------
// Print dialogs. Both work on the shared printer object (Printers.h): the printer, its
// orientation, paper and copies chosen there stay with it for the rest of the run.

class TCommonDialog : public TComponent {
 public:
  explicit TCommonDialog(TComponent* AOwner);
  // Shows the dialog modally; false when the user cancelled it.
  virtual bool Execute() = 0;
};

enum class TPrintDialogOption { poPrintToFile, poPageNums, poSelection };
using TPrintDialogOptions = TSet<TPrintDialogOption>;
inline constexpr TPrintDialogOption poPrintToFile = TPrintDialogOption::poPrintToFile;
inline constexpr TPrintDialogOption poPageNums = TPrintDialogOption::poPageNums;
inline constexpr TPrintDialogOption poSelection = TPrintDialogOption::poSelection;

// Printer choice, its properties and the number of copies. By default (no options) the
// dialog offers no page range, no selection and no printing to a file.
class TPrintDialog : public TCommonDialog {
 public:
  explicit TPrintDialog(TComponent* AOwner);
  // The number of copies: the dialog opens with it and, on OK, holds the one chosen.
  int Copies() const { return FCopies; }
  void SetCopies(int Value);
  TPrintDialogOptions Options() const { return FOptions; }
  void SetOptions(TPrintDialogOptions Value) { FOptions = Value; }
  bool Execute() override;

 private:
  int FCopies = 1;
  TPrintDialogOptions FOptions;
};

// Printer set-up: the printer among the system's (the default first), its paper and the
// orientation. On OK the choices go into the shared printer, for the rest of the run;
// Cancel leaves it as it was.
class TPrinterSetupDialog : public TCommonDialog {
 public:
  explicit TPrinterSetupDialog(TComponent* AOwner);
  bool Execute() override;
};

// Registers TPrintDialog and TPrinterSetupDialog with the form reader.
void RegisterDialogClasses();

// The settings dialog. It copies the main window's settings into its controls when it is
// created and writes them back only on OK; the settings file is written by the main
// window when the program ends.
#include "setting.h"

#include "Main.h"
#include "WinUser.h"

extern const char* const Viewer_setting_dfm;

TSettingForm* SettingForm = nullptr;

namespace {

const char* const RootBrowserTitle = "Orvendの保存先を指定してください";
constexpr int DefaultInterval = 50;

// The slide interval in milliseconds, as the label beside the track bar shows it.
std::string IntervalText(int Tenths) { return IntToStr(static_cast<Int64>(Tenths) * 100) + "ミリ秒"; }

}  // namespace

MERLO_FORM_INFO(TSettingForm, "TForm", TSETTINGFORM_PUBLISHED)

TSettingForm::TSettingForm(TComponent* Owner) : TForm(Owner) {
  InitForm(Info(), Viewer_setting_dfm, "setting.dfm");
}

void TSettingForm::FormCreate(TObject* Sender) {
  const TMainForm& M = *MainForm;
  LoadEllipsisEdit->SetText(M.FLoadSetPath);
  TimeTrackBar->SetPosition(M.FSlideInterval);  // kept within 0..1200 by the track bar
  Label5->SetCaption(IntervalText(TimeTrackBar->Position()));
  // Ticking a box from here raises its OnClick, so AllAdjustPrintClick may run too.
  AllAdjustPrint->SetChecked(M.FAllAdjust);
  AutoOrientationPrint->SetChecked(M.FAutoOrientation);
  FileSizeViewCheckBox->SetChecked(M.FFileSizeView);
  AutoOrientationPrint->SetEnabled(AllAdjustPrint->Checked());
  IncrementalRadioGroup->SetItemIndex(M.FIncremental ? 1 : 0);
  SlideLoopCheckBox->SetChecked(M.FSlideLoop);
  // In fixed-folder mode the root folder cannot be changed; the box takes its button along.
  if (M.FRunMode != 0) LoadEllipsisEdit->SetEnabled(false);
}

void TSettingForm::Button1Click(TObject* Sender) {
  TMainForm& M = *MainForm;
  if (M.FRunMode == 0 && LoadEllipsisEdit->Text() != M.FLoadSetPath) {
    M.ShowNoPicture();
    M.FLoadSetPath = LoadEllipsisEdit->Text();
    // An error while the tree is built ends OK here, with the dialog still open.
    M.MakeFolderTree();
    M.EnableAllFolderShows();
  }
  M.FSlideInterval = TimeTrackBar->Position();
  M.SlideTimer->SetInterval(static_cast<Cardinal>(M.FSlideInterval) * 100u);
  M.FAllAdjust = AllAdjustPrint->Checked();
  M.FAutoOrientation = AutoOrientationPrint->Checked();
  M.FFileSizeView = FileSizeViewCheckBox->Checked();
  M.FSlideLoop = SlideLoopCheckBox->Checked();
  M.FIncremental = IncrementalRadioGroup->ItemIndex() == 1;
  M.Image1->SetIncrementalDisplay(M.FIncremental);
  Close();
}

void TSettingForm::Button2Click(TObject* Sender) { Close(); }

void TSettingForm::LoadEllipsisEditEllipsisClick(TObject* Sender) {
  std::string Folder;
  if (BrowseForFolder(RootBrowserTitle, Folder)) LoadEllipsisEdit->SetText(Folder);
}

void TSettingForm::LoadEllipsisEditDblClick(TObject* Sender) { LoadEllipsisEditEllipsisClick(Sender); }

void TSettingForm::TimeTrackBarChange(TObject* Sender) { Label5->SetCaption(IntervalText(TimeTrackBar->Position())); }

void TSettingForm::TimeTrackBarKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  // The arrows step by one; the key then goes on to the track bar, whose line step of 0
  // moves nothing but reports the change, so the label follows.
  if (Key == VK_LEFT)
    TimeTrackBar->SetPosition(TimeTrackBar->Position() - 1);
  else if (Key == VK_RIGHT)
    TimeTrackBar->SetPosition(TimeTrackBar->Position() + 1);
}

void TSettingForm::SpeedButton1Click(TObject* Sender) {
  // The choices stay with the shared printer for the rest of the run.
  PrinterSetupDialog1->Execute();
}

void TSettingForm::SpeedButton2Click(TObject* Sender) {
  TimeTrackBar->SetPosition(DefaultInterval);
  Label5->SetCaption(IntervalText(TimeTrackBar->Position()));
  FileSizeViewCheckBox->SetChecked(true);
  IncrementalRadioGroup->SetItemIndex(0);
}

void TSettingForm::AllAdjustPrintClick(TObject* Sender) { AutoOrientationPrint->SetEnabled(AllAdjustPrint->Checked()); }

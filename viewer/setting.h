// The settings dialog: shows the viewer's settings held by the main window, writes them
// back on OK and opens the printer set-up.
#pragma once

#include "Buttons.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "ELIEDIT.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TSettingForm : public TForm {
 public:
  TPageControl* PageControl1 = nullptr;
  TTabSheet* TabSheet1 = nullptr;
  TLabel* Label1 = nullptr;
  TBevel* Bevel1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label5 = nullptr;
  TSpeedButton* SpeedButton2 = nullptr;
  TEllipsisEdit* LoadEllipsisEdit = nullptr;
  TTrackBar* TimeTrackBar = nullptr;
  TCheckBox* SlideLoopCheckBox = nullptr;
  TRadioGroup* IncrementalRadioGroup = nullptr;
  TCheckBox* FileSizeViewCheckBox = nullptr;
  TTabSheet* TabSheet2 = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;
  TCheckBox* AllAdjustPrint = nullptr;
  TCheckBox* AutoOrientationPrint = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TPrinterSetupDialog* PrinterSetupDialog1 = nullptr;

  void FormCreate(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void LoadEllipsisEditEllipsisClick(TObject* Sender);
  void LoadEllipsisEditDblClick(TObject* Sender);
  void TimeTrackBarChange(TObject* Sender);
  void TimeTrackBarKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void SpeedButton1Click(TObject* Sender);
  void SpeedButton2Click(TObject* Sender);
  void AllAdjustPrintClick(TObject* Sender);

  static TClassInfo& Info();
  explicit TSettingForm(TComponent* Owner);
};

extern TSettingForm* SettingForm;

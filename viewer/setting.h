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

// The components of the stored description and the handlers it binds.
#define TSETTINGFORM_PUBLISHED(Field, Handler)                                  \
  Field(TPageControl, PageControl1)                                             \
  Field(TTabSheet, TabSheet1)                                                   \
  Field(TLabel, Label1)                                                         \
  Field(TBevel, Bevel1)                                                         \
  Field(TLabel, Label2)                                                         \
  Field(TLabel, Label5)                                                         \
  Field(TSpeedButton, SpeedButton2)                                             \
  Field(TEllipsisEdit, LoadEllipsisEdit)                                        \
  Field(TTrackBar, TimeTrackBar)                                                \
  Field(TCheckBox, SlideLoopCheckBox)                                           \
  Field(TRadioGroup, IncrementalRadioGroup)                                     \
  Field(TCheckBox, FileSizeViewCheckBox)                                        \
  Field(TTabSheet, TabSheet2)                                                   \
  Field(TSpeedButton, SpeedButton1)                                             \
  Field(TCheckBox, AllAdjustPrint)                                              \
  Field(TCheckBox, AutoOrientationPrint)                                        \
  Field(TButton, Button1)                                                       \
  Field(TButton, Button2)                                                       \
  Field(TPrinterSetupDialog, PrinterSetupDialog1)                               \
  Handler(FormCreate, (TObject* Sender))                                        \
  Handler(Button1Click, (TObject* Sender))                                      \
  Handler(Button2Click, (TObject* Sender))                                      \
  Handler(LoadEllipsisEditEllipsisClick, (TObject* Sender))                     \
  Handler(LoadEllipsisEditDblClick, (TObject* Sender))                          \
  Handler(TimeTrackBarChange, (TObject* Sender))                                \
  Handler(TimeTrackBarKeyDown, (TObject* Sender, WORD& Key, TShiftState Shift)) \
  Handler(SpeedButton1Click, (TObject* Sender))                                 \
  Handler(SpeedButton2Click, (TObject* Sender))                                 \
  Handler(AllAdjustPrintClick, (TObject* Sender))

// Every component and handler comes from TSETTINGFORM_PUBLISHED, and Info() returns the class
// information that setting.cpp builds from that list with MERLO_FORM_INFO.
class TSettingForm : public TForm {
 public:
  // Expands the list into members; setting.cpp passes the same list to MERLO_FORM_INFO, so a new
  // component or handler needs one line in the list and a definition in setting.cpp.
  MERLO_FORM_PUBLISHED(TSETTINGFORM_PUBLISHED)

  static TClassInfo& Info();
  // Loads the controls from the stored description through InitForm with Info(); its FormCreate
  // dereferences MainForm, so MainForm must be created first, as main does.
  explicit TSettingForm(TComponent* Owner);
};

// Starts null; main passes it to Application->CreateForm after MainForm.
extern TSettingForm* SettingForm;

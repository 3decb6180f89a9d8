// A form holding one of each standard and extra control, read from a description, and
// helpers for driving their real widgets.
#pragma once

#include <QImage>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TStdForm : public TForm {
 public:
  TPanel* FramePanel = nullptr;
  TPanel* InnerPanel = nullptr;
  TPanel* SplitHost = nullptr;
  TPanel* LeftPane = nullptr;
  TSplitter* VSplitter = nullptr;
  TPanel* BottomPane = nullptr;
  TSplitter* HSplitter = nullptr;
  TPanel* ClientPane = nullptr;
  TScrollBox* ScrollBox = nullptr;
  TImage* Image1 = nullptr;
  TSpeedButton* GlyphButton = nullptr;
  TSpeedButton* GrayButton = nullptr;
  TSpeedButton* FlatButton = nullptr;
  TMemo* Memo1 = nullptr;
  TLabel* Label1 = nullptr;
  TButton* OkButton = nullptr;
  TButton* CancelButton = nullptr;
  TCheckBox* CheckBox1 = nullptr;
  TRadioGroup* RadioGroup1 = nullptr;
  TComboBox* ComboBox1 = nullptr;
  TBevel* Bevel1 = nullptr;
  TShape* Shape1 = nullptr;

  std::vector<std::string> Log;

  static TClassInfo& Info();
  explicit TStdForm(TComponent* Owner);

  void AnyClick(TObject* Sender);
  void AnyChange(TObject* Sender);
  void AnyMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
};

// The glyph resource of the test form: three dots and an edge column, silver transparent.
void RegisterTestGlyph();

QWidget* WidgetOf(TControl* C);
// What the control's window shows now, in its own coordinates.
QImage Shot(TControl* C);
QRgb Rgb(TColor C);
std::unique_ptr<TStdForm, TObjectDeleter> MakeShownForm();

/*
 * Builds the test form from a text description: Description splices a progress-bar part and extra
 * edit-box properties into a fixed form text, and ViewerProgressBar is one such part. Info
 * registers the form class with its fields and handlers by name, so reading the text can bind
 * them. The constructor then reads the text into the form.
 */
#include "ControlsForm.h"

#include "SharedControls.h"

// Each raw piece ends in a newline, so an empty Edit leaves only a blank line inside
// EllipsisEdit1.
std::string Description(const std::string& Progress, const std::string& Edit) {
  return R"(
object ControlsForm: TControlsForm
  Left = 100
  Top = 100
  Width = 617
  Height = 200
  Caption = 'コントロール'
  Font.Charset = SHIFTJIS_CHARSET
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Height = -12
  KeyPreview = True
  OnKeyDown = FormKeyDown
  object Button1: TButton
    Left = 16
    Top = 60
    Width = 75
    Height = 25
    Caption = 'OK'
    TabOrder = 0
  end
  object EllipsisEdit1: TEllipsisEdit
    Left = 16
    Top = 16
    Width = 289
    Height = 20
    AutoSize = False
    TabOrder = 1
    OnEllipsisClick = EllipsisEdit1EllipsisClick
    OnDblClick = EllipsisEdit1DblClick
)" + Edit + R"(
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 154
    Width = 609
    Height = 19
    Panels = <
      item
        Width = 75
      end
      item
        Width = 100
      end
      item
        Width = 100
      end
      item
        Width = 75
      end
      item
        Width = 65
      end
      item
        Style = psOwnerDraw
        Width = 50
      end>
    SimplePanel = False
    object StatusProgressBar1: TStatusProgressBar
)" + Progress + R"(
      Min = 0
      Max = 100
      Smooth = True
      TabOrder = 0
    end
  end
end
)";
}

// PanelIndex comes before StatusBar here; Left 417 and Width 192 span from the last panel's left
// edge to the bar's right end at 609.
const char* const ViewerProgressBar = R"(
      Left = 417
      Top = 2
      Width = 192
      Height = 17
      PanelIndex = 5
      StatusBar = StatusBar1)";

TClassInfo& TControlsForm::Info() {
  // A function-local static, so the registration runs once however many forms are built.
  static TClassInfo& I = []() -> TClassInfo& {
    TClassInfo& F = RegisterClassInfo("TControlsForm", "TForm");
    RegisterField(F, "Button1", &TControlsForm::Button1);
    RegisterField(F, "EllipsisEdit1", &TControlsForm::EllipsisEdit1);
    RegisterField(F, "StatusBar1", &TControlsForm::StatusBar1);
    RegisterField(F, "StatusProgressBar1", &TControlsForm::StatusProgressBar1);
    RegisterMethod(F, "EllipsisEdit1EllipsisClick", &TControlsForm::EllipsisEdit1EllipsisClick);
    RegisterMethod(F, "EllipsisEdit1DblClick", &TControlsForm::EllipsisEdit1DblClick);
    RegisterMethod(F, "FormKeyDown", &TControlsForm::FormKeyDown);
    return F;
  }();
  return I;
}

TControlsForm::TControlsForm(const std::string& Text, TComponent* Owner) : TForm(Owner) {
  RegisterSharedControls();
  // Shared controls are registered first because the text creates them.
  InitForm(Info(), Text.c_str(), "controls.dfm");
}

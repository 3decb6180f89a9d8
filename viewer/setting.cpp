#include "setting.h"

extern const char* const Viewer_setting_dfm;

TSettingForm* SettingForm = nullptr;

TClassInfo& TSettingForm::Info() {
  static TClassInfo& I = []() -> TClassInfo& {
    TClassInfo& F = RegisterClassInfo("TSettingForm", "TForm");
    RegisterMethod(F, "FormCreate", &TSettingForm::FormCreate);
    return F;
  }();
  return I;
}

TSettingForm::TSettingForm(TComponent* Owner) : TForm(Owner) {
  InitForm(Info(), Viewer_setting_dfm, "setting.dfm");
}

void TSettingForm::FormCreate(TObject* Sender) {}

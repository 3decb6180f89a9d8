// The settings dialog.
#pragma once

#include "Forms.h"

class TSettingForm : public TForm {
 public:
  void FormCreate(TObject* Sender);

  static TClassInfo& Info();
  explicit TSettingForm(TComponent* Owner);
};

extern TSettingForm* SettingForm;

// The about box.
#pragma once

#include "Forms.h"

class TAboutBox : public TForm {
 public:
  static TClassInfo& Info();
  explicit TAboutBox(TComponent* Owner);
};

extern TAboutBox* AboutBox;

#include "About.h"

extern const char* const Viewer_About_dfm;

TAboutBox* AboutBox = nullptr;

TClassInfo& TAboutBox::Info() {
  static TClassInfo& I = RegisterClassInfo("TAboutBox", "TForm");
  return I;
}

TAboutBox::TAboutBox(TComponent* Owner) : TForm(Owner) { InitForm(Info(), Viewer_About_dfm, "About.dfm"); }

// The program block of Merlo.
#include "About.h"
#include "Forms.h"
#include "Main.h"
#include "QtToolkit.h"
#include "Resources.h"
#include "SharedControls.h"
#include "setting.h"

// Pictures and shared controls are registered before the first form is created.
int main() {
  RegisterQtToolkit();
  Application->Initialize();
  RegisterSharedControls();
  RegisterViewerResources();
  Application->SetTitle("MERLO");
  Application->SetHelpFile("Merlo.hlp");
  // Created before SettingForm, whose FormCreate copies MainForm's settings.
  Application->CreateForm(MainForm);
  Application->CreateForm(AboutBox);
  Application->CreateForm(SettingForm);
  Application->Run();
  return 0;
}

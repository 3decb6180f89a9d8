// The program block of Thumbsmith.
#include "Forms.h"
#include "Main.h"
#include "ProgramIcon.h"
#include "QtToolkit.h"
#include "SharedControls.h"

// The toolkit is registered before Initialize, and the icon and title are set before the main form
// is created.
int main() {
  RegisterQtToolkit();
  Application->Initialize();
  RegisterSharedControls();
  SetPreviewMakerIcon();
  Application->SetTitle("Thumbsmith");
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}

#include "StdRegistry.h"

// Each unit of standard controls defines its registration function in its own file.
void RegisterComCtrlsClasses();
void RegisterStdCtrlsClasses();
void RegisterEditClasses();
void RegisterExtCtrlsClasses();
void RegisterDialogClasses();

void RegisterStandardControlClasses() {
  RegisterComCtrlsClasses();
  RegisterStdCtrlsClasses();
  RegisterEditClasses();
  RegisterExtCtrlsClasses();
  RegisterDialogClasses();
}

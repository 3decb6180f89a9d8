// Registers every class of the class library with the form reader, once.
#include "Controls.h"
#include "Forms.h"
#include "Menus.h"
#include "StdRegistry.h"
#include "Timer.h"

void RegisterStandardClasses() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterControlClasses();
  RegisterFormClasses();
  RegisterMenuClasses();
  RegisterTimerClasses();
  RegisterStandardControlClasses();
}

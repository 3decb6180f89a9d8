// Shows the menu test window, for looking at its menu bar and menus on a screen.
#include "MenuForm.h"
#include "QtToolkit.h"

TMenuForm* MenuForm = nullptr;

int main() {
  RegisterQtToolkit();
  Application->Initialize();
  Application->CreateForm(MenuForm);
  MenuForm->Check1->SetChecked(true);
  Application->Run();
  return 0;
}

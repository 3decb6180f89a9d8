// Shows the form of every common control, for looking at it on a screen.
#include "LookForm.h"
#include "QtToolkit.h"

int main() {
  RegisterQtToolkit();
  Application->Initialize();
  TLookForm* F = nullptr;
  Application->CreateForm(F);
  F->FillTree(3, 4);
  F->TreeView->Items()->Item(0)->Expand(false);
  F->TreeView->Items()->Item(2)->SetSelected(true);
  Application->Run();
  return 0;
}

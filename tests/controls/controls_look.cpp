// A window holding both shared controls, to look at on a real display (xshot): the
// ellipsis box with a long read-only path, a disabled box made in code, and the status
// bar with texts in its panels and the progress bar at 60 % over the last one.
#include "ControlsForm.h"
#include "QtToolkit.h"
#include "SharedControls.h"

namespace {

class TLookForm : public TControlsForm {
 public:
  explicit TLookForm(TComponent* Owner)
      : TControlsForm(Description(ViewerProgressBar, R"(
    ReadOnly = True
    Text = '/home/photos/オルベンド保存先/とても長いフォルダの名前がボタンの下まで続く')"),
                      Owner) {
    auto* Disabled = new TEllipsisEdit(this);
    Disabled->SetParent(this);
    Disabled->SetBounds(16, 100, 289, 20);
    Disabled->SetText("使えない箱");
    Disabled->SetEnabled(false);
    const char* const Texts[] = {"(3/12)", "P1000123.JPG", "1,234.5KB", "1600x1200", "100%"};
    for (int I = 0; I < 5; ++I) {
      StatusBar1->Panels()->Items(I)->SetText(Texts[I]);
      StatusBar1->Panels()->Items(I)->SetAlignment(taRightJustify);
    }
    StatusProgressBar1->SetPosition(60);
  }
};

}  // namespace

int main() {
  RegisterQtToolkit();
  Application->Initialize();
  RegisterSharedControls();
  TLookForm* LookForm = nullptr;
  Application->CreateForm(LookForm);
  Application->Run();
  return 0;
}

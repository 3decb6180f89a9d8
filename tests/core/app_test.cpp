// The application object's life: the first form created is the main window, its global is
// set before its creation handler runs, the loop ends when the main window closes, and the
// forms are freed afterwards, the last created first, each raising its destruction event.
#include <gtest/gtest.h>

#include <QTimer>

#include "DialogLog.h"
#include "Forms.h"

namespace {

std::vector<std::string> Log;

class TLogForm : public TForm {
 public:
  static TClassInfo& Info() {
    static TClassInfo& I = []() -> TClassInfo& {
      TClassInfo& F = RegisterClassInfo("TLogForm", "TForm");
      RegisterMethod(F, "FormCreate", &TLogForm::FormCreate);
      RegisterMethod(F, "FormDestroy", &TLogForm::FormDestroy);
      return F;
    }();
    return I;
  }
  explicit TLogForm(TComponent* Owner) : TForm(Owner) {
    InitForm(Info(), "object LogForm: TLogForm\n  OnCreate = FormCreate\n  OnDestroy = FormDestroy\nend\n",
             "log.dfm");
  }
  void FormCreate(TObject*);
  void FormDestroy(TObject*) {
    Log.push_back("destroy " + Tag);
    if (FailOnDestroy) throw Exception("書き込めません");
  }
  std::string Tag;
  bool FailOnDestroy = false;
};

TLogForm* MainLog = nullptr;
TLogForm* SecondLog = nullptr;

void TLogForm::FormCreate(TObject*) {
  // The global of the form being created is already set.
  Log.push_back(std::string("create ") + (MainLog == this ? "main" : SecondLog == this ? "second" : "?"));
}

TEST(ApplicationRun, EndsWhenTheMainWindowClosesAndFreesTheFormsAfter) {
  Log.clear();  // the test may run again in one process (--gtest_repeat)
  DialogLog Dialogs;
  Application->SetTitle("MERLO");
  Application->CreateForm(MainLog);
  MainLog->Tag = "main";
  Application->CreateForm(SecondLog);
  SecondLog->Tag = "second";
  SecondLog->FailOnDestroy = true;
  EXPECT_EQ(Application->MainForm(), MainLog);
  EXPECT_EQ(Log, (std::vector<std::string>{"create main", "create second"}));

  QTimer::singleShot(50, [] { MainLog->Close(); });
  Application->Run();
  // An exception while a form is freed is shown, and the others are still freed.
  EXPECT_EQ(Log, (std::vector<std::string>{"create main", "create second", "destroy second", "destroy main"}));
  EXPECT_EQ(Dialogs.Messages(), (std::vector<std::string>{"書き込めません"}));
  EXPECT_EQ(Application->ComponentCount(), 0);
}

}  // namespace

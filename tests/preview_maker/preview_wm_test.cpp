// The preview maker under a real window manager, with the real folder browser: its closing
// gives the focus back to the window as it does for a person.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QProcess>
#include <QTest>

#include "../controls/EllipsisParts.h"
#include "../dialogs/ModalAnswer.h"
#include "Main.h"
#include "Openbox.h"
#include "Prerequisite.h"
#include "SharedControls.h"
#include "TestPictures.h"

namespace {

QWidget* WidgetOf(TControl* C) { return QtWidgetOf(C); }

class PreviewMakerWindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MERLO_ONLY_ON_X11("a window manager on a real X server");
    RegisterSharedControls();
    const std::string Missing = Wm.Start(T.Path("wm-ready"));
    MERLO_NEEDS(Missing.empty(), Missing);
    F.reset(new TForm1(nullptr));
    F->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(F.get()), 10000));
  }
  void TearDown() override {
    F.reset();
    Wm.Stop();
  }

  TEllipsisEdit* Box() const { return F->EllipsisEdit1; }
  bool BoxHasTheFocus() const { return QApplication::activeWindow() == WidgetOf(F.get()) && Box()->Focused(); }
  // Chooses Folder in the folder browser that a click on the ellipsis button opens, and
  // waits until the browser has closed and the window manager has given the focus back.
  void ChooseFolder(const std::string& Folder) {
    bool Answered = false;
    ChooseInFolderBrowser(Folder, Answered);
    ClickFromTheWindowSystem(WidgetOf(EllipsisButtonOf(Box())));
    EXPECT_TRUE(WaitFor([&] { return Box()->Text() == Folder && BoxHasTheFocus(); }, 10000))
        << "the folder was not chosen, or the focus did not come back";
    EXPECT_TRUE(Answered) << "no active folder browser";
  }
  // Activates W as a pager or a task bar asks the window manager to.
  static void Activate(QWidget* W) {
    QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(W->winId())});
  }

  TTempDir T;
  TOpenbox Wm;
  std::unique_ptr<TForm1, TObjectDeleter> F;
};

// The chosen folder shows from its beginning, unselected: the focus that the browser gives
// back does not enter the box again (entering selects all, and the caret at the end of a
// long folder hides its beginning), nor does the focus that comes back with the window
// after another one.
TEST_F(PreviewMakerWindowManagerTest, TheChosenFolderShowsFromItsBeginningUnselected) {
  const std::string First = T.Path("写真" + std::string(100, 'x'));
  const std::string Second = T.Path("別の写真" + std::string(100, 'y'));
  for (const std::string& D : {First, Second}) std::filesystem::create_directories(D);
  ChooseFolder(First);
  EXPECT_EQ(Box()->Text(), First);
  EXPECT_TRUE(ShowsItsTextFromTheBeginning(Box()));

  // The caret at the end shows the folder's end; the folder chosen next shows from its own
  // beginning.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  ASSERT_GT(TextAreaOf(Box())->horizontalScrollBar()->value(), 0);
  ChooseFolder(Second);
  EXPECT_EQ(Box()->Text(), Second);
  EXPECT_TRUE(ShowsItsTextFromTheBeginning(Box()));

  QWidget Elsewhere;
  Elsewhere.resize(200, 100);
  Elsewhere.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Elsewhere));
  Activate(&Elsewhere);
  ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &Elsewhere; }, 10000));
  Activate(WidgetOf(F.get()));
  ASSERT_TRUE(WaitFor([this] { return BoxHasTheFocus(); }, 10000));
  EXPECT_TRUE(ShowsItsTextFromTheBeginning(Box()));
}

}  // namespace

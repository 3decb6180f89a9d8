// Full screen under a real window manager (Openbox, started in the test's own X server):
// the window really covers the screen, without frame, and comes back to its place; a
// maximised window comes back maximised.
#include <filesystem>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QWindow>

#include "ViewerFixture.h"

class WindowManagerTest : public ViewerTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server (the xcb platform)";
    ViewerTest::SetUp();
    Wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Openbox runs its start-up command once it manages the screen.
    const std::string Ready = Path("wm-ready");
    Wm.start("openbox", {"--sm-disable", "--startup", QString::fromStdString("touch " + Ready)});
    ASSERT_TRUE(Wm.waitForStarted()) << "openbox";
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(Ready); }, 20000)) << "openbox did not start";
  }
  void TearDown() override {
    ViewerTest::TearDown();
    if (Wm.state() != QProcess::NotRunning) {
      Wm.terminate();
      Wm.waitForFinished();
    }
  }
  // The window, shown and framed by the window manager.
  TMainForm* StartFramed() {
    TMainForm* F = Start();
    EXPECT_TRUE(WaitFor([F] { return WidgetOf(F)->windowHandle()->frameMargins().top() > 0; }, 10000))
        << "no frame from the window manager";
    return F;
  }
  static QRect ScreenRect() { return QGuiApplication::primaryScreen()->geometry(); }
  // What the screen shows: near each corner and in the middle the empty picture area's
  // colour, nothing of the desktop behind or of a frame.
  static bool ScreenShowsOnlyTheArea() {
    const QImage G = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QRgb Area = G.pixel(G.width() / 2, G.height() / 2);
    for (QPoint P : {QPoint(10, 10), QPoint(G.width() - 10, 10), QPoint(10, G.height() - 10),
                     QPoint(G.width() - 10, G.height() - 10)})
      if (G.pixel(P) != Area) return false;
    return true;
  }
  void ExpectCoversTheScreen() {
    QWidget* W = WidgetOf(Form.get());
    EXPECT_TRUE(WaitFor([W] { return W->windowHandle()->geometry() == ScreenRect() && W->windowHandle()->frameMargins().isNull(); }, 10000))
        << "window at " << W->windowHandle()->geometry().x() << "," << W->windowHandle()->geometry().y() << " "
        << W->windowHandle()->geometry().width() << "x" << W->windowHandle()->geometry().height();
    EXPECT_TRUE(WaitFor(ScreenShowsOnlyTheArea, 5000));
  }
  // Keys from the window system (not from Qt's test functions), to the window it gives
  // the focus; returns once the program has seen their last release. A window manager
  // gives the focus to a window shown again after the user's last action only, and a
  // key gives the program the server's time of that action.
  static void TypeKeys(const QStringList& Keys, Qt::Key Last) {
    struct TSeen : QObject {
      Qt::Key Key;
      bool Released = false;
      bool eventFilter(QObject*, QEvent* E) override {
        if (E->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(E)->key() == Key) Released = true;
        return false;
      }
    } Seen;
    Seen.Key = Last;
    qApp->installEventFilter(&Seen);
    QProcess::execute("xdotool", Keys);
    EXPECT_TRUE(WaitFor([&] { return Seen.Released; }, 5000)) << "the keys did not arrive: " << Keys.join(' ').toStdString();
    qApp->removeEventFilter(&Seen);
  }
  static void UserTime() { TypeKeys({"key", "shift"}, Qt::Key_Shift); }
  QProcess Wm;
};

TEST_F(WindowManagerTest, FullScreenCoversTheScreenAndTheWindowComesBackToItsPlace) {
  TMainForm* F = StartFramed();
  QWidget* W = WidgetOf(F);
  // Somewhere else first, as a person puts it.
  W->move(90, 60);
  ASSERT_TRUE(WaitFor([W] { return W->frameGeometry().topLeft() == QPoint(90, 60); }, 5000));
  const QRect Frame = W->frameGeometry(), Client = W->geometry();
  UserTime();
  Use(F->mFullScreen);
  ExpectCoversTheScreen();
  // The keys reach the window in full screen: Ctrl+F leaves it (the letter released while
  // Ctrl is held).
  TypeKeys({"keydown", "ctrl", "key", "f", "keyup", "ctrl"}, Qt::Key_Control);
  EXPECT_FALSE(F->mFullScreen->Checked());
  EXPECT_TRUE(WaitFor([&] { return W->frameGeometry() == Frame && W->geometry() == Client; }, 10000))
      << "frame at " << W->frameGeometry().x() << "," << W->frameGeometry().y() << " " << W->frameGeometry().width()
      << "x" << W->frameGeometry().height();
  EXPECT_EQ(F->BoundsRect(), Bounds(90, 60, F->Width(), F->Height()));
}

TEST_F(WindowManagerTest, AMaximisedWindowGoesFullScreenAndComesBackMaximised) {
  TMainForm* F = StartFramed();
  QWidget* W = WidgetOf(F);
  W->showMaximized();
  ASSERT_TRUE(WaitFor([F, W] { return F->WindowState() == wsMaximized && W->geometry().width() == ScreenRect().width(); }, 10000));
  const QRect Client = W->geometry();
  UserTime();
  Use(F->mFullScreen);
  ExpectCoversTheScreen();
  Use(F->pFullScreen);
  // Maximised again, at the size it had (where the frame puts it is the window manager's).
  EXPECT_TRUE(WaitFor([&] { return F->WindowState() == wsMaximized && W->isMaximized() && W->size() == Client.size(); }, 10000))
      << "window at " << W->geometry().x() << "," << W->geometry().y() << " " << W->geometry().width() << "x"
      << W->geometry().height() << " state " << F->WindowState() << " " << W->isMaximized() << " before " << Client.x() << ","
      << Client.y() << " " << Client.width() << "x" << Client.height();
}

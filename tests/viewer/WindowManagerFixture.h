// The viewer under a real window manager: Openbox, started in the test's own X server, and
// input from the window system as a person gives it (xdotool).
#pragma once

#include <filesystem>

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>

#include "Prerequisite.h"
#include "ViewerFixture.h"

// Geometry in failure messages.
inline std::string Describe(const QRect& R) {
  return std::to_string(R.x()) + "," + std::to_string(R.y()) + " " + std::to_string(R.width()) + "x" + std::to_string(R.height());
}
inline std::string Describe(QWidget* W) { return "frame " + Describe(W->frameGeometry()) + " client " + Describe(W->geometry()); }

class WindowManagerTest : public ViewerTest {
 protected:
  void SetUp() override {
    MERLO_ONLY_ON_X11("a window manager on a real X server");
    for (const char* Tool : {"openbox", "xdotool"})
      MERLO_NEEDS(!QStandardPaths::findExecutable(Tool).isEmpty(), std::string("needs ") + Tool + " installed");
    ViewerTest::SetUp();
    Wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Openbox runs its start-up command once it manages the screen.
    const std::string Ready = Path("wm-ready");
    Wm.start("openbox", {"--sm-disable", "--startup", QString::fromStdString("touch " + Ready)});
    MERLO_NEEDS(Wm.waitForStarted(), "needs openbox, which does not start");
    MERLO_NEEDS(WaitFor([&] { return std::filesystem::exists(Ready); }, 20000), "needs openbox, which does not take the screen");
  }
  void TearDown() override {
    ViewerTest::TearDown();
    if (Wm.state() != QProcess::NotRunning) {
      Wm.terminate();
      Wm.waitForFinished();
    }
  }
  // The window, shown and framed by the window manager.
  TMainForm* StartFramed(const std::string& Extra = std::string()) {
    TMainForm* F = Start(Extra);
    EXPECT_TRUE(WaitFor([F] { return Framed(WidgetOf(F)); }, 10000)) << "no frame from the window manager";
    return F;
  }
  static bool Framed(QWidget* W) { return W->windowHandle() != nullptr && W->windowHandle()->frameMargins().top() > 0; }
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
  // A double click on the middle of the title bar: Openbox's maximise and restore. It
  // returns once the window system has passed the clicks on to the window manager.
  static void DoubleClickTitleBar(QWidget* W) {
    const QRect F = W->frameGeometry();
    const int Title = W->windowHandle()->frameMargins().top();
    QProcess::execute("xdotool", {"mousemove", QString::number(F.center().x()), QString::number(F.top() + Title / 2), "click",
                                  "--repeat", "2", "--delay", "100", "1"});
  }
  QProcess Wm;
};

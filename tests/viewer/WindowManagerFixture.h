// The viewer under a real window manager: Openbox, started in the test's own X server, and
// input from the window system as a person gives it (xdotool).
#pragma once

#include <QProcess>
#include <QWindow>

#include "Openbox.h"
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
    ViewerTest::SetUp();
    const std::string Missing = Wm.Start(Path("wm-ready"));
    MERLO_NEEDS(Missing.empty(), Missing);
  }
  void TearDown() override {
    ViewerTest::TearDown();
    Wm.Stop();
  }
  // The window, shown and framed by the window manager.
  TMainForm* StartFramed(const std::string& Extra = std::string()) {
    TMainForm* F = Start(Extra);
    EXPECT_TRUE(WaitFor([F] { return Framed(WidgetOf(F)); }, 10000)) << "no frame from the window manager";
    return F;
  }
  static bool Framed(QWidget* W) { return W->windowHandle() != nullptr && W->windowHandle()->frameMargins().top() > 0; }
  // A double click on the middle of the title bar: Openbox's maximise and restore. It
  // returns once the window system has passed the clicks on to the window manager.
  static void DoubleClickTitleBar(QWidget* W) {
    const QRect F = W->frameGeometry();
    const int Title = W->windowHandle()->frameMargins().top();
    QProcess::execute("xdotool", {"mousemove", QString::number(F.center().x()), QString::number(F.top() + Title / 2), "click",
                                  "--repeat", "2", "--delay", "100", "1"});
  }
  TOpenbox Wm;
};

// A window manager, Openbox, in the test's own X server, and input from the window system
// as a person gives it (xdotool).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QWidget>

#include "DialogLog.h"

class TOpenbox {
 public:
  TOpenbox() = default;
  TOpenbox(const TOpenbox&) = delete;
  TOpenbox& operator=(const TOpenbox&) = delete;
  ~TOpenbox() { Stop(); }

  // Starts Openbox and returns once it manages the screen (it makes ReadyFile then): empty,
  // or what is missing for it (xdotool among it).
  std::string Start(const std::string& ReadyFile) {
    for (const char* Tool : {"openbox", "xdotool"})
      if (QStandardPaths::findExecutable(Tool).isEmpty()) return std::string("needs ") + Tool + " installed";
    FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess.start("openbox", {"--sm-disable", "--startup", QString::fromStdString("touch " + ReadyFile)});
    if (!FProcess.waitForStarted()) return "needs openbox, which does not start";
    if (!WaitFor([&] { return std::filesystem::exists(ReadyFile); }, 20000))
      return "needs openbox, which does not take the screen";
    return std::string();
  }
  void Stop() {
    if (FProcess.state() == QProcess::NotRunning) return;
    FProcess.terminate();
    FProcess.waitForFinished();
  }

 private:
  QProcess FProcess;
};

// Keys from the window system (not from Qt's test functions), to the window it gives the
// focus; returns once the program has seen their last release. A window manager gives the
// focus to a window shown again after the user's last action only, and a key gives the
// program the server's time of that action.
inline void TypeKeys(const QStringList& Keys, Qt::Key Last) {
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
inline void UserTime() { TypeKeys({"key", "shift"}, Qt::Key_Shift); }
// A left click in the middle of W from the window system, which also gives the program the
// time of the user's action; it returns once the click is sent, before the program sees it.
inline void ClickFromTheWindowSystem(QWidget* W) {
  const QPoint At = W->mapToGlobal(QPoint(W->width() / 2, W->height() / 2));
  QProcess::execute("xdotool", {"mousemove", QString::number(At.x()), QString::number(At.y()), "click", "1"});
}

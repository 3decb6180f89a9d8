#include "Prerequisite.h"

#include <xcb/xcb.h>

#include <QGuiApplication>

#include <cstdio>
#include <map>

namespace {
// The connection that found the X server reachable, held until Qt has connected too: the
// server resets when its last client leaves, and a connection made meanwhile fails.
xcb_connection_t* Probe = nullptr;

void EndProbe() {
  if (Probe != nullptr) xcb_disconnect(Probe);
  Probe = nullptr;
}
}  // namespace

std::string UnusablePlatform() {
  const char* P = std::getenv("QT_QPA_PLATFORM");
  std::string Platform = P != nullptr ? P : "";
  // Qt picks xcb on an X11 desktop, and Wayland where a Wayland display is named.
  if (Platform.empty() && std::getenv("WAYLAND_DISPLAY") == nullptr) Platform = "xcb";
  if (Platform.compare(0, 3, "xcb") != 0) return std::string();
  const std::string Hint =
      " (start an X server, e.g. run ctest under xvfb-run, or configure the build with "
      "-DMERLO_TEST_PLATFORM=offscreen)";
  const char* Display = std::getenv("DISPLAY");
  if (Display == nullptr || *Display == '\0')
    return "needs an X server for Qt's xcb platform, and DISPLAY is not set" + Hint;
  EndProbe();
  Probe = xcb_connect(nullptr, nullptr);
  const int Error = xcb_connection_has_error(Probe);
  if (Error != 0) EndProbe();
  if (Error != 0)
    return "needs an X server for Qt's xcb platform, and the one DISPLAY names (" + std::string(Display) +
           ") cannot be reached" + Hint;
  return std::string();
}

int MerloRunTests(const std::function<void()>& Start) {
  const std::string Unusable = UnusablePlatform();
  if (!Unusable.empty()) {
    if (MerloRequireAll()) {
      std::fprintf(stderr, "missing: %s\n", Unusable.c_str());
      return 1;
    }
    std::printf("[  SKIPPED ] every test: %s\n", Unusable.c_str());
    return MerloSkippedStatus;
  }
  Start();
  EndProbe();
  const int Status = RUN_ALL_TESTS();
  if (Status != 0 || MerloMissingNeeds().empty()) return Status;
  // What was missing, once per reason, where a person reading the end of the output sees it.
  std::map<std::string, int> Count;
  for (const std::string& R : MerloMissingNeeds()) ++Count[R];
  for (const auto& [Reason, N] : Count)
    std::printf("[  SKIPPED ] %d test%s: %s\n", N, N == 1 ? "" : "s", Reason.c_str());
  return MerloSkippedStatus;
}

bool MerloOnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// What a test needs of the machine (a print server, an X server, a window manager): a
// test whose need is not met is skipped with the reason, so that `ctest` alone says what
// is missing. The test script sets MERLO_REQUIRE_ALL, under which a missing need fails the
// test instead: there every test must really run.
#pragma once

#include <cstdlib>
#include <gtest/gtest.h>

#include <QGuiApplication>

inline bool MerloRequireAll() {
  const char* V = std::getenv("MERLO_REQUIRE_ALL");
  return V != nullptr && *V != '\0' && *V != '0';
}

// Ends the test (from a test body or SetUp) when Met is false: skipped, or failed where
// everything is required.
#define MERLO_NEEDS(Met, Reason)                                         \
  do {                                                                   \
    if (!(Met)) {                                                        \
      if (MerloRequireAll()) GTEST_FAIL() << "missing: " << (Reason);    \
      GTEST_SKIP() << (Reason);                                          \
    }                                                                    \
  } while (0)

// A test of what only a real X server shows (its clipboard, pointer or window manager):
// skipped in a build whose tests run on Qt's offscreen platform, which the build chose;
// the build that runs on X (MERLO_TEST_PLATFORM=xcb) runs it.
#define MERLO_ONLY_ON_X11(Reason)                                                        \
  do {                                                                                   \
    if (QGuiApplication::platformName() != QLatin1String("xcb"))                         \
      GTEST_SKIP() << (Reason) << " (runs in the build whose tests run on an X server)"; \
  } while (0)

// What a test needs of the machine (a print server, an X server, a window manager): a
// test whose need is not met is skipped with the reason, so that `ctest` alone says what
// is missing. The test script sets MERLO_REQUIRE_ALL, under which a missing need fails the
// test instead: there every test must really run.
//
// A test program whose tests all passed but for some skipped this way ends with the
// status MerloSkippedStatus, which CTest reports as skipped (SKIP_RETURN_CODE); a failure
// always ends it with a failing status.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

inline constexpr int MerloSkippedStatus = 77;  // the same number in tests/CMakeLists.txt

inline bool MerloRequireAll() {
  const char* V = std::getenv("MERLO_REQUIRE_ALL");
  return V != nullptr && *V != '\0' && *V != '0';
}

// The reasons of the tests skipped so far for a missing need, one per test.
inline std::vector<std::string>& MerloMissingNeeds() {
  static std::vector<std::string> Reasons;
  return Reasons;
}

// Ends the test (from a test body or SetUp) when Met is false: skipped, or failed where
// everything is required.
#define MERLO_NEEDS(Met, Reason)                                           \
  do {                                                                     \
    if (!(Met)) {                                                          \
      const std::string MerloReason_ = (Reason);                           \
      if (MerloRequireAll()) GTEST_FAIL() << "missing: " << MerloReason_;  \
      MerloMissingNeeds().push_back(MerloReason_);                         \
      GTEST_SKIP() << MerloReason_;                                        \
    }                                                                      \
  } while (0)

// A test of what only a real X server shows (its clipboard, pointer or window manager):
// skipped in a build whose tests run on Qt's offscreen platform, which the build chose;
// the build that runs on X (MERLO_TEST_PLATFORM=xcb) runs it.
bool MerloOnX11();  // the tests run on Qt's xcb platform
#define MERLO_ONLY_ON_X11(Reason)                                                        \
  do {                                                                                   \
    if (!MerloOnX11())                                                                   \
      GTEST_SKIP() << (Reason) << " (runs in the build whose tests run on an X server)"; \
  } while (0)

// Why the Qt platform that the tests run on (QT_QPA_PLATFORM) cannot be used here, or
// empty: the xcb platform needs an X server that it can reach (Display.cpp).
std::string UnusablePlatform();

// Runs the program's tests unless the platform cannot be used, and gives the program's
// exit status: failing when a test failed (or, where everything is required, when the
// platform cannot be used), MerloSkippedStatus when tests were skipped for a missing need
// and none failed. Start runs before the tests, once the platform is known to be usable.
int MerloRunTests(const std::function<void()>& Start);

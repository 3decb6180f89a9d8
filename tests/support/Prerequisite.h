// What a test needs of the machine (a print server, an X server, a window manager): a
// test whose need is not met is skipped with the reason, so that `ctest` alone says what
// is missing. The test script sets MERLO_REQUIRE_ALL, under which a missing need fails the
// test instead: there every test must really run.
#pragma once

#include <cstdlib>
#include <gtest/gtest.h>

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

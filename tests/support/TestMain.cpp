/*
 * Runs the test program: gtest takes its own flags first, and the Qt toolkit is registered and
 * Application initialised only once the platform is known to be usable.
 */
#include <gtest/gtest.h>

#include "Forms.h"
#include "Prerequisite.h"
#include "QtToolkit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return MerloRunTests([] {
    RegisterQtToolkit();
    Application->Initialize();
  });
}

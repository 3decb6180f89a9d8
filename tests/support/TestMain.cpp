#include <gtest/gtest.h>

#include "Forms.h"
#include "QtToolkit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  RegisterQtToolkit();
  Application->Initialize();
  return RUN_ALL_TESTS();
}

// The graphics tests draw through QPainter, which needs the GUI application object.
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

#include "Prerequisite.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QGuiApplication> App;
  return MerloRunTests([&] { App = std::make_unique<QGuiApplication>(argc, argv); });
}

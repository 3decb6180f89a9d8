// Answers the class library's printer set-up dialog, and the printer properties of its
// print dialog, as a person does.
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QString>
#include <QStringList>

// Once the printer set-up dialog is up, runs Act on it.
void AnswerSetup(std::function<void(QDialog*)> Act);
// Once the printer properties of the print dialog are up, runs Act on them.
void AnswerProperties(std::function<void(QDialog*)> Act);

// The dialog's child of class T named Name (a failure when there is none).
template <class T>
T* Child(QDialog* D, const char* Name) {
  T* W = D->findChild<T*>(QLatin1String(Name));
  EXPECT_NE(W, nullptr) << Name;
  return W;
}

QStringList Items(QComboBox* C);
// A click on the dialog's button with Text.
void Press(QDialog* D, const QString& Text);
// Chooses the printer PrinterSteps below the one shown (arrow keys), the paper (by typing
// the start of its name) and landscape (a click).
void ChooseInDialog(QDialog* D, int PrinterSteps, const QString& Paper);

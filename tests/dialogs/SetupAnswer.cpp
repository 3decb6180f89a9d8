/*
 * Recognises the class library's printer dialogs among the modal widgets that WhenModal polls,
 * then drives them through real input. The set-up dialog is found by its object name and the
 * properties dialog by the text of its class name. ChooseInDialog, Press and Items then work on
 * the dialog that Act receives.
 */
#include "SetupAnswer.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ModalAnswer.h"

namespace {
QDialog* AsSetupDialog(QWidget* W) {
  return W->objectName() == QLatin1String("PrinterSetupDialog") ? qobject_cast<QDialog*>(W) : nullptr;
}
}  // namespace

void AnswerSetup(std::function<void(QDialog*)> Act) {
  // WhenModal calls Matches on each poll and calls Act once the dialog is visible, so
  // AsSetupDialog runs once for the match and again to hand over the typed dialog.
  WhenModal([](QWidget* W) { return AsSetupDialog(W) != nullptr; }, [Act](QWidget* W) { Act(AsSetupDialog(W)); });
}

void AnswerProperties(std::function<void(QDialog*)> Act) {
  WhenModal([](QWidget* W) { return qstrcmp(W->metaObject()->className(), "QPrintPropertiesDialog") == 0; },
            [Act](QWidget* W) { Act(qobject_cast<QDialog*>(W)); });
}

QStringList Items(QComboBox* C) {
  QStringList L;
  for (int I = 0; I < C->count(); ++I) L << C->itemText(I);
  return L;
}

void Press(QDialog* D, const QString& Text) {
  for (QPushButton* B : D->findChildren<QPushButton*>())
    if (B->text() == Text) {
      QTest::mouseClick(B, Qt::LeftButton);
      return;
    }
  // With no button of that text, the failure is recorded and the dialog is rejected, so its modal
  // loop and the test can still end.
  ADD_FAILURE() << "no button " << Text.toStdString();
  D->reject();
}

void ChooseInDialog(QDialog* D, int PrinterSteps, const QString& Paper) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(D));
  QComboBox* Printers = Child<QComboBox>(D, "printerName");
  QComboBox* Papers = Child<QComboBox>(D, "paperSize");
  ASSERT_TRUE(Printers != nullptr && Papers != nullptr);
  Printers->setFocus();
  // The combo box gets focus first because key clicks go to the focused widget. Typing the start
  // of the paper's name then lets the combo box's keyboard search select that item.
  for (int I = 0; I < PrinterSteps; ++I) QTest::keyClick(Printers, Qt::Key_Down);
  Papers->setFocus();
  QTest::keyClicks(Papers, Paper);
  QTest::mouseClick(Child<QRadioButton>(D, "landscape"), Qt::LeftButton);
}


// Native message boxes, the folder browser and the print dialogs.
#include "QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>

#include "Dialogs.h"
#include "Forms.h"
#include "Printers.h"

int NativeMessageBox(const std::string& Text, const std::string& Caption, int IconFlags,
                     const std::vector<std::pair<std::string, int>>& Buttons, int DefaultResult,
                     int EscapeResult) {
  QMessageBox Box(QApplication::activeWindow());
  Box.setWindowTitle(QString::fromStdString(Caption));
  Box.setText(QString::fromStdString(Text));
  switch (IconFlags & 0xF0) {
    case MB_ICONSTOP: Box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: Box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: Box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: Box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  std::vector<std::pair<QPushButton*, int>> Made;
  for (const auto& [BText, BResult] : Buttons) {
    QPushButton* B = Box.addButton(QString::fromStdString(BText), QMessageBox::ActionRole);
    Made.emplace_back(B, BResult);
    if (BResult == DefaultResult) Box.setDefaultButton(B);
    if (BResult == EscapeResult) Box.setEscapeButton(B);
  }
  Box.exec();
  for (const auto& [B, BResult] : Made)
    if (Box.clickedButton() == B) return BResult;
  return EscapeResult;
}

bool NativeBrowseForFolder(const std::string& Title, std::string& Folder) {
  QString Start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (Start.isEmpty() || !QFileInfo(Start).isDir()) Start = QDir::homePath();
  QFileDialog Dialog(QApplication::activeWindow(), QString::fromStdString(Title), Start);
  Dialog.setFileMode(QFileDialog::Directory);
  Dialog.setOption(QFileDialog::ShowDirsOnly, true);
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (Dialog.exec() != QDialog::Accepted) return false;
  const QList<QUrl> Chosen = Dialog.selectedUrls();
  // Only folders of the file system count; anything else is a cancel.
  if (Chosen.isEmpty() || !Chosen.front().isLocalFile()) return false;
  QString Path = QDir::cleanPath(Chosen.front().toLocalFile());
  if (!QFileInfo(Path).isDir()) return false;
  Folder = Path.toStdString();
  return true;
}

bool TPrintDialog::ExecuteNative() {
  auto* Q = static_cast<QPrinter*>(Printer()->NativePrinter());
  Q->setCopyCount(FCopies);
  QPrintDialog Dialog(Q, QApplication::activeWindow());
  QAbstractPrintDialog::PrintDialogOptions O;
  // Where no printer is set up, the PDF file is the only place a job can go.
  if (FOptions.Contains(poPrintToFile) || Printer()->PrinterName().empty()) O |= QAbstractPrintDialog::PrintToFile;
  if (FOptions.Contains(poPageNums)) O |= QAbstractPrintDialog::PrintPageRange;
  if (FOptions.Contains(poSelection)) O |= QAbstractPrintDialog::PrintSelection;
  O |= QAbstractPrintDialog::PrintShowPageSize;
  Dialog.setOptions(O);
  if (Dialog.exec() != QDialog::Accepted) return false;
  SetCopies(Q->copyCount());
  return true;
}

bool TPrinterSetupDialog::ExecuteNative() {
  auto* Q = static_cast<QPrinter*>(Printer()->NativePrinter());
  QPageSetupDialog Dialog(Q, QApplication::activeWindow());
  return Dialog.exec() == QDialog::Accepted;
}

// Native message boxes and the folder browser.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "Forms.h"
#include "QtServices.h"

namespace {

// Implements TDialogService with Qt widgets; QtDialogService keeps its one instance as a
// function-local static.
class QtDialogs final : public TDialogService {
 public:
  int MessageBox(const std::string& Text, const std::string& Caption, int IconFlags,
                 const std::vector<TDialogButton>& Buttons, int DefaultResult, int EscapeResult) override;
  bool BrowseForFolder(const std::string& Title, std::string& Folder) override;
};

int QtDialogs::MessageBox(const std::string& Text, const std::string& Caption, int IconFlags,
                          const std::vector<TDialogButton>& Buttons, int DefaultResult, int EscapeResult) {
  QMessageBox Box(QApplication::activeWindow());
  Box.setWindowTitle(QString::fromStdString(Caption));
  Box.setText(QString::fromStdString(Text));
  // Only the 0xF0 bits of IconFlags pick the icon, and a value that matches none of the four cases
  // leaves the box without one.
  switch (IconFlags & 0xF0) {
    case MB_ICONSTOP: Box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: Box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: Box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: Box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  // Pairs each created button with its result, so the button Qt reports as clicked after exec can
  // be turned back into a result; if several buttons share DefaultResult or EscapeResult, the last
  // of them wins.
  std::vector<std::pair<QPushButton*, int>> Made;
  for (const auto& [BText, BResult] : Buttons) {
    QPushButton* B = Box.addButton(QString::fromStdString(BText), QMessageBox::ActionRole);
    Made.emplace_back(B, BResult);
    if (BResult == DefaultResult) Box.setDefaultButton(B);
    if (BResult == EscapeResult) Box.setEscapeButton(B);
  }
  Box.exec();
  // When no made button was clicked, for example when the box was closed some other way, the loop
  // finds no match and EscapeResult is returned.
  for (const auto& [B, BResult] : Made)
    if (Box.clickedButton() == B) return BResult;
  return EscapeResult;
}

bool QtDialogs::BrowseForFolder(const std::string& Title, std::string& Folder) {
  // The dialog opens on the desktop folder, or on the home directory when that location is empty
  // or is not an existing directory.
  QString Start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (Start.isEmpty() || !QFileInfo(Start).isDir()) Start = QDir::homePath();
  QFileDialog Dialog(QApplication::activeWindow(), QString::fromStdString(Title), Start);
  Dialog.setFileMode(QFileDialog::Directory);
  Dialog.setOption(QFileDialog::ShowDirsOnly, true);
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Any outcome other than Accepted returns false and leaves Folder unchanged.
  if (Dialog.exec() != QDialog::Accepted) return false;
  const QList<QUrl> Chosen = Dialog.selectedUrls();
  // Only folders of the file system count; anything else is a cancel.
  if (Chosen.isEmpty() || !Chosen.front().isLocalFile()) return false;
  // The cleaned path is checked again as an existing directory, so Folder is written only on the
  // path that returns true.
  QString Path = QDir::cleanPath(Chosen.front().toLocalFile());
  if (!QFileInfo(Path).isDir()) return false;
  Folder = Path.toStdString();
  return true;
}

}  // namespace

// Every call returns the same object, which is constructed on the first call.
TDialogService& QtDialogService() {
  static QtDialogs D;
  return D;
}

#include "ModalAnswer.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "DialogLog.h"

namespace {
// Polls the modal widget every 20 ms, for at most 10 seconds.
void Poll(std::function<bool(QWidget*)> Matches, std::function<void(QWidget*)> Act, int Left) {
  QTimer::singleShot(20, [=] {
    QWidget* W = QApplication::activeModalWidget();
    if (W != nullptr && Matches(W) && W->isVisible()) {
      Act(W);
      return;
    }
    if (Left > 0)
      Poll(Matches, Act, Left - 1);
    else if (W != nullptr)
      W->close();  // not the dialog expected: close it so that the test ends
  });
}
}  // namespace

void WhenModal(std::function<bool(QWidget*)> Matches, std::function<void(QWidget*)> Act) {
  Poll(std::move(Matches), std::move(Act), 500);
}

void ChooseInFolderBrowser(const std::string& Folder, bool& Active) {
  Active = false;
  AnswerModal<QFileDialog>([&Active, Folder](QFileDialog* D) {
    Active = WaitFor([D] { return QApplication::activeWindow() == D; }, 10000);
    D->setDirectory(QString::fromStdString(Folder));
    static_cast<QDialog*>(D)->accept();  // as its Choose button does
  });
}

/*
 * Logs each dialog request and answers it through the dialog hook while a DialogLog lives, and
 * pumps the Qt event loop for tests.
 */
#include "DialogLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

DialogLog::DialogLog() {
  SetDialogHook([this](TDialogRequest& R) {
    // Logged in the order asked: an answer may drive a form that asks for more.
    const size_t At = Requests.size();
    Requests.push_back(R);
    // Kinds in Real return false, so the real dialog shows; their entry stays as first asked.
    if (Real.count(R.Kind) > 0) return false;
    if (Answer) Answer(R);
    // Indexed, not referenced: Answer may raise nested requests that grow Requests.
    Requests[At] = R;
    return true;
  });
}

DialogLog::~DialogLog() { SetDialogHook(nullptr); }

std::vector<std::string> DialogLog::Messages() const {
  std::vector<std::string> M;
  for (const auto& R : Requests)
    if (R.Kind == "MessageBox") M.push_back(R.Text);
  return M;
}

void PumpEvents(int Ms) {
  QElapsedTimer T;
  T.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // With Ms zero, the loop runs one pass without sleeping.
    if (Ms > 0) QThread::msleep(1);
  } while (T.elapsed() < Ms);
  QCoreApplication::processEvents();
}

bool WaitFor(const std::function<bool()>& Done, int Ms) {
  QElapsedTimer T;
  T.start();
  while (!Done()) {
    if (T.elapsed() > Ms) return false;
    PumpEvents(5);
  }
  return true;
}

// Starting programs for the shell functions.
#include <QProcess>
#include <QStringList>

#include "QtServices.h"

namespace {
// Serves the shell service by handing each start to QProcess, which runs the program without a
// shell.
class QtShell final : public TShellService {
 public:
  bool StartDetached(const std::string& Program, const std::vector<std::string>& Args,
                     const std::string& WorkingDir) override {
    QStringList A;
    for (const std::string& S : Args) A << QString::fromStdString(S);
    // False when the process could not start; an empty WorkingDir keeps the caller's directory.
    return QProcess::startDetached(QString::fromStdString(Program), A, QString::fromStdString(WorkingDir));
  }
};
}  // namespace

TShellService& QtShellService() {
  // Built on the first call; every caller shares this one instance.
  static QtShell S;
  return S;
}

#include "QtShell.h"

#include <QProcess>
#include <QStringList>

bool StartDetached(const std::string& Program, const std::vector<std::string>& Args, const std::string& WorkingDir) {
  QStringList A;
  for (const std::string& S : Args) A << QString::fromStdString(S);
  return QProcess::startDetached(QString::fromStdString(Program), A, QString::fromStdString(WorkingDir));
}

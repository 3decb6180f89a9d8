// ShellExecuteA: the opener gets the file as one argument and the caller never waits.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdint>
#include <string>
#include <vector>

#include "ShellAPI.h"

namespace {

int Code(HINSTANCE H) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(H)); }

// A stand-in "xdg-open" first on PATH that writes its working folder and each argument,
// one per line, then lingers until the test releases it (or a minute has passed) and
// says which came first.
class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Temp.isValid());
    const QString Bin = Temp.path() + QStringLiteral("/bin");
    QDir().mkpath(Bin);
    Log = Temp.path() + QStringLiteral("/args.txt");
    QFile S(Bin + QStringLiteral("/xdg-open"));
    ASSERT_TRUE(S.open(QIODevice::WriteOnly));
    // It keeps none of the test's output open (the test runner waits for that), and stops
    // lingering when the test's folder is gone.
    S.write(QStringLiteral("#!/bin/sh\n"
                           "exec < /dev/null > /dev/null 2>&1\n"
                           "{ pwd; echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '%1.tmp'\n"
                           "mv '%1.tmp' '%1'\n"
                           "n=0; while [ ! -e '%2' ] && [ -d '%3' ] && [ $n -lt 1200 ]; do sleep 0.05; n=$((n + 1)); done\n"
                           "if [ -e '%2' ]; then echo released; else echo lingered; fi > '%1.end.tmp' && mv '%1.end.tmp' '%1.end'\n")
                .arg(Log, Release(), Temp.path())
                .toUtf8());
    S.close();
    S.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    OldPath = qgetenv("PATH");
    qputenv("PATH", Bin.toUtf8() + ":" + OldPath);
  }
  void TearDown() override {
    ReleaseOpener();
    qputenv("PATH", OldPath);
  }
  QString Release() const { return Temp.path() + QStringLiteral("/release"); }
  void ReleaseOpener() { QFile(Release()).open(QIODevice::WriteOnly); }
  // How the first stand-in ended: released by the test, or lingered out its minute.
  std::string End() {
    const QString F = Log + QStringLiteral(".end");
    while (!QFile::exists(F)) QThread::msleep(10);
    QFile In(F);
    In.open(QIODevice::ReadOnly);
    return In.readAll().trimmed().toStdString();
  }

  // The lines the stand-in wrote: working folder, argument count, arguments. Waits for
  // them as long as a stand-in lingers, however slowly a busy machine starts it.
  std::vector<std::string> Received() {
    QElapsedTimer T;
    T.start();
    while (!QFile::exists(Log) && T.elapsed() < 60000) QThread::msleep(10);
    QFile F(Log);
    if (!F.open(QIODevice::ReadOnly)) return {};
    std::vector<std::string> Lines;
    for (const QByteArray& L : F.readAll().split('\n'))
      if (!L.isEmpty()) Lines.push_back(L.toStdString());
    QFile::remove(Log);
    return Lines;
  }

  QTemporaryDir Temp;
  QString Log;
  QByteArray OldPath;
};

}  // namespace

TEST_F(ShellFixture, FileAndLinksReachTheOpenerAsOneArgument) {
  const std::string Dir = Temp.path().toStdString() + "/My \"Album\"; rm -rf x";
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Dir + "/html")));
  const std::string Page = Dir + "/html/index.htm";
  QFile(QString::fromStdString(Page)).open(QIODevice::WriteOnly);

  HINSTANCE R = ShellExecuteA(nullptr, "open", Page.c_str(), nullptr, nullptr, SW_SHOW);
  // The call has returned while the opener still runs: it waits for no program.
  ReleaseOpener();
  EXPECT_GT(Code(R), 32);
  auto Got = Received();
  ASSERT_EQ(Got.size(), 3u);
  EXPECT_EQ(Got[1], "1");
  EXPECT_EQ(Got[2], Page);
  EXPECT_EQ(End(), "released");

  const std::string Mail = "mailto:info@example.jp?Subject=\"Glimraについて\"; echo x";
  EXPECT_GT(Code(ShellExecuteA(nullptr, "open", Mail.c_str(), nullptr, nullptr, SW_SHOW)), 32);
  Got = Received();
  ASSERT_EQ(Got.size(), 3u);
  EXPECT_EQ(Got[2], Mail);
}

TEST_F(ShellFixture, RelativeFileOpensInTheGivenFolder) {
  const std::string Dir = Temp.path().toStdString();
  QFile(QString::fromStdString(Dir + "/-help.hlp")).open(QIODevice::WriteOnly);
  EXPECT_GT(Code(ShellExecuteA(nullptr, nullptr, "-help.hlp", "ignored", Dir.c_str(), SW_SHOWNORMAL)), 32);
  auto Got = Received();
  ASSERT_EQ(Got.size(), 3u);
  EXPECT_EQ(Got[0], Dir);
  EXPECT_EQ(Got[1], "1");
  EXPECT_EQ(Got[2], "./-help.hlp");  // never read as an option
}

TEST_F(ShellFixture, ErrorsAreReportedAndNothingStarts) {
  const std::string Missing = Temp.path().toStdString() + "/Merlo.hlp";
  EXPECT_EQ(Code(ShellExecuteA(nullptr, "open", Missing.c_str(), nullptr, nullptr, SW_SHOW)), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Code(ShellExecuteA(nullptr, "print", "http://example.jp/", nullptr, nullptr, SW_SHOW)), SE_ERR_NOASSOC);
  QThread::msleep(100);
  EXPECT_FALSE(QFile::exists(Log));

  // No opener on PATH.
  qputenv("PATH", QByteArray("/nonexistent"));
  EXPECT_EQ(Code(ShellExecuteA(nullptr, "open", "http://example.jp/", nullptr, nullptr, SW_SHOW)), SE_ERR_NOASSOC);
}

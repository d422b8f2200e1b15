#pragma once

// Root reads every folder whatever its mode, so a case about what a user cannot read means
// nothing when the tests run as root (as they do in CI). Such a case starts with
//     RUN_AS_NORMAL_USER();
// Under root it runs again, alone, in a child of the same test program as the user
// "nobody" (setpriv), and passes, fails or skips with that child; its output is shown when
// it does not pass. Under any other user it simply runs here.
//
// A case whose folders only root can make (a read-only mount, a folder of another owner)
// makes them first, open to "nobody", and hands their path to its run as "nobody":
//     if (NormalUserPrepared().isEmpty()) {
//         ... make the folders ...
//         RUN_AS_NORMAL_USER_WITH(prepared);
//     }
// The run as "nobody" finds the path in NormalUserPrepared() and makes nothing itself.
#include "support/RequiredTool.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

struct NormalUserRun {
    bool ranInChild = false;
    bool started = false;
    bool passed = false;
    bool skipped = false;
    QString output;
};

// The path a run as "nobody" was handed by RUN_AS_NORMAL_USER_WITH; empty in any other run.
inline QString NormalUserPrepared()
{
    return qEnvironmentVariable("KELVORUNDA_TEST_PREPARED");
}

inline NormalUserRun RunCurrentTestAsNormalUser(const QString& prepared = {})
{
    NormalUserRun run;
    if (::geteuid() != 0)
        return run;
    run.ranInChild = true;
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty() || !::getpwnam("nobody"))
        return run;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("KELVORUNDA_TEST_PREPARED"));
    if (!prepared.isEmpty())
        environment.insert(QStringLiteral("KELVORUNDA_TEST_PREPARED"), prepared);
    child.setProcessEnvironment(environment);
    child.start(
        setpriv,
        {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
         QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
         QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()))});
    // The case's own end is what is waited for: it gives up by itself and says what it saw.
    run.started = child.waitForStarted(-1) && child.waitForFinished(-1);
    run.output = QString::fromLocal8Bit(child.readAll());
    run.passed = run.started && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    run.skipped = run.output.contains(QLatin1String("[  SKIPPED ]"));
    return run;
}

#define RUN_AS_NORMAL_USER() RUN_AS_NORMAL_USER_WITH(QString())

#define RUN_AS_NORMAL_USER_WITH(prepared)                                                                                   \
    do {                                                                                                                    \
        const NormalUserRun normalUserRun = RunCurrentTestAsNormalUser(prepared);                                           \
        if (normalUserRun.ranInChild) {                                                                                     \
            SKIP_WITHOUT_TOOL(normalUserRun.started) << "no setpriv or no user nobody to run this case as a normal user";   \
            if (normalUserRun.passed && normalUserRun.skipped)                                                              \
                GTEST_SKIP() << normalUserRun.output.toStdString();                                                         \
            EXPECT_TRUE(normalUserRun.passed) << normalUserRun.output.toStdString();                                        \
            return;                                                                                                         \
        }                                                                                                                   \
    } while (false)

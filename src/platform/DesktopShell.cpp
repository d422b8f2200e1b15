#include "platform/DesktopShell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

bool DesktopShell::openLocalPath(const QString& path)
{
    if (path.isEmpty())
        return false;
    // Relative paths would open against whatever folder the desktop's handler starts in.
    return openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool IsOpenableAddress(const QUrl& address)
{
    if (!address.isValid())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !address.host().isEmpty();
    // A file address naming another host would reach out to a network share.
    return address.isLocalFile() && address.host().isEmpty() && !address.toLocalFile().isEmpty();
}

bool OpenWithDesktop(const QUrl& address, const DesktopOpenReport& report)
{
    const auto fail = [&](DesktopOpenFailure failure) {
        if (report)
            report(address, failure);
        return false;
    };
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return fail(DesktopOpenFailure::NoOpener);
    // Owned by the application: an opener still running when the program quits ends with it
    // (the program it started stays open). Without pipes, so that program never writes into
    // a closed one.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({address.isLocalFile() ? address.toLocalFile() : address.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, address, report](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         // Killed as the program quits: no one is left to tell.
                         if (!report || (status == QProcess::CrashExit && QCoreApplication::closingDown()))
                             return;
                         if (status == QProcess::NormalExit && exitCode == 0)
                             return;
                         report(address, status == QProcess::NormalExit && exitCode == 3
                                             ? DesktopOpenFailure::NoHandler
                                             : DesktopOpenFailure::HandlerFailed);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, address, report](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        if (report)
            report(address, DesktopOpenFailure::NoOpener);
    });
    process->start();
    return true;
#else
    if (QDesktopServices::openUrl(address))
        return true;
    return fail(DesktopOpenFailure::NoHandler);
#endif
}

bool QtDesktopShell::openUrl(const QUrl& address)
{
    if (!IsOpenableAddress(address))
        return false;
    return OpenWithDesktop(address, m_report) || static_cast<bool>(m_report);
}

bool QtDesktopShell::startDetached(const QString& program, const QStringList& arguments)
{
    return !program.isEmpty() && QProcess::startDetached(program, arguments);
}

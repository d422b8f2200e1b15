/*
 * Turns a Windows-style start into a Wine command line, and first checks whether the start can run
 * here. WineCommand builds the arguments from WinePath and the environment from WineEnvironment,
 * which sets WINEDEBUG and sets LC_ALL from the code page. WineRunner adds a WineSetup probed
 * lazily, so "wine --version" runs at most once per runner: on the first problem() call that gets
 * as far as the Wine check. problem() finds the file the start will really run, then rejects in
 * this order: a missing program, inexact parameters, no working Wine, and a 32-bit PE when Wine's
 * 32-bit part is missing.
 */
#include "platform/WineRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

namespace {

// The file the shell opens for `file`: the file itself, else one of the same name with a
// program extension (names made on Windows may be spelt in any case); empty when none.
QString ShellFound(const QString& file)
{
    const QFileInfo info(file);
    if (info.isFile())
        return file;
    // This is reached only when the exact name is not a file. Every file in the folder is
    // compared, so "SETUP" finds "Setup.EXE", and the first directory entry that matches any of
    // the extensions wins.
    for (const QString& name : QDir(info.absolutePath()).entryList(QDir::Files)) {
        for (const char* extension : {".exe", ".com", ".bat", ".lnk"}) {
            if (name.compare(info.fileName() + QLatin1String(extension), Qt::CaseInsensitive) == 0)
                return QDir(info.absolutePath()).filePath(name);
        }
    }
    return {};
}

} // namespace

QString WinePath(const QString& path)
{
    // Relative paths become absolute against the current directory, and "." and ".." are removed:
    // "/games/a/../b.exe" gives "Z:\games\b.exe".
    QString spelt = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    spelt.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QStringLiteral("Z:") + spelt;
}

QString WineLocale(const QByteArray& codePage)
{
    const QByteArray page = codePage.toLower();
    if (page == "cp949" || page == "windows-949")
        return QStringLiteral("ko_KR.UTF-8");
    return QStringLiteral("C.UTF-8");
}

QList<QPair<QString, QString>> WineEnvironment(const QByteArray& codePage, bool wineDebugSet)
{
    QList<QPair<QString, QString>> environment;
    // When the user has set WINEDEBUG, leaving ours out keeps their value in force.
    if (!wineDebugSet)
        environment << qMakePair(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    environment << qMakePair(QStringLiteral("LC_ALL"), WineLocale(codePage));
    return environment;
}

bool IsExactParameterText(const QString& parameters)
{
    if (parameters.startsWith(QLatin1Char(' ')) || parameters.endsWith(QLatin1Char(' '))
        || parameters.contains(QLatin1String("  ")) || parameters.contains(QLatin1Char('"')))
        return false;
    for (const QChar c : parameters) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

HostCommand WineCommand(const WindowsStart& start, const QString& wine, const QByteArray& codePage, bool wineDebugSet)
{
    HostCommand command;
    command.program = wine;
    command.workingFolder = start.workingFolder;
    command.environment = WineEnvironment(codePage, wineDebugSet);
    // The direct form hands the file and each argument over as separate elements, without the Z:
    // conversion; the shell form goes through Wine's start with Z: paths.
    if (start.form == WindowsStart::Form::Direct) {
        command.arguments << start.file << start.arguments;
        return command;
    }
    command.arguments << QStringLiteral("start") << QStringLiteral("/d") << WinePath(start.workingFolder)
                      << WinePath(start.file);
    // Splitting at single blanks rebuilds the text only because problem() has already rejected
    // double, leading and trailing blanks; an empty text adds no argument.
    if (!start.parameters.isEmpty())
        command.arguments << start.parameters.split(QLatin1Char(' '));
    return command;
}

PeMachine ReadPeMachine(const QString& file)
{
    QFile exe(file);
    if (!exe.open(QIODevice::ReadOnly))
        return PeMachine::NotPe;
    const QByteArray dos = exe.read(64);
    if (dos.size() < 64 || !dos.startsWith("MZ"))
        return PeMachine::NotPe;
    // The DOS header's 32-bit field at offset 60 holds the file offset of the PE signature. The
    // COFF machine field is the 16-bit value right after the four signature bytes, which is why
    // six bytes are read.
    const quint32 at = qFromLittleEndian<quint32>(dos.constData() + 60);
    if (!exe.seek(at))
        return PeMachine::NotPe;
    const QByteArray header = exe.read(6);
    if (header.size() < 6 || !header.startsWith(QByteArray("PE\0\0", 4)))
        return PeMachine::NotPe;
    switch (qFromLittleEndian<quint16>(header.constData() + 4)) {
    case 0x014c: return PeMachine::I386;
    case 0x8664: return PeMachine::Amd64;
    default: return PeMachine::Other;
    }
}

WineSetup FindWineSetup()
{
    WineSetup setup;
    setup.wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    if (setup.wine.isEmpty())
        return setup;
    QProcess probe;
    probe.setProgram(setup.wine);
    probe.setArguments({QStringLiteral("--version")});
    probe.start();
    // A wine that hangs is given up after 10 seconds and counted as not running. So is one that
    // crashes or exits with a non-zero code.
    setup.runs = probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    // Debian's wine32:i386 brings the 32-bit loader beside the 64-bit one.
    setup.has32Bit = QFileInfo(QStringLiteral("/usr/lib/wine/wine")).isExecutable()
                     || QFileInfo(QStringLiteral("/usr/lib/i386-linux-gnu/wine")).isDir();
    return setup;
}

WineRunner::WineRunner(QByteArray codePage) : m_codePage(std::move(codePage))
{
}

WineRunner::WineRunner(QByteArray codePage, WineSetup setup)
    : m_codePage(std::move(codePage)), m_known(true), m_setup(std::move(setup))
{
}

const WineSetup& WineRunner::setup()
{
    // The setup is probed on first use only; the tests' constructor marks it known, so no process
    // is started.
    if (!m_known) {
        m_setup = FindWineSetup();
        m_known = true;
    }
    return m_setup;
}

WindowsStartProblem WineRunner::problem(const WindowsStart& start)
{
    // The program that will run is the one whose machine counts, with the extension the
    // shell added.
    const QString program = start.form == WindowsStart::Form::ShellOpen
                                ? ShellFound(start.file)
                                : (QFileInfo(start.file).isFile() ? start.file : QString());
    if (program.isEmpty())
        return WindowsStartProblem::ProgramMissing;
    if (start.form == WindowsStart::Form::ShellOpen && !IsExactParameterText(start.parameters))
        return WindowsStartProblem::BadParameters;
    if (setup().wine.isEmpty() || !setup().runs)
        return WindowsStartProblem::NoWine;
    // Only a file read as an i386 PE is refused when the 32-bit part is missing; amd64, other
    // machines, and unreadable or non-PE files go on to Wine.
    if (!setup().has32Bit && ReadPeMachine(program) == PeMachine::I386)
        return WindowsStartProblem::No32BitWine;
    return WindowsStartProblem::None;
}

HostCommand WineRunner::command(const WindowsStart& start)
{
    return WineCommand(start, wineProgram(), m_codePage, qEnvironmentVariableIsSet("WINEDEBUG"));
}

QList<QPair<QString, QString>> WineRunner::environment() const
{
    return WineEnvironment(m_codePage, qEnvironmentVariableIsSet("WINEDEBUG"));
}

QString WineRunner::wineProgram() const
{
    // This reads the stored setup without probing. Before any problem() call has reached the Wine
    // check, or when no wine was found, the bare name "wine" is used.
    return m_setup.wine.isEmpty() ? QStringLiteral("wine") : m_setup.wine;
}

#ifndef Q_OS_WIN
std::unique_ptr<WindowsProgramRunner> MakeWindowsProgramRunner(const QByteArray& codePage)
{
    return std::make_unique<WineRunner>(codePage);
}
#endif

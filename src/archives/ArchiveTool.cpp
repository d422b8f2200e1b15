#include "archives/ArchiveTool.h"

#include "library/AppState.h"
#include "core/BuiltInTexts.h"
#include "core/ProcessHelpers.h"
#include "core/ProgramIni.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace {

const QString kPasswordKey = QStringLiteral("archive/password");

QStringList ToolNames()
{
    return {QStringLiteral("7zz"), QStringLiteral("7za"), QStringLiteral("7z")};
}

bool IsProgramFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

bool CannotGoOnStandardInput(const QString& password)
{
    return password.contains(QLatin1Char('\n')) || password.contains(QLatin1Char('\r'));
}

// The tool's exit code for a fatal error, which is also what a wrong password gives.
constexpr int kFatalToolError = 2;

// The tool says the password may be wrong: "Data Error in encrypted file. Wrong
// password?" (the data of a 7z or zip), "Cannot open encrypted archive. Wrong password?"
// (encrypted names; "Can not" in older builds). A damaged, missing or foreign archive says
// something else, and another password could not help it.
bool SaysWrongPassword(const QByteArray& said)
{
    const QString text = QString::fromUtf8(said);
    return text.contains(QLatin1String("wrong password"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("open encrypted archive"), Qt::CaseInsensitive);
}

BuiltIn ExitCodeMeaning(int exitCode)
{
    switch (exitCode) {
    case 1: return BuiltIn::ArchiveToolWarning;
    case kFatalToolError: return BuiltIn::ArchiveToolFatalError;
    case 7: return BuiltIn::ArchiveToolCommandLineError;
    case 8: return BuiltIn::ArchiveToolOutOfMemory;
    case 255: return BuiltIn::ArchiveToolStopped;
    default: return BuiltIn::ArchiveToolOtherError;
    }
}

// The tool's own words on what went wrong: the last lines it wrote to standard error.
QString ToolMessage(const QByteArray& standardError)
{
    QStringList lines;
    for (const QString& line : QString::fromUtf8(standardError).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines.mid(std::max<qsizetype>(0, lines.size() - 2)).join(QLatin1Char(' '));
}

} // namespace

QString DefaultArchivePassword()
{
    return QStringLiteral("Velvet-Otter-5291-Kestrel99");
}

QString ReadArchivePassword(const AppPaths& paths)
{
    const QString password = ReadProgramSetting(paths, kPasswordKey);
    return password.isEmpty() ? DefaultArchivePassword() : password;
}

namespace {

// A POSIX mode as 7-Zip prints it, of a link: "lrwxrwxrwx".
bool IsLinkMode(const QString& word)
{
    static const QRegularExpression mode(QStringLiteral("^l[-rwxsStT]{9}$"));
    return mode.match(word).hasMatch();
}

} // namespace

QList<ArchiveEntry> ParseTechnicalListing(const QString& listing)
{
    QList<ArchiveEntry> entries;
    bool inEntries = false;
    bool haveEntry = false;
    ArchiveEntry entry;
    const auto finish = [&] {
        if (haveEntry)
            entries << entry;
        entry = ArchiveEntry();
        haveEntry = false;
    };
    for (QString line : listing.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The archive's own properties come before this line, the entries after it.
        if (!inEntries) {
            inEntries = line == QLatin1String("----------");
            continue;
        }
        QString key;
        QString value;
        if (const qsizetype cut = line.indexOf(QLatin1String(" = ")); cut > 0) {
            key = line.left(cut);
            value = line.mid(cut + 3);
        } else if (line.endsWith(QLatin1String(" ="))) {
            key = line.chopped(2);
        } else {
            continue;
        }
        if (key == QLatin1String("Path")) {
            finish();
            haveEntry = true;
#ifdef Q_OS_WIN
            value.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
            entry.path = value;
        } else if (!haveEntry) {
            continue;
        } else if (key == QLatin1String("Folder")) {
            entry.isFolder = value == QLatin1String("+");
        } else if (key == QLatin1String("Size")) {
            entry.size = value.toLongLong();
        } else if (key == QLatin1String("Attributes") || key == QLatin1String("Mode")) {
            // 7z: "D drwxr-xr-x", "A lrwxrwxrwx" (Windows letters, then the POSIX mode);
            // zip: " lrwxrwxrwx" (no letters at all); tar: "Mode = lrwxrwxrwx".
            if (key == QLatin1String("Attributes") && value.startsWith(QLatin1Char('D')))
                entry.isFolder = true;
            const QStringList words = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (std::any_of(words.cbegin(), words.cend(), IsLinkMode))
                entry.isLink = true;
        } else if (key == QLatin1String("Symbolic Link") || key == QLatin1String("Hard Link")) {
            if (!value.isEmpty()) {
                entry.isLink = true;
                entry.isHardLink = key == QLatin1String("Hard Link");
                entry.linkTarget = value;
            }
        }
    }
    finish();
    return entries;
}

int QtArchiveToolRunner::runAndCapture(const ProcessRequest& request, QByteArray* standardOutput, QByteArray* standardError)
{
    QProcess process;
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    if (!request.workingFolder.isEmpty())
        process.setWorkingDirectory(request.workingFolder);
#ifndef Q_OS_WIN
    // Names and messages in UTF-8 and in English, whatever the user's locale: listings are
    // parsed, and non-ASCII names must survive the trip.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
#endif
    if (!standardOutput)
        process.setStandardOutputFile(QProcess::nullDevice());
    if (!standardError)
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    const int exitCode = StartAndWait(process, request.standardInput);
    if (standardOutput)
        *standardOutput = process.readAllStandardOutput();
    if (standardError)
        *standardError = process.readAllStandardError();
    return exitCode;
}

ArchiveTool::ArchiveTool(QString program, QString password, std::shared_ptr<ArchiveToolRunner> runner)
    : m_program(std::move(program)), m_password(std::move(password)),
      m_runner(runner ? std::move(runner) : std::make_shared<QtArchiveToolRunner>())
{
}

QString ArchiveTool::findProgram(const QStringList& besideProgram)
{
    for (const QString& folder : besideProgram) {
        if (folder.isEmpty())
            continue;
        for (const QString& name : ToolNames()) {
#ifdef Q_OS_WIN
            const QString candidate = QDir(folder).filePath(name + QStringLiteral(".exe"));
#else
            const QString candidate = QDir(folder).filePath(name);
#endif
            if (IsProgramFile(candidate))
                return QFileInfo(candidate).absoluteFilePath();
        }
    }
    for (const QString& name : ToolNames()) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

ArchiveTool ArchiveTool::locate(const AppPaths& paths, const QString& programFile, std::shared_ptr<ArchiveToolRunner> runner)
{
    QStringList folders{paths.programFolder()};
    if (!programFile.isEmpty()) {
        const QString executableFolder = QFileInfo(programFile).absolutePath();
        if (!folders.contains(executableFolder))
            folders << executableFolder;
    }
    return ArchiveTool(findProgram(folders), ReadArchivePassword(paths), std::move(runner));
}

ToolRun ArchiveTool::run(AppState& state, QStringList switches, const QStringList& names, const QString& workingFolder,
                         QByteArray* output, const QString& password) const
{
    const auto said = [&](BuiltIn text) { return BuiltInText(text, state.gUiText); };
    if (!isAvailable())
        return {false, kProcessFailedToStart, said(BuiltIn::NoArchiveTool)};
    ProcessRequest request{m_program, {}, workingFolder, WindowShow::Hidden, {}};
    if (CannotGoOnStandardInput(password)) {
        // A writing command has "-p" already; a reading one gets it added.
        const qsizetype ask = switches.indexOf(QStringLiteral("-p"));
        if (ask >= 0)
            switches[ask] += password;
        else
            switches << QStringLiteral("-p") + password;
    } else {
        // Asked for once when reading and once or twice (confirmation) when writing;
        // lines it does not ask for are never read.
        const QByteArray line = password.toUtf8() + '\n';
        request.standardInput = line + line;
    }
    // "--" ends the switches: a name that starts with '-' or '@' stays a name.
    request.arguments = switches << QStringLiteral("--") << names;

    QByteArray errors;
    int exitCode = kProcessFailedToStart;
    {
        MainPanelsDisabled panelsOff(state);
        exitCode = m_runner->runAndCapture(request, output, &errors);
    }
    if (exitCode == 0)
        return {true, 0, {}};
    if (exitCode == kProcessFailedToStart)
        return {false, exitCode, said(BuiltIn::ArchiveToolNotRun).arg(m_program)};
    if (exitCode == kProcessKilled)
        return {false, exitCode, said(BuiltIn::ArchiveToolKilled).arg(m_program)};
    QString reason = said(BuiltIn::ArchiveToolEnded).arg(said(ExitCodeMeaning(exitCode))).arg(exitCode);
    if (const QString toolSaid = ToolMessage(errors); !toolSaid.isEmpty())
        reason += QLatin1Char(' ') + toolSaid;
    return {false, exitCode, reason, SaysWrongPassword(errors) || (output && SaysWrongPassword(*output))};
}

ToolRun ArchiveTool::create(AppState& state, const QString& archive, const QString& workingFolder,
                            const QStringList& members, const QStringList& exclusions, qint64 volumeBytes) const
{
    QStringList switches{QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-ms=off"), QStringLiteral("-mx3"),
                         QStringLiteral("-p")};
    for (const QString& exclusion : exclusions)
        switches << QStringLiteral("-x!") + exclusion;
    // A number of bytes only: nothing the user typed reaches the tool as text.
    if (volumeBytes > 0)
        switches << QStringLiteral("-v%1b").arg(volumeBytes);
    return run(state, switches, QStringList{archive} << members, workingFolder, nullptr, m_password);
}

ToolRun ArchiveTool::read(AppState& state, const QStringList& switches, const QString& archive, QByteArray* output) const
{
    const QString workingFolder = QFileInfo(archive).absolutePath();
    const ToolRun withSetting = run(state, switches, {archive}, workingFolder, output, m_password);
    if (withSetting.ok || withSetting.exitCode != kFatalToolError || !withSetting.mayBeWrongPassword
        || m_password == DefaultArchivePassword())
        return withSetting;
    // The archive may be older than the setting. An extraction with the wrong password
    // leaves only what the retry overwrites: it writes the same entries again.
    const ToolRun withDefault = run(state, switches, {archive}, workingFolder, output, DefaultArchivePassword());
    return withDefault.ok ? withDefault : withSetting;
}

ToolRun ArchiveTool::test(AppState& state, const QString& archive) const
{
    return read(state, {QStringLiteral("t")}, archive, nullptr);
}

ToolRun ArchiveTool::testWithSetting(AppState& state, const QString& archive, const QStringList& entries) const
{
    // "-spd": the entry names are names, not wildcards.
    return run(state, {QStringLiteral("t"), QStringLiteral("-spd")}, QStringList{archive} << entries,
               QFileInfo(archive).absolutePath(), nullptr, m_password);
}

ArchiveListing ArchiveTool::list(AppState& state, const QString& archive) const
{
    QByteArray output;
    const ToolRun ran = read(state, {QStringLiteral("l"), QStringLiteral("-slt")}, archive, &output);
    if (!ran.ok)
        return {false, ran.reason, {}};
    return {true, {}, ParseTechnicalListing(QString::fromUtf8(output))};
}

ToolRun ArchiveTool::extract(AppState& state, const QString& archive, const QString& outputFolder) const
{
    return read(state, {QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-o") + outputFolder}, archive, nullptr);
}

#include "launch/EmulatorRunInput.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "launch/HostPaths.h"
#include "platform/CaseInsensitiveLookup.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <algorithm>

QString EmulatorRunInput::programPath(const QString& relative) const
{
    return ResolvePathCaseInsensitive(programFolder, relative);
}

QString EmulatorRunInput::gamePath(const QString& relative) const
{
    return ResolvePathCaseInsensitive(gameFolder, relative);
}

QString EmulatorRunInput::forEmulator(const QString& path) const
{
    return HostPath(path, style);
}

QStringList ListGameFiles(const QString& folder)
{
    QList<QPair<QString, QString>> keyed; // upper-cased name, name
    QDirIterator it(folder, QDir::Files); // hidden and system files are not listed
    while (it.hasNext()) {
        it.next();
        keyed << qMakePair(it.fileName().toUpper(), it.fileName());
    }
    // NTFS keeps a folder in the order of its upper-cased names.
    std::sort(keyed.begin(), keyed.end());
    QStringList names;
    names.reserve(keyed.size());
    for (const auto& [upper, name] : keyed)
        names << name;
    return names;
}

QStringList MatchingFiles(const QStringList& names, const QString& pattern)
{
    // "*.ext", the common case, needs no expression.
    const QString extension = pattern.mid(1);
    if (pattern.startsWith(QLatin1String("*.")) && !extension.contains(QLatin1Char('*'))
        && !extension.contains(QLatin1Char('?')) && !extension.contains(QLatin1Char('['))) {
        QStringList matching;
        for (const QString& name : names) {
            if (name.endsWith(extension, Qt::CaseInsensitive))
                matching << name;
        }
        return matching;
    }
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList matching;
    for (const QString& name : names) {
        if (re.match(name).hasMatch())
            matching << name;
    }
    return matching;
}

QString FirstByPatterns(const QStringList& names, const QStringList& patterns)
{
    for (const QString& pattern : patterns) {
        const QStringList matching = MatchingFiles(names, pattern);
        if (!matching.isEmpty())
            return matching.first();
    }
    return {};
}

bool HasNoControlCharacter(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QByteArray EmulatorFileBytes(const QString& text, const LegacyCodec& codec)
{
    return codec.encode(text, LegacyCodec::Reader::OtherPrograms);
}

QString CrLfLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QString RewriteKeyedLine(const QString& line, const QList<KeyedValue>& keys, bool* rewritten)
{
    for (const KeyedValue& key : keys) {
        if (line.contains(key.key)) {
            if (rewritten)
                *rewritten = true;
            return key.key + key.value;
        }
    }
    if (rewritten)
        *rewritten = false;
    return line;
}

std::optional<QString> ReadConfigOrTemplate(const QString& config, const QString& templ, const LegacyCodec& codec)
{
    try {
        if (FileExists(config))
            return ReadTextFile(config, codec);
        if (FileExists(templ))
            return ReadTextFile(templ, codec);
    } catch (const FileSystemError&) {
    }
    return std::nullopt;
}

PlannedStart DirectStart(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    PlannedStart planned;
    planned.start.form = WindowsStart::Form::Direct;
    planned.start.file = program;
    planned.start.arguments = arguments;
    planned.start.workingFolder = workingFolder;
    return planned;
}

PlannedStart ShellOpen(const QString& file, const QString& parameters, const QString& workingFolder, int afterMs)
{
    PlannedStart planned;
    planned.start.form = WindowsStart::Form::ShellOpen;
    planned.start.file = file;
    planned.start.parameters = parameters;
    planned.start.workingFolder = workingFolder;
    planned.afterMs = afterMs;
    return planned;
}

#include "core/LauncherSettings.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/GamesFolderCheck.h"
#include "core/NumberReading.h"
#include "platform/CaseInsensitiveLookup.h"

#include <QDir>
#include <QFileInfo>
#include <limits>

namespace {

const QString kSettingsName = QStringLiteral("Launcher.cfg");
const QString kLineEnd = QStringLiteral("\r\n");
constexpr int kRequiredLines = 12;
constexpr qint64 kIntMax = std::numeric_limits<int>::max();
constexpr qint64 kIntMin = std::numeric_limits<int>::min();

// The rounded numeric reading when it lies in [low, high].
std::optional<int> WholeNumber(const QString& text, qint64 low, qint64 high)
{
    const qint64 value = RoundHalfEven(NumericReading(text));
    if (value < low || value > high)
        return std::nullopt;
    return static_cast<int>(value);
}

class LineReader {
public:
    LineReader(QStringList lines, QStringList& problems) : m_lines(std::move(lines)), m_problems(problems) {}

    bool has(int number) const { return number <= m_lines.size(); }
    const QString& line(int number) const { return m_lines[number - 1]; }

    // A missing line leaves the default, reported once for the whole file.
    void readNumber(int number, const char* what, qint64 low, qint64 high, int& target)
    {
        if (!has(number))
            return;
        if (const auto value = WholeNumber(line(number), low, high))
            target = *value;
        else
            refuse(number, what, line(number), QString::number(target));
    }

    void refuse(int number, const char* what, const QString& text, const QString& used)
    {
        m_problems << QStringLiteral("Line %1 (%2): \"%3\" cannot be used; %4 is used")
                          .arg(number)
                          .arg(QLatin1String(what), text, used);
    }

private:
    QStringList m_lines;
    QStringList& m_problems;
};

struct FolderChoice {
    QString path;
    bool missing = false;
    QString relativeLine; // the line as it stood, when it named a folder relative to the program
};

// A relative folder lies in the program folder, the folder the program always ran in; the
// working folder of this start means nothing.
QString FromProgramFolder(const QString& programFolder, const QString& configured)
{
#ifdef Q_OS_WIN
    if (!QDir::isRelativePath(configured))
        return configured;
#else
    // A Windows path ("D:\Games") names no folder here: kept as it is for the way back.
    if (!QDir::isRelativePath(configured) || configured.contains(QLatin1Char(':')) || configured.contains(QLatin1Char('\\')))
        return configured;
#endif
    return QDir::cleanPath(programFolder + QLatin1Char('/') + configured);
}

FolderChoice ChooseFolder(const LineReader& reader, int number, const QString& shortName, const QString& defaultPath,
                          const QString& programFolder, const FolderProbe& folderExists)
{
    if (!reader.has(number))
        return {defaultPath};
    const QString& line = reader.line(number);
    if (line.trimmed().isEmpty() || line.toLower() == shortName)
        return {defaultPath};
    const QString configured = FromProgramFolder(programFolder, line);
    // The default path spelled out in full is created like the default, not reported.
    return {configured, configured != defaultPath && !folderExists(configured), configured != line ? line : QString()};
}

QString WindowLines(const LauncherSettings& s)
{
    if (s.maximised)
        return QStringLiteral("0\r\n0\r\n0\r\n");
    const QString size = s.size ? QStringLiteral("%1,%2").arg(s.size->width()).arg(s.size->height()) : QStringLiteral("0");
    // A left edge of 0 is the maximised marker: a normal window at the screen's left edge is
    // stored one twip further right, which is still its first pixel.
    const int left = s.left == 0 ? 1 : s.left;
    return QString::number(left) + kLineEnd + QString::number(s.top) + kLineEnd + size + kLineEnd;
}

QString ColumnWidthsLine(const QList<int>& widths)
{
    const QList<int> defaults = LauncherSettings().columnWidths;
    QStringList pieces;
    for (int column = 0; column < kLauncherColumnCount; ++column)
        pieces << QString::number(column < widths.size() ? widths[column] : defaults[column]);
    return pieces.join(kSettingsFieldSeparator);
}

QString FolderLineText(const QString& folder, const LauncherSettings::RelativeFolderLine& line)
{
    return !line.text.isEmpty() && line.readAs == folder ? line.text : folder;
}

// Lines 1 to 13; line 14 is added only by SaveSettings.
QString FirstThirteenLines(const LauncherSettings& s)
{
    return QString::number(s.viewMode) + kLineEnd + WindowLines(s) + QStringLiteral("0") + kLineEnd
           + FolderLineText(s.gamesFolder, s.gamesFolderLine) + kLineEnd + FolderLineText(s.exportFolder, s.exportFolderLine)
           + kLineEnd + QStringLiteral("0") + kLineEnd + s.dosboxX + kLineEnd + s.dosboxY + kLineEnd
           + QString::number(s.dosboxMove) + kLineEnd + QString::number(s.dosboxMoveDelay) + kLineEnd
           + ColumnWidthsLine(s.columnWidths) + kLineEnd;
}

void CreateFolderIfMissing(const QString& path)
{
    if (!FolderExists(path) && !QDir().mkpath(path))
        throw FileSystemError(QStringLiteral("Cannot create the folder %1").arg(path));
}

} // namespace

LauncherSettings DefaultLauncherSettings(const QString& programFolder)
{
    LauncherSettings settings;
    settings.gamesFolder = programFolder + QStringLiteral("/Games");
    settings.exportFolder = programFolder + QStringLiteral("/Export");
    return settings;
}

QString LauncherSettingsText(const LauncherSettings& settings)
{
    return FirstThirteenLines(settings) + (settings.koreanTitles ? QStringLiteral("0") : QStringLiteral("1")) + kLineEnd;
}

QString DefaultLauncherSettingsText(const QString& programFolder)
{
    return FirstThirteenLines(DefaultLauncherSettings(programFolder));
}

QStringList SplitSettingsLines(const QString& text)
{
    QStringList lines = SplitLines(text);
    // A CR alone ends no line (that would shift every later one) and no value can be written
    // with it: dropped, as SaveSettings drops it.
    for (QString& line : lines)
        line.remove(QLatin1Char('\r'));
    return lines;
}

LoadedSettings ParseLauncherSettings(const QString& text, const QString& programFolder, const FolderProbe& folderExists)
{
    LoadedSettings loaded;
    LauncherSettings& s = loaded.settings;
    s = DefaultLauncherSettings(programFolder);
    LineReader reader(SplitSettingsLines(text), loaded.problems);

    reader.readNumber(1, "view mode", 0, 3, s.viewMode);

    // A left edge of 0 stands for a maximised window; its other two lines mean nothing then.
    if (reader.has(2) && NumericReading(reader.line(2)) == 0.0) {
        s.maximised = true;
    } else {
        reader.readNumber(2, "left edge", kIntMin, kIntMax, s.left);
        reader.readNumber(3, "top edge", kIntMin, kIntMax, s.top);
        if (reader.has(4)) {
            const QString& line = reader.line(4);
            const qsizetype comma = line.indexOf(QLatin1Char(','));
            if (comma >= 0) {
                const auto width = WholeNumber(line.left(comma), 1, kIntMax);
                const auto height = WholeNumber(line.mid(comma + 1), 1, kIntMax);
                if (width && height)
                    s.size = QSize(*width, *height);
                else
                    reader.refuse(4, "window size", line, QStringLiteral("the designed size"));
            }
        }
    }

    const FolderChoice games = ChooseFolder(reader, 6, QStringLiteral("games"), s.gamesFolder, programFolder, folderExists);
    const FolderChoice exports =
        ChooseFolder(reader, 7, QStringLiteral("export"), s.exportFolder, programFolder, folderExists);
    s.gamesFolder = games.path;
    loaded.gamesFolderMissing = games.missing;
    s.exportFolder = exports.path;
    loaded.exportFolderMissing = exports.missing;
    if (!games.relativeLine.isEmpty())
        s.gamesFolderLine = {games.relativeLine, games.path};
    if (!exports.relativeLine.isEmpty())
        s.exportFolderLine = {exports.relativeLine, exports.path};

    if (reader.has(9))
        s.dosboxX = reader.line(9);
    if (reader.has(10))
        s.dosboxY = reader.line(10);
    reader.readNumber(11, "emulator window move", 0, 2, s.dosboxMove);
    reader.readNumber(12, "emulator window delay", -1, 8, s.dosboxMoveDelay);

    if (reader.has(13)) {
        // Pieces past the eighth are ignored; a bad or missing piece keeps that column's default.
        const QString& line = reader.line(13);
        const QStringList pieces = line.isEmpty() ? QStringList() : line.split(kSettingsFieldSeparator);
        QStringList refused;
        for (int column = 0; column < kLauncherColumnCount; ++column) {
            const auto width = column < pieces.size() ? WholeNumber(pieces[column], 0, kIntMax) : std::nullopt;
            if (width)
                s.columnWidths[column] = *width;
            else
                refused << QString::number(column + 1);
        }
        if (!refused.isEmpty())
            reader.refuse(13, "column widths", line,
                          QStringLiteral("the default width of column %1").arg(refused.join(QStringLiteral(", "))));
    }

    s.koreanTitles = !reader.has(14) || reader.line(14) == QLatin1String("0");

    if (!reader.has(kRequiredLines)) {
        loaded.problems
            << QStringLiteral("Launcher.cfg ends before line %1; the missing values are the defaults").arg(kRequiredLines);
    }
    return loaded;
}

QString LauncherSettingsFile(const AppPaths& paths)
{
    return ResolveCaseInsensitive(paths.programFolder(), kSettingsName);
}

LauncherSettings WriteDefaultSettings(const AppPaths& paths, const LegacyCodec& codec)
{
    WriteAnsiFile(DefaultLauncherSettingsText(paths.programFolder()), LauncherSettingsFile(paths), codec);
    const LauncherSettings defaults = DefaultLauncherSettings(paths.programFolder());
    CreateFolderIfMissing(defaults.gamesFolder);
    CreateFolderIfMissing(defaults.exportFolder);
    return defaults;
}

LoadedSettings LoadSettings(const AppPaths& paths, const LegacyCodec& codec)
{
    const QString file = LauncherSettingsFile(paths);
    // A link leading nowhere is never written through, and a folder in the file's place is
    // the user's: the defaults serve this run, written nowhere.
    const bool nothingToRead = NoFileAtName(file);
    if (!FileExists(file) && !nothingToRead)
        WriteDefaultSettings(paths, codec);
    const QString text = nothingToRead ? DefaultLauncherSettingsText(paths.programFolder()) : ReadTextFile(file, codec);
    LoadedSettings loaded = ParseLauncherSettings(text, paths.programFolder(), FolderExists);

    const LauncherSettings defaults = DefaultLauncherSettings(paths.programFolder());
    // A root as the games folder (a hand-edited line, or a link changed since it was chosen)
    // is refused as Folder Settings refuses it; the default folder stands in.
    if (NamesADriveRoot(loaded.settings.gamesFolder)) {
        loaded.refusedGamesFolder = loaded.settings.gamesFolder;
        loaded.settings.gamesFolder = defaults.gamesFolder;
        loaded.settings.gamesFolderLine = {};
        loaded.gamesFolderMissing = false;
    }
    // Only the program's own folders are made; a configured one that is missing is the
    // user's to reconnect or change.
    if (loaded.settings.exportFolder == defaults.exportFolder)
        CreateFolderIfMissing(defaults.exportFolder);
    if (loaded.settings.gamesFolder == defaults.gamesFolder)
        CreateFolderIfMissing(defaults.gamesFolder);
    // "mapper" holds the key-mapper files that a game's DOSBox settings may choose.
    for (const QString& own : {QStringLiteral("preset"), QStringLiteral("mapper")}) {
        if (FindEntryCaseInsensitive(paths.programFolder(), own).isEmpty())
            CreateFolderIfMissing(paths.file(own));
    }
    return loaded;
}

void SaveSettings(const AppPaths& paths, const LegacyCodec& codec, const LauncherSettings& settings)
{
    LauncherSettings stored = settings;
    for (QString* value : {&stored.gamesFolder, &stored.exportFolder, &stored.dosboxX, &stored.dosboxY}) {
        if (value->contains(QLatin1Char('\n')))
            throw FileSystemError(QStringLiteral("Launcher.cfg cannot hold a line break: %1").arg(*value));
        // What the reader makes of a CR alone: the value reads back as it is stored.
        value->remove(QLatin1Char('\r'));
    }
    WriteAnsiFile(LauncherSettingsText(stored), LauncherSettingsFile(paths), codec);
}

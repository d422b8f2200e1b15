#include "launch/DosboxConf.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/UiTextLoader.h"
#include "core/NumberReading.h"
#include "launch/ConfLineChecks.h"
#include "platform/CaseInsensitiveLookup.h"
#include "settings/DefaultSettings.h"

#include <QHash>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kLastDrive = 15; // drive R:, IDE position 8s

QString ChoiceText(const OptionSchema& schema, const ConfigTable& values, int tab, int row)
{
    return schema.choice(tab, row, ChoiceIndexOf(values.value(tab, row)));
}

QString JoinQtPath(const QString& base, const QString& name)
{
    if (base.isEmpty() || base.endsWith(QLatin1Char('/')))
        return base + name;
    return base + QLatin1Char('/') + name;
}

bool IsVolumeKey(const QString& key)
{
    static const QStringList keys{QStringLiteral("MASTER"), QStringLiteral("SPKR"), QStringLiteral("GUS"),
                                  QStringLiteral("SB"),     QStringLiteral("FM"),   QStringLiteral("MT32")};
    return keys.contains(key);
}

// The resolution with its height made to fit 16:9 (mode "1") or 16:10 (mode "2").
QString AspectText(const QString& resolution, const QString& aspectMode)
{
    double divisor = 0;
    double factor = 0;
    if (aspectMode == QLatin1String("1")) {
        divisor = 16;
        factor = 9;
    } else if (aspectMode == QLatin1String("2")) {
        divisor = 8;
        factor = 5;
    } else {
        return resolution;
    }
    const QString width = resolution.section(QLatin1Char('x'), 0, 0);
    const qint64 height = RoundHalfEven(NumericReading(width) / divisor * factor);
    return width + QLatin1Char('x') + QString::number(height);
}

bool EndsWithAutoexecHeader(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString line = lines[i].trimmed();
        if (!line.isEmpty())
            return line.compare(QLatin1String("[autoexec]"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

// Replaces every placeholder in one pass, so a value that happens to spell another
// placeholder is written as it stands.
QString FillPlaceholders(const QString& text, const QHash<QString, QString>& replacements)
{
    QString filled;
    filled.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('@'), i);
        if (open < 0) {
            filled += QStringView(text).mid(i);
            break;
        }
        filled += QStringView(text).mid(i, open - i);
        const qsizetype close = text.indexOf(QLatin1Char('@'), open + 1);
        if (close < 0) {
            filled += QStringView(text).mid(open);
            break;
        }
        const auto found = replacements.constFind(text.mid(open, close - open + 1));
        if (found != replacements.constEnd()) {
            filled += *found;
            i = close + 1;
        } else {
            filled += QLatin1Char('@');
            i = open + 1;
        }
    }
    return filled;
}

void EnableIdeController(QString& text, const QString& name)
{
    const QString header = QStringLiteral("[ide, ") + name + QLatin1Char(']');
    text.replace(header + QStringLiteral("\r\nenable=false"), header + QStringLiteral("\r\nenable=true"));
    text.replace(header + QStringLiteral("\nenable=false"), header + QStringLiteral("\nenable=true"));
}

DosboxConfResult Refused(const QString& message)
{
    DosboxConfResult result;
    result.error = message;
    return result;
}

QString BadNameMessage(const QString& what, const QString& name)
{
    return QStringLiteral("%1 \"%2\" cannot be used in a DOSBox configuration: it is empty, holds a path "
                          "separator, a double quote, <, >, | or a control character.")
        .arg(what, VisibleText(name));
}

} // namespace

QString CleanTitle(const QString& title)
{
    static const QString removed = QStringLiteral("\\|:\"<>/?*");
    QString clean;
    for (const QChar c : title) {
        if (!removed.contains(c) && c.unicode() >= 0x20 && c.unicode() != 0x7f)
            clean += c;
    }
    return clean;
}

DosboxConfResult BuildDosboxConf(const QString& templateText, const OptionSchema& schema, const ConfigTable& settings,
                                 const CdSettings& cd, const DosboxRunRequest& request, PathStyle style)
{
    const QString& executer = request.executer;

    // Everything that comes from outside is checked before a line is written.
    if (request.gamesFolder.isEmpty())
        return Refused(QStringLiteral("No games folder is set, so there is no game to mount."));
    if (!FitsDosCommand(request.gamesFolder))
        return Refused(BadNameMessage(QStringLiteral("The games folder"), request.gamesFolder));
    const bool ownFolder = !request.mountGamesFolder || !request.gameFolder.isEmpty();
    if (ownFolder && (!IsSinglePathElement(request.gameFolder) || !FitsDosCommand(request.gameFolder)))
        return Refused(BadNameMessage(QStringLiteral("The game folder"), request.gameFolder));
    if (!IsSinglePathElement(request.dosboxFolderName) || !FitsDosCommand(request.dosboxFolderName))
        return Refused(BadNameMessage(QStringLiteral("The game's DosBox folder"), request.dosboxFolderName));
    if (!FitsConfigLine(request.programFolder))
        return Refused(BadNameMessage(QStringLiteral("The program folder"), request.programFolder));
    std::optional<IpxAddress> server;
    if (request.ipxOn && !request.ipxServer.isEmpty()) {
        QString why;
        server = ParseIpxAddress(request.ipxServer, &why);
        if (!server)
            return Refused(why);
    }
    if (!EndsWithAutoexecHeader(templateText))
        return Refused(QStringLiteral("The configuration template of %1 does not end with its [autoexec] section.")
                           .arg(VisibleText(executer)));

    const QString gamePath = ownFolder ? JoinQtPath(request.gamesFolder, request.gameFolder) : request.gamesFolder;
    const QString gameHost = HostPath(gamePath, style);
    const QString dosboxPath = JoinQtPath(gamePath, request.dosboxFolderName);

    ConfigTable values = settings;
    const auto choice = [&](int tab, int row) { return ChoiceText(schema, values, tab, row); };

    // Glide emulated by the new builds through OpenGL wants the resolutions the wrapper expects.
    const QString output = choice(1, 4);
    if (choice(19, 0) == QLatin1String("emu") && choice(19, 4) == QLatin1String("default")
        && executer.contains(QLatin1String("_new"))
        && (output == QLatin1String("openglnb") || output == QLatin1String("opengl")
            || output == QLatin1String("openglhq"))) {
        values.setValue(1, 2, QStringLiteral("1"));
        values.setValue(1, 3, QStringLiteral("1"));
    }
    // A schema without the Glide option has no Glide to set up.
    const bool glideOn = !choice(19, 0).isEmpty() && choice(19, 0) != QLatin1String("false");
    const bool loggingOn = choice(2, 0) == QLatin1String("true");
    if (loggingOn) {
        values.setValue(1, 7, QStringLiteral("0"));
        if (!FitsConfigLine(request.exportFolder))
            return Refused(BadNameMessage(QStringLiteral("The export folder"), request.exportFolder));
    }

    QHash<QString, QString> replacements;
    QString mixer = QStringLiteral("MIXER ");
    QString aspectMode;
    QString refusal;
    const auto put = [&](int tab, int row, const QString& placeholder, const QString& text) {
        if (!FitsConfigLine(text)) {
            refusal = QStringLiteral("The setting \"%1\" holds \"%2\", which cannot be written into a DOSBox "
                                     "configuration line (a double quote or a control character).")
                          .arg(schema.title(tab, row), VisibleText(text));
            return;
        }
        if (!replacements.contains(placeholder))
            replacements.insert(placeholder, text);
    };

    for (int tab = 0; tab < kTabCount && refusal.isEmpty(); ++tab) {
        for (int row = 0; row < kRowCount && refusal.isEmpty(); ++row) {
            const OptionCell& option = schema.cell(tab, row);
            if (option.key.isEmpty())
                continue;
            const QString placeholder = QLatin1Char('@') + schema.tabName(tab) + QLatin1Char('_') + option.key + QLatin1Char('@');
            const QString& value = values.value(tab, row);
            const bool volume = IsVolumeKey(option.key) || option.key == QLatin1String("CDAUDIO");
            const bool aspectRow = tab == 0 && row == 4;
            if (!volume && !aspectRow && !templateText.contains(placeholder))
                continue;

            if (option.kind == OptionKind::Index) {
                const bool unusedLogRow = tab == 2 && row >= 2 && !loggingOn;
                if (aspectRow)
                    aspectMode = value;
                else if (!unusedLogRow && ChoiceIndexOf(value) < 0) {
                    refusal = QStringLiteral("The setting \"%1\" holds \"%2\", which is none of its choices.")
                                  .arg(option.title, VisibleText(value));
                    break;
                }
                QString text;
                if (tab == 2 && row >= 2)
                    text = loggingOn ? choice(tab, row) : schema.choice(tab, row, 1);
                else if (tab == 1 && row == 2)
                    text = value == QLatin1String("0") ? choice(tab, row) : AspectText(choice(tab, row), aspectMode);
                else if (tab == 1 && row == 3)
                    text = AspectText(choice(tab, row), aspectMode);
                else
                    text = choice(tab, row);

                if (volume) {
                    if (!FitsDosCommand(text)) {
                        refusal = QStringLiteral("The volume \"%1\" cannot be written into the MIXER command.")
                                      .arg(VisibleText(text));
                        break;
                    }
                    mixer += option.key + QLatin1Char(' ') + DoublePercent(text);
                    if (option.key != QLatin1String("CDAUDIO"))
                        mixer += QLatin1Char(' ');
                    continue;
                }
                if (option.key == QLatin1String("midiconfig") && text != QLatin1String(" "))
                    text = HostJoin(JoinQtPath(request.programFolder, QStringLiteral("SoundFont")), text, style);
                put(tab, row, placeholder, text);
            } else if (option.kind == OptionKind::Capture || option.kind == OptionKind::DocPath) {
                put(tab, row, placeholder, HostPath(dosboxPath, style));
            } else if (option.kind == OptionKind::None) {
                put(tab, row, placeholder, QString());
            } else if (option.kind == OptionKind::CpuCycle) {
                if (const std::optional<QString> cycles = CpuCycleText(value))
                    put(tab, row, placeholder, *cycles);
            } else if (option.kind == OptionKind::Text) {
                put(tab, row, placeholder, value);
            } else if (option.kind == OptionKind::LogFile) {
                // Without an export folder the log stays in DOSBox's working folder.
                const QString logName = CleanTitle(request.title) + QStringLiteral(".txt");
                put(tab, row, placeholder,
                    !loggingOn                        ? QString()
                    : request.exportFolder.isEmpty() ? logName
                                                      : HostJoin(request.exportFolder, logName, style));
            } else if (option.kind == OptionKind::GusUltra) {
                put(tab, row, placeholder, schema.choice(tab, row, 0));
            } else if (option.kind == OptionKind::Mapper) {
                if (ChoiceIndexOf(value) < 0) {
                    refusal = QStringLiteral("The setting \"%1\" holds \"%2\", which is none of its choices.")
                                  .arg(option.title, VisibleText(value));
                    break;
                }
                const QString file = choice(tab, row);
                if (file == QLatin1String("mapper_user.txt"))
                    put(tab, row, placeholder, HostJoin(dosboxPath, QStringLiteral("mapper.txt"), style));
                else
                    put(tab, row, placeholder,
                        HostJoin(JoinQtPath(request.programFolder, QStringLiteral("mapper")), file, style));
            }
        }
    }
    if (!refusal.isEmpty())
        return Refused(refusal);
    if (!replacements.contains(QStringLiteral("@ipx_ipx@")))
        replacements.insert(QStringLiteral("@ipx_ipx@"), request.ipxOn ? QStringLiteral("true") : QStringLiteral("false"));

    QString text = FillPlaceholders(templateText, replacements);
    if (!text.endsWith(QLatin1Char('\n')))
        text += kCrLf;

    // The autoexec lines.
    text += QStringLiteral("@echo off") + kCrLf;
    const bool win95or98 = executer.contains(QLatin1String("W95")) || executer.contains(QLatin1String("W98"));
    if (request.numLockOn
        && (executer.contains(QLatin1String("W31")) || executer.contains(QLatin1String("_SVN"))
            || (win95or98 && !executer.contains(QLatin1String("-x")))))
        text += QStringLiteral("addkey 62 > nul") + kCrLf;
    const QString cRoot = request.mountGamesFolder ? HostPath(request.gamesFolder, style) : gameHost;
    text += QStringLiteral("Mount c \"") + DoublePercent(cRoot) + QStringLiteral("\" > nul") + kCrLf;
    text += QStringLiteral("c:") + kCrLf;

    DosboxConfResult result;
    int counter = request.driveCounter;
    if (counter >= 0) {
        static const QStringList letters = DriveLetters();
        static const QStringList ideSuffixes = IdeSuffixes();
        const bool win9x = IsWin9xExecuter(executer);
        counter = win9x ? counter + 1 : 1;
        if (cd.useImages && cd.mode == 0) {
            if (!win9x)
                text += QStringLiteral("Mount ") + letters[counter] + QStringLiteral(": \"") + DoublePercent(gameHost)
                        + QStringLiteral("\" -t cdrom") + kCrLf;
        } else if (cd.useImages && !cd.images.isEmpty()) {
            if (!IsSinglePathElement(request.cdFolderName) || !FitsDosCommand(request.cdFolderName))
                return Refused(BadNameMessage(QStringLiteral("The game's CD folder"), request.cdFolderName));
            QStringList imagePaths;
            for (const QString& image : cd.images) {
                if (!IsSinglePathElement(image) || !FitsDosCommand(image))
                    return Refused(BadNameMessage(QStringLiteral("The CD image"), image));
                imagePaths << QLatin1Char('"')
                                  + DoublePercent(HostJoin(JoinQtPath(dosboxPath, request.cdFolderName), image, style))
                                  + QLatin1Char('"');
            }
            const QString drivesFull = QStringLiteral("Drive letters end at R:; %1 of the %2 CD images were not mounted.");
            if (!cd.mountAllAtOnce) {
                if (counter > kLastDrive || (win9x && counter + 1 > kLastDrive)) {
                    result.warnings << drivesFull.arg(cd.images.size()).arg(cd.images.size());
                } else {
                    text += kCrLf + QStringLiteral("imgmount ") + letters[counter];
                    if (win9x)
                        ++counter;
                    for (const QString& path : imagePaths)
                        text += QLatin1Char(' ') + path;
                    text += (win9x ? QStringLiteral(" -t iso -fs iso") + ideSuffixes[counter] : QStringLiteral(" -t iso"))
                            + kCrLf;
                }
            } else {
                qsizetype mounted = 0;
                for (; mounted < imagePaths.size(); ++mounted) {
                    if (counter > kLastDrive) {
                        result.warnings << drivesFull.arg(imagePaths.size() - mounted).arg(imagePaths.size());
                        break;
                    }
                    text += kCrLf + QStringLiteral("imgmount ") + letters[counter] + QLatin1Char(' ') + imagePaths[mounted]
                            + (win9x ? QStringLiteral(" -t iso -fs iso") + ideSuffixes[counter] : QStringLiteral(" -t iso"));
                    ++counter;
                    // The third and fifth images sit on IDE controllers the template leaves off.
                    if (win9x && mounted == 2)
                        EnableIdeController(text, QStringLiteral("tertiary"));
                    if (win9x && mounted == 4)
                        EnableIdeController(text, QStringLiteral("quaternary"));
                }
                if (mounted > 0)
                    text += kCrLf;
            }
        }
    }

    if (!choice(3, 1).contains(QLatin1String("pc98"))) {
        // SET expands "%%" once more after the batch reader did, so a '%' kept in the
        // game root is written four times.
        text += QStringLiteral("SET GAMEROOT=") + DoublePercent(DoublePercent(gameHost)) + QStringLiteral(" > nul") + kCrLf;
        if (!win95or98) {
            text += QStringLiteral("Mount X ") + HostRelativePath(QStringLiteral("..\\..\\Dos\\Util"), style)
                    + QStringLiteral(" > nul") + kCrLf;
            text += QStringLiteral("Mount Y ") + HostRelativePath(QStringLiteral("..\\..\\Dos\\GUS"), style)
                    + QStringLiteral(" > nul") + kCrLf;
            static const char* const kDosSetUp[] = {
                "CALL X:\\PATH.BAT > nul",         "SET PROPATS=Y:\\PPL161 > nul",
                "SET SOUND=X:\\SB16 > nul",        "SET MIDI=SYNTH:1 MAP:E > nul",
                "X:\\SB16\\DIAGNOSE /S > nul",     "X:\\SB16\\MIXERSET /P /Q > nul",
            };
            for (const char* line : kDosSetUp)
                text += QLatin1String(line) + kCrLf;
        }
        text += mixer + QStringLiteral(" > nul") + kCrLf;
    }

    if (request.ipxOn) {
        text += kCrLf + QStringLiteral("ipxnet ");
        if (!server)
            text += QStringLiteral("startserver > nul");
        else
            text += QStringLiteral("connect ") + server->host
                    + (server->port > 0 ? QLatin1Char(' ') + QString::number(server->port) : QString())
                    + QStringLiteral(" > nul");
        text += kCrLf;
    }

    result.text = text;
    result.driveCounter = counter;
    result.glideOn = glideOn;
    return result;
}

QString GetWindowResolution(const OptionSchema& schema, const ConfigTable& settings)
{
    return ChoiceText(schema, settings, 1, 3);
}

bool IsWin9xExecuter(const QString& executer)
{
    return executer.contains(QLatin1String("W98")) || executer.contains(QLatin1String("W95"));
}

bool IsOldWindowsVersion(int platformId, int major, int minor)
{
    if (platformId == 0 || platformId == 1)
        return true;
    if (platformId != 2)
        return false;
    return (major == 5 && (minor == 0 || minor == 1)) || (major == 6 && (minor == 0 || minor == 1));
}

bool IsOldWindows()
{
#ifdef Q_OS_WIN
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof(info);
    // Deliberately the old query: without a compatibility declaration Windows 8.1 and 10
    // report 6.2, which is what the DirectX decision was made for.
#ifdef _MSC_VER
#pragma warning(suppress : 4996)
#endif
    if (!GetVersionExA(&info))
        return false;
    return IsOldWindowsVersion(static_cast<int>(info.dwPlatformId), static_cast<int>(info.dwMajorVersion),
                               static_cast<int>(info.dwMinorVersion));
#else
    return false;
#endif
}

DosboxTemplate LoadDosboxTemplate(const QString& programFolder, const QString& executer, const OptionSchema& schema,
                                  ExecuterInstaller& installer, const LegacyCodec& codec)
{
    DosboxTemplate result;
    if (!IsSinglePathElement(executer) || !ExecuterNames(schema).contains(executer)) {
        result.error = QStringLiteral("\"%1\" is not an emulator this program knows.").arg(VisibleText(executer));
        return result;
    }
    installer.EnsureExecuterInstalled(executer);
    const QString path = ResolvePathCaseInsensitive(programFolder, QStringLiteral("Options/") + executer + QStringLiteral(".conf"));
    if (!FileExists(path)) {
        result.error = QStringLiteral("The configuration template %1 is missing.").arg(path);
        return result;
    }
    try {
        result.text = ReadTextFile(path, codec);
    } catch (const FileSystemError& error) {
        result.error = QStringLiteral("The configuration template %1 cannot be read: %2").arg(path, error.message());
    }
    return result;
}

QByteArray DosboxConfBytes(const QString& text, PathStyle style, const LegacyCodec& codec)
{
    return style == PathStyle::Native ? text.toUtf8() : codec.encode(text, LegacyCodec::Reader::OtherPrograms);
}

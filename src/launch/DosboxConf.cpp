/*
 * Builds the text of a DOSBox configuration for one run from a template. The request is checked
 * first, then the settings are adjusted for the run. Each @tab_key@ placeholder is then filled
 * with its option's text in a single pass. After that come the autoexec lines: drive C:, CD
 * drives, DOS set-up with the MIXER command, and the network command. They are appended after the
 * template's closing [autoexec] header. Any refusal along the way stops the build and returns only
 * the message. Around this sit the template loader, the byte encoding of the result and the
 * old-Windows check.
 */
#include "launch/DosboxConf.h"

#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/UiTextLoader.h"
#include "core/NumberReading.h"
#include "launch/ConfLineChecks.h"
#include "platform/CaseInsensitiveLookup.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionRefs.h"

#include <QHash>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The highest index into DriveLetters() a CD may take. A counter above it produces the drives-full
// warning instead of an imgmount.
constexpr int kLastDrive = 15; // drive R:, IDE position 8s

// Adds '/' only when the base is non-empty and does not already end with one. So "" with "x" gives
// "x", and "a/" with "x" gives "a/x".
QString JoinQtPath(const QString& base, const QString& name)
{
    if (base.isEmpty() || base.endsWith(QLatin1Char('/')))
        return base + name;
    return base + QLatin1Char('/') + name;
}

// Volume options: their values go into the MIXER command, not a placeholder. The caller adds
// CDAUDIO to this set.
bool IsVolumeKey(const QString& key)
{
    static const QStringList keys{QStringLiteral("MASTER"), QStringLiteral("SPKR"), QStringLiteral("GUS"),
                                  QStringLiteral("SB"),     QStringLiteral("FM"),   QStringLiteral("MT32")};
    return keys.contains(key);
}

// The resolution with its height made to fit 16:9 (mode "1") or 16:10 (mode "2").
QString AspectText(const QString& resolution, const QString& aspectMode)
{
    // 16:10 is expressed as 8:5. For 1920x1200, mode 1 gives 1920/16*9 = 1080 and mode 2 gives
    // 1920/8*5 = 1200. Rounding is half to even, so 1366 in mode 1 gives 768.375 and then 768. Any
    // other mode leaves the text unchanged.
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
    // Only the part before the first 'x' is kept. The old height is thrown away and replaced.
    const QString width = resolution.section(QLatin1Char('x'), 0, 0);
    const qint64 height = RoundHalfEven(NumericReading(width) / divisor * factor);
    return width + QLatin1Char('x') + QString::number(height);
}

// The last non-blank line must be [autoexec], in any case, so that the appended autoexec lines
// land in that section. Trimming removes a trailing CR. A text with no non-blank line fails.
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
    // Scans for pairs of '@'. When '@', the text between and the closing '@' form a known
    // placeholder, it is replaced and scanning resumes after it. Otherwise only the first '@' is
    // copied and scanning resumes at the second. So in "a@b@x_y@" the unknown "@b@" is kept and
    // "@x_y@" is still found. A lone last '@' is copied with the rest.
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

// Turns on a controller only where its header is followed directly by enable=false, with either CR
// LF or LF line ends. Any other spelling leaves the text unchanged.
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

// `what` is one of the ...ForDosbox names of BuiltIn.
QString BadNameMessage(const DosboxRunRequest& request, BuiltIn what, const QString& name)
{
    return BuiltInText(BuiltIn::NameNotForDosbox, request.korean).arg(BuiltInText(what, request.korean), VisibleText(name));
}

// Step: everything that comes from outside is checked before a line is written. Returns
// the refusal, or empty; `server` gets the parsed address of an IPX client.
QString CheckRequest(const QString& templateText, const DosboxRunRequest& request, std::optional<IpxAddress>* server)
{
    // Checks run from the games folder to the template, and the first failure is returned as it
    // stands.
    if (request.gamesFolder.isEmpty())
        return BuiltInText(BuiltIn::NoGamesFolderToMount, request.korean);
    if (!FitsDosCommand(request.gamesFolder))
        return BadNameMessage(request, BuiltIn::GamesFolderForDosbox, request.gamesFolder);
    // The same condition in BuildDosboxConf decides whether the game folder is joined to the games
    // folder. When it holds, the game folder must be one path element that fits a DOS command.
    const bool ownFolder = !request.mountGamesFolder || !request.gameFolder.isEmpty();
    if (ownFolder && (!IsSinglePathElement(request.gameFolder) || !FitsDosCommand(request.gameFolder)))
        return BadNameMessage(request, BuiltIn::GameFolderForDosbox, request.gameFolder);
    if (!IsSinglePathElement(request.dosboxFolderName) || !FitsDosCommand(request.dosboxFolderName))
        return BadNameMessage(request, BuiltIn::DosboxFolderForDosbox, request.dosboxFolderName);
    // The program folder only reaches configuration values here (the SoundFont and mapper paths),
    // so only the configuration-line check applies.
    if (!FitsConfigLine(request.programFolder))
        return BadNameMessage(request, BuiltIn::ProgramFolderForDosbox, request.programFolder);
    // A server is parsed only when IPX is on and a server is named. Otherwise `server` stays empty
    // and IpxLines starts a server instead.
    if (request.ipxOn && !request.ipxServer.isEmpty()) {
        QString why;
        *server = ParseIpxAddress(request.ipxServer, &why, request.korean);
        if (!*server)
            return why;
    }
    if (!EndsWithAutoexecHeader(templateText))
        return BuiltInText(BuiltIn::TemplateWithoutAutoexec, request.korean).arg(VisibleText(request.executer.name));
    return {};
}

// Step: the settings as this run writes them. Glide emulated through OpenGL by the
// executers named "..._new" wants the resolutions the wrapper expects (the Windows 3.1
// images share their build but keep their own resolutions, as they always have); a debug
// log keeps the console from waiting on errors.
ConfigTable RunSettings(const OptionSchema& schema, const ConfigTable& settings, const ExecuterInfo& executer)
{
    ConfigTable values = settings;
    const QString output = ChoiceText(schema, values, kOutput);
    // All four conditions must hold: Glide is emulated, its resolution is "default", the executer
    // name contains "_new", and the output is one of the three OpenGL outputs. Then both
    // resolution options are set to "1".
    if (ChoiceText(schema, values, kGlideMode) == QLatin1String("emu")
        && ChoiceText(schema, values, kGlideResolution) == QLatin1String("default")
        && executer.name.contains(QLatin1String("_new"))
        && (output == QLatin1String("openglnb") || output == QLatin1String("opengl")
            || output == QLatin1String("openglhq"))) {
        SetOptionValue(values, kFullResolution, QStringLiteral("1"));
        SetOptionValue(values, kWindowResolution, QStringLiteral("1"));
    }
    if (ChoiceText(schema, values, kLogging) == QLatin1String("true"))
        SetOptionValue(values, kWaitOnError, QStringLiteral("0"));
    return values;
}

// What the filler returns: the placeholder texts, the MIXER command built so far (starting with
// "MIXER "), and the first refusal, which stops the filling.
struct Placeholders {
    QHash<QString, QString> replacements;
    QString mixer = QStringLiteral("MIXER ");
    QString refusal;
};

// Step: the text of every option placeholder of the template, by option kind, and the
// MIXER command gathered from the volume options on the way.
class PlaceholderFiller {
public:
    PlaceholderFiller(const OptionSchema& schema, const ConfigTable& values, const DosboxRunRequest& request,
                      PathStyle style, const QString& dosboxPath, bool loggingOn)
        : m_schema(schema), m_values(values), m_request(request), m_style(style), m_dosboxPath(dosboxPath),
          m_loggingOn(loggingOn)
    {
    }

    Placeholders fill(const QString& templateText)
    {
        // Walks every tab and row in schema order and stops at the first refusal. Cells without a
        // key are skipped.
        for (int tab = 0; tab < kTabCount && m_out.refusal.isEmpty(); ++tab) {
            for (int row = 0; row < kRowCount && m_out.refusal.isEmpty(); ++row) {
                const OptionCell& option = m_schema.cell(tab, row);
                if (option.key.isEmpty())
                    continue;
                const QString placeholder =
                    QLatin1Char('@') + m_schema.tabName(tab) + QLatin1Char('_') + option.key + QLatin1Char('@');
                const bool volume = IsVolumeKey(option.key) || option.key == QLatin1String("CDAUDIO");
                const bool aspectRow = OptionRef{tab, row} == kWidescreen;
                // Volume rows and the widescreen row are handled even when the template has no
                // placeholder for them. A resolution row uses whatever aspect mode has been read
                // by the time that row is reached.
                if (!volume && !aspectRow && !templateText.contains(placeholder))
                    continue;
                fillOption(tab, row, option, placeholder, volume, aspectRow);
            }
        }
        return m_out;
    }

private:
    QString choice(int tab, int row) const { return ChoiceText(m_schema, m_values, OptionRef{tab, row}); }

    void refuseChoice(const OptionCell& option, const QString& value)
    {
        m_out.refusal = BuiltInText(BuiltIn::SettingNoChoice, m_request.korean).arg(option.title, VisibleText(value));
    }

    void put(int tab, int row, const QString& placeholder, const QString& text)
    {
        // Every text must fit one configuration line before it is stored.
        if (!FitsConfigLine(text)) {
            m_out.refusal =
                BuiltInText(BuiltIn::SettingNotForDosbox, m_request.korean).arg(m_schema.title(tab, row), VisibleText(text));
            return;
        }
        // The first text stored for a placeholder wins. A later option that builds the same
        // placeholder does not replace it.
        if (!m_out.replacements.contains(placeholder))
            m_out.replacements.insert(placeholder, text);
    }

    void fillOption(int tab, int row, const OptionCell& option, const QString& placeholder, bool volume, bool aspectRow)
    {
        const QString& value = m_values.value(tab, row);
        // Dispatch by option kind. A kind not listed here stores nothing. So does a cycle value
        // that CpuCycleText rejects, and its placeholder is then left in the text as written.
        if (option.kind == OptionKind::Index) {
            fillChoice(tab, row, option, placeholder, volume, aspectRow);
        } else if (option.kind == OptionKind::Capture || option.kind == OptionKind::DocPath) {
            // Capture and document paths both point to the game's DOSBox folder, written in host
            // form.
            put(tab, row, placeholder, HostPath(m_dosboxPath, m_style));
        } else if (option.kind == OptionKind::None) {
            put(tab, row, placeholder, QString());
        } else if (option.kind == OptionKind::CpuCycle) {
            if (const std::optional<QString> cycles = CpuCycleText(value))
                put(tab, row, placeholder, *cycles);
        } else if (option.kind == OptionKind::Text) {
            put(tab, row, placeholder, value);
        } else if (option.kind == OptionKind::LogFile) {
            // Without an export folder the log stays in DOSBox's working folder.
            const QString logName = CleanTitle(m_request.title) + QStringLiteral(".txt");
            put(tab, row, placeholder,
                !m_loggingOn                       ? QString()
                : m_request.exportFolder.isEmpty() ? logName
                                                   : HostJoin(m_request.exportFolder, logName, m_style));
        } else if (option.kind == OptionKind::GusUltra) {
            // Takes the schema's first choice whatever the setting holds.
            put(tab, row, placeholder, m_schema.choice(tab, row, 0));
        } else if (option.kind == OptionKind::Mapper) {
            fillMapper(tab, row, option, placeholder);
        }
    }

    // A choice option: its text, the resolutions under the aspect rule, the log categories
    // only while logging; a volume goes into the MIXER command instead.
    void fillChoice(int tab, int row, const OptionCell& option, const QString& placeholder, bool volume, bool aspectRow)
    {
        const QString& value = m_values.value(tab, row);
        const bool logCategory = IsLogCategory(tab, row);
        // The widescreen value is stored without checking. Log categories are not checked while
        // logging is off, because their text is then the schema's choice 1. Every other choice
        // whose value ChoiceIndexOf cannot place refuses the run.
        if (aspectRow)
            m_aspectMode = value;
        else if (!(logCategory && !m_loggingOn) && ChoiceIndexOf(value) < 0)
            return refuseChoice(option, value);
        QString text;
        // The full-screen resolution is adjusted only when its value is not "0". The window
        // resolution is always adjusted.
        if (logCategory)
            text = m_loggingOn ? choice(tab, row) : m_schema.choice(tab, row, 1);
        else if (OptionRef{tab, row} == kFullResolution)
            text = value == QLatin1String("0") ? choice(tab, row) : AspectText(choice(tab, row), m_aspectMode);
        else if (OptionRef{tab, row} == kWindowResolution)
            text = AspectText(choice(tab, row), m_aspectMode);
        else
            text = choice(tab, row);

        // A volume must fit a DOS command. Its '%' is doubled and it is added as KEY VALUE. A
        // space follows every key except CDAUDIO.
        if (volume) {
            if (!FitsDosCommand(text)) {
                m_out.refusal =
                    QStringLiteral("The volume \"%1\" cannot be written into the MIXER command.").arg(VisibleText(text));
                return;
            }
            m_out.mixer += option.key + QLatin1Char(' ') + DoublePercent(text);
            if (option.key != QLatin1String("CDAUDIO"))
                m_out.mixer += QLatin1Char(' ');
            return;
        }
        // Unless the choice is a single space, the midiconfig file is taken from the program's
        // SoundFont folder.
        if (option.key == QLatin1String("midiconfig") && text != QLatin1String(" "))
            text = HostJoin(JoinQtPath(m_request.programFolder, QStringLiteral("SoundFont")), text, m_style);
        put(tab, row, placeholder, text);
    }

    // The key mapping file: the game's own mapper.txt, or one of the program's mapper folder.
    void fillMapper(int tab, int row, const OptionCell& option, const QString& placeholder)
    {
        // The same index check as for other choices. mapper_user.txt means the game's own
        // mapper.txt in its DOSBox folder, and any other name is a file in the mapper folder.
        const QString& value = m_values.value(tab, row);
        if (ChoiceIndexOf(value) < 0)
            return refuseChoice(option, value);
        const QString file = choice(tab, row);
        if (file == QLatin1String("mapper_user.txt"))
            put(tab, row, placeholder, HostJoin(m_dosboxPath, QStringLiteral("mapper.txt"), m_style));
        else
            put(tab, row, placeholder, HostJoin(m_request.mapperFolder(), file, m_style));
    }

    const OptionSchema& m_schema;
    const ConfigTable& m_values;
    const DosboxRunRequest& m_request;
    const PathStyle m_style;
    const QString m_dosboxPath;
    const bool m_loggingOn;
    // Set when the widescreen row is reached. It is empty until then, and AspectText treats empty
    // as no adjustment.
    QString m_aspectMode;
    Placeholders m_out;
};

// Step: the drive C: lines, after the NumLock key of the builds that need it pressed.
QString CDriveLines(const DosboxRunRequest& request, const ExecuterInfo& executer, const QString& gameHost, PathStyle style)
{
    // Every line ends with CR LF. Output goes to nul, and the host path of the mount has '%'
    // doubled so the shell keeps it.
    QString text = QStringLiteral("@echo off") + kCrLf;
    // Written only when the request asks for NumLock and the executer's build needs the key
    // pressed.
    if (request.numLockOn && executer.numLockKey)
        text += QStringLiteral("addkey 62 > nul") + kCrLf;
    // C: is the whole games folder when that folder is mounted, and the game's own folder
    // otherwise.
    const QString cRoot = request.mountGamesFolder ? HostPath(request.gamesFolder, style) : gameHost;
    text += QStringLiteral("Mount c \"") + DoublePercent(cRoot) + QStringLiteral("\" > nul") + kCrLf;
    text += QStringLiteral("c:") + kCrLf;
    return text;
}

// Step: the CD drives from the game's CD state, appended to `text` (whose IDE controllers
// it may switch on). Returns the refusal, or empty; `result` gets the drive counter and
// the warnings.
QString AppendCdMounts(QString& text, DosboxConfResult& result, const CdSettings& cd, const DosboxRunRequest& request,
                       bool win9x, const QString& gameHost, const QString& dosboxPath, PathStyle style)
{
    // A negative counter means no CD drives at all, and it is passed back unchanged.
    int counter = request.driveCounter;
    result.driveCounter = counter;
    if (counter < 0)
        return {};
    static const QStringList letters = DriveLetters();
    static const QStringList ideSuffixes = IdeSuffixes();
    // Under a Windows 95/98 image the CD letters follow the hard disks' positions, so the counter
    // is one above theirs. Every other executer starts at index 1.
    counter = win9x ? counter + 1 : 1;
    result.driveCounter = counter;
    // With images on and mode 0, the game folder itself is mounted as a CD. Windows 95/98 images
    // get nothing here.
    if (cd.useImages && cd.mode == 0) {
        if (!win9x)
            text += QStringLiteral("Mount ") + letters[counter] + QStringLiteral(": \"") + DoublePercent(gameHost)
                    + QStringLiteral("\" -t cdrom") + kCrLf;
        return {};
    }
    if (!cd.useImages || cd.images.isEmpty())
        return {};
    // The CD folder and each image must be single names that fit a DOS command. Each image is then
    // quoted as a host path under <DOSBox folder>/<CD folder>.
    if (!IsSinglePathElement(request.cdFolderName) || !FitsDosCommand(request.cdFolderName))
        return BadNameMessage(request, BuiltIn::CdFolderForDosbox, request.cdFolderName);
    QStringList imagePaths;
    for (const QString& image : cd.images) {
        if (!IsSinglePathElement(image) || !FitsDosCommand(image))
            return BadNameMessage(request, BuiltIn::CdImageForDosbox, image);
        imagePaths << QLatin1Char('"') + DoublePercent(HostJoin(JoinQtPath(dosboxPath, request.cdFolderName), image, style))
                          + QLatin1Char('"');
    }
    const QString drivesFull = BuiltInText(BuiltIn::CdDrivesFull, request.korean);
    // Either one imgmount puts every image on one letter, or a warning names all of them when no
    // letter is left. Under Windows 95/98 the counter is stepped before the IDE suffix is picked,
    // so counter 2 mounts letter index 2 with suffix index 3 and returns 3.
    if (!cd.mountAllAtOnce) {
        if (counter > kLastDrive || (win9x && counter + 1 > kLastDrive)) {
            result.warnings << drivesFull.arg(cd.images.size()).arg(cd.images.size());
        } else {
            text += kCrLf + QStringLiteral("imgmount ") + letters[counter];
            if (win9x)
                ++counter;
            for (const QString& path : imagePaths)
                text += QLatin1Char(' ') + path;
            text += (win9x ? QStringLiteral(" -t iso -fs iso") + ideSuffixes[counter] : QStringLiteral(" -t iso")) + kCrLf;
        }
        result.driveCounter = counter;
        return {};
    }
    // Otherwise each image gets its own letter until the counter passes kLastDrive. The warning
    // gives how many were left out of the total: 5 images from counter 13 mount three and report 2
    // of 5.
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
    // Lines in this loop start with CR LF but do not end with one, so one final CR LF is added
    // once anything is mounted.
    if (mounted > 0)
        text += kCrLf;
    result.driveCounter = counter;
    return {};
}

// Step: the game root, the DOS utilities and sound set-up (not under a Windows 95/98
// image) and the MIXER command; none of it for a PC-98 machine.
QString DosSetUpLines(const QString& machine, bool win95or98, const QString& gameHost, const QString& mixer, PathStyle style)
{
    if (machine.contains(QLatin1String("pc98")))
        return {};
    // SET expands "%%" once more after the batch reader did, so a '%' kept in the
    // game root is written four times.
    QString text =
        QStringLiteral("SET GAMEROOT=") + DoublePercent(DoublePercent(gameHost)) + QStringLiteral(" > nul") + kCrLf;
    // Windows 95/98 images get neither the X: and Y: mounts nor the sound set-up lines. They still
    // get the game root and the MIXER line.
    if (!win95or98) {
        text += QStringLiteral("Mount X ") + HostRelativePath(QStringLiteral("..\\..\\Dos\\Util"), style)
                + QStringLiteral(" > nul") + kCrLf;
        text += QStringLiteral("Mount Y ") + HostRelativePath(QStringLiteral("..\\..\\Dos\\GUS"), style)
                + QStringLiteral(" > nul") + kCrLf;
        static const char* const kDosSetUp[] = {
            "CALL X:\\PATH.BAT > nul",      "SET PROPATS=Y:\\PPL161 > nul", "SET SOUND=X:\\SB16 > nul",
            "SET MIDI=SYNTH:1 MAP:E > nul", "X:\\SB16\\DIAGNOSE /S > nul",  "X:\\SB16\\MIXERSET /P /Q > nul",
        };
        for (const char* line : kDosSetUp)
            text += QLatin1String(line) + kCrLf;
    }
    // Each volume in the MIXER text already has its '%' doubled.
    text += mixer + QStringLiteral(" > nul") + kCrLf;
    return text;
}

// Step: the network command: start the server, or connect to the one asked for.
QString IpxLines(const DosboxRunRequest& request, const std::optional<IpxAddress>& server)
{
    // Without IPX nothing is written. With no parsed server this machine starts one; otherwise it
    // connects, adding the port only when one was given.
    if (!request.ipxOn)
        return {};
    QString text = kCrLf + QStringLiteral("ipxnet ");
    if (!server)
        text += QStringLiteral("startserver > nul");
    else
        text += QStringLiteral("connect ") + server->host
                + (server->port > 0 ? QLatin1Char(' ') + QString::number(server->port) : QString())
                + QStringLiteral(" > nul");
    return text + kCrLf;
}

} // namespace

QString DosboxRunRequest::mapperFolder() const
{
    return JoinQtPath(programFolder, mapperFolderName);
}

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

// The order matters. Checks come before any text, and the settings adjustment comes before Glide
// and logging are read. Placeholders are filled before the autoexec lines, and the drive C: lines
// come before the CD mounts.
DosboxConfResult BuildDosboxConf(const QString& templateText, const OptionSchema& schema, const ConfigTable& settings,
                                 const CdSettings& cd, const DosboxRunRequest& request, PathStyle style)
{
    std::optional<IpxAddress> server;
    if (const QString refusal = CheckRequest(templateText, request, &server); !refusal.isEmpty())
        return Refused(refusal);

    // The same condition as in CheckRequest, so the folder joined here is the one checked there.
    const bool ownFolder = !request.mountGamesFolder || !request.gameFolder.isEmpty();
    const QString gamePath = ownFolder ? JoinQtPath(request.gamesFolder, request.gameFolder) : request.gamesFolder;
    const QString gameHost = HostPath(gamePath, style);
    const QString dosboxPath = JoinQtPath(gamePath, request.dosboxFolderName);
    const ExecuterInfo& executer = request.executer;

    const ConfigTable values = RunSettings(schema, settings, executer);
    // A schema without the Glide option has no Glide to set up.
    const QString glide = ChoiceText(schema, values, kGlideMode);
    // Glide counts as on for any choice but "false". It is off when the schema has no Glide option
    // and the text is empty.
    const bool glideOn = !glide.isEmpty() && glide != QLatin1String("false");
    const bool loggingOn = ChoiceText(schema, values, kLogging) == QLatin1String("true");
    // The export folder is checked only with logging on, because only then does it reach the
    // log-file placeholder.
    if (loggingOn && !FitsConfigLine(request.exportFolder))
        return Refused(BadNameMessage(request, BuiltIn::ExportFolderForDosbox, request.exportFolder));

    Placeholders placeholders = PlaceholderFiller(schema, values, request, style, dosboxPath, loggingOn).fill(templateText);
    if (!placeholders.refusal.isEmpty())
        return Refused(placeholders.refusal);
    // Filled from the request unless an option has already supplied @ipx_ipx@.
    if (!placeholders.replacements.contains(QStringLiteral("@ipx_ipx@")))
        placeholders.replacements.insert(QStringLiteral("@ipx_ipx@"),
                                         request.ipxOn ? QStringLiteral("true") : QStringLiteral("false"));

    QString text = FillPlaceholders(templateText, placeholders.replacements);
    // The template's last line may lack a line end. One is added so the autoexec lines start on a
    // line of their own.
    if (!text.endsWith(QLatin1Char('\n')))
        text += kCrLf;

    // The autoexec lines.
    text += CDriveLines(request, executer, gameHost, style);
    DosboxConfResult result;
    const bool win9x = executer.isWindows9xImage();
    // Runs on the filled text because it may switch on IDE controllers in the template part of it.
    if (const QString refusal = AppendCdMounts(text, result, cd, request, win9x, gameHost, dosboxPath, style);
        !refusal.isEmpty())
        return Refused(refusal);
    text += DosSetUpLines(ChoiceText(schema, values, kMachine), win9x, gameHost, placeholders.mixer, style);
    text += IpxLines(request, server);

    result.text = text;
    result.glideOn = glideOn;
    return result;
}

QString GetWindowResolution(const OptionSchema& schema, const ConfigTable& settings)
{
    return ChoiceText(schema, settings, kWindowResolution);
}

bool IsOldWindowsVersion(int platformId, int major, int minor)
{
    // Platform ids 0 and 1 count as old. With id 2, only versions 5.0, 5.1, 6.0 and 6.1 count. Any
    // other id or version, for example 6.2, does not.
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
    // A failed query counts as not old.
    if (!GetVersionExA(&info))
        return false;
    return IsOldWindowsVersion(static_cast<int>(info.dwPlatformId), static_cast<int>(info.dwMajorVersion),
                               static_cast<int>(info.dwMinorVersion));
#else
    return false;
#endif
}

DosboxTemplate LoadDosboxTemplate(const QString& programFolder, const QString& executer, const OptionSchema& schema,
                                  const LegacyCodec& codec, bool korean)
{
    DosboxTemplate result;
    // Only a single path element listed among the schema's executer names is looked up under
    // Options. Anything else is refused before a path is built.
    if (!IsSinglePathElement(executer) || !ExecuterNames(schema).contains(executer)) {
        result.error = BuiltInText(BuiltIn::UnknownEmulator, korean).arg(VisibleText(executer));
        return result;
    }
    // Resolved case-insensitively under the program folder, for example Options/<executer>.conf.
    const QString path =
        ResolvePathCaseInsensitive(programFolder, QStringLiteral("Options/") + executer + QStringLiteral(".conf"));
    if (!FileExists(path)) {
        result.error = BuiltInText(BuiltIn::TemplateMissing, korean).arg(path);
        return result;
    }
    // A read failure becomes an error holding the path and the FileSystemError's message, and the
    // text stays empty.
    try {
        result.text = ReadTextFile(path, codec);
    } catch (const FileSystemError& error) {
        result.error = BuiltInText(BuiltIn::TemplateUnreadable, korean).arg(path, error.message());
    }
    return result;
}

QByteArray DosboxConfBytes(const QString& text, PathStyle style, const LegacyCodec& codec)
{
    // Native style writes UTF-8. Every other style goes through the legacy codec in the form other
    // programs read.
    return style == PathStyle::Native ? text.toUtf8() : codec.encode(text, LegacyCodec::Reader::OtherPrograms);
}

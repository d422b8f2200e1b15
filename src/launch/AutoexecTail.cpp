/*
 * Builds the text added to DOSBox's autoexec from a game's start entries, taking one of three
 * paths by the executer's family. The Windows 3.1 path mounts up to two floppy images and writes a
 * fixed script. The Windows 95/98 path mounts the system disk, an optional game disk and floppies,
 * then boots. The DOS path passes the lines through. Every entry that ends up in a mount command
 * or the script is checked first, and a refusal returns a tail that holds only an error message.
 * The file also writes the OpenGLide settings text from the chosen resolution and splash options.
 */
#include "launch/AutoexecTail.h"

#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/UiTextLoader.h"
#include "core/NumberReading.h"
#include "launch/ConfLineChecks.h"
#include "platform/CaseInsensitiveLookup.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionRefs.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Start entries arrive joined by CRLF, and every generated line ends with it too.
const QString kCrLf = QStringLiteral("\r\n");

// An image named by a start entry: a file inside the game folder, so that no game can
// mount (and write to) anything outside its own folder.
bool IsImageInsideGame(const QString& entry)
{
    // Rejects blank entries, those FitsDosCommand turns down, and any ':' so that no drive can be
    // named; a leading slash or backslash would make the path absolute.
    if (entry.trimmed().isEmpty() || !FitsDosCommand(entry) || entry.contains(QLatin1Char(':')))
        return false;
    if (entry.startsWith(QLatin1Char('\\')) || entry.startsWith(QLatin1Char('/')))
        return false;
    // Both separators count, so "disk/../x.img" and "disk\..\x.img" are refused alike. A part that
    // is ".." with spaces around it counts too.
    const QStringList parts = entry.split(QRegularExpression(QStringLiteral("[\\\\/]")));
    for (const QString& part : parts) {
        if (part.trimmed() == QLatin1String(".."))
            return false;
    }
    return true;
}

// "%GAMEROOT%\<image>" with the image spelt for the emulator and its '%' kept literal.
QString GameRootImage(const QString& root, const QString& entry, PathStyle style)
{
    // DoublePercent runs after HostRelativePath, so only the image's '%' signs are doubled and the
    // root's own markers stay single.
    const QChar separator = style == PathStyle::Native ? QLatin1Char('/') : QLatin1Char('\\');
    return root + separator + DoublePercent(HostRelativePath(entry, style));
}

// DOSBox reads a line "[name]" anywhere in the file as the start of that section, so a
// start line of that form would turn the lines after it into settings. "[SELECT]" names
// no section and only stands for the entry menu.
bool OpensConfigSection(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')) || !trimmed.contains(QLatin1Char(']')))
        return false;
    // The name is the text between the leading '[' and the first ']', so "[sdl] x" names "sdl";
    // "[select]" passes in any letter case.
    const QString name = trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1);
    return name.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0;
}

bool HasControlCharacter(const QString& text)
{
    // Any C0 control character or DEL counts, tab included.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

AutoexecTail Refused(const QString& message)
{
    // A refused tail leaves its text empty; callers tell it apart by the non-empty error.
    AutoexecTail tail;
    tail.error = message;
    return tail;
}

QString BadImageMessage(const QString& entry, bool korean)
{
    return BuiltInText(BuiltIn::EntryNotAnImage, korean).arg(VisibleText(entry));
}

// Each script line has four flags, one per Windows variant (English, Korean) and mode (normal, DOS
// prompt); a line is written only where its flag is set.
struct Win31Line {
    const char* text;
    bool enNormal, krNormal, enPrompt, krPrompt;
    bool hostPath; // the text after "Mount W " is a host path relative to the build folder
};

// The Windows 3.1 start: the shared WINDOWS folder gets clean copies of its settings,
// then the game's own, and (in a normal run) gives the game's files back after Windows ends.
const Win31Line kWin31Lines[] = {
    {"Mount W ..\\..\\Executer\\W31EN", true, false, true, false, true},
    {"Mount W ..\\..\\Executer\\W31KR", false, true, false, true, true},
    {"", true, true, false, false, false},
    {"CALL ZARNEL.BAT", true, true, false, false, false},
    {"PATH %PATH%;W:\\WINDOWS;W:\\WINDOWS\\SYSTEM32", true, true, true, true, false},
    {"SET TEMP=W:\\WINDOWS\\TEMP", true, true, true, true, false},
    {"copy W:\\WINDOWS\\aaa W:\\WINDOWS\\STARTUP.GRP", true, false, true, false, false},
    {"copy W:\\WINDOWS\\aaa W:\\WINDOWS\\시작프로.GRP", false, true, false, true, false},
    {"copy W:\\WINDOWS\\bbb W:\\WINDOWS\\IMEINFO.INI", false, true, false, true, false},
    {"copy W:\\WINDOWS\\ccc W:\\WINDOWS\\SYSTEM.INI", true, true, true, true, false},
    {"copy W:\\WINDOWS\\ddd W:\\WINDOWS\\WIN.INI", true, true, true, true, false},
    {"copy c:\\DosBox\\STARTUP.GRP W:\\WINDOWS\\", true, false, false, false, false},
    {"copy c:\\DosBox\\시작프로.GRP W:\\WINDOWS\\", false, true, false, false, false},
    {"copy c:\\DosBox\\SYSTEM.INI W:\\WINDOWS\\", true, true, true, true, false},
    {"copy c:\\DosBox\\WIN.INI W:\\WINDOWS\\", true, true, true, true, false},
    {"copy c:\\DosBox\\IMEINFO.INI W:\\WINDOWS\\", false, true, false, true, false},
    {"SHARE.EXE", true, true, true, true, false},
    {"ADDKEY p500 enter", false, true, false, true, false},
    {"W:\\WINDOWS\\WIN", true, true, true, true, false},
    {"COPY W:\\WINDOWS\\STARTUP.GRP C:\\DosBox\\", true, false, false, false, false},
    {"COPY W:\\WINDOWS\\시작프로.GRP C:\\DosBox\\", false, true, false, false, false},
    {"COPY W:\\WINDOWS\\SYSTEM.INI C:\\DosBox\\", true, true, false, false, false},
    {"COPY W:\\WINDOWS\\WIN.INI C:\\DosBox\\", true, true, false, false, false},
    {"COPY W:\\WINDOWS\\IMEINFO.INI C:\\DosBox\\", false, true, false, false, false},
    {"exit", true, true, true, true, false},
};

} // namespace

AutoexecTail BuildAutoexecTail(const QString& executer, const QString& entries, TailMode mode, PathStyle style,
                               bool koreanMessages)
{
    return BuildAutoexecTail(LookUpExecuter(executer), entries, mode, style, koreanMessages);
}

AutoexecTail BuildAutoexecTail(const ExecuterInfo& info, const QString& entries, TailMode mode, PathStyle style,
                               bool koreanMessages)
{
    const QString& executer = info.name;
    const QStringList lines = entries.isEmpty() ? QStringList() : entries.split(kCrLf);
    const bool prompt = mode == TailMode::DosPrompt;
    AutoexecTail tail;

    if (info.listed && info.family == ExecuterFamily::Windows31Image) {
        // Only the executer named exactly "W31KR" takes the Korean lines; every other Windows 3.1
        // executer takes the English ones.
        const bool korean = executer == QLatin1String("W31KR");
        if (!lines.isEmpty()) {
            // At most the first two entries are used, as floppies A and B, and later ones are
            // ignored; one bad image refuses the whole tail.
            for (qsizetype i = 0; i < qMin<qsizetype>(lines.size(), 2); ++i) {
                if (!IsImageInsideGame(lines[i]))
                    return Refused(BadImageMessage(lines[i], koreanMessages));
                tail.text += QStringLiteral("imgmount ") + QLatin1Char(i == 0 ? 'A' : 'B') + QStringLiteral(" \"")
                             + GameRootImage(QStringLiteral("%GAMEROOT%"), lines[i], style) + QStringLiteral("\" -t floppy")
                             + kCrLf;
            }
        }
        for (const Win31Line& line : kWin31Lines) {
            const bool wanted = korean ? (prompt ? line.krPrompt : line.krNormal) : (prompt ? line.enPrompt : line.enNormal);
            if (!wanted)
                continue;
            QString text = QString::fromUtf8(line.text);
            // Only the mount lines carry a host path: the eight characters of "Mount W " are cut
            // off, the rest is respelt for the style, and the prefix is put back.
            if (line.hostPath)
                text = QStringLiteral("Mount W ") + HostRelativePath(text.mid(8), style);
            tail.text += text + kCrLf;
        }
        // The Windows 3.1 start always reports a drive counter of 1, whatever was mounted.
        tail.driveCounter = 1;
        return tail;
    }

    if (info.listed && info.isWindows9xImage()) {
        // The suffixes are read once and kept. Index 0 goes with the system disk and index 1 with
        // the game's disk image.
        static const QStringList ideSuffixes = IdeSuffixes();
        // In DOS prompt mode a DOS boot floppy is mounted as drive 0 in place of the game's
        // floppies, so entries from index 2 on are not used.
        if (prompt) {
            tail.text += QStringLiteral("imgmount 0 ") + HostRelativePath(QStringLiteral("..\\..\\Dos\\dos6.ima"), style)
                         + QStringLiteral(" -t floppy -fs none > nul") + kCrLf;
        } else {
            // Entries 2 and 3 are the game's floppies A and B. Entries 0 and 1 are left for the
            // hard disk image and its geometry below.
            for (qsizetype i = 2; i < qMin<qsizetype>(lines.size(), 4); ++i) {
                if (!IsImageInsideGame(lines[i]))
                    return Refused(BadImageMessage(lines[i], koreanMessages));
                tail.text += QStringLiteral("imgmount ") + QLatin1Char(i == 2 ? 'A' : 'B') + QStringLiteral(" \"")
                             + GameRootImage(QStringLiteral("%GAMEROOT%"), lines[i], style)
                             + QStringLiteral("\" -t floppy > nul") + kCrLf;
            }
        }
        const QString systemImage =
            info.family == ExecuterFamily::Windows95Image ? QStringLiteral("Win95.img") : QStringLiteral("Win98.img");
        tail.text +=
            QStringLiteral("imgmount 2 ")
            + HostRelativePath(QStringLiteral("..\\..\\Executer\\") + executer + QLatin1Char('\\') + systemImage, style)
            + QStringLiteral(" -t hdd -fs none -size 512,63,16,1023") + ideSuffixes[0] + QStringLiteral(" > nul") + kCrLf;
        // The counter stays 0 unless a game disk is mounted below, which sets it to 1.
        tail.driveCounter = 0;
        // A game disk needs both its image (entry 0) and its geometry (entry 1). With a single
        // entry no disk is mounted and that entry is not checked.
        if (lines.size() >= 2) {
            if (!IsImageInsideGame(lines[0]))
                return Refused(BadImageMessage(lines[0], koreanMessages));
            // The geometry follows "-size" unquoted: nothing but its four numbers may pass.
            static const QRegularExpression geometry(QStringLiteral("^\\d{1,9}(,\\d{1,9}){3}$"));
            // For example "512,63,16,1023" passes, while "512,63,16" or "1,2,3,4 -t x" is refused.
            if (!geometry.match(lines[1]).hasMatch())
                return Refused(BuiltInText(BuiltIn::EntryNotAGeometry, koreanMessages).arg(VisibleText(lines[1])));
            tail.text += QStringLiteral("imgmount 3 \"") + GameRootImage(QStringLiteral("%gameroot%"), lines[0], style)
                         + QStringLiteral("\" -t hdd -fs none -size ") + lines[1] + ideSuffixes[1] + QStringLiteral(" > nul")
                         + kCrLf;
            tail.driveCounter = 1;
        }
        // The prompt boots the DOS floppy; a normal run first calls Autorun.bat from drive A, then
        // boots from drive C.
        if (prompt)
            tail.text += QStringLiteral("boot -l a > nul") + kCrLf;
        else
            tail.text += QStringLiteral("call a:\\Autorun.bat > nul") + kCrLf + QStringLiteral("boot -l c > nul") + kCrLf;
        return tail;
    }

    // A DOS game: its start lines run as they stand.
    for (const QString& line : lines) {
        // Every line is checked before any text is built, so one bad line refuses the whole tail,
        // even in prompt mode where the lines are not used.
        if (HasControlCharacter(line))
            return Refused(BuiltInText(BuiltIn::EntryWithControlCharacter, koreanMessages).arg(VisibleText(line)));
        if (OpensConfigSection(line))
            return Refused(BuiltInText(BuiltIn::EntryOpensSection, koreanMessages).arg(line));
    }
    // The tail opens with a line break. In prompt mode, or with no entries, it holds only "M";
    // otherwise the entries follow verbatim.
    tail.text = kCrLf + (!prompt && !entries.isEmpty() ? entries : QStringLiteral("M"));
    tail.driveCounter = 1;
    return tail;
}

QString GlideIniText(const OptionSchema& schema, const ConfigTable& settings, QSize screenSize)
{
    // Full screen decides which of the two resolution options applies, and a Glide resolution
    // other than "default" overrides both.
    const bool fullScreen = ChoiceText(schema, settings, kFullscreen) == QLatin1String("true");
    QString resolution = ChoiceText(schema, settings, fullScreen ? kFullResolution : kWindowResolution);
    const QString glideResolution = ChoiceText(schema, settings, kGlideResolution);
    // For example "original" becomes "0x0", giving height 0 and width 0; "desktop" on a 1920x1080
    // screen gives height 1080 and width 1440.
    if (glideResolution != QLatin1String("default"))
        resolution = glideResolution;
    else if (resolution == QLatin1String("original"))
        resolution = QStringLiteral("0x0");
    else if (resolution == QLatin1String("desktop"))
        resolution = QStringLiteral("%1x%2").arg(screenSize.width()).arg(screenSize.height());

    // The wrapper takes a width; it keeps 4:3 from the height.
    const qsizetype x = resolution.indexOf(QLatin1Char('x'));
    // Without an 'x' the whole text is read as the height, so "768" gives width 1024.
    const qint64 height = RoundHalfEven(NumericReading(x < 0 ? resolution : resolution.mid(x + 1)));
    const qint64 width = RoundHalfEven(static_cast<double>(height) / 3.0 * 4.0);
    // NoSplash below is written as the inverse of this option.
    const bool splash = ChoiceText(schema, settings, kGlideSplash) == QLatin1String("true");

    const QStringList lines{
        QStringLiteral("Configuration File for OpenGLide"),
        QString(),
        QStringLiteral("Info:"),
        QStringLiteral("Priority goes from 0(HIGH) to 5(IDLE)"),
        QStringLiteral(
            "Output resolution: 0=original, 1.0-16.0=scale factor, >16=fixed width (height calculated automatically)"),
        QStringLiteral("Texture Memory goes from 2 to 32"),
        QStringLiteral("Frame Buffer Memory goes from 2 to 16"),
        QStringLiteral("All other fields are boolean with 1(TRUE) and 0(FALSE)"),
        QString(),
        QStringLiteral("Version=0.09rc9"),
        QString(),
        QStringLiteral("[Options]"),
        QStringLiteral("WrapperPriority=2"),
        QStringLiteral("CreateWindow=0"),
        fullScreen ? QStringLiteral("InitFullScreen=1") : QStringLiteral("InitFullScreen=0"),
        QStringLiteral("Resolution=") + QString::number(width),
        QStringLiteral("EnableMipMaps=0"),
        QStringLiteral("IgnorePaletteChange=0"),
        QStringLiteral("Wrap565to5551=1"),
        QStringLiteral("EnablePrecisionFix=1"),
        QStringLiteral("EnableMultiTextureEXT=1"),
        QStringLiteral("EnablePaletteEXT=1"),
        QStringLiteral("EnableVertexArrayEXT=0"),
        QStringLiteral("TextureMemorySize=32"),
        QStringLiteral("FrameBufferMemorySize=16"),
        splash ? QStringLiteral("NoSplash=0") : QStringLiteral("NoSplash=1"),
        QString(),
    };
    QString text;
    // Every line ends with CRLF, the blank last one included, so the text closes with an empty
    // line.
    for (const QString& line : lines)
        text += line + kCrLf;
    return text;
}

QString ExistingGlideIni(const QString& buildFolder)
{
    // The file name may be in any letter case. The path is returned only when a matching entry is
    // an existing file, and it is empty otherwise.
    const QString existing = FindEntryCaseInsensitive(buildFolder, QStringLiteral("glide.ini"));
    if (existing.isEmpty() || !FileExists(buildFolder + QLatin1Char('/') + existing))
        return {};
    return buildFolder + QLatin1Char('/') + existing;
}

QByteArray GlideIniBytes(const OptionSchema& schema, const ConfigTable& settings, QSize screenSize, const LegacyCodec& codec)
{
    // The emulator's Glide wrapper reads it: no mark, whatever the text.
    return codec.encode(GlideIniText(schema, settings, screenSize), LegacyCodec::Reader::OtherPrograms);
}

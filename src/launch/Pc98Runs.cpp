/*
 * Plans the runs of three PC-98 and PC-88 emulators that start as Windows programs: Anex86, np21nt
 * and M88. Each planner picks disk, tape and font images from the game's file list, refuses a plan
 * when a folder or used name holds a control character, lists the host paths it hands over
 * (windowsPaths) and returns a placed-window RunPlan with its shell starts. Anex86 learns its
 * images through registry values under its key, np21nt through a rewritten ini written to both its
 * folder and the game folder, and M88 only through its parameter text.
 */
#include "launch/Pc98Runs.h"

#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/UiTextIds.h"
#include "launch/ConfLineChecks.h"
#include "platform/CaseInsensitiveLookup.h"
#include "platform/RegFileParser.h"

#include <QDir>

namespace {

// The last four characters in lower case, e.g. "GAME.D88" gives ".d88"; a shorter name comes back
// whole, lowered.
QString Kind4(const QString& name)
{
    return name.right(4).toLower();
}

// Names that go into registry values, configuration lines or a parameter text.
bool NamesFit(const EmulatorRunInput& in, const QStringList& names, QString* refused)
{
    // The game and program folders are checked along with the names; the first unfit one names the
    // refusal.
    for (const QString& name : QStringList{in.gameFolder, in.programFolder} + names) {
        if (!HasNoControlCharacter(name)) {
            *refused = in.texts.text(kTextUnsafeName, VisibleText(name));
            return false;
        }
    }
    return true;
}

// An item as the user finds it in the file: its key, then the line.
QString Described(const RegFileItem& item)
{
    // E.g. root HKEY_CURRENT_USER and key Software\A give "[HKEY_CURRENT_USER\Software\A] " before
    // the line; a deleted key is shown by its line alone.
    const QString key = QLatin1Char('[') + item.root + QLatin1Char('\\') + item.value.key + QLatin1Char(']');
    return item.kind == RegFileItem::Kind::DeleteKey ? item.line : key + QLatin1Char(' ') + item.line;
}

} // namespace

QString Np21ntSlots::imageList() const
{
    QStringList filled;
    // Filled slots in the order hd1, hd2, fd1, fd2: with hd1 "A.HDI" and fd1 "B.FDI" only, the
    // list is "A.HDI||B.FDI".
    for (const QString* slot : {&hd1, &hd2, &fd1, &fd2}) {
        if (!slot->isEmpty())
            filled << *slot;
    }
    return filled.join(QStringLiteral("||"));
}

Np21ntSlots FillNp21ntSlots(const QStringList& gameFiles)
{
    static const QStringList floppies = {QStringLiteral(".d88"), QStringLiteral(".d98"), QStringLiteral(".fdi"),
                                         QStringLiteral(".xdf"), QStringLiteral(".hdm"), QStringLiteral(".dup"),
                                         QStringLiteral(".2hd")};
    static const QStringList hardDisks = {QStringLiteral(".hdi"), QStringLiteral(".thd"), QStringLiteral(".nhd")};
    QStringList candidates;
    for (const QString& name : gameFiles) {
        if (floppies.contains(Kind4(name)) || hardDisks.contains(Kind4(name)))
            candidates << name;
    }
    Np21ntSlots images;
    // Walked in InListingOrder, the first two floppy images fill fd1 and fd2 and the first two
    // hard disk images hd1 and hd2; any further ones are left out.
    for (const QString& name : InListingOrder(candidates)) {
        const QString kind = Kind4(name);
        if (floppies.contains(kind)) {
            if (images.fd1.isEmpty())
                images.fd1 = name;
            else if (images.fd2.isEmpty())
                images.fd2 = name;
        } else if (hardDisks.contains(kind)) {
            if (images.hd1.isEmpty())
                images.hd1 = name;
            else if (images.hd2.isEmpty())
                images.hd2 = name;
        }
    }
    return images;
}

QString RewriteNp21ntIni(const QStringList& lines, const QString& gameFolder, const Np21ntSlots& images,
                         const QString& fontFile)
{
    // Empty slots stay empty, so their keys are written with no value; the game folder is taken as
    // the caller gives it, joined by a backslash.
    const auto image = [&](const QString& slot) {
        return slot.isEmpty() ? QString() : gameFolder + QLatin1Char('\\') + slot;
    };
    const QList<KeyedValue> keys = {
        {QStringLiteral("FDfolder="), image(images.fd1)}, {QStringLiteral("HDfolder="), image(images.hd1)},
        {QStringLiteral("HDD1FILE="), image(images.hd1)}, {QStringLiteral("HDD2FILE="), image(images.hd2)},
        {QStringLiteral("FD1NAME0="), image(images.fd1)}, {QStringLiteral("FD2NAME0="), image(images.fd2)},
        {QStringLiteral("fontfile="), fontFile},
    };
    QStringList out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // The first line is kept as it is; each later line whose first nine characters equal a key
        // exactly (every key is nine long, and case counts) becomes that key and its value, and
        // other lines pass through.
        if (i > 0) {
            for (const KeyedValue& key : keys) {
                if (line.left(9) == key.key) {
                    line = key.key + key.value;
                    break;
                }
            }
        }
        out << line;
    }
    return CrLfLines(out);
}

M88Slots FillM88Slots(const QStringList& gameFiles)
{
    QStringList candidates;
    for (const QString& name : gameFiles) {
        if (Kind4(name) == QLatin1String(".t88") || Kind4(name) == QLatin1String(".d88"))
            candidates << name;
    }
    M88Slots images;
    for (const QString& name : InListingOrder(candidates)) {
        const QString kind = Kind4(name);
        // A .d88 goes to disk1, then to disk2 once disk1 is filled; a second tape or a third disk
        // is dropped.
        if (kind == QLatin1String(".t88") && images.tape.isEmpty())
            images.tape = name;
        else if (kind == QLatin1String(".d88") && images.disk1.isEmpty())
            images.disk1 = name;
        else if (kind == QLatin1String(".d88") && images.disk2.isEmpty())
            images.disk2 = name;
    }
    return images;
}

RunPlan PlanAnex86Run(const EmulatorRunInput& in, const QString& anex86Key)
{
    const QString key = CollapseKeyPath(anex86Key);
    // A key that is blank once collapsed is refused.
    if (key.trimmed().isEmpty())
        return RunPlan::refused(in.texts.text(kTextNoAnex86Key));
    // A registry file line cannot hold it; said before anything is written.
    if (!HasNoControlCharacter(key))
        return RunPlan::refused(BuiltInText(BuiltIn::RegistryKeyUnfit, in.texts).arg(VisibleText(key)));
    // Only the first two FDI, the first two HDI and the first BMP are used, and the same names are
    // checked, handed over and written.
    const QStringList fdi = MatchingFiles(in.gameFiles, QStringLiteral("*.FDI"));
    const QStringList hdi = MatchingFiles(in.gameFiles, QStringLiteral("*.HDI"));
    const QStringList bmp = MatchingFiles(in.gameFiles, QStringLiteral("*.BMP"));
    QString refused;
    if (!NamesFit(in, fdi.mid(0, 2) + hdi.mid(0, 2) + bmp.mid(0, 1), &refused))
        return RunPlan::refused(refused);
    // An unfit name is reported before the lack of images.
    if (fdi.isEmpty() && hdi.isEmpty())
        return RunPlan::refused(in.texts.text(kTextNoFdiHdi));

    RunPlan plan;
    // The registry values and the launcher's parameter text hand these to the emulator.
    plan.windowsPaths << in.gameFolder;
    for (const QString& name : fdi.mid(0, 2) + hdi.mid(0, 2) + bmp.mid(0, 1))
        plan.windowsPaths << in.gameFolder + QLatin1Char('/') + name;
    // The game's own registry file: only its values under the emulator's key, before ours.
    if (const QString regFile = FindEntryCaseInsensitive(in.gameFolder, QStringLiteral("ANEX.REG")); !regFile.isEmpty()) {
        QString text;
        try {
            // A file that cannot be read adds its error as a notice and the run goes on with an
            // empty text.
            text = ReadTextFile(in.gameFolder + QLatin1Char('/') + regFile, in.codec);
        } catch (const FileSystemError& e) {
            plan.notices << e.message();
        }
        QStringList skipped;
        for (const RegFileItem& item : ParseRegFile(text)) {
            // A value is kept only under a current-user root, at or below the emulator's key, and
            // when it fits a registry file; every other item, deleted keys too, is listed in one
            // notice, one per CR LF line.
            if (item.kind == RegFileItem::Kind::Value && IsCurrentUserRoot(item.root) && IsKeyAtOrBelow(item.value.key, key)
                && FitsRegFile(item.value))
                plan.registryValues << item.value;
            else
                skipped << Described(item);
        }
        if (!skipped.isEmpty())
            plan.notices << in.texts.text(kTextRegFileSkipped,
                                          QStringLiteral("\r\n") + skipped.join(QStringLiteral("\r\n")));
    }
    const auto image = [&](const QStringList& names, int i) {
        // An absent image gives an empty value: with one FDI, fdd2 is written empty.
        return i < names.size() ? in.forEmulator(in.gameFolder + QLatin1Char('/') + names[i]) : QString();
    };
    // The game's first BMP is the font, else the pack's default.bmp.
    const QString font =
        bmp.isEmpty() ? in.forEmulator(in.programPath(QStringLiteral("Emul/Anex86/default.bmp"))) : image(bmp, 0);
    plan.registryValues << RegistryValue::string(key, QStringLiteral("fdd1"), image(fdi, 0))
                        << RegistryValue::string(key, QStringLiteral("fdd2"), image(fdi, 1))
                        << RegistryValue::string(key, QStringLiteral("hdd1"), image(hdi, 0))
                        << RegistryValue::string(key, QStringLiteral("hdd2"), image(hdi, 1))
                        << RegistryValue::string(key, QStringLiteral("font"), font)
                        << RegistryValue::string(key, QStringLiteral("path"), in.forEmulator(in.gameFolder));
    const QString folder = in.programPath(QStringLiteral("Emul/Anex86"));
    // The launcher gets the game folder as its parameter and runs in the emulator's folder.
    plan.windowsStarts << ShellOpen(ResolveCaseInsensitive(folder, QStringLiteral("Anex86_Launcher.exe")),
                                    in.forEmulator(in.gameFolder), folder);
    plan.window.place = true;
    return plan;
}

RunPlan PlanNp21ntRun(const EmulatorRunInput& in)
{
    const Np21ntSlots images = FillNp21ntSlots(in.gameFiles);
    // The first BMP, or empty when there is none.
    const QString bmp = MatchingFiles(in.gameFiles, QStringLiteral("*.BMP")).value(0);
    QString refused;
    if (!NamesFit(in, {images.hd1, images.hd2, images.fd1, images.fd2, bmp}, &refused))
        return RunPlan::refused(refused);

    // The configuration and the launcher's parameter text hand these to the emulator.
    QStringList handed{in.gameFolder};
    for (const QString& name : {images.hd1, images.hd2, images.fd1, images.fd2, bmp}) {
        if (!name.isEmpty())
            handed << in.gameFolder + QLatin1Char('/') + name;
    }
    const QString folder = in.programPath(QStringLiteral("Emul/np21nt"));
    const QString gameIni = in.gamePath(QStringLiteral("np21nt.ini"));
    const QString templ = ResolveCaseInsensitive(folder, QStringLiteral("default.ini"));
    // The game's own np21nt.ini is the source when present, else the pack's default.ini; its bytes
    // are kept for a copy, its text for the rewrite.
    const bool ownIni = FileExists(gameIni);
    QByteArray templateBytes;
    QString source;
    // A read failure leaves the text empty, which ends in the refusal below naming the file.
    try {
        templateBytes = ReadWholeFile(ownIni ? gameIni : templ);
        source = ReadTextFile(ownIni ? gameIni : templ, in.codec);
    } catch (const FileSystemError&) {
    }
    // Without a first line there is nothing to keep as it is; no configuration means no run.
    const QStringList lines = SplitLines(source);
    if (lines.isEmpty())
        return RunPlan::refused(in.texts.text(kTextNoEmulatorConfig, QDir::toNativeSeparators(ownIni ? gameIni : templ)));

    RunPlan plan;
    plan.windowsPaths = handed;
    // A game without its own configuration gets a copy of the template.
    if (!ownIni)
        plan.files << PlannedFile{gameIni, templateBytes};
    // Without images the run is not started, yet the plan still copies the template into the game
    // folder.
    if (images.empty()) {
        plan.status = RunPlan::Status::NothingToRun;
        plan.message = in.texts.text(kTextNoImageOrRom);
        return plan;
    }
    const QString font = bmp.isEmpty() ? in.forEmulator(in.programPath(QStringLiteral("Emul/NP21nt/default.bmp")))
                                       : in.forEmulator(in.gameFolder + QLatin1Char('/') + bmp);
    const QByteArray bytes =
        EmulatorFileBytes(RewriteNp21ntIni(lines, in.forEmulator(in.gameFolder), images, font), in.codec);
    plan.configPath = ResolveCaseInsensitive(folder, QStringLiteral("np21nt.ini"));
    // The template copy is dropped: the rewritten configuration goes both to the emulator's folder
    // and to the game's own np21nt.ini.
    plan.files.clear();
    plan.files << PlannedFile{plan.configPath, bytes} << PlannedFile{gameIni, bytes};
    // The launcher runs in Emul/NP2 where the pack has one, else in its own folder.
    const QString np2 = in.programPath(QStringLiteral("Emul/NP2"));
    // The parameter is the game folder, "::", then the image list, e.g. folder::A.HDI||B.FDI.
    plan.windowsStarts << ShellOpen(ResolveCaseInsensitive(folder, QStringLiteral("NP21Launcher.exe")),
                                    in.forEmulator(in.gameFolder) + QStringLiteral("::") + images.imageList(),
                                    QFileInfo(np2).isDir() ? np2 : folder);
    plan.window.place = true;
    return plan;
}

RunPlan PlanM88Run(const EmulatorRunInput& in)
{
    const M88Slots images = FillM88Slots(in.gameFiles);
    QString refused;
    if (!NamesFit(in, {images.tape, images.disk1, images.disk2}, &refused))
        return RunPlan::refused(refused);
    // Unlike np21nt, having no image refuses the run outright.
    if (images.empty())
        return RunPlan::refused(in.texts.text(kTextNoImageOrRom));
    // The folder, then each filled slot after "||": a tape T.T88 and a disk D1.D88 give
    // folder||T.T88||D1.D88.
    QString parameters = in.forEmulator(in.gameFolder);
    for (const QString& slot : {images.tape, images.disk1, images.disk2}) {
        if (!slot.isEmpty())
            parameters += QStringLiteral("||") + slot;
    }
    const QString folder = in.programPath(QStringLiteral("Emul/M88"));
    RunPlan plan;
    // The parameter text hands these to the emulator.
    plan.windowsPaths << in.gameFolder;
    for (const QString& slot : {images.tape, images.disk1, images.disk2}) {
        if (!slot.isEmpty())
            plan.windowsPaths << in.gameFolder + QLatin1Char('/') + slot;
    }
    // M88 starts at once and its launcher kM88LauncherDelayMs later, both with the same parameters
    // in the emulator's folder.
    plan.windowsStarts << ShellOpen(ResolveCaseInsensitive(folder, QStringLiteral("M88.exe")), parameters, folder)
                       << ShellOpen(ResolveCaseInsensitive(folder, QStringLiteral("M88_Launcher.exe")), parameters, folder,
                                    kM88LauncherDelayMs);
    plan.window.place = true;
    return plan;
}

/*
 * Plans runs of three console emulators through one shared routine. Each public Plan...Run gives a
 * fixed description of the emulator (folder, configuration, template, program and game-file
 * patterns), a list of key prefixes with their new values, and a layout rule. PlanConsoleRun reads
 * the configuration or its template and rewrites the keyed lines. It returns a RunPlan that writes
 * the file back and lists any folders to create. When a matching game file exists, the plan also
 * starts the emulator with that file's path.
 */
#include "launch/ConsoleRuns.h"

#include "core/FileHelpers.h"
#include "core/UiTextIds.h"
#include "launch/ConfLineChecks.h"
#include "platform/CaseInsensitiveLookup.h"

#include <QDir>

namespace {

// Every console run: the configuration to rewrite, the game file patterns and the program.
struct ConsoleEmulator {
    QString folder; // under <program folder>/Emul
    // The file the plan rewrites. Its name is looked up case-insensitively in the emulator's
    // folder.
    QString config;
    // Passed to ReadConfigOrTemplate along with the configuration. It is resolved in the same
    // emulator folder.
    QString templ;
    QString program;
    // Patterns passed to FirstByPatterns, which picks the game file to start. When nothing
    // matches, only the start is left out.
    QStringList patterns;
    bool ownWorkingFolder = false; // else the program folder, as when none was given
};

// ROMs are read from the game folder itself and the BIOS folder is the program's Emul/SFC. Every
// other output folder is the game's DosBox folder. Each path goes through forEmulator.
QList<KeyedValue> Snes9xKeys(const EmulatorRunInput& in)
{
    const QString game = in.forEmulator(in.gameFolder);
    const QString data = in.forEmulator(in.gamePath(QStringLiteral("DosBox")));
    return {
        {QStringLiteral(" Dir:Roms         = "), game},
        {QStringLiteral(" Dir:Screenshots  = "), data},
        {QStringLiteral(" Dir:Movies       = "), data},
        {QStringLiteral(" Dir:SPCs         = "), data},
        {QStringLiteral(" Dir:Savestates   = "), data},
        {QStringLiteral(" Dir:SRAM         = "), data},
        {QStringLiteral(" Dir:Patches      = "), data},
        {QStringLiteral(" Dir:Bios         = "), in.forEmulator(in.programPath(QStringLiteral("Emul/SFC")))},
    };
}

// A key that holds another comes first, so "SMSStateFiles=" is not taken for "StateFiles=".
QList<KeyedValue> FusionKeys(const EmulatorRunInput& in)
{
    // Save, state, patch and capture keys all point to the game's DosBox folder. The three
    // capture-file keys add a backslash and a wildcard file pattern to that folder.
    const QString data = in.forEmulator(in.gamePath(QStringLiteral("DosBox")));
    // BIOS entries are fixed file paths under the program folder, not the game folder.
    const auto bios = [&](const char* relative) { return in.forEmulator(in.programPath(QString::fromLatin1(relative))); };
    return {
        {QStringLiteral("SxMFiles="), data},
        {QStringLiteral("SMSStateFiles="), data},
        {QStringLiteral("SMSPatchFiles="), data},
        {QStringLiteral("GGPatchFiles="), data},
        {QStringLiteral("SRMFiles="), data},
        {QStringLiteral("SCDStateFiles="), data},
        {QStringLiteral("StateFiles="), data},
        {QStringLiteral("PatchFiles="), data},
        {QStringLiteral("GenesisBIOS="), bios("Emul/MD/Genesis.bin")},
        {QStringLiteral("SCDUSABIOS="), bios("Emul/Fusion/SegaCDBIOS/us_scd1_9210.bin")},
        {QStringLiteral("SCDJAPBIOS="), bios("Emul/Fusion/SegaCDBIOS/jp_mcd1_9111.bin")},
        {QStringLiteral("SCDEURBIOS="), bios("Emul/Fusion/SegaCDBIOS/eu_mcd1_9210.bin")},
        {QStringLiteral("BRMFiles="), data},
        {QStringLiteral("32XM68KBIOS="), bios("Emul/Fusion/32XBios/32X_G_BIOS.BIN")},
        {QStringLiteral("32XMSH2BIOS="), bios("Emul/Fusion/32XBios/32X_M_BIOS.bin")},
        {QStringLiteral("32XSSH2BIOS="), bios("Emul/Fusion/32XBios/32X_S_BIOS.bin")},
        {QStringLiteral("WAVFilesPath="), data + QStringLiteral("\\*.wav")},
        {QStringLiteral("VGMFilesPath="), data + QStringLiteral("\\*.vgm")},
        {QStringLiteral("AVIFilesPath="), data + QStringLiteral("\\*.avi")},
        {QStringLiteral("ScreenshotPath="), data},
    };
}

// These folders appear in VbamKeys, and PlanConsoleRun asks for them to be created under the
// DropEmptyDoubleBackslashes layout. Screenshots go to DosBox, which is not in this list.
const QStringList kVbamFolders = {QStringLiteral("Saves"), QStringLiteral("Recordings"), QStringLiteral("StateSave")};

QList<KeyedValue> VbamKeys(const EmulatorRunInput& in)
{
    const auto folder = [&](const QString& name) { return in.forEmulator(in.gamePath(name)); };
    return {
        {QStringLiteral("BatteryDir="), folder(QStringLiteral("Saves"))},
        {QStringLiteral("RecordingDir="), folder(QStringLiteral("Recordings"))},
        {QStringLiteral("ScreenshotDir="), folder(QStringLiteral("DosBox"))},
        {QStringLiteral("StateDir="), folder(QStringLiteral("StateSave"))},
    };
}

// DropEmptyLines leaves out empty output lines. FixedLength keeps every line, empty ones included,
// after cutting the file to kFusionIniLines. DropEmptyDoubleBackslashes leaves out empty lines and
// doubles the backslashes in rewritten lines only.
enum class Layout { DropEmptyLines, FixedLength, DropEmptyDoubleBackslashes };

RunPlan PlanConsoleRun(const EmulatorRunInput& in, const ConsoleEmulator& emulator, const QList<KeyedValue>& keys,
                       Layout layout)
{
    // The game folder goes into configuration lines and the emulator's command line.
    if (!HasNoControlCharacter(in.gameFolder) || !HasNoControlCharacter(in.programFolder))
        return RunPlan::refused(in.texts.text(kTextUnsafeName, VisibleText(in.gameFolder)));
    // The configuration and template are both resolved case-insensitively inside <program
    // folder>/Emul/<emulator folder>. When there is no source, the refusal names the
    // configuration's path, not the template's.
    const QString folder = in.programPath(QStringLiteral("Emul/") + emulator.folder);
    const QString config = ResolveCaseInsensitive(folder, emulator.config);
    const QString templ = ResolveCaseInsensitive(folder, emulator.templ);
    const std::optional<QString> source = ReadConfigOrTemplate(config, templ, in.codec);
    if (!source)
        return RunPlan::refused(in.texts.text(kTextNoEmulatorConfig, QDir::toNativeSeparators(config)));

    QStringList lines = SplitLines(*source);
    if (layout == Layout::FixedLength && lines.size() > kFusionIniLines)
        lines = lines.mid(0, kFusionIniLines);
    QStringList written;
    for (const QString& line : lines) {
        bool rewritten = false;
        // Doubling happens after the rewrite and only on lines the rewrite changed, so untouched
        // lines keep single backslashes. A rewritten value C:\Games is written as C:\\Games.
        QString out = RewriteKeyedLine(line, keys, &rewritten);
        if (rewritten && layout == Layout::DropEmptyDoubleBackslashes)
            out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        // Under FixedLength an empty line is still written, so the line count stays as it was cut.
        if (out.isEmpty() && layout != Layout::FixedLength)
            continue;
        written << out;
    }

    RunPlan plan;
    // The configuration hands the emulator the game folder and folders in it.
    plan.windowsPaths << in.gameFolder;
    // Lines are joined with CR LF and one more CR LF ends the file. EmulatorFileBytes encodes the
    // text with the run's codec.
    plan.files << PlannedFile{config,
                              EmulatorFileBytes(written.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), in.codec)};
    plan.configPath = config;
    if (layout == Layout::DropEmptyDoubleBackslashes) {
        for (const QString& name : kVbamFolders)
            plan.foldersToCreate << in.gamePath(name);
    }
    // Only files matching the emulator's patterns count. For VBA, that means .zip and .gba files.
    const QString gameFile = FirstByPatterns(in.gameFiles, emulator.patterns);
    if (gameFile.isEmpty()) {
        // The configuration (and the folders) are written all the same; only the start is left out.
        plan.status = RunPlan::Status::NothingToRun;
        plan.message = in.texts.text(kTextNoImageOrRom);
        return plan;
    }
    // The argument is the game file joined to the game folder with '/' and then passed through
    // forEmulator. The working folder is the emulator's own folder when ownWorkingFolder is set,
    // and the program folder otherwise.
    const QString program = ResolveCaseInsensitive(folder, emulator.program);
    plan.windowsStarts << DirectStart(program, {in.forEmulator(in.gameFolder + QLatin1Char('/') + gameFile)},
                                      emulator.ownWorkingFolder ? folder : in.programFolder);
    plan.window.place = true;
    return plan;
}

} // namespace

RunPlan PlanSnes9xRun(const EmulatorRunInput& input)
{
    // Built once, on the first call. The final false makes the program folder the working folder.
    static const ConsoleEmulator snes9x{QStringLiteral("SNES9X"),
                                        QStringLiteral("snes9x.cfg"),
                                        QStringLiteral("Default.cfg"),
                                        QStringLiteral("SNES9X.EXE"),
                                        {QStringLiteral("*.zip"), QStringLiteral("*.rom"), QStringLiteral("*.smd"),
                                         QStringLiteral("*.bin")},
                                        false};
    return PlanConsoleRun(input, snes9x, Snes9xKeys(input), Layout::DropEmptyLines);
}

RunPlan PlanFusionRun(const EmulatorRunInput& input)
{
    static const ConsoleEmulator fusion{QStringLiteral("Fusion"),
                                        QStringLiteral("Fusion.ini"),
                                        QStringLiteral("Default.ini"),
                                        QStringLiteral("Fusion.exe"),
                                        {QStringLiteral("*.zip"), QStringLiteral("*.rom"), QStringLiteral("*.smd"),
                                         QStringLiteral("*.iso"), QStringLiteral("*.cue")},
                                        false};
    // FixedLength keeps Fusion's file at most kFusionIniLines long, with empty lines kept in
    // place.
    return PlanConsoleRun(input, fusion, FusionKeys(input), Layout::FixedLength);
}

RunPlan PlanVbamRun(const EmulatorRunInput& input)
{
    static const ConsoleEmulator vbam{QStringLiteral("VBA"),
                                      QStringLiteral("vbam.ini"),
                                      QStringLiteral("Default.ini"),
                                      QStringLiteral("VisualBoyAdvance-M-WX.exe"),
                                      {QStringLiteral("*.zip"), QStringLiteral("*.gba")},
                                      true};
    // The only one of the three with its own working folder, with doubled backslashes in rewritten
    // lines, and with save folders created.
    return PlanConsoleRun(input, vbam, VbamKeys(input), Layout::DropEmptyDoubleBackslashes);
}

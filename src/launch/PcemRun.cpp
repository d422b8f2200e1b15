/*
 * Builds the PCem plan. Names are checked first, and pcem.cfg is rewritten so that PCem asks
 * before stopping. The game's machine configuration is then read as CR LF lines, and its fixed
 * drive lines are replaced by the game's images. The result is written as our one configuration,
 * beside a copy of the NVRAM file. Every path a line hands PCem goes into windowsPaths through
 * `handed`, so the executor refuses the run before writing if Windows cannot open one. Without a
 * machine configuration, pcem.cfg is still written and the plan ends as NothingToRun with no
 * message.
 */
#include "launch/PcemRun.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/UiTextIds.h"
#include "launch/ConfLineChecks.h"
#include "platform/CaseInsensitiveLookup.h"

#include <QDir>

QString ConfirmOnStop(QString pcemCfg)
{
    // Only the exact spelling "= 0" with these spaces is matched; replace changes every occurrence
    // in the copy taken by value.
    return pcemCfg.replace(QStringLiteral("confirm_on_stop_emulation = 0"), QStringLiteral("confirm_on_stop_emulation = 1"));
}

QString NvramMachine(const QString& fileName)
{
    // Example: "game.ibmat.nvr" gives "ibmat"; a name without a dot gives an empty string.
    return fileName.section(QLatin1Char('.'), 1, 1);
}

RunPlan PlanPcemRun(const EmulatorRunInput& in, const CdSettings& cd)
{
    const QString cfgName = FirstByPatterns(in.gameFiles, {QStringLiteral("*.cfg")});
    const QString nvrName = FirstByPatterns(in.gameFiles, {QStringLiteral("*.nvr")});
    // A CD image is taken only in image mode with a mode other than 0; an empty image list gives
    // an empty name.
    const QString cdImage = cd.useImages && cd.mode != 0 ? cd.images.value(0) : QString();
    for (const QString& name : {in.gameFolder, in.programFolder, cfgName, nvrName, cdImage}) {
        if (!HasNoControlCharacter(name))
            return RunPlan::refused(in.texts.text(kTextUnsafeName, VisibleText(name)));
    }
    const QString folder = in.programPath(QStringLiteral("Emul/PCemV14"));
    RunPlan plan;
    // The game's drive images are handed to PCem from its folder, whatever the run finds.
    plan.windowsPaths << in.gameFolder;
    // PCem asks before it stops emulation; a missing pcem.cfg has nothing to change.
    const QString pcemCfg = ResolveCaseInsensitive(folder, QStringLiteral("pcem.cfg"));
    if (FileExists(pcemCfg)) {
        try {
            plan.files << PlannedFile{pcemCfg, EmulatorFileBytes(ConfirmOnStop(ReadTextFile(pcemCfg, in.codec)), in.codec)};
        } catch (const FileSystemError& e) {
            plan.notices << e.message();
        }
    }
    // No machine configuration: nothing to start, and nothing to say.
    if (cfgName.isEmpty()) {
        plan.status = RunPlan::Status::NothingToRun;
        return plan;
    }
    QStringList lines;
    try {
        // The lines are split on CR LF only: a file with bare LF endings comes out as one line and
        // is refused as too short.
        lines = ReadTextFile(in.gameFolder + QLatin1Char('/') + cfgName, in.codec).split(QStringLiteral("\r\n"));
    } catch (const FileSystemError& e) {
        return RunPlan::refused(e.message());
    }
    // At least kPcemConfigLines lines keep the fixed indices 14 to 29 below in range.
    if (lines.size() < kPcemConfigLines)
        return RunPlan::refused(in.texts.text(kTextPcemConfigShort, cfgName));
    if (nvrName.isEmpty())
        return RunPlan::refused(in.texts.text(kTextNoNvram));

    // Every path the configuration hands PCem must be one it can open.
    const auto handed = [&](const QString& path) {
        plan.windowsPaths << path;
        return in.forEmulator(path);
    };
    const auto image = [&](const char* name) {
        const QString found = FindEntryCaseInsensitive(in.gameFolder, QString::fromLatin1(name));
        return found.isEmpty() ? QString() : handed(in.gameFolder + QLatin1Char('/') + found);
    };
    const QString a = image("A_DRIVE.IMG");
    lines[14] = QStringLiteral("disc_a = ") + a;
    // B is handed only when A was found; a B image alone leaves disc_b empty.
    lines[15] = QStringLiteral("disc_b = ") + (a.isEmpty() ? QString() : image("B_DRIVE.IMG"));
    lines[20] = QStringLiteral("cdrom_path = ")
                + (cdImage.isEmpty() ? QString() : handed(CdImageFolder(in.gameFolder) + QLatin1Char('/') + cdImage));
    lines[25] = QStringLiteral("hdc_fn = ") + image("C_DRIVE.IMG");
    lines[29] = QStringLiteral("hdd_fn = ") + image("D_DRIVE.IMG");
    // The separator comes only once the text is not empty: leading empty lines go.
    QString text;
    for (const QString& line : lines) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += line;
    }

    const QString name = QString::fromLatin1(kPcemConfigName);
    const QString configs = ResolveCaseInsensitive(folder, QStringLiteral("configs"));
    const QString nvr = ResolveCaseInsensitive(folder, QStringLiteral("nvr"));
    QByteArray nvram;
    try {
        // The NVRAM bytes are copied unchanged, while the configuration text goes through the
        // codec.
        nvram = ReadWholeFile(in.gameFolder + QLatin1Char('/') + nvrName);
    } catch (const FileSystemError& e) {
        return RunPlan::refused(e.message());
    }
    plan.configPath = configs + QLatin1Char('/') + name + QStringLiteral(".cfg");
    // Each file names its folder to create, so the executor makes configs and nvr before writing.
    // Example: "game.ibmat.nvr" is written as nvr/<kPcemConfigName>.ibmat.nvr.
    plan.files << PlannedFile{plan.configPath, EmulatorFileBytes(text, in.codec), configs}
               << PlannedFile{nvr + QLatin1Char('/') + name + QLatin1Char('.') + NvramMachine(nvrName)
                                  + QStringLiteral(".nvr"),
                              nvram, nvr};
    plan.windowsStarts << DirectStart(ResolveCaseInsensitive(folder, QStringLiteral("PCem.exe")),
                                      {QStringLiteral("--config"), in.forEmulator(plan.configPath)}, folder);
    plan.window.place = true;
    return plan;
}

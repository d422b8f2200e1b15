#pragma once

#include "launch/Executers.h"
#include "launch/HostPaths.h"
#include "platform/LegacyCodec.h"
#include "settings/ConfigTable.h"
#include "settings/OptionSchema.h"

#include <QSize>
#include <QString>

enum class TailMode {
    Normal,    // run the game
    DosPrompt, // stop at the DOS prompt (Windows images: boot DOS with the disks attached)
};

struct AutoexecTail {
    QString text;
    // Where the builder goes on numbering CD drives: for a Windows 95/98 image the IDE
    // position of the last hard disk mounted (0 system disk only, 1 the game's disk too);
    // 1 for every other executer.
    int driveCounter = 1;
    QString error; // refused: the text is not valid and nothing may start
    bool ok() const { return error.isEmpty(); }
};

// The end of the autoexec section of a run. `entries` are the run's start lines joined by
// CR LF: DOS commands for a DOS game; floppy images for Windows 3.1; hard-disk image,
// its geometry and floppy images for Windows 95/98. Image entries must name a file inside
// the game folder; a DOS command line may not open a configuration section. A refusal is
// worded for the Korean edition when `koreanMessages`.
AutoexecTail BuildAutoexecTail(const ExecuterInfo& executer, const QString& entries, TailMode mode, PathStyle style,
                               bool koreanMessages = false);
// The same for an executer by its name.
AutoexecTail BuildAutoexecTail(const QString& executer, const QString& entries, TailMode mode, PathStyle style,
                               bool koreanMessages = false);

// The text of glide.ini for a run's settings: full screen, resolution and splash of the
// wrapper. `screenSize` stands in for the "desktop" resolution.
QString GlideIniText(const OptionSchema& schema, const ConfigTable& settings, QSize screenSize);

// The build folder's glide.ini in whatever case it is spelt; empty when it has none.
QString ExistingGlideIni(const QString& buildFolder);

// The bytes of glide.ini as the wrapper reads them (no mark).
QByteArray GlideIniBytes(const OptionSchema& schema, const ConfigTable& settings, QSize screenSize,
                         const LegacyCodec& codec = LegacyCodec());

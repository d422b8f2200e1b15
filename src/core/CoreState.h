#pragma once

#include "core/MainWindowPort.h"
#include "core/UiTextTable.h"
#include "platform/AppPaths.h"
#include "platform/DesktopShell.h"
#include "platform/LegacyCodec.h"
#include "platform/ProcessRunner.h"
#include "platform/Prompter.h"
#include "platform/Trash.h"

#include <QString>
#include <memory>

// The part of the program's shared state that core and everything above it may use: where
// the program lives, how it reads text, starts programs, asks the user and names things.
// The application's whole state (AppState, src/library) extends it, so a function of core
// takes an AppState as it is.
struct CoreState {
    AppPaths paths;
    LegacyCodec codec;
    // Full path of the running executable; helpers are started from it.
    QString programFile;
    std::shared_ptr<ProcessRunner> processRunner = std::make_shared<QtProcessRunner>();
    MainWindowPort* mainWindow = nullptr;
    Prompter* prompter = nullptr;
    // Opening files, folders and addresses, and starting programs, through the desktop.
    std::shared_ptr<DesktopShell> shell = std::make_shared<QtDesktopShell>();
    // Where deleted games go.
    std::shared_ptr<Trash> trash = std::make_shared<DesktopTrash>();

    UiTextTable gUiText;
};

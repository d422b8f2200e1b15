#pragma once

#include "core/MainWindowPort.h"
#include "core/UiTextTable.h"
#include "platform/AppPaths.h"
#include "platform/LegacyCodec.h"
#include "platform/ProcessRunner.h"
#include "platform/Prompter.h"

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

    UiTextTable gUiText;
};

#pragma once

#include "core/UiTextTable.h"
#include "platform/AppPaths.h"

class QWidget;

// The start-up's last step for the main window: the version check with its question over `window`
// (Yes / No / Cancel, UI text 397), then the tip of the day when Tips.txt holds tips (the
// English edition's notice "for only Korean" likewise). Without network/mirror nothing
// is contacted; a failed check never ends the start-up. Call it once the window is shown:
// it returns at once and goes on by signals (its requests end with `window`).
void CheckUpdateAndDailyTip(QWidget* window, const UiTextTable& texts, const AppPaths& paths);

#pragma once

#include <QString>

// The settings page's own windows: the file dialogs of its presets. Its questions and
// messages go through the Prompter. The program shows dialogs; tests script the answers.
class SettingsPageUi {
public:
    virtual ~SettingsPageUi() = default;
    // File dialogs starting in `folder` with a "Name (*.ext)|*.ext|..." filter; empty when cancelled.
    // They only choose a name: nothing they list can be deleted, renamed or added there.
    virtual QString openFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& folder, const QString& filter) = 0;
};

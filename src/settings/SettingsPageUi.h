#pragma once

#include <QString>
#include <optional>

// What the settings editors ask of the user: questions, input boxes and file dialogs. The
// program shows dialogs; tests script the answers.
class SettingsPageUi {
public:
    virtual ~SettingsPageUi() = default;
    // OK/Cancel question; true for OK.
    virtual bool confirm(const QString& title, const QString& text) = 0;
    virtual void inform(const QString& title, const QString& text) = 0;
    // An input box with a default answer; nothing when it was cancelled.
    virtual std::optional<QString> askText(const QString& title, const QString& prompt, const QString& answer) = 0;
    // File dialogs starting in `folder` with a "Name (*.ext)|*.ext|..." filter; empty when cancelled.
    virtual QString openFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& folder, const QString& filter) = 0;
};

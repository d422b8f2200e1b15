#pragma once

#include "settings/SettingsPageUi.h"

class QWidget;
class UiTextTable;

// The settings editors' questions as the program's dialogs, owned by `parent`, their buttons
// named in the language of `texts`.
class DialogSettingsPageUi : public SettingsPageUi {
public:
    DialogSettingsPageUi(QWidget* parent, const UiTextTable& texts) : m_parent(parent), m_texts(texts) {}

    bool confirm(const QString& title, const QString& text) override;
    void inform(const QString& title, const QString& text) override;
    std::optional<QString> askText(const QString& title, const QString& prompt, const QString& answer) override;
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& folder, const QString& filter) override;

private:
    QWidget* m_parent;
    const UiTextTable& m_texts;
};

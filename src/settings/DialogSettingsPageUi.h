#pragma once

#include "settings/SettingsPageUi.h"

class QWidget;

// The settings editors' questions as the program's dialogs, owned by `parent`.
class DialogSettingsPageUi : public SettingsPageUi {
public:
    explicit DialogSettingsPageUi(QWidget* parent) : m_parent(parent) {}

    bool confirm(const QString& title, const QString& text) override;
    void inform(const QString& title, const QString& text) override;
    std::optional<QString> askText(const QString& title, const QString& prompt, const QString& answer) override;
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& folder, const QString& filter) override;

private:
    QWidget* m_parent;
};

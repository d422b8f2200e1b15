#pragma once

#include "settings/SettingsPageUi.h"

class QWidget;
class UiTextTable;

// The settings page's file dialogs as the program's dialogs, owned by `parent`, in the
// language of `texts`.
class DialogSettingsPageUi : public SettingsPageUi {
public:
    DialogSettingsPageUi(QWidget* parent, const UiTextTable& texts) : m_parent(parent), m_texts(texts) {}

    QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& folder, const QString& filter) override;

private:
    QWidget* m_parent;
    const UiTextTable& m_texts;
};

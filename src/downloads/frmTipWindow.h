#pragma once

#include "core/UiTextTable.h"
#include "platform/AppPaths.h"

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

// The tip window: one tip at a time as plain text (tips come from the site), previous and
// next wrap around, OK closes.
class frmTipWindow : public QDialog {
    Q_OBJECT
public:
    frmTipWindow(QStringList tips, int index, const QString& caption, const UiTextTable& texts, QWidget* parent = nullptr);
    int tipIndex() const { return m_index; }
    void step(int by);

private:
    QStringList m_tips;
    int m_index = 0;
    QPlainTextEdit* m_text = nullptr;
};

// In Korean mode `tips` from a random one, modally over `parent`; in English mode the
// message "for only Korean". Without tips the Korean edition shows nothing.
void ShowTips(QWidget* parent, const UiTextTable& texts, const QStringList& tips);
// The tips button: ShowTips with the tips of Tips.txt (read in the Korean edition only).
void cmdTips_Click(QWidget* parent, const UiTextTable& texts, const AppPaths& paths);

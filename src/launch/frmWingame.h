#pragma once

#include "core/UiTextTable.h"

#include <QDialog>
#include <QPoint>
#include <QStringList>
#include <optional>

class QListWidget;
class QPushButton;

// The chooser: a modal list of lines (start entries, programs) of which the user picks
// one. The pick is its position in the list, so two lines with the same text stay apart.
class frmWingame : public QDialog {
    Q_OBJECT
public:
    frmWingame(QWidget* owner, const UiTextTable& texts);

    // Clears lstWingame and adds the lines in order.
    void setLines(const QStringList& lines);

    // After the window closed: the accepted line's position, or -1 when it was cancelled.
    int chosenIndex() const { return m_chosenIndex; }
    // The accepted line's text, empty when cancelled.
    const QString& chosenText() const { return m_chosenText; }

    QListWidget* lstWingame() const { return m_list; }
    QPushButton* cmdWingame() const { return m_accept; }
    QPushButton* Command1() const { return m_cancel; }

    // Shows the lines modally and returns the position of the chosen one, -1 when the user
    // cancelled or there was nothing to choose. `chooserResult`, when given, receives
    // the chosen line's text, empty on cancel. The window stands at `topLeft` when given,
    // else centred on the owner's window.
    static int ChooseEntry(QWidget* owner, const QStringList& titles, const UiTextTable& texts,
                           QString* chooserResult = nullptr, std::optional<QPoint> topLeft = std::nullopt);

public slots:
    void lstWingame_Click();
    void lstWingame_DblClick();
    void cmdWingame_Click();
    void Command1_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Activate();
    void Form_Unload();
    void closeChooser(bool accept);

    UiTextTable m_texts;
    QListWidget* m_list = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_accepted = false;
    int m_chosenIndex = -1;
    QString m_chosenText;
};

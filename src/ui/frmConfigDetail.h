#pragma once

#include "library/LibraryChanges.h"
#include "ui/MainController.h"

#include <QDialog>

class QComboBox;
class QPushButton;
struct DetailValueLists;

// The details dialog: publisher, release period, language and country of one game, in
// editable boxes that offer the values the collection already uses. OK writes them to the
// game's ExtraInfo.txt and its record, Delete (after a Yes) removes both, Cancel and Esc
// keep everything. It holds the busy state while it is open, so no job and no close of the
// main window comes in between.
class frmConfigDetail : public QDialog {
    Q_OBJECT
public:
    // How the opener captions it.
    struct Captions {
        QString window;
        QString ok, cancel, remove; // the three buttons
    };

    // For the game of `folder`; its fields come from its ExtraInfo.txt (empty without one).
    frmConfigDetail(AppState& state, MainController& controller, const QString& folder, const Captions& captions,
                    const DetailValueLists& values, QWidget* parent = nullptr);

    // False when another job runs: the dialog must not open.
    bool holdsBusyState() const { return m_job.started(); }

    // Captions of the F6 key: UI texts 317, 201, 202 and 57.
    static Captions KeyCaptions(const UiTextTable& texts, const QString& title);
    // Captions of the game menu's entry: "[<title>]의 세부설정" and the dialog's own Korean
    // button captions, in either edition.
    static Captions MenuCaptions(const QString& title);

    QComboBox* field(int index) const { return m_fields[index]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save();
    void remove();

    AppState& m_state;
    JobScope m_job;
    QString m_folder;
    QComboBox* m_fields[4] = {};
    QPushButton* m_ok = nullptr;
};

// Opens the dialog modally over `parent` for the current game when no job runs.
void OpenDetails(AppState& state, MainController& controller, const frmConfigDetail::Captions& captions,
                 const DetailValueLists& values, QWidget* parent);

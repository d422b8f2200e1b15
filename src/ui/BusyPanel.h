#pragma once

#include <QColor>
#include <QFrame>

struct AppState;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The busy panel (picMessage) that long jobs show over the game list: a tinted box with
// a large message whose colour steps black -> red -> blue each second, and for batch jobs
// a progress line, a game line, a progress bar and a stop button. It lies on the main
// window itself, outside the panes that jobs disable, so Stop keeps working.
class BusyPanel : public QFrame {
    Q_OBJECT
public:
    // `parent` is the main window the panel is placed on.
    explicit BusyPanel(AppState& state, QWidget* parent = nullptr);

    // Shows the message, centred across `centreOver` (the game list; the whole window
    // when null) and down the window, and starts the colour cycle. With progress the bar
    // and the stop button show too.
    void showBusy(const QString& text, bool withProgress, QWidget* centreOver = nullptr);
    // Stops the colour cycle and hides the panel; with progress also the bar and the stop
    // button, and brings the main window to the front.
    void hideBusy(bool withProgress);

    // A new message while the panel shows (a batch job's working text after its
    // preparing one).
    void setMessage(const QString& text);
    QString message() const;
    // The message's colour; callers that want the cycle to start from black set it.
    void setMessageColour(const QColor& colour);
    QColor messageColour() const;

    // Batch jobs: clears the stop flag and sizes the bar for positions 0..lastPosition.
    void beginBatchProgress(int lastPosition);
    // "진행률 : 3 / 12", "게임명 : <title>" and the bar at `position` (counted from 0).
    void showBatchProgress(int position, int count, const QString& title);
    // Empties the two lines, after the job's report.
    void clearBatchProgress();

    // A wait that can end at once (a network wait): the stop button shows with `caption`
    // and its click emits cancelRequested() instead of asking a batch job to stop.
    void offerCancel(const QString& caption);
    void withdrawCancel();

signals:
    void cancelRequested();

public slots:
    // Command1: asks the running job to stop after its current game.
    void Command1_Click();
    // tmrMessage: one step of the colour cycle; colours a caller set otherwise stay.
    void tmrMessage_Timer();

private:
    void placeMessage();

    AppState& m_state;
    QLabel* m_message = nullptr;      // lblMessage
    QLabel* m_gameLine = nullptr;     // Label4
    QLabel* m_progressLine = nullptr; // Label3
    QProgressBar* m_bar = nullptr;    // ProgressBar1
    QPushButton* m_stop = nullptr;    // Command1
    QTimer* m_timer = nullptr;        // tmrMessage
    QString m_stopCaption;
    bool m_cancelOffered = false;
};

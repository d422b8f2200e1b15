/*
 * Draws the tinted busy box that long jobs show, with a large bold message centred in it whose
 * colour the one-second timer steps through black, red and blue. showBusy sizes, places and raises
 * the box, and with progress also reveals the bar and the stop button; hideBusy undoes this. Batch
 * jobs drive the bar and the two text lines through the batch-progress methods and share the abort
 * flag gJobAbort in AppState with the stop button. offerCancel lends the stop button to a
 * cancellable wait, and withdrawCancel restores the caption it saved.
 */
#include "ui/BusyPanel.h"

#include "library/AppState.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {

// The designed sizes and places, in pixels at 96 dots per inch.
constexpr QSize kPanelSize(501, 121);
constexpr int kMargin = 8;
constexpr int kMessageTop = 8;
constexpr QPoint kGameLinePlace(8, 48);
constexpr QPoint kProgressLinePlace(8, 64);
// The bar ends at 8 + 401 = 409, leaving 3 pixels before Stop at 412; both are vertically centred
// on the same line (84 + 25 / 2 = 80 + 33 / 2).
constexpr QRect kBarPlace(8, 84, 401, 25);
constexpr QRect kStopPlace(412, 80, 81, 33);

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

} // namespace

BusyPanel::BusyPanel(AppState& state, QWidget* parent) : QFrame(parent), m_state(state)
{
    setObjectName(QStringLiteral("picMessage"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette tint = palette();
    tint.setColor(QPalette::Window, QColor(192, 192, 255));
    setPalette(tint);
    resize(kPanelSize);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lblMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    QFont big;
    // Families are tried in order, so the same face is found under its different installed names.
    big.setFamilies(
        {QStringLiteral("Gulim"), QStringLiteral("굴림"), QStringLiteral("NanumGothic"), QStringLiteral("Nanum Gothic")});
    big.setPointSize(24);
    big.setBold(true);
    m_message->setFont(big);
    setMessageColour(kBlack);

    m_gameLine = new QLabel(this);
    m_gameLine->setObjectName(QStringLiteral("Label4"));
    m_gameLine->move(kGameLinePlace);
    m_progressLine = new QLabel(this);
    m_progressLine->setObjectName(QStringLiteral("Label3"));
    m_progressLine->move(kProgressLinePlace);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setGeometry(kBarPlace);
    m_bar->setTextVisible(false);
    // Starts empty with a non-zero span until a batch sets its own range.
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
    m_bar->hide();

    m_stop = new QPushButton(QStringLiteral("작업 중단"), this);
    m_stop->setObjectName(QStringLiteral("Command1"));
    m_stop->setGeometry(kStopPlace);
    m_stop->hide();
    connect(m_stop, &QPushButton::clicked, this, &BusyPanel::Command1_Click);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("tmrMessage"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &BusyPanel::tmrMessage_Timer);

    hide();
}

void BusyPanel::setMessage(const QString& text)
{
    m_message->setText(text);
    // Placing after setting the text means the size follows the new text.
    placeMessage();
}

QString BusyPanel::message() const
{
    return m_message->text();
}

// The message sizes itself to its text and stays centred; a message wider than the
// panel widens the panel rather than being cut.
void BusyPanel::placeMessage()
{
    m_message->adjustSize();
    // A message 600 pixels wide wants max(501, 600 + 16) = 616, so the panel widens; a short
    // message shrinks it back to 501; the height always stays 121.
    const int wanted = std::max(kPanelSize.width(), m_message->width() + 2 * kMargin);
    if (wanted != width())
        resize(wanted, kPanelSize.height());
    m_message->move((width() - m_message->width()) / 2, kMessageTop);
}

void BusyPanel::setMessageColour(const QColor& colour)
{
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, colour);
    m_message->setPalette(palette);
}

QColor BusyPanel::messageColour() const
{
    return m_message->palette().color(QPalette::WindowText);
}

void BusyPanel::showBusy(const QString& text, bool withProgress, QWidget* centreOver)
{
    setMessage(text);
    if (QWidget* window = parentWidget()) {
        int left = (window->width() - width()) / 2;
        if (centreOver) {
            // Maps the list's origin through global coordinates, so this works even when the list
            // is nested inside other widgets.
            const QPoint origin = window->mapFromGlobal(centreOver->mapToGlobal(QPoint(0, 0)));
            left = origin.x() + (centreOver->width() - width()) / 2;
        }
        // Never pushed out of the window by a narrow list.
        left = std::max(0, std::min(left, window->width() - width()));
        move(left, (window->height() - height()) / 2);
    }
    raise();
    show();
    if (withProgress) {
        m_stop->show();
        m_bar->show();
    }
    // The first colour step comes one interval (a second) after showing.
    m_timer->start();
}

void BusyPanel::hideBusy(bool withProgress)
{
    m_timer->stop();
    hide();
    if (withProgress) {
        m_bar->hide();
        m_stop->hide();
        // Checking against this skips the raise when the panel has no parent and is its own
        // window.
        if (QWidget* main = window(); main && main != this) {
            main->raise();
            main->activateWindow();
        }
    }
}

void BusyPanel::beginBatchProgress(int lastPosition)
{
    // Cleared at every batch start; otherwise a Stop pressed in an earlier batch would end this
    // one at once.
    m_state.gJobAbort = false;
    // One game gives lastPosition 0; the clamp makes the range 0..1 instead of 0..0, which
    // QProgressBar would draw as a busy indicator.
    m_bar->setRange(0, std::max(lastPosition, 1));
    m_bar->setValue(0);
}

void BusyPanel::showBatchProgress(int position, int count, const QString& title)
{
    // Positions count from 0 but the line counts from 1: position 2 of 12 reads 3 / 12 while the
    // bar value stays 2.
    m_progressLine->setText(QStringLiteral("진행률 : %1 / %2").arg(position + 1).arg(count));
    m_progressLine->adjustSize();
    m_gameLine->setText(QStringLiteral("게임명 : ") + title);
    m_gameLine->adjustSize();
    m_bar->setValue(position);
}

void BusyPanel::clearBatchProgress()
{
    m_progressLine->clear();
    m_gameLine->clear();
}

void BusyPanel::offerCancel(const QString& caption)
{
    // The caption is saved only on the first offer, so repeated offers never overwrite the batch
    // caption with a cancel caption.
    if (!m_cancelOffered)
        m_stopCaption = m_stop->text();
    m_cancelOffered = true;
    m_stop->setText(caption);
    m_stop->show();
    m_stop->raise();
}

void BusyPanel::withdrawCancel()
{
    // Without an offer this does nothing, so it cannot hide a batch job's stop button.
    if (!m_cancelOffered)
        return;
    m_cancelOffered = false;
    m_stop->setText(m_stopCaption);
    m_stop->hide();
}

void BusyPanel::Command1_Click()
{
    // While a cancel is offered, the click only emits the signal and leaves gJobAbort alone.
    if (m_cancelOffered) {
        emit cancelRequested();
        return;
    }
    // Only raises the flag; the running job must read it, so the message tells the user that
    // stopping is under way.
    m_state.gJobAbort = true;
    setMessage(QStringLiteral("작업을 중단하는 중입니다"));
}

void BusyPanel::tmrMessage_Timer()
{
    // Compares exact RGB values, so only the three cycle colours advance; any other colour a
    // caller sets stays.
    const QRgb now = messageColour().rgb();
    if (now == kBlack.rgb())
        setMessageColour(kRed);
    else if (now == kRed.rgb())
        setMessageColour(kBlue);
    else if (now == kBlue.rgb())
        setMessageColour(kBlack);
}

/*
 * A modal tool window showing a DownloadQueue's progress: five reusable rows addressed by slot
 * number and a vertical bar counting passed items. It only follows the queue's signals and sends
 * cancel back; it does not own the queue. RunDownloadQueue builds both on the stack, schedules
 * start through the event loop and runs the dialog until finished accepts it, then returns the
 * queue's items and cancelled flag. Closing and Escape only cancel; the window stays until the
 * queue has finished.
 */
#include "downloads/frmDownloadQueue.h"

#include "core/BuiltInTexts.h"
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "platform/DesktopShell.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Slot numbers from the queue index m_rows directly, so they lie in 0..4.
constexpr int kRows = 5;

// The first file's name before its first dot: the game or pack being downloaded.
QString BaseName(const DownloadList& items)
{
    // "Game.7z.001" gives "Game".
    return items.isEmpty() ? QString() : items[0].FileName.section(QLatin1Char('.'), 0, 0);
}

} // namespace

frmDownloadQueue::frmDownloadQueue(DownloadQueue& queue, const DownloadQueueSetup& setup, const UiTextTable& texts,
                                   QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_queue(queue)
{
    setObjectName(setup.mode == DownloadMode::Inet ? QStringLiteral("frmDownloadInet") : QStringLiteral("frmDownloadAsync"));
    setModal(true);
    // The style reaches the rows' container through its object name "Picture1", set below.
    setStyleSheet(QStringLiteral("QDialog, #Picture1 { background: rgb(192, 192, 255); }"));
    // Kept so itemPassed can rebuild the title with its count.
    m_caption = texts.text(kTextDownloadingName, BaseName(queue.items()));
    setWindowTitle(m_caption);

    auto* picture = new QWidget(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    auto* rows = new QVBoxLayout(picture);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int i = 0; i < kRows; ++i) {
        Row row;
        row.row = new QWidget(picture);
        row.row->setObjectName(QStringLiteral("row%1").arg(i));
        auto* line = new QHBoxLayout(row.row);
        line->setContentsMargins(0, 0, 0, 0);
        row.name = new QLabel(row.row);
        row.name->setMinimumWidth(140);
        row.bar = new QProgressBar(row.row);
        row.bar->setTextVisible(false);
        row.bar->setMaximumHeight(17);
        row.speed = new QLabel(row.row);
        row.speed->setMinimumWidth(80);
        row.speed->setAlignment(Qt::AlignCenter);
        row.status = new QLabel(row.row);
        row.status->setMinimumWidth(90);
        line->addWidget(row.name);
        line->addWidget(row.bar, 1);
        line->addWidget(row.speed);
        line->addWidget(row.status);
        // Rows stay hidden until rowStarted fills them.
        row.row->setVisible(false);
        rows->addWidget(row.row);
        m_rows << row;
    }
    // The stretch keeps the visible rows at the top.
    rows->addStretch();

    m_passed = new QProgressBar(this);
    m_passed->setObjectName(QStringLiteral("ProgressBar1"));
    m_passed->setOrientation(Qt::Vertical);
    m_passed->setTextVisible(false);
    // The range is the number of items, and itemPassed's done count moves the bar.
    m_passed->setRange(0, static_cast<int>(queue.items().size()));
    m_passed->setValue(0);

    QFont buttonFont(QStringLiteral("굴림"), 12);
    buttonFont.setBold(true);
    auto* openTemp = new QPushButton(texts.text(kTextOpenFolder), this);
    openTemp->setObjectName(QStringLiteral("cmdOpenTemp"));
    openTemp->setFont(buttonFont);
    openTemp->setAutoDefault(false);
    auto* cancel = new QPushButton(texts.text(kTextCancel), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setFont(buttonFont);
    cancel->setAutoDefault(false);
    auto* label = new QLabel(texts.text(kTextDownloadQueueNote), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignCenter);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(openTemp);
    buttons->addWidget(cancel);
    auto* left = new QVBoxLayout;
    left->addWidget(picture, 1);
    left->addLayout(buttons);
    left->addWidget(label);
    auto* outer = new QHBoxLayout(this);
    outer->addLayout(left, 1);
    outer->addWidget(m_passed);
    resize(453, 233);

    const QString temp = setup.tempFolder;
    connect(openTemp, &QPushButton::clicked, this, [temp] {
        // The folder is created first, so there is one to open before any file has been written.
        QDir().mkpath(temp);
        QtDesktopShell().openLocalPath(temp);
    });
    // Cancel goes straight to the queue; the window itself only closes through finished.
    connect(cancel, &QPushButton::clicked, &m_queue, &DownloadQueue::cancel);
    const bool korean = IsKoreanMode(texts);
    connect(&m_queue, &DownloadQueue::rowStarted, this, [this, korean](int slot, const QString& name) {
        const Row& r = m_rows[slot];
        r.name->setText(name);
        // Resetting range and value keeps a bar left busy or full by the previous file in this
        // slot from showing.
        r.bar->setRange(0, 100);
        r.bar->setValue(0);
        r.speed->clear();
        r.status->setText(BuiltInText(BuiltIn::DownloadReady, korean));
        r.row->setVisible(true);
    });
    connect(&m_queue, &DownloadQueue::rowStatus, this, [this, korean](int slot, const DownloadRowStatus& status) {
        m_rows[slot].status->setText(DownloadRowStatusText(status, korean));
    });
    connect(&m_queue, &DownloadQueue::rowProgress, this, &frmDownloadQueue::showProgress);
    connect(&m_queue, &DownloadQueue::rowEnded, this, [this](int slot) { m_rows[slot].row->setVisible(false); });
    connect(&m_queue, &DownloadQueue::itemPassed, this, [this](int done, int total) {
        m_passed->setValue(done);
        // done 2 of total 5 gives "<caption> (2/5)".
        setWindowTitle(QStringLiteral("%1 (%2/%3)").arg(m_caption).arg(done).arg(total));
    });
    // accept ends the exec in RunDownloadQueue.
    connect(&m_queue, &DownloadQueue::finished, this, &QDialog::accept);
}

void frmDownloadQueue::showProgress(int slot, qint64 got, qint64 total, qint64 bytesPerSecond)
{
    const Row& r = m_rows[slot];
    if (total > 0) {
        r.bar->setRange(0, 1000);
        // Per mille: got 512 of 2048 gives 250; min keeps a got larger than total at 1000.
        r.bar->setValue(static_cast<int>(std::min<qint64>(1000, got * 1000 / total)));
    } else {
        r.bar->setRange(0, 0); // length unknown: a busy bar
    }
    // Integer kilobytes: 150000 bytes per second show as 146.
    r.speed->setText(QLocale().toString(bytesPerSecond / 1024) + QStringLiteral("KB/s"));
}

void frmDownloadQueue::reject()
{
    // Escape cancels; the window goes when the helpers have gone.
    m_queue.cancel();
    // Only an already finished queue closes here; otherwise finished closes the window later
    // through accept.
    if (m_queue.isFinished())
        QDialog::reject();
}

void frmDownloadQueue::closeEvent(QCloseEvent* event)
{
    m_queue.cancel();
    // An ignored event keeps the window open while the queue winds down.
    if (!m_queue.isFinished())
        event->ignore();
}

DownloadQueueResult RunDownloadQueue(QWidget* parent, const UiTextTable& texts, const DownloadQueueSetup& setup,
                                     const DownloadList& items)
{
    // An empty list returns at once, uncancelled and with no window.
    if (items.isEmpty())
        return {items, false};
    DownloadQueue queue(setup, items);
    frmDownloadQueue window(queue, setup, texts, parent);
    // A zero-delay shot runs start from the event loop, after all the window's connections are in
    // place.
    QTimer::singleShot(0, &queue, &DownloadQueue::start);
    // exec runs only while the queue still has work to report.
    if (!queue.isFinished())
        window.exec();
    // The items come from the queue, which holds their state after the run.
    return {queue.items(), queue.cancelled()};
}

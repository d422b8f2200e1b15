/*
 * Runs a download list through a fixed number of slots, each holding at most one helper process.
 * start clears stale files and calls fillSlots, which starts helpers in free slots. helperLine
 * records what a helper reports, and helperEnded frees its slot and fills it again. When every
 * slot is empty and the scan has passed the last item, endPass checks each file and either starts
 * another pass from the first item or calls finish, which emits finished once. cancel stops the
 * running helpers, and the last helper to end then finishes the queue.
 */
#include "downloads/DownloadQueue.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "downloads/PageFetch.h"
#include "platform/AsyncProcess.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Attempts is raised before each start, so an item whose count already reached this limit is never
// started again.
constexpr int kMostAttempts = 3;

qint64 FileLength(const QString& path)
{
    const QFileInfo info(path);
    // -1 marks a path with no file at all, which also covers a folder of that name. An empty file
    // gives 0.
    return info.isFile() ? info.size() : -1;
}

void DeleteQuietly(const QString& path)
{
    try {
        if (FileExists(path))
            ForceDeleteFile(path);
    } catch (const FileSystemError&) {
        // The next start writes the file from empty anyway.
    }
}

} // namespace

bool IsPermanentDownloadFailure(int httpStatus)
{
    // 408 (timeout), 425 (too early) and 429 (too many requests) pass with time.
    return httpStatus >= 400 && httpStatus <= 499 && httpStatus != 408 && httpStatus != 425 && httpStatus != 429;
}

bool IsCompleteDownload(const DownloadQueueResult& result, const QString& tempFolder)
{
    // A single missing or 0-byte file makes the run incomplete, and a cancelled run is incomplete
    // whatever files lie there.
    return !result.cancelled && std::all_of(result.items.begin(), result.items.end(), [&](const DownloadItem& item) {
        return FileLength(QDir(tempFolder).filePath(item.FileName)) > 0;
    });
}

void RemoveDownloadedFiles(const DownloadList& items, const QString& tempFolder)
{
    for (const DownloadItem& item : items)
        DeleteQuietly(QDir(tempFolder).filePath(item.FileName));
}

DownloadQueue::DownloadQueue(DownloadQueueSetup setup, DownloadList items, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_items(std::move(items)), m_sizeWait(std::make_unique<WaitCancel>())
{
    // The cue is clamped to 1-5 and the slot count to the item count, with at least 1 slot: cue 4
    // with two items gives two slots, and an empty list gives one.
    const int cue = std::clamp(m_setup.cue, 1, 5);
    m_slots.resize(std::min<qsizetype>(cue, std::max<qsizetype>(1, m_items.size())));
    // These three lists run parallel to m_items, with one entry per item index.
    m_done.fill(false, m_items.size());
    m_completed.fill(-1, m_items.size());
    m_refused.fill(false, m_items.size());
}

DownloadQueue::~DownloadQueue() = default;

QString DownloadQueue::filePath(int item) const
{
    return QDir(m_setup.tempFolder).filePath(m_items[item].FileName);
}

void DownloadQueue::start()
{
    m_cancelled = false;
    QDir().mkpath(m_setup.tempFolder);
    // A file whose length is the expected one is complete already; anything else there is
    // a leftover of an earlier try. An empty file never counts.
    for (int i = 0; i < m_items.size(); ++i) {
        const qint64 length = FileLength(filePath(i));
        // An item with Size 0 is never done here, because a length above 0 cannot equal 0; its
        // file is deleted and downloaded again.
        m_done[i] = length > 0 && length == m_items[i].Size;
        if (length >= 0 && !m_done[i])
            DeleteQuietly(filePath(i));
    }
    m_next = 0;
    fillSlots();
}

void DownloadQueue::cancel()
{
    // A second cancel, or a cancel after finish, does nothing.
    if (m_finished || m_cancelled)
        return;
    m_cancelled = true;
    m_sizeWait->cancel(); // a size check under way ends now
    bool running = false;
    for (Slot& slot : m_slots) {
        if (slot.process && slot.process->isRunning()) {
            // The slot's index is its position in m_slots.
            emit rowStatus(static_cast<int>(&slot - m_slots.data()), DownloadRowStatus{DownloadRowState::Stopping});
            slot.process->cancel();
            running = true;
        }
    }
    // With no helper running and no size check under way, nothing else would ever finish the
    // queue. Otherwise the last helperEnded, or endPass after its loop stops on the cancel, calls
    // finish.
    if (!running && !m_checking)
        finish();
}

void DownloadQueue::fillSlots()
{
    if (m_cancelled || m_finished)
        return;
    // m_next persists across calls, so each item is offered once per pass. A slot whose item is 0
    // or more is busy.
    for (int s = 0; s < slotCount() && m_next < m_items.size(); ++s) {
        if (m_slots[s].item >= 0)
            continue;
        // Complete items are passed over (they count as done); the next unfinished one starts.
        while (m_next < m_items.size()
               && (m_done[m_next] || m_refused[m_next] || m_items[m_next].Attempts >= kMostAttempts)) {
            // Only complete items are reported as passed; refused items and items out of attempts
            // are skipped without a signal.
            if (m_done[m_next])
                emit itemPassed(m_next + 1, static_cast<int>(m_items.size()));
            ++m_next;
        }
        if (m_next >= m_items.size())
            break;
        const int item = m_next++;
        DownloadItem& entry = m_items[item];
        // The attempt counts even when no request can be built, so such an item also reaches the
        // limit.
        ++entry.Attempts;
        // Otherwise the size reported in an earlier pass could let isComplete accept a file that
        // this attempt never finished.
        m_completed[item] = -1;
        const std::optional<ProcessRequest> request =
            DownloadHelperRequest(m_setup.programFile, m_setup.programFolder, m_setup.mode, s, entry, m_setup.tempFolder);
        if (!request)
            continue; // cannot travel as an argument: it stays missing
        Slot& slot = m_slots[s];
        slot.item = item;
        slot.process = std::make_unique<AsyncProcess>();
        // The lambdas capture the slot index, not the item, so the slot's current item is looked
        // up when each line arrives.
        connect(slot.process.get(), &AsyncProcess::lineRead, this, [this, s](const QString& line) { helperLine(s, line); });
        connect(slot.process.get(), &AsyncProcess::finished, this, [this, s] { helperEnded(s); });
        emit rowStarted(s, entry.FileName);
        // Standard input stays open because closing it stops the helper, and cancel needs it to
        // send "cancel".
        slot.process->start(*request, AsyncProcess::Input::KeepOpen);
    }
    // No helper is running and the scan is at the end, so the pass is over. This also covers a
    // pass in which no item was left to start.
    const bool idle = std::all_of(m_slots.begin(), m_slots.end(), [](const Slot& slot) { return slot.item < 0; });
    if (idle && m_next >= m_items.size())
        endPass();
}

void DownloadQueue::helperLine(int slot, const QString& line)
{
    // words.value gives an empty string for a missing word, so "completed" without a number
    // records 0.
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString event = words.value(0);
    if (event == QStringLiteral("progress") && words.size() >= 4)
        emit rowProgress(slot, words[1].toLongLong(), words[2].toLongLong(), words[3].toLongLong());
    else if (event == QStringLiteral("completed") && m_slots[slot].item >= 0)
        m_completed[m_slots[slot].item] = words.value(1).toLongLong();
    else if (event == QStringLiteral("failed") && m_slots[slot].item >= 0
             && IsPermanentDownloadFailure(words.value(1).toInt()))
        m_refused[m_slots[slot].item] = true;
    // The same line is parsed separately into the row status the UI shows.
    if (const std::optional<DownloadRowStatus> status = RowStatusOfHelperLine(line))
        emit rowStatus(slot, *status);
}

void DownloadQueue::helperEnded(int slot)
{
    // The process object is in the middle of its own signal: let it go later.
    m_slots[slot].process.release()->deleteLater();
    // The slot is freed before fillSlots runs, so it can take the next item.
    m_slots[slot].item = -1;
    emit rowEnded(slot);
    // After a cancel, no new helper starts; the queue finishes once the last running helper has
    // ended.
    if (m_cancelled) {
        if (std::all_of(m_slots.begin(), m_slots.end(), [](const Slot& s) { return s.item < 0; }))
            finish();
        return;
    }
    fillSlots();
}

bool DownloadQueue::isComplete(int item)
{
    const qint64 length = FileLength(filePath(item));
    if (length <= 0)
        return false;
    // With an announced Size the length must match it. With Size 0 it must match the helper's
    // "completed" count, for example a 5000-byte file after "completed 5000".
    if (length == m_items[item].Size || (m_items[item].Size == 0 && length == m_completed[item]))
        return true;
    // The server is asked last. Its 0 for an unknown or cancelled size never matches a length
    // above 0.
    return m_setup.remoteSize && m_setup.remoteSize(m_items[item].URL, m_sizeWait.get()) == length;
}

void DownloadQueue::endPass()
{
    // While this is set, cancel leaves finishing to this method, since a size check may still be
    // waiting.
    m_checking = true;
    bool again = false;
    for (int i = 0; i < m_items.size() && !m_cancelled; ++i) {
        m_done[i] = isComplete(i);
        if (!m_done[i]) {
            DeleteQuietly(filePath(i));
            // Another pass is needed only if some incomplete item can still be started.
            again = again || (m_items[i].Attempts < kMostAttempts && !m_refused[i]);
        }
    }
    m_checking = false;
    if (again && !m_cancelled) {
        // The scan starts again from the first item; fillSlots skips the items already done.
        m_next = 0;
        fillSlots();
        return;
    }
    finish();
}

void DownloadQueue::finish()
{
    // Both cancel and endPass can reach this point, and finished must be emitted only once.
    if (m_finished)
        return;
    m_finished = true;
    emit finished();
}

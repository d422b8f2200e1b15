#pragma once

#include "downloads/DownloadHelper.h"
#include "downloads/DownloadItem.h"
#include "downloads/DownloadRowStatus.h"

#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class AsyncProcess;
class WaitCancel;

// What a queue run leaves: the items with their attempts, and whether the user cancelled.
struct DownloadQueueResult {
    DownloadList items;
    bool cancelled = false;
};

// Whether every file of a run that was not cancelled lies in the temp folder, not empty.
bool IsCompleteDownload(const DownloadQueueResult& result, const QString& tempFolder);
// Removes what is left of the list's files in the temp folder.
void RemoveDownloadedFiles(const DownloadList& items, const QString& tempFolder);

// Holds a caller's busy state (busy panel, disabled box) and releases it on every path.
class BusyScope {
public:
    explicit BusyScope(std::function<void(bool)> setBusy) : m_setBusy(std::move(setBusy)) { set(true); }
    ~BusyScope() { set(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    void set(bool busy)
    {
        if (m_setBusy)
            m_setBusy(busy);
    }
    std::function<void(bool)> m_setBusy;
};

// What the queue needs of its surroundings.
struct DownloadQueueSetup {
    QString programFile;   // the program itself, started once per file as its helper
    QString programFolder; // the helpers' working folder
    QString tempFolder;    // absolute: where every file of the list is written
    DownloadMode mode = DownloadMode::Async;
    int cue = 1; // files downloaded at once, 1-5
    // The size the server announces for an address; 0 when unknown or cancelled
    // (GetRemoteFileSize). `cancel` is the queue's own: its Cancel ends the wait at once.
    std::function<qint64(const QString& url, const WaitCancel* cancel)> remoteSize;
};

// Whether a helper's "failed <status>" is final: a client error the server will give
// again (404, 403, 410, ...), unlike a timeout, a throttle, a server error or no answer.
bool IsPermanentDownloadFailure(int httpStatus);

// Downloads a ready list into the temp folder, at most `cue` files at once, each by a helper
// process. Files already complete are kept without a request; every other file is started
// once per pass, and after a pass each file is checked by its size: the announced size,
// else the helper's own count, else the server's answer. Files missing or of a wrong size
// are deleted and started again, three starts at most; a file the server refused for good
// (IsPermanentDownloadFailure) is not started again. Cancel stops every helper and waits
// for them; complete files stay.
class DownloadQueue : public QObject {
    Q_OBJECT
public:
    DownloadQueue(DownloadQueueSetup setup, DownloadList items, QObject* parent = nullptr);
    ~DownloadQueue() override;

    // Checks what is there already and starts the first pass.
    void start();
    void cancel();

    const DownloadList& items() const { return m_items; }
    bool cancelled() const { return m_cancelled; }
    bool isFinished() const { return m_finished; }
    int slotCount() const { return static_cast<int>(m_slots.size()); }
    QString filePath(int item) const;

signals:
    void rowStarted(int slot, const QString& fileName);
    // What the helper tells of its file, and Stopping when the queue tells it to stop.
    void rowStatus(int slot, const DownloadRowStatus& status);
    void rowProgress(int slot, qint64 got, qint64 total, qint64 bytesPerSecond);
    void rowEnded(int slot);
    // The scan passed an item that is complete: `done` of `total`.
    void itemPassed(int done, int total);
    void finished();

private:
    struct Slot {
        std::unique_ptr<AsyncProcess> process;
        int item = -1;
    };

    bool isComplete(int item);
    void fillSlots();
    void helperLine(int slot, const QString& line);
    void helperEnded(int slot);
    void endPass();
    void finish();

    DownloadQueueSetup m_setup;
    DownloadList m_items;
    QList<bool> m_done;
    QList<qint64> m_completed; // bytes a helper reported for its file in this pass, -1: none
    QList<bool> m_refused;     // the server refused the file for good: no further start
    std::unique_ptr<WaitCancel> m_sizeWait;
    std::vector<Slot> m_slots;
    int m_next = 0;
    bool m_cancelled = false;
    bool m_finished = false;
    bool m_checking = false;
};

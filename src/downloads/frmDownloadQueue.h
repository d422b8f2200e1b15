#pragma once

#include "core/UiTextTable.h"
#include "downloads/DownloadQueue.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The queue window: one row per running helper (file name, bar, KB/s, status), a bar of
// the items passed complete, "Open temp" and Cancel. Cancel, Escape and closing the window
// all cancel the queue; the window closes itself once the queue has finished. Named
// frmDownloadInet or frmDownloadAsync after the helpers it runs.
class frmDownloadQueue : public QDialog {
    Q_OBJECT
public:
    frmDownloadQueue(DownloadQueue& queue, const DownloadQueueSetup& setup, const UiTextTable& texts,
                     QWidget* parent = nullptr);

    struct Row {
        QWidget* row = nullptr;
        QLabel* name = nullptr;
        QProgressBar* bar = nullptr;
        QLabel* speed = nullptr;
        QLabel* status = nullptr;
    };
    const Row& row(int slot) const { return m_rows[slot]; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showProgress(int slot, qint64 got, qint64 total, qint64 bytesPerSecond);

    DownloadQueue& m_queue;
    QString m_caption;
    QList<Row> m_rows;
    QProgressBar* m_passed = nullptr;
};

// Shows the queue window modally over `parent` and downloads `items` (a ready list: no page
// is fetched here). Returns the items with their attempts and whether the user cancelled.
// An empty list shows nothing.
DownloadQueueResult RunDownloadQueue(QWidget* parent, const UiTextTable& texts, const DownloadQueueSetup& setup,
                                     const DownloadList& items);

#pragma once

#include "platform/DesktopShell.h"

#include <QList>
#include <QPair>
#include <QUrl>

// The desktop, recorded: what would have been opened or started. It refuses what the real
// one refuses (IsOpenableAddress).
struct RecordingShell : DesktopShell {
    QList<QUrl> opened;
    QList<QPair<QString, QStringList>> started;
    bool openUrl(const QUrl& address) override
    {
        if (!IsOpenableAddress(address))
            return false;
        opened << address;
        return true;
    }
    bool startDetached(const QString& program, const QStringList& arguments) override
    {
        started << qMakePair(program, arguments);
        return true;
    }
};

#pragma once

#include <QUrl>

// Opening a web address in the user's browser: the desktop's handler in the program, a
// recording fake in tests.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when nothing could open it.
    virtual bool open(const QUrl& address) = 0;
};

// QDesktopServices::openUrl: the address goes to the desktop's browser as it is.
class DesktopUrlOpener : public UrlOpener {
public:
    bool open(const QUrl& address) override;
};

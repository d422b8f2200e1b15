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

// The desktop shell: http, https and local addresses go to the desktop as they are.
class DesktopUrlOpener : public UrlOpener {
public:
    bool open(const QUrl& address) override;
};

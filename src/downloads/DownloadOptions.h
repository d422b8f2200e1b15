#pragma once

#include "platform/LegacyCodec.h"

#include <QString>
#include <QStringList>

// The three download options of the options page, kept between runs in DLOPTION.cfg:
// each is the index of the chosen entry of its list.
struct DownloadOptions {
    int cue = 0;      // cmbDownloadCue: DownloadCueChoices()
    int type = 0;     // cmbDownloadType: DownloadTypeChoices()
    int protocol = 0; // cmbDownloadProtocol: DownloadProtocolChoices()

    bool operator==(const DownloadOptions&) const = default;
};

// The entries of the three lists, in index order.
QStringList DownloadCueChoices();      // "1" .. "5": downloads running side by side
QStringList DownloadTypeChoices();     // "Inet", "Async"
QStringList DownloadProtocolChoices(); // "http://", "https://"

// The options from the text of DLOPTION.cfg. Lines end in CR LF (LF alone is taken too);
// each value is the number its line starts with, rounded half to even, 0 when there is
// none. Three lines give the three values; two lines the cue and the type; one line, or
// four and more, the cue alone; no text none. The options not given are 0.
// A value outside its list (-1, "nothing chosen", included) becomes 0, so a damaged
// file never stops the start-up; every such value but -1 is told in `problems`.
DownloadOptions ParseDownloadOptions(const QString& text, QStringList* problems = nullptr);

// The file text: the three indexes in decimal, joined by CR LF, no line end after the last.
QString DownloadOptionsText(const DownloadOptions& options);

// Reads DLOPTION.cfg (UTF-16LE with mark, else "ANSI" text). A missing file gives the
// first entries; an unreadable one too, told in `problems`. Never throws.
DownloadOptions LoadDownloadOptions(const QString& path, const LegacyCodec& codec = LegacyCodec(),
                                    QStringList* problems = nullptr);

// Writes DLOPTION.cfg as UTF-16LE with mark, replacing the file atomically. False, with
// the reason in `error`, when it cannot be written.
bool SaveDownloadOptions(const QString& path, const DownloadOptions& options, QString* error = nullptr);

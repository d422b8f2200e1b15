#pragma once

#include <QString>
#include <optional>

// Checks for text that a run writes into dosbox.conf or RunGame.bat. Game folders, CD
// images, settings files and start entries come from outside; none of them may add a
// line, end a quoted path or redirect a command.

// True when the text can stand inside one configuration line: no control character
// (CR and LF included) and no double quote.
bool FitsConfigLine(const QString& text);

// True when the text can also stand in a DOS command line without redirecting or piping
// it: besides FitsConfigLine, no '<', '>' or '|'.
bool FitsDosCommand(const QString& text);

// The text with control characters shown as '?', for a message about refused text.
QString VisibleText(const QString& text);

// '%' doubled: DOSBox's shell expands %NAME% in every autoexec line, "%%" gives one '%'.
QString DoublePercent(const QString& text);

// A server address for "ipxnet connect": a host name or an IPv4 address, optionally
// followed by ":" and a port.
struct IpxAddress {
    QString host;
    int port = 0; // 0 = DOSBox's default port
};

// The address, or nothing with a message in `error`: blanks, quotes, control characters,
// an empty host, a malformed name or address and a port outside 1-65535 are refused. The
// message is worded for the Korean edition when `korean`.
std::optional<IpxAddress> ParseIpxAddress(const QString& text, QString* error = nullptr, bool korean = false);

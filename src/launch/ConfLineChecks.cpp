/*
 * Checks text from outside before a run writes it into a configuration line or a DOS command, and
 * parses the server address for an IPX client. FitsDosCommand builds on FitsConfigLine.
 * ParseIpxAddress splits off an optional port at the first colon and hands the host to IsHostName,
 * which checks the host as an IPv4 address with IsIpv4 when every dot-separated label is all
 * digits.
 */
#include "launch/ConfLineChecks.h"

#include "core/BuiltInTexts.h"

#include <QStringList>

namespace {

// Counts C0 controls, DEL and the C1 range below 0xa0 as control characters, and also U+2028 and
// U+2029, the Unicode line and paragraph separators.
bool IsControl(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0) || c == QChar(0x2028) || c == QChar(0x2029);
}

// Empty text is not a number, so "host:" with nothing after the colon fails the port check.
bool IsAsciiDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// One DNS-style label: 1 to 63 ASCII letters, digits or hyphens, and it may not start or end with
// a hyphen.
bool IsHostLabel(const QString& label)
{
    if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : label) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
        if (!ok)
            return false;
    }
    return true;
}

bool IsIpv4(const QStringList& parts)
{
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        // A leading zero would be read as octal by the resolver.
        if (!IsAsciiDigits(part) || part.size() > 3 || (part.size() > 1 && part.startsWith(QLatin1Char('0')))
            || part.toInt() > 255)
            return false;
    }
    return true;
}

// 253 characters is the limit for the whole name. The split keeps empty labels, so a leading,
// trailing or doubled dot fails in IsHostLabel.
bool IsHostName(const QString& host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    const QStringList labels = host.split(QLatin1Char('.'));
    bool allDigits = true;
    for (const QString& label : labels) {
        if (!IsHostLabel(label))
            return false;
        allDigits = allDigits && IsAsciiDigits(label);
    }
    // Dotted numbers are an address, and then they must be a whole, valid one.
    return !allDigits || IsIpv4(labels);
}

} // namespace

bool FitsConfigLine(const QString& text)
{
    for (const QChar c : text) {
        if (IsControl(c) || c == QLatin1Char('"'))
            return false;
    }
    return true;
}

bool FitsDosCommand(const QString& text)
{
    if (!FitsConfigLine(text))
        return false;
    for (const QChar c : text) {
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('|'))
            return false;
    }
    return true;
}

// Changes only control characters, working on a copy, so a refusal message shows the text on one
// line with its quotes and other characters kept.
QString VisibleText(const QString& text)
{
    QString shown = text;
    for (QChar& c : shown) {
        if (IsControl(c))
            c = QLatin1Char('?');
    }
    return shown;
}

QString DoublePercent(const QString& text)
{
    QString doubled = text;
    return doubled.replace(QLatin1Char('%'), QLatin1String("%%"));
}

// The checks run in this order: forbidden characters, then emptiness, then the port, then the
// host. The first one that fails decides which reason is reported.
std::optional<IpxAddress> ParseIpxAddress(const QString& text, QString* error, bool korean)
{
    // Each refusal fills `error` only when one is given. The message holds the whole text and the
    // reason's wording, and the function returns nullopt.
    const auto refuse = [&](BuiltIn why) -> std::optional<IpxAddress> {
        if (error)
            *error = BuiltInText(BuiltIn::IpxAddressRefused, korean).arg(text, BuiltInText(why, korean));
        return std::nullopt;
    };
    for (const QChar c : text) {
        if (IsControl(c) || c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('\''))
            return refuse(BuiltIn::IpxBlankOrQuote);
    }
    if (text.isEmpty())
        return refuse(BuiltIn::IpxEmpty);
    IpxAddress address;
    address.host = text;
    // Only the first colon splits the text, so "a:1:2" keeps "1:2" as the port and is refused as a
    // bad port. With no colon, port stays 0.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        address.host = text.left(colon);
        const QString port = text.mid(colon + 1);
        // The port may have at most five digits and a value from 1 to 65535. "0" and "65536" are
        // refused, while "08080" passes as 8080.
        if (!IsAsciiDigits(port) || port.size() > 5 || port.toInt() < 1 || port.toInt() > 65535)
            return refuse(BuiltIn::IpxBadPort);
        address.port = port.toInt();
    }
    if (!IsHostName(address.host))
        return refuse(BuiltIn::IpxBadHost);
    return address;
}

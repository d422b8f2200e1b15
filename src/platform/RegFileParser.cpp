/*
 * Turns .reg text into an ordered list of items that callers can filter before anything is
 * written. ParseRegFile walks the lines, joins continued lines and tracks the current root and key
 * from section headers. It hands each value line to ParseValueLine, which reads the name with
 * Unquote and the data as a string, a dword or hex bytes. Lines it cannot read, and values that
 * come after a [-key] section or before any section, become Other items, so nothing is dropped
 * silently. IsKeyAtOrBelow and IsCurrentUserRoot let callers limit which items they accept.
 */
#include "platform/RegFileParser.h"

#include <QStringList>

namespace {

// The text of a quoted string starting at `from` (the opening quote); `end` receives the
// position after the closing quote, -1 when there is none.
QString Unquote(const QString& text, qsizetype from, qsizetype* end)
{
    QString out;
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            out += text[++i];
            continue;
        }
        if (c == QLatin1Char('"')) {
            *end = i + 1;
            return out;
        }
        out += c;
    }
    *end = -1;
    return out;
}

bool ParseHexBytes(const QString& text, QByteArray* bytes)
{
    // Empty or blank text is a valid empty byte list. Otherwise each comma-separated part must be
    // one hex number up to FF, so "01, ff" gives two bytes, and a trailing comma fails the whole
    // value.
    bytes->clear();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return true;
    for (const QString& part : trimmed.split(QLatin1Char(','))) {
        bool ok = false;
        const uint byte = part.trimmed().toUInt(&ok, 16);
        if (!ok || byte > 0xFF)
            return false;
        bytes->append(static_cast<char>(byte));
    }
    return true;
}

// Reads `"name"=data` or `@=data` into the item; false when the line is not one.
bool ParseValueLine(const QString& line, RegFileItem* item)
{
    // When the name has been read, at points just after it: 1 for @, or the position after the
    // closing quote.
    qsizetype at = 0;
    if (line.startsWith(QLatin1Char('@'))) {
        item->value.name.clear();
        at = 1;
    } else if (line.startsWith(QLatin1Char('"'))) {
        item->value.name = Unquote(line, 0, &at);
        if (at < 0)
            return false;
    } else {
        return false;
    }
    while (at < line.size() && line[at].isSpace())
        ++at;
    if (at >= line.size() || line[at] != QLatin1Char('='))
        return false;
    const QString data = line.mid(at + 1).trimmed();
    // "name"=- marks the value for deletion; the name read above stays in the item.
    if (data == QLatin1String("-")) {
        item->kind = RegFileItem::Kind::DeleteValue;
        return true;
    }
    if (data.startsWith(QLatin1Char('"'))) {
        qsizetype end = 0;
        item->value.type = RegistryValue::Type::String;
        item->value.text = Unquote(data, 0, &end);
        // Anything but blanks after the closing quote makes the line unreadable.
        if (end < 0 || !data.mid(end).trimmed().isEmpty())
            return false;
        return true;
    }
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        bool ok = false;
        const QString digits = data.mid(6).trimmed();
        item->value.type = RegistryValue::Type::Dword;
        item->value.dword = digits.toUInt(&ok, 16);
        // At most eight hex digits are accepted, as in dword:0000000a, which gives 10.
        return ok && digits.size() <= 8;
    }
    if (data.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive)) {
        item->value.type = RegistryValue::Type::Binary;
        return ParseHexBytes(data.mid(4), &item->value.bytes);
    }
    // Other typed data, such as hex(2):..., is accepted as a line but marked Other, so it is never
    // written.
    item->kind = RegFileItem::Kind::Other;
    return true;
}

} // namespace

bool IsCurrentUserRoot(const QString& root)
{
    return root.compare(QLatin1String("HKEY_CURRENT_USER"), Qt::CaseInsensitive) == 0
           || root.compare(QLatin1String("HKCU"), Qt::CaseInsensitive) == 0;
}

bool IsKeyAtOrBelow(const QString& key, const QString& base)
{
    // Both sides are collapsed and a trailing backslash on base is dropped. The character after
    // the prefix must be a backslash, so Software\FooBar is not below Software\Foo.
    const QString k = CollapseKeyPath(key);
    QString b = CollapseKeyPath(base);
    if (b.endsWith(QLatin1Char('\\')))
        b.chop(1);
    if (k.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    return k.size() > b.size() && k.startsWith(b, Qt::CaseInsensitive) && k[b.size()] == QLatin1Char('\\');
}

QList<RegFileItem> ParseRegFile(const QString& text)
{
    QList<RegFileItem> items;
    QString root;
    QString key;
    bool inKey = false;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A value written over several lines ends each but the last with a backslash.
        while (line.endsWith(QLatin1Char('\\')) && !line.startsWith(QLatin1Char('[')) && i + 1 < lines.size()) {
            line.chop(1);
            QString next = lines[++i];
            if (next.endsWith(QLatin1Char('\r')))
                next.chop(1);
            line += next.trimmed();
        }
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed == QLatin1String("REGEDIT4")
            || trimmed.startsWith(QLatin1String("Windows Registry Editor")))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            QString path = trimmed.mid(1, trimmed.size() - 2);
            const bool deletion = path.startsWith(QLatin1Char('-'));
            if (deletion)
                path.remove(0, 1);
            const qsizetype slash = path.indexOf(QLatin1Char('\\'));
            // The root is upper-cased and the key collapsed, so [hkcu\Software\\X] yields root
            // HKCU and key Software\X.
            root = (slash < 0 ? path : path.left(slash)).toUpper();
            key = slash < 0 ? QString() : CollapseKeyPath(path.mid(slash + 1));
            // After a [-key] section, value lines have no key to go to, so they become Other until
            // the next plain section.
            inKey = !deletion;
            if (deletion) {
                RegFileItem item;
                item.kind = RegFileItem::Kind::DeleteKey;
                item.root = root;
                item.value.key = key;
                item.line = trimmed;
                items << item;
            }
            continue;
        }
        RegFileItem item;
        item.root = root;
        item.value.key = key;
        item.line = trimmed;
        // Value lines that come before any section also end up here as Other.
        if (!inKey || !ParseValueLine(trimmed, &item))
            item.kind = RegFileItem::Kind::Other;
        items << item;
    }
    return items;
}

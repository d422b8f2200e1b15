/*
 * Makes a batch file's start safe for cmd.exe by checking its path and putting a caret before each
 * special character of its arguments. `ArgumentsForProgram` passes a normal program's arguments
 * through unchanged. For a `.bat` or `.cmd` file it first tests the path and then escapes the
 * arguments. Any case it cannot hand over intact gives no result at all, never a partly escaped
 * list.
 */
#include "platform/BatchArguments.h"

#include <QDir>

namespace {

// The characters cmd.exe acts on outside double quotes.
bool IsCmdSpecial(QChar c)
{
    switch (c.unicode()) {
    case u'&':
    case u'|':
    case u'<':
    case u'>':
    case u'^':
    case u'(':
    case u')':
    case u'%': return true;
    default: return false;
    }
}

// QProcess wraps such an argument in double quotes on Windows.
bool IsQuotedByProcess(const QString& text)
{
    return text.isEmpty() || text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('\t'));
}

bool HoldsControlOrQuote(const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

} // namespace

bool IsBatchFile(const QString& file)
{
    return file.endsWith(QLatin1String(".bat"), Qt::CaseInsensitive)
           || file.endsWith(QLatin1String(".cmd"), Qt::CaseInsensitive);
}

std::optional<QStringList> BatchFileArguments(const QStringList& arguments)
{
    QStringList escaped;
    escaped.reserve(arguments.size());
    for (const QString& argument : arguments) {
        // A single argument that cannot be passed intact rejects the whole list.
        if (HoldsControlOrQuote(argument))
            return std::nullopt;
        // Inside the quotes QProcess adds, a caret would reach the file literally, so these stand
        // unescaped, and a % there cannot be protected.
        if (IsQuotedByProcess(argument)) {
            if (argument.contains(QLatin1Char('%')))
                return std::nullopt;
            escaped << argument;
            continue;
        }
        QString text;
        text.reserve(argument.size() * 2);
        for (const QChar c : argument) {
            // For example "a&b(1)" becomes "a^&b^(1^)".
            if (IsCmdSpecial(c))
                text += QLatin1Char('^');
            text += c;
        }
        escaped << text;
    }
    return escaped;
}

bool IsBatchFilePathSafe(const QString& path)
{
    if (path.isEmpty() || path.contains(QLatin1Char('%')) || HoldsControlOrQuote(path))
        return false;
    if (IsQuotedByProcess(path))
        return true;
    for (const QChar c : path) {
        if (IsCmdSpecial(c))
            return false;
    }
    return true;
}

std::optional<QStringList> ArgumentsForProgram(const QString& program, const QStringList& arguments)
{
    if (!IsBatchFile(program))
        return arguments;
    // The path is checked in its native form, with backslashes.
    if (!IsBatchFilePathSafe(QDir::toNativeSeparators(program)))
        return std::nullopt;
    return BatchFileArguments(arguments);
}

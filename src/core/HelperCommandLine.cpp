/*
 * Builds and parses the one command text the program passes to itself as a helper, with its pieces
 * joined by kHelperSeparator.
 */
#include "core/HelperCommandLine.h"

std::optional<QString> BuildHelperCommandText(const QString& verb, const QStringList& arguments)
{
    // Any '|' in the verb would shift where the split falls, so such a verb is refused.
    if (verb.isEmpty() || verb.contains(QLatin1Char('|')))
        return std::nullopt;
    QString text = verb;
    for (const QString& argument : arguments) {
        // A '|' at either end would join the separator next to it into a longer run.
        if (argument.contains(kHelperSeparator) || argument.startsWith(QLatin1Char('|'))
            || argument.endsWith(QLatin1Char('|')) || argument.contains(QLatin1Char('\n'))
            || argument.contains(QLatin1Char('\r')))
            return std::nullopt;
        text += kHelperSeparator + argument;
    }
    return text;
}

HelperCommand ParseHelperCommandText(const QString& commandText)
{
    // An empty text still gives one empty piece, so takeFirst has a piece to take. "Copy||a||||b"
    // gives the verb "copy" and the arguments a, an empty one, and b.
    QStringList pieces = commandText.split(kHelperSeparator);
    HelperCommand command;
    command.verb = pieces.takeFirst().toLower();
    command.arguments = pieces;
    return command;
}

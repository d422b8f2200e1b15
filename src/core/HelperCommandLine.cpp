#include "core/HelperCommandLine.h"

std::optional<QString> BuildHelperCommandText(const QString& verb, const QStringList& arguments)
{
    if (verb.isEmpty() || verb.contains(kHelperSeparator))
        return std::nullopt;
    QString text = verb;
    for (const QString& argument : arguments) {
        if (argument.contains(kHelperSeparator) || argument.contains(QLatin1Char('\n'))
            || argument.contains(QLatin1Char('\r')))
            return std::nullopt;
        text += kHelperSeparator + argument;
    }
    return text;
}

HelperCommand ParseHelperCommandText(const QString& commandText)
{
    QStringList pieces = commandText.split(kHelperSeparator);
    HelperCommand command;
    command.verb = pieces.takeFirst().toLower();
    command.arguments = pieces;
    return command;
}

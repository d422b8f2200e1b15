#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The program starts itself as a helper with one argument after its full path: the verb
// and its arguments joined by "||" ("split||/games/a/Store.7z||/export/a||10").
inline const QString kHelperSeparator = QStringLiteral("||");

struct HelperCommand {
    QString verb;          // lower case
    QStringList arguments; // pieces after the verb, as they stand
};

// The command text for a verb; empty when an argument holds "||", begins or ends with '|'
// (it could not be split back apart) or holds a line break.
std::optional<QString> BuildHelperCommandText(const QString& verb, const QStringList& arguments);

// Splits a command text at every "||"; the verb is piece 0 in lower case.
HelperCommand ParseHelperCommandText(const QString& commandText);

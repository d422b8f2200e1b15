// Batch files started on Windows: the arguments as cmd.exe reads them must reach the file
// as they were given. The reading is modelled here from cmd.exe's rules for a command line,
// so the rewriting is checked on Linux too.
#include "platform/BatchArguments.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// The command line QProcess makes on Windows (the arguments here hold no double quotes).
QString ProcessCommandLine(const QString& program, const QStringList& arguments)
{
    const auto quoted = [](const QString& text) {
        return text.isEmpty() || text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('\t'))
                   ? QLatin1Char('"') + text + QLatin1Char('"')
                   : text;
    };
    QString line = quoted(program);
    for (const QString& argument : arguments)
        line += QLatin1Char(' ') + quoted(argument);
    return line;
}

// What a batch file receives as %1, %2, ... from cmd.exe reading `line`: first each %name%
// of a set variable is replaced (an unset one stays as it is), then outside double quotes a
// caret takes the next character as text and blanks part the arguments. Nothing when an
// & | < > ( ) outside quotes would make the line do something else.
std::optional<QStringList> CmdReading(const QString& line, const QHash<QString, QString>& environment)
{
    QString expanded;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const qsizetype end = line[i] == QLatin1Char('%') ? line.indexOf(QLatin1Char('%'), i + 1) : -1;
        if (end > i + 1 && environment.contains(line.mid(i + 1, end - i - 1))) {
            expanded += environment.value(line.mid(i + 1, end - i - 1));
            i = end;
            continue;
        }
        expanded += line[i];
    }
    QStringList words{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < expanded.size(); ++i) {
        const QChar c = expanded[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('^') && i + 1 < expanded.size())
            ++i;
        else if (!quoted && c == QLatin1Char(' ')) {
            if (!words.last().isEmpty())
                words << QString();
            continue;
        } else if (!quoted && QStringLiteral("&|<>()").contains(c))
            return std::nullopt;
        words.last() += expanded[i];
    }
    words.removeFirst(); // the batch file itself
    return words;
}

TEST(BatchArguments, EachArgumentReachesTheBatchFileAsGiven)
{
    const QHash<QString, QString> environment{{QStringLiteral("PATH"), QStringLiteral("C:\\Windows")},
                                              {QStringLiteral("x"), QStringLiteral("ex")}};
    const struct {
        QStringList given;
        QStringList handed; // to QProcess
    } cases[] = {
        {{QStringLiteral("-fast")}, {QStringLiteral("-fast")}},
        {{QStringLiteral("a&b")}, {QStringLiteral("a^&b")}},
        {{QStringLiteral("x|y<z>w")}, {QStringLiteral("x^|y^<z^>w")}},
        {{QStringLiteral("^"), QStringLiteral("(1)")}, {QStringLiteral("^^"), QStringLiteral("^(1^)")}},
        {{QStringLiteral("50%"), QStringLiteral("%PATH%"), QStringLiteral("%x%y%")},
         {QStringLiteral("50^%"), QStringLiteral("^%PATH^%"), QStringLiteral("^%x^%y^%")}},
        // QProcess quotes these, and inside quotes cmd.exe takes & | < > ^ ( ) as text.
        {{QStringLiteral("C:\\Games\\R&D Soft"), QStringLiteral("a ^ (b) | c")},
         {QStringLiteral("C:\\Games\\R&D Soft"), QStringLiteral("a ^ (b) | c")}},
        {{QStringLiteral("-x"), QStringLiteral("a&b"), QStringLiteral("c d")},
         {QStringLiteral("-x"), QStringLiteral("a^&b"), QStringLiteral("c d")}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.join(QLatin1Char(',')).toStdString());
        const std::optional<QStringList> handed = BatchFileArguments(c.given);
        ASSERT_TRUE(handed);
        EXPECT_EQ(*handed, c.handed);
        QStringList received;
        for (const QString& argument : c.given)
            received << (argument.contains(QLatin1Char(' ')) ? QLatin1Char('"') + argument + QLatin1Char('"') : argument);
        EXPECT_EQ(CmdReading(ProcessCommandLine(QStringLiteral("C:\\Games\\go.bat"), *handed), environment), received);
    }
    // Unchanged, the same arguments would not get there.
    EXPECT_EQ(CmdReading(ProcessCommandLine(QStringLiteral("go.bat"), {QStringLiteral("a&b")}), environment), std::nullopt);
    EXPECT_EQ(CmdReading(ProcessCommandLine(QStringLiteral("go.bat"), {QStringLiteral("%PATH%")}), environment),
              QStringList{QStringLiteral("C:\\Windows")});
}

TEST(BatchArguments, ArgumentsThatCannotGetThereWholeAreRefused)
{
    for (const QString& argument : {QStringLiteral("say \"hi\""), QStringLiteral("\""), QStringLiteral("two\r\nlines"),
                                    QStringLiteral("a\tb%"), QStringLiteral("100% sure")}) {
        EXPECT_EQ(BatchFileArguments({QStringLiteral("fine"), argument}), std::nullopt) << argument.toStdString();
    }
}

TEST(BatchArguments, OnlyBatchFilesAreRewrittenAndTheirPathsMustStandUnchanged)
{
    const struct {
        const char* program;
        QStringList given;
        std::optional<QStringList> handed;
    } cases[] = {
        {"C:/Games/game.exe",
         {QStringLiteral("a&b"), QStringLiteral("50%")},
         QStringList{QStringLiteral("a&b"), QStringLiteral("50%")}},
        {"C:/Games/GO.BAT", {QStringLiteral("a&b")}, QStringList{QStringLiteral("a^&b")}},
        {"C:/Games/go.Cmd", {QStringLiteral("%x%")}, QStringList{QStringLiteral("^%x^%")}},
        {"C:/R&D Soft/go.bat", {QStringLiteral("a")}, QStringList{QStringLiteral("a")}},
        {"C:/R&D/go.bat", {}, std::nullopt},
        {"C:/a(b)/go.bat", {}, std::nullopt},
        {"C:/100% done/go.bat", {}, std::nullopt},
        {"C:/Games/go.bat", {QStringLiteral("a b%")}, std::nullopt},
        {"C:/Games/go.bat.exe", {QStringLiteral("a&b")}, QStringList{QStringLiteral("a&b")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArgumentsForProgram(QString::fromUtf8(c.program), c.given), c.handed) << c.program;
}

} // namespace

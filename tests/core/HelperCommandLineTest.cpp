// The one argument a helper copy of the program receives: what the window builds must split
// back into the same verb and arguments, and what could not must never be built.
#include "core/HelperCommandLine.h"

#include <gtest/gtest.h>

namespace {

// Reads each literal as UTF-8, so the Korean paths in the cases compare equal to what the builder
// and parser return.
QStringList Strings(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

// Each case must build into exactly the given text and then parse back. The parsed arguments must
// equal the originals, including empty ones and spaces, while the verb comes back lower-cased.
TEST(HelperCommandLine, WhatIsBuiltSplitsBackIntoTheSameVerbAndArguments)
{
    const struct {
        const char* verb;
        std::initializer_list<const char*> arguments;
        const char* text;
        // The verb expected after parsing, which is lower case even when the verb was built in
        // capitals.
        const char* parsedVerb;
    } cases[] = {
        {"copy", {"/a b/src", "/c/dst"}, "copy||/a b/src||/c/dst", "copy"},
        {"split", {"/games/a/Store.7z", "/export/a", "10"}, "split||/games/a/Store.7z||/export/a||10", "split"},
        {"MERGE2", {"/export/a", "Doom"}, "MERGE2||/export/a||Doom", "merge2"}, // verbs are matched in lower case
        {"list", {}, "list", "list"},
        {"move", {"", ""}, "move||||", "move"},             // empty arguments keep their places
        {"copy", {"/a|b", "/c"}, "copy||/a|b||/c", "copy"}, // a single '|' inside is plain text
        {"copy", {"C:\\게임\\둠", "D:\\Export\\둠 2"}, "copy||C:\\게임\\둠||D:\\Export\\둠 2", "copy"},
        {"echo", {"  spaced  ", "tab\there"}, "echo||  spaced  ||tab\there", "echo"},
    };
    for (const auto& c : cases) {
        const QStringList arguments = Strings(c.arguments);
        const std::optional<QString> text = BuildHelperCommandText(QString::fromUtf8(c.verb), arguments);
        // This is an ASSERT rather than an EXPECT because the next line dereferences the optional,
        // and that would be undefined if it were empty.
        ASSERT_TRUE(text.has_value()) << c.text;
        EXPECT_EQ(*text, QString::fromUtf8(c.text));
        const HelperCommand parsed = ParseHelperCommandText(*text);
        EXPECT_EQ(parsed.verb, QString::fromUtf8(c.parsedVerb)) << c.text;
        EXPECT_EQ(parsed.arguments, arguments) << c.text;
    }
}

// Building is refused when the text could not be split back or holds a line break. For example,
// "/a||b" would split at its own "||" into "/a" and "b", giving three arguments instead of two. An
// empty verb and a verb holding '|' are refused too.
TEST(HelperCommandLine, ArgumentsThatCouldNotBeSplitBackAreRefused)
{
    const struct {
        const char* verb;
        std::initializer_list<const char*> arguments;
        const char* why;
    } cases[] = {
        {"copy", {"/a||b", "/c"}, "holds the separator"},
        {"copy", {"|a", "/c"}, "begins with '|'"},
        {"copy", {"/a", "c|"}, "ends with '|'"},
        {"copy", {"|"}, "is a single '|'"},
        {"copy", {"/a\nb", "/c"}, "holds a line feed"},
        {"copy", {"/a", "b\r"}, "holds a carriage return"},
        {"", {"/a"}, "the verb is empty"},
        {"co|py", {"/a"}, "the verb holds '|'"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(BuildHelperCommandText(QString::fromUtf8(c.verb), Strings(c.arguments)).has_value()) << c.why;
}

// Parsing accepts any text and splits at each "||" from the left. So "a|||b" uses its first two
// bars as the separator and keeps "|b", and "a||||b" leaves an empty argument between two
// separators. Empty text gives an empty verb and no arguments.
TEST(HelperCommandLine, AnyTextSplitsAtEverySeparator)
{
    const struct {
        const char* text;
        const char* verb;
        std::initializer_list<const char*> arguments;
    } cases[] = {
        {"", "", {}},
        {"Split", "split", {}},
        {"x||", "x", {""}},
        {"||a", "", {"a"}},
        {"a|||b", "a", {"|b"}},
        {"a||||b", "a", {"", "b"}},
        {"COPY||Mixed Case||2", "copy", {"Mixed Case", "2"}}, // only the verb is lower-cased
    };
    for (const auto& c : cases) {
        const HelperCommand parsed = ParseHelperCommandText(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed.verb, QString::fromUtf8(c.verb)) << c.text;
        EXPECT_EQ(parsed.arguments, Strings(c.arguments)) << c.text;
    }
}

} // namespace

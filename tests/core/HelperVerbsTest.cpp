/*
 * Tests the helper verb table. Verbs are added with a name, a minimum argument count and a
 * function taking the app paths and arguments, and they are found through the lower-cased verb
 * that ParseHelperCommandText gives. Unknown verbs and too few arguments both return
 * kHelperBadArguments.
 */
#include "core/HelperVerbs.h"
#include "platform/AppPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(HelperVerbTable, RunsARegisteredVerbAndRefusesUnknownVerbsAndShortArguments)
{
    HelperVerbTable table;
    RegisterFileVerbs(table);
    QStringList seen;
    table.add({QStringLiteral("Echo"), 1, [&](const AppPaths&, const QStringList& a) {
                   seen = a;
                   return VerbResult{};
               }});
    const AppPaths paths = AppPaths::fromEnvironment();

    // clang-format off
    const struct {
        const char* commandText;
        int exitCode;
    } cases[] = {
        {"echo||one||two", kHelperSucceeded},
        {"ECHO||x", kHelperSucceeded},  // verbs are matched in lower case
        {"echo", kHelperBadArguments},  // too few arguments
        {"frobnicate||x", kHelperBadArguments},
        {"split||a||b", kHelperBadArguments},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(table.run(paths, ParseHelperCommandText(QString::fromLatin1(c.commandText))).exitCode, c.exitCode)
            << c.commandText;
    // Only {"x"} is left because the "ECHO||x" run overwrote what "echo||one||two" stored. The
    // bare "echo" never reached the function.
    EXPECT_EQ(seen, QStringList{QStringLiteral("x")});
    for (const char* name : {"merge", "merge2", "split", "copy", "move"})
        EXPECT_NE(table.find(QString::fromLatin1(name)), nullptr) << name;
}

TEST(HelperVerbTable, ALaterVerbOfTheSameNameReplacesTheEarlierOne)
{
    HelperVerbTable table;
    table.add({QStringLiteral("x"), 0, [](const AppPaths&, const QStringList&) {
                   return VerbResult{kHelperBadArguments, {}};
               }});
    // "X" replaces "x" because names match regardless of case. Running "x||" (verb "x" with one
    // empty argument, enough for a count of 0) therefore returns the second verb's kHelperFailed.
    table.add({QStringLiteral("X"), 0, [](const AppPaths&, const QStringList&) { return VerbResult{kHelperFailed, {}}; }});
    EXPECT_EQ(table.run(AppPaths::fromEnvironment(), ParseHelperCommandText(QStringLiteral("x||"))).exitCode, kHelperFailed);
}

} // namespace

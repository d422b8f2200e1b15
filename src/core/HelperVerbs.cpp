/*
 * Keeps a table of named helper verbs, each with a minimum argument count and a callable, and
 * dispatches a parsed helper command to the entry whose name matches. add lower-cases every name
 * and replaces a same-named entry in place, so the table keeps its first insertion order. find
 * compares the given name exactly against those lower-case names. run checks the verb and its
 * argument count before calling the verb's callable. RegisterFileVerbs fills a table with the core
 * file verbs.
 */
#include "core/HelperVerbs.h"

#include <algorithm>

void HelperVerbTable::add(HelperVerb verb)
{
    verb.name = verb.name.toLower();
    const auto same = std::find_if(m_verbs.begin(), m_verbs.end(), [&](const HelperVerb& v) { return v.name == verb.name; });
    if (same != m_verbs.end())
        *same = std::move(verb);
    else
        m_verbs.push_back(std::move(verb));
}

const HelperVerb* HelperVerbTable::find(const QString& name) const
{
    // Names are stored lower case, so a lookup with any capital letter never matches.
    const auto found = std::find_if(m_verbs.begin(), m_verbs.end(), [&](const HelperVerb& v) { return v.name == name; });
    return found == m_verbs.end() ? nullptr : &*found;
}

QStringList HelperVerbTable::names() const
{
    QStringList names;
    for (const HelperVerb& verb : m_verbs)
        names << verb.name;
    return names;
}

VerbResult HelperVerbTable::run(const AppPaths& paths, const HelperCommand& command) const
{
    const HelperVerb* verb = find(command.verb);
    if (!verb)
        return {kHelperBadArguments, QStringLiteral("Unknown helper verb: %1").arg(command.verb)};
    // The count is a minimum: extra arguments are passed on untouched. For example, "split" with
    // only two arguments returns kHelperBadArguments here, before its callable would index a[2].
    if (command.arguments.size() < verb->arguments)
        return {kHelperBadArguments,
                QStringLiteral("The verb %1 needs %2 arguments").arg(command.verb).arg(verb->arguments)};
    return verb->run(paths, command.arguments);
}

void RegisterFileVerbs(HelperVerbTable& table)
{
    // clang-format off
    table.add({QStringLiteral("merge"), 2, [](const AppPaths& paths, const QStringList& a) { return RunMergeVerb(paths, a[0], a[1]); }});
    // Each callable indexes only as many arguments as its count, which run has checked. Only
    // "merge" uses the paths.
    table.add({QStringLiteral("merge2"), 2, [](const AppPaths&, const QStringList& a) { return RunMerge2Verb(a[0], a[1]); }});
    table.add({QStringLiteral("split"), 3, [](const AppPaths&, const QStringList& a) { return RunSplitVerb(a[0], a[1], a[2]); }});
    table.add({QStringLiteral("copy"), 2, [](const AppPaths&, const QStringList& a) { return RunCopyVerb(a[0], a[1]); }});
    table.add({QStringLiteral("move"), 2, [](const AppPaths&, const QStringList& a) { return RunMoveVerb(a[0], a[1]); }});
    table.add({QStringLiteral("copyfolder"), 2, [](const AppPaths&, const QStringList& a) { return RunCopyFolderVerb(a[0], a[1]); }});
    // clang-format on
}

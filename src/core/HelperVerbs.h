#pragma once

#include "core/FileVerbs.h"
#include "core/HelperCommandLine.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class AppPaths;

// One verb the program runs as its own helper ("split||SRC||BASE||MB").
struct HelperVerb {
    QString name;      // lower case, as the command text names it
    int arguments = 0; // how many pieces at least follow the verb
    std::function<VerbResult(const AppPaths& paths, const QStringList& arguments)> run;
};

// The verbs a build offers. Each subsystem registers its own from the program's entry, so
// adding a verb touches only the subsystem that owns it.
class HelperVerbTable {
public:
    // A later verb of the same name replaces the earlier one.
    void add(HelperVerb verb);
    const HelperVerb* find(const QString& name) const;
    // The registered names, in the order they were added.
    QStringList names() const;
    // Runs the command's verb: kHelperBadArguments for an unknown verb or too few arguments.
    VerbResult run(const AppPaths& paths, const HelperCommand& command) const;

private:
    std::vector<HelperVerb> m_verbs;
};

// The file verbs of core: merge, merge2, split, copy, move, copyfolder.
void RegisterFileVerbs(HelperVerbTable& table);

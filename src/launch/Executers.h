#pragma once

// The launch side of the executer table (settings/ExecuterTable.h, kept below the library
// so titles can be tagged from it): the questions the DOSBox road asks, each answered by
// the executer's row.
#include "settings/ExecuterTable.h"

#include <QString>

// The DOSBox build folder under <program folder>/Executer that runs an executer. An
// executer that runs no DOSBox looks for a build of its own name (which no pack brings).
QString ExecuterToBuild(const QString& executer);

// The executer's configuration uses what only its pack's build offers: Windows 95/98
// images mount their disks on IDE positions ("-ide"), and the "-x" executers are written
// for DOSBox-x. A plain DOSBox of the system cannot run them.
bool NeedsOwnBuild(const QString& executer);

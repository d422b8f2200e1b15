/*
 * Answers the DOSBox road's questions from the executer's looked-up row.
 */
#include "launch/Executers.h"

QString ExecuterToBuild(const QString& executer)
{
    return LookUpExecuter(executer).buildName();
}

bool NeedsOwnBuild(const QString& executer)
{
    return LookUpExecuter(executer).ownBuildOnly;
}

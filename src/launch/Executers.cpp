#include "launch/Executers.h"

QString ExecuterToBuild(const QString& executer)
{
    return LookUpExecuter(executer).buildName();
}

bool IsWindowsImage(const QString& executer)
{
    return LookUpExecuter(executer).isWindowsImage();
}

bool NeedsOwnBuild(const QString& executer)
{
    return LookUpExecuter(executer).ownBuildOnly;
}

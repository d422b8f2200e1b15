#include "launch/Executers.h"

QString ExecuterToBuild(const QString& executer)
{
    const ExecuterInfo info = LookUpExecuter(executer);
    return info.build.isEmpty() ? executer : info.build;
}

bool IsWindowsImage(const QString& executer)
{
    return LookUpExecuter(executer).isWindowsImage();
}

bool NeedsOwnBuild(const QString& executer)
{
    return LookUpExecuter(executer).ownBuildOnly;
}

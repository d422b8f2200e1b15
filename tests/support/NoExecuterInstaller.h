#pragma once

#include "launch/DosboxConf.h"

// Installs nothing: the packs a run needs are taken as they are in the program folder.
class NoExecuterInstaller : public ExecuterInstaller {
public:
    bool EnsureExecuterInstalled(const QString&, bool) override { return true; }
};

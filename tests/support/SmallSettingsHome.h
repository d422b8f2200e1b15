#pragma once

#include "settings/OptionSchemaLoader.h"
#include "settings/SettingsState.h"
#include "support/TestFolder.h"

// A program folder with an empty games folder and a two-option schema: the executer
// ("version", an index into a short list whose default is W95KR_old) and a text option.
struct SmallSettingsHome {
    TestFolder home;
    SettingsState state;

    SmallSettingsHome()
    {
        state.paths = AppPaths(home.root());
        state.gOptionSchema =
            ParseOptionSchema(QStringLiteral(
                                  "\n@Tl\nEmulator|version;0.72|0.73|0.74|NP21|M88|0.74_SVN|W31KR|W95KR_old;<INDEX>\n"
                                  "Card|macaddr;;<TEXT>\nend\n"),
                              {});
        state.gGamesFolder = home.makeFolder(QStringLiteral("Games"));
    }
};

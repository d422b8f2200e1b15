/*
 * Checks that GameFolderPath puts one slash between the games folder and the game's folder name,
 * and keeps Korean names and drive-letter paths exactly as given.
 */
#include "core/GameFolderPath.h"

#include <gtest/gtest.h>

namespace {

TEST(GameFolderPath, JoinsTheGamesFolderAndTheGameByOneSlash)
{
    // clang-format off
    const struct {
        const char* gamesFolder;
        const char* folder;
        // The empty folder shows no special case: the slash is still added, so "/home/u/Games" and
        // "" give "/home/u/Games/".
        const char* expected;
    } cases[] = {
        {"/home/u/Games", "Doom", "/home/u/Games/Doom"},
        {"/home/u/Games", "게임 하나", "/home/u/Games/게임 하나"},
        {"C:/Kelvorunda/Games", "Keen 4", "C:/Kelvorunda/Games/Keen 4"},
        {"/home/u/Games", "", "/home/u/Games/"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(GameFolderPath(QString::fromUtf8(c.gamesFolder), QString::fromUtf8(c.folder)),
                  QString::fromUtf8(c.expected))
            << c.folder;
}

} // namespace

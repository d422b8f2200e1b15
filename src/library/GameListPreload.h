#pragma once

#include "library/GameLibrary.h"
#include "platform/LegacyCodec.h"

#include <QString>
#include <future>
#include <optional>

// The list cache, read on a thread of its own from the moment the window's module starts:
// at 10,000 games the cache takes about as long to read as the program takes to make its
// application object and its window, so the two go side by side.
class GameListPreload {
public:
    GameListPreload(const QString& programFolder, const LegacyCodec& codec);
    // Waits for a read that nobody took.
    ~GameListPreload();
    GameListPreload(const GameListPreload&) = delete;
    GameListPreload& operator=(const GameListPreload&) = delete;

    // What LoadGameList gives for the folder: the read made ahead, once it has ended, when
    // it was made for this folder and code page (its errors are thrown here), else a read
    // of its own. Only the first call finds the read made ahead; one that does not fit is
    // dropped.
    std::optional<GameLibrary> load(const QString& programFolder, const LegacyCodec& codec, QString* why = nullptr);

private:
    struct Read {
        std::optional<GameLibrary> library;
        QString why;
    };
    QString m_programFolder;
    QByteArray m_codePage;
    std::future<Read> m_read;
};

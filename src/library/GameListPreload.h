#pragma once

#include "library/GameLibrary.h"
#include "platform/LegacyCodec.h"

#include <QString>
#include <future>
#include <optional>

// The list cache, read on a thread of its own from the moment the program starts: at
// 10,000 games its pictures take longer to read than the program takes to load its
// libraries and make its window, so the two go side by side.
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

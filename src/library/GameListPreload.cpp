#include "library/GameListPreload.h"

#include "library/GameListCache.h"

#include <QThread>

GameListPreload::GameListPreload(const QString& programFolder, const LegacyCodec& codec)
    : m_programFolder(programFolder), m_codePage(codec.codePage())
{
    // Qt takes the first thread that makes an object of its own for the main thread. The
    // read makes some, and this may run before the application object exists.
    QThread::currentThread();
    m_read = std::async(std::launch::async, [programFolder, codec] {
        Read read;
        read.library = LoadGameList(programFolder, codec, &read.why);
        return read;
    });
}

GameListPreload::~GameListPreload()
{
    if (m_read.valid())
        m_read.wait();
}

std::optional<GameLibrary> GameListPreload::load(const QString& programFolder, const LegacyCodec& codec, QString* why)
{
    if (!m_read.valid())
        return LoadGameList(programFolder, codec, why);
    if (programFolder != m_programFolder || codec.codePage() != m_codePage) {
        m_read.wait();
        m_read = {};
        return LoadGameList(programFolder, codec, why);
    }
    Read read = m_read.get();
    if (why)
        *why = read.why;
    return std::move(read.library);
}

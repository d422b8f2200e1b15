/*
 * Writes a synthetic collection of DOS game folders for the benchmarks. Each index gets a
 * GameNNNNN folder with two executables and a DosBox folder holding title, genre, extra-info,
 * autoexec and icon files, with the text encoded as CP949. Every 4th, 8th and 16th game also gets
 * an edit.conf, a Store.7z or a CD.conf. A folder that already has an info.txt is left untouched,
 * so calling this again on the same folder only adds the missing games.
 */
#include "SyntheticCollection.h"

#include "library/Picture.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

namespace {

// Truncate makes a rewrite replace the old content; if the open fails, nothing is written and
// nothing is reported.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray Cp949(const QString& text)
{
    return QStringEncoder("CP949").encode(text);
}

} // namespace

void WriteSyntheticCollection(const QString& gamesFolder, int count)
{
    // A single 32×32 JPEG, encoded once and written for every game.
    const QByteArray icon = Picture::filled(32, 32, qRgb(30, 120, 200)).encodeJpeg();
    const QStringList genresK{QStringLiteral("액션/아케이드"), QStringLiteral("어드벤처"), QStringLiteral("롤플레잉"),
                              QStringLiteral("슈팅"), QStringLiteral("보드/퍼즐")};
    const QStringList genresE{QStringLiteral("Action/Arcade"), QStringLiteral("Adventure"), QStringLiteral("RPG"),
                              QStringLiteral("Shooter"), QStringLiteral("Board/Puzzle")};
    for (int i = 0; i < count; ++i) {
        // Five-digit zero padding gives names such as Game00042, which sort in index order.
        const QString name = QStringLiteral("Game%1").arg(i, 5, 10, QLatin1Char('0'));
        const QString folder = gamesFolder + QLatin1Char('/') + name;
        const QString dosbox = folder + QStringLiteral("/DosBox");
        // info.txt is written in every folder this function creates, so its presence marks a game
        // as already done.
        if (QFile::exists(dosbox + QStringLiteral("/info.txt")))
            continue;
        QDir().mkpath(dosbox + QStringLiteral("/CD"));
        QDir().mkpath(dosbox + QStringLiteral("/Manual"));
        WriteFile(folder + QStringLiteral("/GAME.EXE"), QByteArray(2048, 'M'));
        WriteFile(folder + QStringLiteral("/SETUP.EXE"), QByteArray(1024, 'M'));
        // The first line holds the Korean and English titles separated by the 0x03 byte; two
        // description lines follow.
        WriteFile(dosbox + QStringLiteral("/info.txt"),
                  Cp949(QStringLiteral("게임 %1 모험\3Game %1 Adventure\r\n오래된 도스 게임입니다.\r\nAn old DOS game.\r\n")
                            .arg(i)));
        WriteFile(dosbox + QStringLiteral("/GenreK.dat"), Cp949(genresK[i % 5] + QStringLiteral("\r\n")));
        WriteFile(dosbox + QStringLiteral("/GenreE.dat"), Cp949(genresE[i % 5] + QStringLiteral("\r\n")));
        WriteFile(dosbox + QStringLiteral("/ExtraInfo.txt"),
                  Cp949(QStringLiteral("퍼블리셔 %1\r\n19%2\r\n한국어\r\n한국\r\n").arg(i % 37).arg(90 + i % 10)));
        WriteFile(dosbox + QStringLiteral("/autoexec.conf"), "GAME.EXE\r\n");
        WriteFile(dosbox + QStringLiteral("/Icon.jpg"), icon);
        // Of 10,000 games, 2,500 get an edit.conf, 1,250 a Store.7z and 625 a CD.conf; the
        // edit.conf change value is i % 39.
        if (i % 4 == 0)
            WriteFile(dosbox + QStringLiteral("/edit.conf"),
                      QByteArray("ver.18.03.11\r\n0|0|") + QByteArray::number(i % 39) + "\r\n5|2|500\r\n6|5|3");
        if (i % 8 == 0)
            WriteFile(folder + QStringLiteral("/Store.7z"), QByteArray(4096, '7'));
        if (i % 16 == 0)
            WriteFile(dosbox + QStringLiteral("/CD.conf"), "1\r\n0\r\n");
    }
}

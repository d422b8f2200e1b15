#include "library/GameListCache.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/NumberReading.h"
#include "library/IconAtlas.h"
#include "platform/AtomicSave.h"
#include "platform/CaseInsensitiveLookup.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QtEndian>
#include <cstring>
#include <functional>
#include <future>
#include <vector>
#include <utility>

namespace {

// The library holds at most 32,767 games (record numbers are 16-bit): the pictures of one
// that size are read while its records are parsed.
constexpr int kLargestLibrary = 32767;

// The nine fields every reader knows, then the facts of the title tags: packed, CD
// settings, own settings (1 or 0) and the executer tag's text. The titles are stored
// without their tags; readers of nine fields pass the others over.
constexpr int kFieldsWithFacts = 13;

struct IconFileRead {
    std::optional<QByteArray> bytes;
    QString why;
};

bool Fail(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

QString CacheFile(const QString& programFolder, const QString& name)
{
    return ResolveCaseInsensitive(programFolder, name);
}

// Something other than a regular file of its own stands on the cache file's name.
bool HeldByOther(const QString& path)
{
    const QFileInfo info(path);
    return IsLink(info) || (info.exists() && !info.isFile());
}

} // namespace

QSize IconAtlasSize(int count)
{
    if (count <= 0)
        return {};
    return {32 * std::min(count, kAtlasCellsPerRow), 32 * ((count - 1) / kAtlasCellsPerRow + 1)};
}

QPoint IconAtlasCell(int index)
{
    return {32 * (index % kAtlasCellsPerRow), 32 * (index / kAtlasCellsPerRow)};
}

Picture BuildIconAtlas(const GameLibrary& library)
{
    const QSize size = IconAtlasSize(library.size());
    Picture atlas = Picture::filled(size.width(), size.height(), qRgba(255, 255, 255, 255));
    for (int n = 0; n < library.size(); ++n) {
        const QPoint cell = IconAtlasCell(n);
        atlas.paste(library.at(n).icon().rescaled(32, 32, Picture::Filter::Bicubic), cell.x(), cell.y());
    }
    return atlas;
}

namespace {

void PutLe32(uchar* at, quint32 value)
{
    qToLittleEndian<quint32>(value, at);
}

// A game's 32 x 32 picture on white into its cell, as blue-green-red rows of a bottom-up
// bitmap. A picture still in the list cache is copied from the file's bytes: rewriting the
// cache after a delete or a new folder need not decode every icon of the collection again.
void PutIconCell(const GameEntry& entry, uchar* pixels, qsizetype stride, int height, QPoint cell)
{
    const auto rowAt = [&](int row) { return pixels + stride * (height - 1 - (cell.y() + row)) + qsizetype(cell.x()) * 3; };
    QPoint cached;
    const IconAtlas* atlas = entry.cachedIcon(&cached);
    if (atlas && atlas->cellRowBgr(cached.x(), cached.y(), 0, rowAt(0))) {
        for (int row = 1; row < 32; ++row)
            atlas->cellRowBgr(cached.x(), cached.y(), row, rowAt(row));
        return;
    }
    const QImage decoded = entry.icon().rescaled(32, 32, Picture::Filter::Bicubic).onWhite().toImage();
    if (decoded.width() != 32 || decoded.height() != 32)
        return; // no picture: the cell stays white
    for (int row = 0; row < 32; ++row) {
        const QRgb* from = reinterpret_cast<const QRgb*>(decoded.constScanLine(row));
        uchar* to = rowAt(row);
        for (int col = 0; col < 32; ++col) {
            to[col * 3] = static_cast<uchar>(qBlue(from[col]));
            to[col * 3 + 1] = static_cast<uchar>(qGreen(from[col]));
            to[col * 3 + 2] = static_cast<uchar>(qRed(from[col]));
        }
    }
}

} // namespace

namespace {

// IconList.bmp for `library`, handed to `write` in file order: the header, then one band of
// 32 rows (one row of cells) at a time, bottom band first as the rows are bottom-up. One
// band's buffer serves every band, so a large collection's 30 MB file never stands whole in
// memory. False as soon as `write` fails.
bool WriteIconAtlas(const GameLibrary& library, int storedCount, const std::function<bool(QByteArrayView)>& write)
{
    const QSize size = IconAtlasSize(library.size());
    if (size.isEmpty())
        return false;
    // A 24-bit bitmap, rows bottom-up, as the cache has always been written; 32 pixels of 3
    // bytes make every row a multiple of 4 bytes, so there is no padding.
    constexpr int kHeaderBytes = 14 + 40;
    const qsizetype stride = qsizetype(size.width()) * 3;
    const qsizetype pixelBytes = stride * size.height();
    uchar b[kHeaderBytes] = {};
    b[0] = 'B';
    b[1] = 'M';
    PutLe32(b + 2, static_cast<quint32>(kHeaderBytes + pixelBytes));
    PutLe32(b + 6, static_cast<quint32>(storedCount)); // the reserved words: how many pictures it holds
    PutLe32(b + 10, kHeaderBytes);
    PutLe32(b + 14, 40);
    PutLe32(b + 18, static_cast<quint32>(size.width()));
    PutLe32(b + 22, static_cast<quint32>(size.height()));
    qToLittleEndian<quint16>(1, b + 26);  // planes
    qToLittleEndian<quint16>(24, b + 28); // bits per pixel
    PutLe32(b + 34, static_cast<quint32>(pixelBytes));
    PutLe32(b + 38, 2835); // 72 dots per inch, as the picture library writes bitmaps
    PutLe32(b + 42, 2835);
    if (!write(QByteArrayView(b, kHeaderBytes)))
        return false;
    constexpr int kBandRows = 32;
    std::vector<uchar> band(size_t(stride) * kBandRows);
    for (int top = size.height() - kBandRows; top >= 0; top -= kBandRows) {
        std::fill(band.begin(), band.end(), uchar(0xFF));
        const int first = top / 32 * kAtlasCellsPerRow;
        for (int n = first; n < std::min(first + kAtlasCellsPerRow, library.size()); ++n)
            PutIconCell(library.at(n), band.data(), stride, kBandRows, QPoint(IconAtlasCell(n).x(), 0));
        if (!write(QByteArrayView(band.data(), qsizetype(band.size()))))
            return false;
    }
    return true;
}

} // namespace

QByteArray EncodeIconAtlas(const GameLibrary& library)
{
    QByteArray bmp;
    WriteIconAtlas(library, 0, [&bmp](QByteArrayView bytes) {
        bmp.append(bytes);
        return true;
    });
    return bmp;
}

QString GameListText(const GameLibrary& library)
{
    QStringList records;
    records.reserve(library.size());
    for (const GameEntry& entry : library.entries()) {
        const GameRecord& r = entry.record;
        QStringList fields{WithoutFieldBreaks(r.Folder),
                           WithoutFieldBreaks(r.Title[0]) + kTitleSeparator + WithoutFieldBreaks(r.Title[1]),
                           WithoutFieldBreaks(r.GenreK),
                           WithoutFieldBreaks(r.GenreE),
                           QString::number(r.ExecuterIndex),
                           WithoutFieldBreaks(r.Publisher),
                           WithoutFieldBreaks(r.Released),
                           WithoutFieldBreaks(r.Language),
                           WithoutFieldBreaks(r.Country)};
        // A record read from an older cache and never split goes back as it came.
        if (!r.TitlesTagged)
            fields << QString::number(r.Tags.packed) << QString::number(r.Tags.hasCdSettings)
                   << QString::number(r.Tags.hasOwnSettings) << QString::number(r.Tags.executerTag);
        records << fields.join(kFieldSeparator);
    }
    return records.join(kRecordSeparator) + QStringLiteral("\r\n");
}

std::optional<std::vector<GameRecord>> ParseGameListText(const QString& text, QString* why)
{
    QString line = text.section(QLatin1Char('\n'), 0, 0);
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    if (line.isEmpty()) {
        Fail(why, QStringLiteral("the cache is empty"));
        return std::nullopt;
    }
    const QStringList parts = line.split(kRecordSeparator);
    std::vector<GameRecord> records;
    records.reserve(static_cast<size_t>(parts.size()));
    QSet<QString> folders;
    for (const QString& part : parts) {
        const QStringList fields = part.split(kFieldSeparator);
        if (fields.size() < 9) {
            Fail(why, QStringLiteral("a record has %1 of its 9 fields").arg(fields.size()));
            return std::nullopt;
        }
        const qsizetype separator = fields[1].indexOf(kTitleSeparator);
        if (separator < 0) {
            Fail(why, QStringLiteral("a record has no English title"));
            return std::nullopt;
        }
        if (!IsSinglePathElement(fields[0]) || folders.contains(fields[0])) {
            Fail(why, QStringLiteral("the folder \"%1\" is not one game folder").arg(fields[0]));
            return std::nullopt;
        }
        folders.insert(fields[0]);
        GameRecord record;
        record.Folder = fields[0];
        record.Title[0] = fields[1].left(separator);
        record.Title[1] = fields[1].mid(separator + 1).section(kTitleSeparator, 0, 0);
        record.GenreK = fields[2];
        record.GenreE = fields[3];
        record.ExecuterIndex = static_cast<int>(std::clamp<qint64>(RoundHalfEven(NumericReading(fields[4])), -32768, 32767));
        record.Publisher = fields[5];
        record.Released = fields[6];
        record.Language = fields[7];
        record.Country = fields[8];
        // A cache written before the tag facts had fields of their own holds the titles
        // with their tags; the start-up splits them with the edition's texts.
        if (fields.size() >= kFieldsWithFacts) {
            const auto flag = [&](int field) { return fields[field] == QLatin1String("1"); };
            record.Tags.packed = flag(9);
            record.Tags.hasCdSettings = flag(10);
            record.Tags.hasOwnSettings = flag(11);
            record.Tags.executerTag =
                static_cast<int>(std::clamp<qint64>(RoundHalfEven(NumericReading(fields[12])), 0, 32767));
        } else {
            record.TitlesTagged = true;
        }
        record.IconIndex = static_cast<int>(records.size()) + 1;
        records.push_back(std::move(record));
    }
    return records;
}

bool ListCacheNameHeld(const QString& programFolder)
{
    return HeldByOther(CacheFile(programFolder, QStringLiteral("Gamelist.lst")))
           || HeldByOther(CacheFile(programFolder, QStringLiteral("IconList.bmp")));
}

bool SaveIconList(const QString& programFolder, const GameLibrary& library)
{
    if (library.isEmpty())
        return true;
    if (ListCacheNameHeld(programFolder))
        return false;
    for (const char* older : {"IconList.jpg", "SmallIconList.jpg"}) {
        const QString path = CacheFile(programFolder, QString::fromLatin1(older));
        if (FileExists(path))
            QFile::remove(path);
    }
    // The count goes into the file so a later start can tell whether the pictures are those
    // of the records: the size alone says only how many rows of 512 there are.
    return SaveFileAtomicallyWith(CacheFile(programFolder, QStringLiteral("IconList.bmp")), [&](QIODevice& file) {
        return WriteIconAtlas(library, library.size(), [&file](QByteArrayView bytes) {
            return file.write(bytes.data(), bytes.size()) == bytes.size();
        });
    });
}

bool SaveGameList(const QString& programFolder, const GameLibrary& library, const LegacyCodec& codec)
{
    if (library.isEmpty())
        return true;
    if (ListCacheNameHeld(programFolder))
        return false;
    try {
        WriteAnsiFile(GameListText(library), CacheFile(programFolder, QStringLiteral("Gamelist.lst")), codec);
    } catch (const FileSystemError&) {
        return false;
    }
    return true;
}

void DeleteGameListCache(const QString& programFolder)
{
    for (const char* name : {"Gamelist.lst", "IconList.bmp"}) {
        const QString path = CacheFile(programFolder, QString::fromLatin1(name));
        if (FileExists(path) && !HeldByOther(path))
            QFile::remove(path);
    }
}

std::optional<GameLibrary> LoadGameList(const QString& programFolder, const LegacyCodec& codec, QString* why)
{
    const QString listFile = CacheFile(programFolder, QStringLiteral("Gamelist.lst"));
    const QString iconFile = CacheFile(programFolder, QStringLiteral("IconList.bmp"));
    // A link is never read as the cache: nothing is written through it, so what it leads to
    // would not follow the games. Only regular files are opened.
    if (ListCacheNameHeld(programFolder)) {
        Fail(why, QStringLiteral("a link, a folder or a special file holds a name of the list cache"));
        return std::nullopt;
    }
    if (!FileExists(listFile) || !FileExists(iconFile)) {
        Fail(why, QStringLiteral("no list cache"));
        return std::nullopt;
    }
    // At 10,000 games reading the pictures takes about as long as parsing the records.
    std::future<IconFileRead> iconFileRead = std::async(std::launch::async, [iconFile] {
        IconFileRead read;
        read.bytes = IconAtlas::readFile(iconFile, IconAtlasSize(kLargestLibrary), &read.why);
        return read;
    });
    std::optional<std::vector<GameRecord>> records;
    try {
        records = ParseGameListText(ReadTextFile(listFile, codec), why);
    } catch (const FileSystemError& e) {
        Fail(why, e.message());
    }
    if (!records)
        return std::nullopt;

    const int count = static_cast<int>(records->size());
    IconFileRead read = iconFileRead.get();
    std::shared_ptr<const IconAtlas> atlas;
    if (count > kLargestLibrary)
        atlas = IconAtlas::load(iconFile, IconAtlasSize(count), why);
    else if (read.bytes)
        atlas = IconAtlas::fromBytes(std::move(*read.bytes), IconAtlasSize(count), why);
    else
        Fail(why, read.why);
    if (!atlas)
        return std::nullopt;
    // A file that does not say how many pictures it holds tells by its size only when it
    // has one row, as a cache for fewer than 513 games does.
    const int pictures = atlas->storedCount() > 0 ? atlas->storedCount() : count <= kAtlasCellsPerRow ? count : 0;
    if (pictures != count) {
        Fail(why, pictures == 0 ? QStringLiteral("IconList.bmp does not say how many pictures it holds")
                                : QStringLiteral("IconList.bmp holds %1 pictures for %2 games").arg(pictures).arg(count));
        return std::nullopt;
    }
    std::vector<GameEntry> entries;
    entries.reserve(records->size());
    for (int n = 0; n < count; ++n)
        entries.emplace_back(std::move((*records)[static_cast<size_t>(n)]), atlas, IconAtlasCell(n));
    return GameLibrary(std::move(entries));
}

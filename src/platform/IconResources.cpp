#include "platform/IconResources.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>

namespace {

// Any read past the end of the bytes ends the reading of the file.
struct Truncated {};

class Bytes {
public:
    explicit Bytes(QByteArrayView data) : m_data(data) {}

    qint64 size() const { return m_data.size(); }
    bool has(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= size() && length <= size() - offset;
    }
    quint8 u8(qint64 offset) const
    {
        check(offset, 1);
        return static_cast<quint8>(m_data[offset]);
    }
    quint16 u16(qint64 offset) const
    {
        check(offset, 2);
        return qFromLittleEndian<quint16>(m_data.data() + offset);
    }
    quint32 u32(qint64 offset) const
    {
        check(offset, 4);
        return qFromLittleEndian<quint32>(m_data.data() + offset);
    }
    QByteArrayView mid(qint64 offset, qint64 length) const
    {
        check(offset, length);
        return m_data.sliced(offset, length);
    }
    bool startsWith(QByteArrayView prefix) const { return m_data.startsWith(prefix); }

private:
    void check(qint64 offset, qint64 length) const
    {
        if (!has(offset, length))
            throw Truncated{};
    }
    QByteArrayView m_data;
};

const QByteArrayView kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Size and depth from the image itself where it tells them (that is what a decoder makes),
// else from the directory entry that lists it.
IconImage DescribeImage(QByteArrayView data, int entryWidth, int entryHeight, int entryBits)
{
    IconImage image{entryWidth == 0 ? 256 : entryWidth, entryHeight == 0 ? 256 : entryHeight, entryBits, data};
    const Bytes b(data);
    if (b.startsWith(kPngSignature) && b.has(16, 10)) {
        // PNG sizes run to 2^31 - 1: a wider image must never pass for a small one.
        const auto side = [&](qint64 at) {
            return int(
                std::min<quint32>(qFromBigEndian<quint32>(data.data() + at), quint32(std::numeric_limits<int>::max())));
        };
        image.width = side(16);
        image.height = side(20);
        const int depth = b.u8(24);
        const int channels = [&] {
            switch (b.u8(25)) {
            case 2: return 3;
            case 4: return 2;
            case 6: return 4;
            default: return 1;
            }
        }();
        image.bitsPerPixel = depth * channels;
    } else if (b.has(0, 16) && b.u32(0) == 40) {
        const qint32 width = qint32(b.u32(4));
        const qint32 height = qint32(b.u32(8)) / 2;
        // Like a PNG's, a bitmap's own size wins however large: the directory's byte may
        // list a huge image as a small one.
        if (width > 0 && height > 0) {
            image.width = width;
            image.height = height;
        }
        if (b.u16(14) != 0)
            image.bitsPerPixel = b.u16(14);
    }
    return image;
}

// An icon group (the directory of an .ico file without its offsets, a resource's entries
// naming images by number): 6 bytes, then `count` entries of `entrySize` bytes.
struct GroupEntry {
    int width, height, bits;
    quint32 bytes;
    quint32 idOrOffset; // the image's resource number; in an .ico file its offset
};

std::vector<GroupEntry> ReadGroup(const Bytes& group, int entrySize)
{
    std::vector<GroupEntry> entries;
    if (group.u16(0) != 0 || group.u16(2) != 1)
        return entries;
    const int count = std::min<int>(group.u16(4), kMaxImagesPerIcon);
    for (int n = 0; n < count; ++n) {
        const qint64 at = 6 + qint64(entrySize) * n;
        if (!group.has(at, entrySize))
            break;
        entries.push_back(GroupEntry{group.u8(at), group.u8(at + 1), group.u16(at + 6), group.u32(at + 8),
                                     entrySize == 16 ? group.u32(at + 12) : group.u16(at + 12)});
    }
    return entries;
}

// The images of a resource group found by number; an image longer than the group says is
// cut to that length, one the group names but the file lacks is left out.
template <typename FindImage>
IconImages ResolveGroup(const Bytes& group, FindImage findImage)
{
    IconImages images;
    for (const GroupEntry& entry : ReadGroup(group, 14)) {
        const std::optional<QByteArrayView> data = findImage(entry.idOrOffset);
        if (!data || data->isEmpty())
            continue;
        const QByteArrayView bounded = data->first(std::min<qint64>(data->size(), entry.bytes));
        if (bounded.isEmpty())
            continue;
        images.push_back(DescribeImage(bounded, entry.width, entry.height, entry.bits));
    }
    return images;
}

std::vector<IconImages> ReadIcoFile(const Bytes& file)
{
    IconImages images;
    for (const GroupEntry& entry : ReadGroup(file, 16)) {
        if (file.has(entry.idOrOffset, entry.bytes) && entry.bytes > 0)
            images.push_back(DescribeImage(file.mid(entry.idOrOffset, entry.bytes), entry.width, entry.height, entry.bits));
    }
    if (images.empty())
        return {};
    return {images};
}

// ---- PE32 and PE32+ ----

struct Section {
    quint32 virtualAddress, virtualSize, rawSize, rawOffset;
};

class PeImage {
public:
    PeImage(const Bytes& file, qint64 peHeader) : m_file(file)
    {
        const qint64 coff = peHeader + 4;
        const int sectionCount = m_file.u16(coff + 2);
        const qint64 optional = coff + 20;
        const qint64 sectionTable = optional + m_file.u16(coff + 16);
        const quint16 magic = m_file.u16(optional);
        qint64 directories = 0;
        quint32 directoryCount = 0;
        if (magic == 0x10B) {
            directoryCount = m_file.u32(optional + 92);
            directories = optional + 96;
        } else if (magic == 0x20B) {
            directoryCount = m_file.u32(optional + 108);
            directories = optional + 112;
        } else {
            return;
        }
        // The resource table is the third data directory.
        if (directoryCount < 3)
            return;
        m_resourceRva = m_file.u32(directories + 16);
        m_resourceSize = m_file.u32(directories + 20);
        // The format allows no more than 96 sections; more is damage.
        for (int n = 0; n < std::min(sectionCount, 96); ++n) {
            const qint64 at = sectionTable + qint64(40) * n;
            m_sections.push_back(Section{m_file.u32(at + 12), m_file.u32(at + 8), m_file.u32(at + 16), m_file.u32(at + 20)});
        }
    }

    // The file bytes of `length` bytes at a relative virtual address, when they all lie in
    // one section's data in the file.
    std::optional<QByteArrayView> at(quint32 rva, quint32 length) const
    {
        for (const Section& section : m_sections) {
            if (rva < section.virtualAddress)
                continue;
            const qint64 into = qint64(rva) - section.virtualAddress;
            const qint64 extent =
                std::min<qint64>(section.rawSize, section.virtualSize ? section.virtualSize : section.rawSize);
            if (into >= extent || length > extent - into)
                continue;
            if (!m_file.has(qint64(section.rawOffset) + into, length))
                return std::nullopt;
            return m_file.mid(qint64(section.rawOffset) + into, length);
        }
        return std::nullopt;
    }

    // The whole resource table; empty when there is none.
    QByteArrayView resources() const
    {
        if (m_resourceRva == 0 || m_resourceSize == 0)
            return {};
        return at(m_resourceRva, m_resourceSize).value_or(QByteArrayView());
    }

private:
    const Bytes& m_file;
    std::vector<Section> m_sections;
    quint32 m_resourceRva = 0;
    quint32 m_resourceSize = 0;
};

struct DirectoryEntry {
    bool named;
    quint32 id;     // the number, or the offset of the name
    bool directory; // leads to another directory, else to a data entry
    quint32 offset; // within the resource table
};

// The resource directories form a tree in the file; a damaged one may point back at itself,
// so each is read at most once, and no more entries are read than a real table holds. A
// directory reached again (the image of two icon groups) gives what it held the first time.
class ResourceTree {
public:
    explicit ResourceTree(QByteArrayView table) : m_table(table) {}

    const std::vector<DirectoryEntry>& directory(quint32 offset)
    {
        static const std::vector<DirectoryEntry> kNone;
        if (const auto known = m_read.find(offset); known != m_read.end())
            return known->second;
        if (int(m_read.size()) >= kMaxDirectories)
            return kNone;
        std::vector<DirectoryEntry>& entries = m_read[offset];
        const int count = int(m_table.u16(offset + 12)) + m_table.u16(offset + 14);
        for (int n = 0; n < count && m_entriesRead < kMaxEntries; ++n, ++m_entriesRead) {
            const qint64 at = qint64(offset) + 16 + qint64(8) * n;
            const quint32 name = m_table.u32(at);
            const quint32 target = m_table.u32(at + 4);
            entries.push_back(DirectoryEntry{(name & 0x80000000u) != 0, name & 0x7FFFFFFFu, (target & 0x80000000u) != 0,
                                             target & 0x7FFFFFFFu});
        }
        return entries;
    }

    // The data of the first language of a named resource: type -> name -> language -> data.
    std::optional<QByteArrayView> firstLanguageData(const DirectoryEntry& name, const PeImage& image)
    {
        if (!name.directory)
            return std::nullopt;
        const std::vector<DirectoryEntry>& languages = directory(name.offset);
        if (languages.empty() || languages.front().directory)
            return std::nullopt;
        const quint32 entry = languages.front().offset;
        return image.at(m_table.u32(entry), m_table.u32(entry + 4));
    }

private:
    static constexpr int kMaxDirectories = 4 * kMaxIconsRead;
    static constexpr int kMaxEntries = 16 * kMaxIconsRead;
    Bytes m_table;
    std::map<quint32, std::vector<DirectoryEntry>> m_read; // by offset; nodes stay put
    int m_entriesRead = 0;
};

std::vector<IconImages> ReadPeFile(const Bytes& file, qint64 peHeader)
{
    const PeImage image(file, peHeader);
    const QByteArrayView table = image.resources();
    if (table.isEmpty())
        return {};
    ResourceTree tree(table);
    std::optional<DirectoryEntry> groupsType, iconsType;
    for (const DirectoryEntry& type : tree.directory(0)) {
        if (!type.named && type.directory && type.id == 14 && !groupsType)
            groupsType = type;
        if (!type.named && type.directory && type.id == 3 && !iconsType)
            iconsType = type;
    }
    if (!groupsType || !iconsType)
        return {};
    std::map<quint32, DirectoryEntry> iconsById;
    for (const DirectoryEntry& icon : tree.directory(iconsType->offset)) {
        if (!icon.named)
            iconsById.emplace(icon.id, icon);
    }
    std::vector<IconImages> icons;
    for (const DirectoryEntry& group : tree.directory(groupsType->offset)) {
        if (int(icons.size()) >= kMaxIconsRead)
            break;
        const std::optional<QByteArrayView> groupData = tree.firstLanguageData(group, image);
        if (!groupData)
            continue;
        IconImages images = ResolveGroup(Bytes(*groupData), [&](quint32 id) -> std::optional<QByteArrayView> {
            const auto found = iconsById.find(id);
            if (found == iconsById.end())
                return std::nullopt;
            return tree.firstLanguageData(found->second, image);
        });
        if (!images.empty())
            icons.push_back(std::move(images));
    }
    return icons;
}

// ---- NE ----

std::vector<IconImages> ReadNeFile(const Bytes& file, qint64 neHeader)
{
    constexpr quint16 kGroupIcon = 0x800E;
    constexpr quint16 kIcon = 0x8003;
    struct Resource {
        quint16 id;
        QByteArrayView data;
    };
    const qint64 table = neHeader + file.u16(neHeader + 0x24);
    const int shift = file.u16(table);
    if (shift > 16)
        return {};
    std::vector<Resource> groups;
    std::map<quint16, QByteArrayView> iconsById;
    qint64 at = table + 2;
    int entriesRead = 0;
    int typesRead = 0;
    for (quint16 type = file.u16(at); type != 0; type = file.u16(at)) {
        if (++typesRead > kMaxIconsRead)
            return {};
        const int count = file.u16(at + 2);
        at += 8;
        for (int n = 0; n < count; ++n, at += 12) {
            if (++entriesRead > 16 * kMaxIconsRead)
                return {};
            if (type != kGroupIcon && type != kIcon)
                continue;
            // Offset and length are in units of 2^shift bytes; a resource past the end of
            // the file is left out.
            const qint64 offset = qint64(file.u16(at)) << shift;
            const qint64 length = qint64(file.u16(at + 2)) << shift;
            const quint16 id = file.u16(at + 6);
            if (!file.has(offset, length) || length == 0)
                continue;
            if (type == kGroupIcon)
                groups.push_back(Resource{id, file.mid(offset, length)});
            else if (id & 0x8000)
                iconsById.emplace(quint16(id & 0x7FFF), file.mid(offset, length));
        }
    }
    std::vector<IconImages> icons;
    for (const Resource& group : groups) {
        if (int(icons.size()) >= kMaxIconsRead)
            break;
        IconImages images = ResolveGroup(Bytes(group.data), [&](quint32 id) -> std::optional<QByteArrayView> {
            const auto found = iconsById.find(quint16(id));
            if (found == iconsById.end())
                return std::nullopt;
            return found->second;
        });
        if (!images.empty())
            icons.push_back(std::move(images));
    }
    return icons;
}

std::vector<IconImages> ReadIconsOf(const Bytes& file)
{
    if (file.startsWith("MZ")) {
        const qint64 header = file.u32(0x3C);
        if (file.has(header, 4) && file.mid(header, 4) == QByteArrayView("PE\0\0", 4))
            return ReadPeFile(file, header);
        if (file.has(header, 2) && file.mid(header, 2) == QByteArrayView("NE"))
            return ReadNeFile(file, header);
        return {}; // a DOS program has no icons
    }
    return ReadIcoFile(file);
}

} // namespace

std::vector<IconImages> ReadIcons(QByteArrayView file)
{
    try {
        return ReadIconsOf(Bytes(file));
    } catch (const Truncated&) {
        return {};
    }
}

int PickIconImage(const IconImages& images, bool large)
{
    const int target = large ? 32 : 16;
    int best = -1;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (int n = 0; n < int(images.size()); ++n) {
        const IconImage& image = images[n];
        const qint64 distance = std::abs(qint64(image.width) - target) + std::abs(qint64(image.height) - target);
        if (distance < bestDistance || (distance == bestDistance && image.bitsPerPixel > images[best].bitsPerPixel)) {
            best = n;
            bestDistance = distance;
        }
    }
    return best;
}

QByteArray SingleImageIcoFile(const IconImage& image)
{
    QByteArray file(22, '\0');
    char* d = file.data();
    qToLittleEndian<quint16>(1, d + 2);
    qToLittleEndian<quint16>(1, d + 4);
    d[6] = char(image.width >= 256 ? 0 : image.width);
    d[7] = char(image.height >= 256 ? 0 : image.height);
    qToLittleEndian<quint16>(1, d + 10);
    qToLittleEndian<quint16>(quint16(image.bitsPerPixel), d + 12);
    qToLittleEndian<quint32>(quint32(image.data.size()), d + 14);
    qToLittleEndian<quint32>(22, d + 18);
    file.append(image.data);
    return file;
}

std::vector<QByteArray> ExtractIcons(const QString& path, bool large, int most)
{
    std::vector<QByteArray> result;
    QFile file(path);
    if (most <= 0 || !file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return result;
    const uchar* mapped = file.map(0, file.size());
    if (!mapped)
        return result;
    const std::vector<IconImages> icons = ReadIcons(QByteArrayView(reinterpret_cast<const char*>(mapped), file.size()));
    for (const IconImages& images : icons) {
        if (int(result.size()) == most)
            break;
        const int image = PickIconImage(images, large);
        result.push_back(image >= 0 ? SingleImageIcoFile(images[image]) : QByteArray());
    }
    file.unmap(const_cast<uchar*>(mapped));
    return result;
}

QByteArray ExtractIcon(const QString& path, int index, bool large)
{
    if (index < 0)
        return {};
    std::vector<QByteArray> icons = ExtractIcons(path, large, index + 1);
    return index < int(icons.size()) ? std::move(icons[size_t(index)]) : QByteArray();
}

#include "platform/IconResources.h"
#include "support/TestFolder.h"

#include <QColor>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <random>

namespace {

QByteArray ReadFixture(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString IconFixture(const char* name)
{
    return QStringLiteral(KELVORUNDA_FIXTURES_DIR "/icons/") + QLatin1String(name);
}

QString IconProgram(const char* arch)
{
    return QStringLiteral(KELVORUNDA_ICON_PROGRAMS_DIR "/icons-%1.exe").arg(QLatin1String(arch));
}

void Put16(QByteArray& bytes, qint64 at, quint16 value)
{
    qToLittleEndian<quint16>(value, bytes.data() + at);
}

void Put32(QByteArray& bytes, qint64 at, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + at);
}

// A 32-bit icon image (BITMAPINFOHEADER, colour rows, mask rows) of one colour.
QByteArray Dib32(int size, QRgb colour)
{
    QByteArray dib(40, '\0');
    Put32(dib, 0, 40);
    Put32(dib, 4, size);
    Put32(dib, 8, size * 2);
    Put16(dib, 12, 1);
    Put16(dib, 14, 32);
    for (int n = 0; n < size * size; ++n)
        dib += QByteArray(1, char(qBlue(colour))) + char(qGreen(colour)) + char(qRed(colour)) + char(0xFF);
    dib += QByteArray(((size + 31) / 32) * 4 * size, '\0');
    return dib;
}

// A 16-bit program (NE) whose resource table counts in units of 16 bytes, holding one icon
// group that names its images by number. `groupClaims` is the length the group claims for
// each image, which may be more than the image's resource holds.
QByteArray NeProgram(const std::vector<QByteArray>& images, quint32 groupClaims = 0)
{
    constexpr int kShift = 4;
    const auto aligned = [](QByteArray bytes) {
        bytes.append(QByteArray((16 - bytes.size() % 16) % 16, '\0'));
        return bytes;
    };
    QByteArray group(6 + 14 * int(images.size()), '\0');
    Put16(group, 2, 1);
    Put16(group, 4, quint16(images.size()));
    for (int n = 0; n < int(images.size()); ++n) {
        const qint64 at = 6 + 14 * n;
        group[at] = char(qFromLittleEndian<quint32>(images[n].constData() + 4));
        group[at + 1] = group[at];
        Put16(group, at + 4, 1);
        Put16(group, at + 6, 32);
        Put32(group, at + 8, groupClaims ? groupClaims : quint32(images[n].size()));
        Put16(group, at + 12, quint16(n + 1));
    }

    QByteArray file(0x80, '\0');
    file[0] = 'M';
    file[1] = 'Z';
    Put32(file, 0x3C, 0x40);
    file[0x40] = 'N';
    file[0x41] = 'E';
    Put16(file, 0x40 + 0x24, 0x40); // the resource table right after the header
    // Resource table: the shift, a group type of one resource, an icon type, the end.
    QByteArray table(2 + 8 + 12 + 8 + 12 * int(images.size()) + 2, '\0');
    Put16(table, 0, kShift);
    const qint64 dataStart = ((file.size() + table.size() + 15) / 16) * 16;
    QByteArray data;
    const auto addResource = [&](qint64 entry, const QByteArray& bytes, quint16 id) {
        const QByteArray padded = aligned(bytes);
        Put16(table, entry, quint16((dataStart + data.size()) >> kShift));
        Put16(table, entry + 2, quint16(padded.size() >> kShift));
        Put16(table, entry + 6, id);
        data += padded;
    };
    Put16(table, 2, 0x800E);
    Put16(table, 4, 1);
    addResource(10, group, 0x8001);
    Put16(table, 22, 0x8003);
    Put16(table, 24, quint16(images.size()));
    for (int n = 0; n < int(images.size()); ++n)
        addResource(30 + 12 * n, images[n], quint16(0x8000 | (n + 1)));
    file += table;
    file.append(QByteArray(dataStart - file.size(), '\0'));
    return file + data;
}

struct ProgramCase {
    const char* arch;
    const char* kind;
};

class IconProgramFile : public testing::TestWithParam<ProgramCase> {};

// The groups come in directory order (the named one, then 2, then 7): red, green, blue.
TEST_P(IconProgramFile, ListsItsGroupsInDirectoryOrderAndPicksTheDeepest32x32)
{
    const QByteArray bytes = ReadFixture(IconProgram(GetParam().arch));
    ASSERT_FALSE(bytes.isEmpty()) << "the icon programs are built with the mingw-w64 binutils";
    ASSERT_EQ(bytes.mid(0x80, 4), QByteArray("PE\0\0", 4));
    const std::vector<IconImages> icons = ReadIcons(bytes);
    ASSERT_EQ(icons.size(), 3u) << GetParam().kind;
    ASSERT_EQ(icons[0].size(), 4u);
    ASSERT_EQ(icons[1].size(), 2u);
    ASSERT_EQ(icons[2].size(), 2u);

    struct Expected {
        int icon;
        bool large;
        int size, bits;
        bool png;
    };
    for (const Expected& e :
         {Expected{0, true, 32, 32, false}, Expected{0, false, 16, 32, false}, Expected{1, true, 32, 8, false},
          Expected{1, false, 16, 8, false}, Expected{2, true, 32, 32, true}, Expected{2, false, 16, 32, false}}) {
        SCOPED_TRACE(testing::Message() << "icon " << e.icon << (e.large ? " large" : " small"));
        const int picked = PickIconImage(icons[e.icon], e.large);
        ASSERT_GE(picked, 0);
        const IconImage& image = icons[e.icon][picked];
        EXPECT_EQ(image.width, e.size);
        EXPECT_EQ(image.height, e.size);
        EXPECT_EQ(image.bitsPerPixel, e.bits);
        EXPECT_EQ(image.data.startsWith("\x89PNG"), e.png);
    }

    // The file's own bytes of red.ico's 32-bit image, cut out whole into a one-image file.
    const QByteArray extracted = ExtractIcon(IconProgram(GetParam().arch), 0, true);
    ASSERT_EQ(extracted.size(), 22 + 40 + 32 * 32 * 4 + 32 * 4);
    EXPECT_EQ(extracted.left(6), QByteArray("\0\0\1\0\1\0", 6));
    EXPECT_EQ(quint8(extracted[6]), 32);
    EXPECT_EQ(qFromLittleEndian<quint16>(extracted.constData() + 12), 32);
    EXPECT_EQ(qFromLittleEndian<quint32>(extracted.constData() + 18), 22u);
    // Red, in the blue-green-red order of a bitmap.
    EXPECT_EQ(extracted.mid(22 + 40, 4), QByteArray("\0\0\xFF\xFF", 4));

    EXPECT_TRUE(ExtractIcon(IconProgram(GetParam().arch), 3, true).isEmpty());
    EXPECT_TRUE(ExtractIcon(IconProgram(GetParam().arch), -1, true).isEmpty());
}

// Group 2 names the very image resources of group 1 (green.ico's 16 x 16 and 32 x 32):
// each group gets both, though the second reaches resources the first has read already.
TEST_P(IconProgramFile, TwoGroupsSharingTheirImagesBothHaveThem)
{
    const QString path =
        QStringLiteral(KELVORUNDA_ICON_PROGRAMS_DIR "/icons-shared-%1.exe").arg(QLatin1String(GetParam().arch));
    const QByteArray bytes = ReadFixture(path);
    ASSERT_FALSE(bytes.isEmpty()) << "the icon programs are built with the mingw-w64 binutils";
    const std::vector<IconImages> icons = ReadIcons(bytes);
    ASSERT_EQ(icons.size(), 2u) << GetParam().kind;
    for (const IconImages& images : icons) {
        ASSERT_EQ(images.size(), 2u);
        EXPECT_EQ(images[0].width, 16);
        EXPECT_EQ(images[1].width, 32);
        EXPECT_EQ(images[1].bitsPerPixel, 8);
    }
    for (int n = 0; n < 2; ++n)
        EXPECT_EQ(icons[1][n].data, icons[0][n].data) << n;
    for (const bool large : {true, false}) {
        const QByteArray first = ExtractIcon(path, 0, large);
        EXPECT_FALSE(first.isEmpty()) << large;
        EXPECT_EQ(ExtractIcon(path, 1, large), first) << large;
    }
}

INSTANTIATE_TEST_SUITE_P(BothWidths, IconProgramFile,
                         testing::Values(ProgramCase{"i686", "PE32"}, ProgramCase{"x86_64", "PE32+"}),
                         [](const auto& info) { return std::string(info.param.arch); });

TEST(IconFile, IsOneIconWhoseNearestImageWinsWhereverItIsListed)
{
    // red.ico lists a 16 x 16 image first, then a 4-bit and a 32-bit 32 x 32, then 48 x 48.
    const QByteArray red = ReadFixture(IconFixture("red.ico"));
    const std::vector<IconImages> icons = ReadIcons(red);
    ASSERT_EQ(icons.size(), 1u);
    ASSERT_EQ(icons[0].size(), 4u);
    EXPECT_EQ(icons[0][0].width, 16);
    EXPECT_EQ(PickIconImage(icons[0], true), 2);
    EXPECT_EQ(PickIconImage(icons[0], false), 0);

    const QByteArray large = ExtractIcon(IconFixture("red.ico"), 0, true);
    EXPECT_EQ(quint8(large[6]), 32);
    EXPECT_EQ(qFromLittleEndian<quint16>(large.constData() + 12), 32);
    EXPECT_TRUE(ExtractIcon(IconFixture("red.ico"), 1, true).isEmpty());

    // A PNG image keeps its size and depth from its own header.
    const QByteArray blueFile = ReadFixture(IconFixture("blue.ico"));
    const std::vector<IconImages> blue = ReadIcons(blueFile);
    ASSERT_EQ(blue.size(), 1u);
    const IconImage& png = blue[0][PickIconImage(blue[0], true)];
    EXPECT_TRUE(png.data.startsWith("\x89PNG"));
    EXPECT_EQ(png.width, 32);
    EXPECT_EQ(png.bitsPerPixel, 32);
}

// An .ico file of `images` (DIBs or PNG files), each listed with the size byte `listed`.
QByteArray IcoFile(const std::vector<QByteArray>& images, int listed)
{
    QByteArray file(6 + 16 * int(images.size()), '\0');
    Put16(file, 2, 1);
    Put16(file, 4, quint16(images.size()));
    for (int n = 0; n < int(images.size()); ++n) {
        const int entry = 6 + 16 * n;
        file[entry] = char(listed);
        file[entry + 1] = char(listed);
        Put16(file, entry + 4, 1);
        Put16(file, entry + 6, 32);
        Put32(file, entry + 8, quint32(images[n].size()));
        Put32(file, entry + 12, quint32(file.size()));
        file += images[n];
    }
    return file;
}

// The start of a PNG file of 8-bit RGBA whose header declares `width` x `height`.
QByteArray PngHead(quint32 width, quint32 height)
{
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    png.resize(33, '\0');
    qToBigEndian<quint32>(width, png.data() + 16);
    qToBigEndian<quint32>(height, png.data() + 20);
    png[24] = 8;
    png[25] = 6;
    return png;
}

TEST(IconFile, APngImageKeepsItsWholeSize)
{
    // 65,568 is 32 in its low 16 bits: read that way the huge image would win as the 32 x 32.
    const struct {
        quint32 side;
        int picked; // the PNG is listed first, a 32-bit 32 x 32 DIB second
    } cases[] = {{65568, 1}, {0x7FFFFFFFu, 1}, {0xFFFFFFFFu, 1}, {32, 0}};
    for (const auto& c : cases) {
        const QByteArray file = IcoFile({PngHead(c.side, c.side), Dib32(32, qRgb(0, 0, 255))}, 32);
        const std::vector<IconImages> icons = ReadIcons(file);
        ASSERT_EQ(icons.size(), 1u) << c.side;
        ASSERT_EQ(icons[0].size(), 2u) << c.side;
        EXPECT_EQ(qint64(icons[0][0].width), std::min<qint64>(c.side, 0x7FFFFFFF)) << c.side;
        EXPECT_EQ(qint64(icons[0][0].height), std::min<qint64>(c.side, 0x7FFFFFFF)) << c.side;
        EXPECT_EQ(PickIconImage(icons[0], true), c.picked) << c.side;
        EXPECT_EQ(PickIconImage(icons[0], false), c.picked) << c.side;
    }

    // A bitmap image's own header likewise wins over the directory's size byte.
    QByteArray wideDib = Dib32(32, qRgb(255, 0, 0));
    Put32(wideDib, 4, 65568);
    Put32(wideDib, 8, 65568 * 2);
    const std::vector<IconImages> icons = ReadIcons(IcoFile({wideDib, Dib32(32, qRgb(0, 0, 255))}, 32));
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0][0].width, 65568);
    EXPECT_EQ(icons[0][0].height, 65568);
    EXPECT_EQ(PickIconImage(icons[0], true), 1);
}

TEST(IconFile, FilesWithoutIconsGiveNone)
{
    TestFolder folder;
    QByteArray dosProgram(0x200, '\x90');
    dosProgram[0] = 'M';
    dosProgram[1] = 'Z';
    Put32(dosProgram, 0x3C, 0x100);
    QByteArray farHeader = dosProgram;
    Put32(farHeader, 0x3C, 0xFFFFFFF0u);
    QByteArray icoPastItsEnd = ReadFixture(IconFixture("green.ico"));
    for (int n = 0; n < 2; ++n)
        Put32(icoPastItsEnd, 6 + 16 * n + 12, 0x7FFFFFF0u);

    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"a DOS program", dosProgram},
        {"a header offset past the end", farHeader},
        {"text", QByteArray("hello, world\r\n")},
        {"an icon directory whose images lie past the end", icoPastItsEnd},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ReadIcons(c.bytes).empty()) << c.what;
        const QString path = folder.write(QStringLiteral("file.exe"), c.bytes);
        EXPECT_TRUE(ExtractIcon(path, 0, true).isEmpty()) << c.what;
    }
    EXPECT_TRUE(ExtractIcon(folder.path(QStringLiteral("missing.exe")), 0, true).isEmpty());
}

TEST(IconFile, ASixteenBitProgramCountsInAlignmentUnitsAndBoundsEachImage)
{
    const QByteArray red = Dib32(32, qRgb(255, 0, 0));
    const QByteArray small = Dib32(16, qRgb(0, 0, 255));
    const QByteArray program = NeProgram({small, red});
    const std::vector<IconImages> icons = ReadIcons(program);
    ASSERT_EQ(icons.size(), 1u);
    ASSERT_EQ(icons[0].size(), 2u);
    const IconImage& large = icons[0][PickIconImage(icons[0], true)];
    EXPECT_EQ(large.width, 32);
    EXPECT_EQ(large.data, QByteArrayView(red));

    // A group claiming more than an image's resource holds gets the resource's own length,
    // a whole number of alignment units.
    const QByteArray claimingProgram = NeProgram({red}, 0x10000);
    const std::vector<IconImages> claiming = ReadIcons(claimingProgram);
    ASSERT_EQ(claiming.size(), 1u);
    EXPECT_EQ(claiming[0][0].data.size(), (red.size() + 15) / 16 * 16);
}

// The offset of the resource table in the file, from the section named .rsrc.
qint64 ResourceTableOffset(const QByteArray& program)
{
    const qint64 at = program.indexOf(QByteArray(".rsrc\0\0\0", 8));
    return at < 0 ? -1 : qFromLittleEndian<quint32>(program.constData() + at + 20);
}

TEST(IconFile, ADirectoryLeadingBackToItselfIsReadOnce)
{
    QByteArray program = ReadFixture(IconProgram("x86_64"));
    ASSERT_FALSE(program.isEmpty());
    const qint64 table = ResourceTableOffset(program);
    ASSERT_GT(table, 0);
    // Every entry of the root directory now leads back to the root.
    const int count = qFromLittleEndian<quint16>(program.constData() + table + 12)
                      + qFromLittleEndian<quint16>(program.constData() + table + 14);
    ASSERT_EQ(count, 2);
    for (int n = 0; n < count; ++n)
        Put32(program, table + 16 + 8 * n + 4, 0x80000000u);
    EXPECT_TRUE(ReadIcons(program).empty());
}

// Damaged files of every kind: random bytes, counts and offsets changed at random. Nothing
// may be read outside the bytes (the sanitizers watch), and what is read stays whole.
TEST(IconFile, SurvivesTwentyThousandMutations)
{
    std::vector<QByteArray> seeds = {ReadFixture(IconProgram("i686")), ReadFixture(IconProgram("x86_64")),
                                     ReadFixture(IconFixture("red.ico")), ReadFixture(IconFixture("blue.ico")),
                                     NeProgram({Dib32(16, qRgb(0, 0, 255)), Dib32(32, qRgb(255, 0, 0))})};
    for (const QByteArray& seed : seeds)
        ASSERT_FALSE(seed.isEmpty());
    std::mt19937 random(20260101);
    int icons = 0;
    for (int n = 0; n < 20000; ++n) {
        QByteArray bytes = seeds[n % seeds.size()];
        const int changes = 1 + int(random() % 8);
        for (int c = 0; c < changes; ++c) {
            const qint64 at = qint64(random() % quint32(bytes.size()));
            switch (random() % 4) {
            case 0: bytes[at] = char(random()); break;
            case 1:
                if (at + 4 <= bytes.size())
                    Put32(bytes, at, random() % 2 ? 0xFFFFFFFFu : quint32(random() % 0x10000));
                break;
            case 2: bytes[at] = char(bytes[at] ^ (1 << (random() % 8))); break;
            default: bytes.truncate(std::max<qint64>(at, 1)); break;
            }
        }
        for (const IconImages& icon : ReadIcons(bytes)) {
            ASSERT_LE(int(icon.size()), kMaxImagesPerIcon);
            for (const IconImage& image : icon) {
                ASSERT_GE(image.data.data(), bytes.constData());
                ASSERT_LE(image.data.data() + image.data.size(), bytes.constData() + bytes.size());
            }
            const int picked = PickIconImage(icon, true);
            ASSERT_GE(picked, 0);
            icons += SingleImageIcoFile(icon[picked]).size() > 22;
        }
    }
    EXPECT_GT(icons, 0);
}

} // namespace

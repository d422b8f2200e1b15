#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

// Icons kept in icon files and in Windows programs and libraries, read by us: every
// offset, size and count a file declares is checked against the bytes that are there, so
// a damaged or hostile file from a game folder yields no icon rather than a crash.
//
// Icons are numbered from 0 as the file lists them:
// - an .ico file is one icon, all of its images;
// - a 32- or 64-bit program (PE32, PE32+) holds its icon groups (resource type 14) in the
//   order of its resource directory (named groups first, then numbers ascending), each in
//   its first language; a group names its images (type 3) by number;
// - a 16-bit program (NE) likewise, its resource lengths counted in alignment units.

// One image of an icon, pointing into the file's bytes.
struct IconImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    QByteArrayView data; // a DIB with its mask rows, or a PNG file
};

using IconImages = std::vector<IconImage>;

// What a file holds is capped: more icons, images of one icon or resource entries than
// any real program has are not read.
inline constexpr int kMaxIconsRead = 4096;
inline constexpr int kMaxImagesPerIcon = 64;

// The icons of a file's bytes; empty when it is none of the formats above or holds none.
std::vector<IconImages> ReadIcons(QByteArrayView file);

// The image a picture is made of: the one nearest 32 x 32 (16 x 16 for the small form),
// of those the deepest colour, of those the first listed; -1 when there is none.
int PickIconImage(const IconImages& images, bool large);

// An .ico file holding only `image`.
QByteArray SingleImageIcoFile(const IconImage& image);

// Icon number `index` of the file at `path` in its large or small form, as an .ico file of
// one image; empty when the file cannot be read or has no such icon. The file is mapped,
// not read whole.
QByteArray ExtractIcon(const QString& path, int index, bool large);
// The same for the first `most` icons of the file in one reading of it; an icon without an
// image of the asked form is an empty entry.
std::vector<QByteArray> ExtractIcons(const QString& path, bool large, int most);

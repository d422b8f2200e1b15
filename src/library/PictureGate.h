#pragma once

#include "core/BuiltInTexts.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// Game pictures come from outside: a file named Icon.jpg may hold anything. Before the
// picture library sees a file we read its header ourselves and let through only the
// formats game pictures use, with bit depths and sizes that hold together, so a hostile
// header can neither make the decoder allocate gigabytes nor write past its buffers.

enum class PictureFormat { Jpeg, Png, Gif, Bmp, Ico };

struct PictureHeader {
    PictureFormat format = PictureFormat::Jpeg;
    // The image a decoder makes of the file: for an icon file its first image.
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    // An uncompressed bitmap whose rows are all in the file.
    bool uncompressedBmp = false;

    qint64 pixels() const { return qint64(width) * height; }
};

// Why a picture was refused: a built-in text and what fills it in, so that the reason is
// told in the edition's language.
struct PictureRefusal {
    BuiltIn text = BuiltIn::Count;
    QStringList args;
    QString told(bool korean) const;
};

// The header of a picture file, or nothing (with the reason in `why`) when the file is no
// JPEG, PNG, GIF, BMP or ICO, its bit depth is not 1, 4, 8, 16, 24 or 32 bits a pixel
// (PNG: a depth and colour type PNG allows), or a size it declares does not fit the file.
// `why` (the English reason) is for logs and tests; `refusal` tells it in either language.
std::optional<PictureHeader> ReadPictureHeader(QByteArrayView bytes, QString* why = nullptr);
std::optional<PictureHeader> ReadPictureHeader(QByteArrayView bytes, PictureRefusal& refusal);

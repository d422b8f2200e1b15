#pragma once

#include "platform/LegacyCodec.h"

#include <QString>

// The description of an option: a text file named after the option's title in the
// program folder's Descript folder, in the legacy code page with CR LF lines.

// <program folder>/Descript/<title>.txt; empty when the title cannot be one file name
// there ('/', '\', control characters, ".", "..", empty).
QString DescriptionFile(const QString& programFolder, const QString& title);

// The description as the box shows it: its lines joined by CR LF (a final line break is
// not kept); empty when there is none.
QString ReadOptionDesc(const QString& programFolder, const QString& title, const LegacyCodec& codec = LegacyCodec());

// Stores the text as typed, its lines ended by CR LF, creating Descript when it is
// missing. False for a title that gets no file. Throws FileSystemError when the file
// cannot be written.
bool SaveOptionDesc(const QString& programFolder, const QString& title, const QString& text,
                    const LegacyCodec& codec = LegacyCodec());

#pragma once

#include "settings/OptionSchema.h"
#include "platform/LegacyCodec.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

// option.dat that cannot be loaded; the start-up reports it and ends.
class OptionSchemaError : public std::runtime_error {
public:
    explicit OptionSchemaError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Builds the schema from the text of option.dat. `soundFonts` are the *.sf2 file names
// that become the choices of the "midiconfig" option after the blank " ".
OptionSchema ParseOptionSchema(const QString& text, const QStringList& soundFonts);

// Reads option.dat and the SoundFont folder of the program.
OptionSchema LoadOptionSchema(const QString& optionDatPath, const QString& soundFontFolder,
                              const LegacyCodec& codec = LegacyCodec());

// The *.sf2 files of a folder, sorted as Windows lists them (by name, ignoring case),
// without names holding '|' or control characters.
QStringList ListSoundFonts(const QString& soundFontFolder);

#pragma once

#include "core/UiTextLoader.h"
#include "library/GameFolder.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"
#include "support/TestFolder.h"

#include <QStringEncoder>

// A games folder in a fresh program folder, read with the shipped option.dat and the
// Korean UI texts.
struct LibraryFixture {
    TestFolder home;
    OptionSchema schema =
        LoadOptionSchema(QStringLiteral(KELVORUNDA_DATA_DIR "/option.dat"), home.path(QStringLiteral("SoundFont")));
    UiTextTable texts = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
    GameFolderContext context{home.makeFolder(QStringLiteral("Games")), &schema, FillDefaultConfig(schema), &texts,
                              LegacyCodec()};

    // Writes a file of a game, in CP949 unless given bytes.
    QString gameFile(const QString& game, const QString& relative, const QString& text) const
    {
        return home.write(QStringLiteral("Games/") + game + QLatin1Char('/') + relative,
                          QStringEncoder("CP949").encode(text));
    }
    QByteArray readGameFile(const QString& game, const QString& relative) const
    {
        return home.read(QStringLiteral("Games/") + game + QLatin1Char('/') + relative);
    }
    int executerIndex(const QString& name) const { return static_cast<int>(ExecuterNames(schema).indexOf(name)); }
};

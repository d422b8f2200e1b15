#pragma once

// Shared pieces of the launch tests: the shipped option schema and templates, options
// found by key, and a plain run request.
#include "core/FileHelpers.h"
#include "launch/DosboxConf.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

// Readable failures: a QString is printed as its text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace launchtest {

inline const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);
inline const QString kCrLf = QStringLiteral("\r\n");

// The shipped option.dat with one SoundFont beside the program.
inline const OptionSchema& Schema()
{
    static const OptionSchema schema =
        ParseOptionSchema(ReadTextFile(kData + QStringLiteral("/option.dat")), {QStringLiteral("GeneralUser.sf2")});
    return schema;
}

inline QString Template(const QString& executer)
{
    return ReadTextFile(kData + QStringLiteral("/Options/") + executer + QStringLiteral(".conf"));
}

struct Position {
    int tab = -1;
    int row = -1;
};

inline Position Find(const QString& key, const OptionSchema& schema = Schema())
{
    for (int tab = 0; tab < kTabCount; ++tab) {
        for (int row = 0; row < kRowCount; ++row) {
            if (schema.key(tab, row) == key)
                return {tab, row};
        }
    }
    ADD_FAILURE() << "no option " << key.toStdString();
    return {};
}

// Sets an option by the text of its choice.
inline void SetChoice(ConfigTable& settings, const QString& key, const QString& choiceText,
                      const OptionSchema& schema = Schema())
{
    const Position at = Find(key, schema);
    for (int c = 0; c < kChoiceCount; ++c) {
        if (schema.choice(at.tab, at.row, c) == choiceText) {
            settings.setValue(at.tab, at.row, QString::number(c));
            return;
        }
    }
    ADD_FAILURE() << "no choice " << choiceText.toStdString() << " of " << key.toStdString();
}

inline void SetValue(ConfigTable& settings, const QString& key, const QString& value, const OptionSchema& schema = Schema())
{
    const Position at = Find(key, schema);
    settings.setValue(at.tab, at.row, value);
}

inline ConfigTable Defaults()
{
    return FillDefaultConfig(Schema());
}

inline DosboxRunRequest PlainRequest(const QString& executer = QStringLiteral("0.74"))
{
    DosboxRunRequest request;
    request.executer = LookUpExecuter(executer);
    request.gameFolder = QStringLiteral("Doom");
    request.gamesFolder = QStringLiteral("/srv/Games");
    request.programFolder = QStringLiteral("/opt/Kelvorunda");
    request.exportFolder = QStringLiteral("/srv/Export");
    request.title = QStringLiteral("Doom: Hell?");
    request.driveCounter = 1;
    return request;
}

// The value of the first "key=" line of a configuration text.
inline QString ConfValue(const QString& text, const QString& key)
{
    const QString prefix = key + QLatin1Char('=');
    for (const QString& line : text.split(kCrLf)) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return QStringLiteral("<missing>");
}

// Everything after the "[autoexec]" header line.
inline QString AutoexecOf(const QString& text)
{
    const QString header = QStringLiteral("[autoexec]\r\n");
    const qsizetype at = text.lastIndexOf(header);
    return at < 0 ? QStringLiteral("<no autoexec>") : text.mid(at + header.size());
}

inline QString Lines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + kCrLf;
    return text;
}

} // namespace launchtest

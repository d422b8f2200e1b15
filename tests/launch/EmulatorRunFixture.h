#pragma once

// A program folder and one game folder (a blank and Korean letters in its name) for the
// runs of the outside emulators, with paths as Wine programs see them.
#include "LaunchFixture.h"
#include "core/UiTextLoader.h"
#include "launch/EmulatorRunInput.h"
#include "launch/HostPaths.h"
#include "platform/LegacyCodec.h"
#include "support/TestFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace launchtest {

struct EmulatorRunFixture : ::testing::Test {
    TestFolder home;
    const QString game = QStringLiteral("Games/내 게임 1");
    LegacyCodec codec;

    EmulatorRunFixture() { home.makeFolder(game); }

    QString gamePath(const QString& relative = {}) const
    {
        return relative.isEmpty() ? home.path(game) : home.path(game + QLatin1Char('/') + relative);
    }
    QString programPath(const QString& relative) const { return home.path(QStringLiteral("Program/") + relative); }
    void gameFile(const QString& name, const QByteArray& bytes = "x") const
    {
        home.write(game + QLatin1Char('/') + name, bytes);
    }
    void programFile(const QString& name, const QByteArray& bytes = "x") const
    {
        home.write(QStringLiteral("Program/") + name, bytes);
    }
    // The legacy-code-page bytes of a text with CR LF lines.
    QByteArray ansi(const QString& text) const { return codec.encode(text, LegacyCodec::Reader::OtherPrograms); }
    QString text(const QByteArray& bytes) const { return codec.decode(bytes); }

    EmulatorRunInput input() const
    {
        EmulatorRunInput in;
        in.gameFolder = gamePath();
        in.programFolder = home.path(QStringLiteral("Program"));
        in.gameFiles = ListGameFiles(in.gameFolder);
        in.style = PathStyle::Wine;
        in.texts = LoadLanguageFile(kData + QStringLiteral("/English/language.dat"));
        in.codec = codec;
        return in;
    }
    // A path as the emulator reads it under Wine.
    QString wine(const QString& path) const { return HostPath(path, PathStyle::Wine); }
    QString G() const { return wine(gamePath()); }
    QString P() const { return wine(home.path(QStringLiteral("Program"))); }
};

inline QString Joined(const QStringList& lines)
{
    return lines.join(kCrLf) + kCrLf;
}

} // namespace launchtest

#pragma once

// A program folder of the launch tests: the shipped option.dat, templates and English
// texts, a games folder and an export folder, with a scripted window and prompter and a
// recording program starter.
#include "LaunchFixture.h"
#include "core/FileHelpers.h"
#include "core/UiTextLoader.h"
#include "launch/DosboxConf.h"
#include "launch/LaunchPorts.h"
#include "launch/RunPlan.h"
#include "library/AppState.h"
#include "library/GameScan.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"
#include "support/NoExecuterInstaller.h"
#include "support/RecordingStarter.h"
#include "support/ScriptedLaunchUi.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace launchtest {

using ScriptedUi = ::ScriptedLaunchUi;
using ::RecordingStarter;

struct LaunchHome : ::testing::Test {
    TestFolder home;
    AppState state;
    ScriptedUi ui;
    ScriptedPrompter prompter; // the launch's questions and messages
    RecordingStarter starter;
    NoExecuterInstaller installer;

    LaunchHome()
    {
        prompter.answer = false; // the questions are answered No unless a test says Yes
        state.paths = AppPaths(home.root());
        QDir().mkpath(home.path(QStringLiteral("Options")));
        for (const QString& name : QDir(kData + QStringLiteral("/Options")).entryList(QDir::Files))
            QFile::copy(kData + QStringLiteral("/Options/") + name, home.path(QStringLiteral("Options/") + name));
        state.gOptionSchema =
            LoadOptionSchema(kData + QStringLiteral("/option.dat"), home.path(QStringLiteral("SoundFont")));
        state.gUiText = LoadLanguageFile(kData + QStringLiteral("/English/language.dat"));
        state.gGamesFolder = home.makeFolder(QStringLiteral("Games"));
        state.gExportFolder = home.makeFolder(QStringLiteral("Export"));
    }

    void addGame(const QString& folder, const QByteArray& editConf = {})
    {
        home.write(QStringLiteral("Games/%1/GAME.EXE").arg(folder), "MZ");
        if (!editConf.isEmpty())
            home.write(QStringLiteral("Games/%1/DosBox/edit.conf").arg(folder), editConf);
    }
    void rescan()
    {
        const GameFolderContext context{state.gGamesFolder, &state.gOptionSchema, FillDefaultConfig(state.gOptionSchema),
                                        &state.gUiText, state.codec};
        state.gGameRecords.reset(RescanGames(context).library);
    }
    void makeCurrent(const QString& folder)
    {
        state.gCurrentFolder = folder;
        state.gCurrentTitle = state.gGameRecords.find(folder)->record.Title[0];
    }
    // A run request for the current game, as the dispatcher begins one.
    RunRequest currentGameRequest() const
    {
        RunRequest request;
        request.gameFolder = state.gCurrentFolder;
        request.gameTitle = PlainTitleOf(state, state.gCurrentFolder);
        return request;
    }
    QString config(const QString& build) const
    {
        return QString::fromUtf8(home.read(QStringLiteral("Executer/%1/dosbox.conf").arg(build)));
    }
    bool haveDosbox() const { return !QStandardPaths::findExecutable(QStringLiteral("dosbox")).isEmpty(); }
    QByteArray executerLine(const QString& name) const
    {
        return QByteArray("ver.18.03.11\r\n0|0|") + QByteArray::number(ExecuterNames(state.gOptionSchema).indexOf(name));
    }
    // A build of the pack made for this system: a program "dosbox" in its folder.
    QString addNativeBuild(const QString& build) const
    {
        const QString program = home.write(QStringLiteral("Executer/%1/dosbox").arg(build), "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return program;
    }
    // Every dosbox.conf a run wrote.
    QStringList writtenConfigs() const
    {
        QStringList found;
        QDirIterator it(home.path(QStringLiteral("Executer")), {QStringLiteral("dosbox.conf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }
};

} // namespace launchtest

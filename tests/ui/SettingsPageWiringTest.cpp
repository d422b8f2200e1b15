// The settings page in the real main window: edited, saved, and the game's title tag follows.
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "settings/SettingsPage.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/GameMenu.h"
#include "ui/InfoPane.h"
#include "ui/SettingsPageWiring.h"
#include "ui/frmDosGames.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

TEST(SettingsPageWiring, ASaveOnTheGameTabWritesTheChangesAndTagsTheGame)
{
    TestFolder home;
    AppState state;
    ScriptedPrompter prompter;
    state.paths = AppPaths(home.root());
    state.prompter = &prompter;
    QFile::copy(kData + QStringLiteral("/option.dat"), home.path(QStringLiteral("option.dat")));
    QFile::copy(kData + QStringLiteral("/Korean/language.dat"), home.path(QStringLiteral("language.dat")));
    home.write(QStringLiteral("Games/Alpha/GAME.EXE"), "MZ");

    frmDosGames window(state);
    ASSERT_FALSE(window.Form_Load());
    AttachSettingsPage(*window.infoPane(), state, window.controller(), &window);
    SettingsPage* page = window.infoPane()->settingsEditor();
    window.infoPane()->selectTab(kGameSettingsTab);
    window.ShowinfoProcess(true);
    ASSERT_EQ(page->state().view, PageView::GameUnset);
    page->chkEditConfig()->click();
    ASSERT_EQ(page->state().view, PageView::GameEditing);

    page->cmbConfigSub()->setCurrentIndex(static_cast<int>(state.gOptionSchema.tabNames.indexOf(QStringLiteral("cpu"))));
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        box->setTextValue(QStringLiteral("Max Limit 90000"));
        box->accept();
    });
    page->lstConfig_Click(page->lineOfRow(2));
    page->cmbConfigSub()->setCurrentIndex(static_cast<int>(state.gOptionSchema.tabNames.indexOf(QStringLiteral("dosbox"))));
    page->takeChoice(page->lineOfRow(3), 6); // memsize 32
    page->cmdSaveConfig()->click();

    EXPECT_EQ(home.read(QStringLiteral("Games/Alpha/DosBox/edit.conf")), QByteArray("ver.18.03.11\r\n3|3|6\r\n5|2|4"));
    EXPECT_TRUE(
        state.gGameRecords.find(QStringLiteral("Alpha"))->record.Title[0].contains(state.gUiText.text(kTextOwnSettingsTag)));
    EXPECT_EQ(page->state().view, PageView::GameView);

    // A start writes the emulator's configuration from the saved settings (a stand-in
    // program of the executer's build is started).
    QDir().mkpath(home.path(QStringLiteral("Options")));
    for (const QString& name : QDir(kData + QStringLiteral("/Options")).entryList(QDir::Files))
        QFile::copy(kData + QStringLiteral("/Options/") + name, home.path(QStringLiteral("Options/") + name));
    const QString standIn = home.write(QStringLiteral("Executer/0.74_SVN/dosbox"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    window.runGameAction(GameAction::Run);
    const QByteArray conf = home.read(QStringLiteral("Executer/0.74_SVN/dosbox.conf"));
    EXPECT_TRUE(conf.contains("cycles=max limit 90000")) << conf.left(2000).toStdString();
    EXPECT_TRUE(conf.contains("memsize=32"));

    // Delete: asked in a message box, then the defaults and no tag again.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        box->button(QMessageBox::Ok)->click();
    });
    page->cmdDeleteConfig()->click();
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Games/Alpha/DosBox/edit.conf"))));
    EXPECT_FALSE(
        state.gGameRecords.find(QStringLiteral("Alpha"))->record.Title[0].contains(state.gUiText.text(kTextOwnSettingsTag)));
}

} // namespace

// Pictures of the settings page and the conversion report in both editions, for a person
// to look at (Hangul readable, nothing clipped). Written only when KELVORUNDA_SCREENSHOTS
// names a folder; run under Xvfb for real fonts.
#include "core/UiTextLoader.h"
#include "platform/UrlOpener.h"
#include "settings/CdPanel.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"
#include "settings/SettingsPage.h"
#include "settings/frmErrOutput.h"
#include "support/ScriptedPrompter.h"
#include "support/ScriptedSettingsPageUi.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Refuses every URL, so the report shown below never opens a link.
struct NoUrlOpener : UrlOpener {
    bool open(const QUrl&) override { return false; }
};

TEST(SettingsScreenshots, EveryStateInBothEditions)
{
    const QString out = ScreenshotFolder();
    // Without a folder the test is skipped rather than failed.
    if (out.isEmpty())
        GTEST_SKIP() << "KELVORUNDA_SCREENSHOTS is not set";
    // Each edition gets its own folder, schema, texts, prompter and page, so nothing carries over
    // between Korean and English.
    for (const char* edition : {"Korean", "English"}) {
        TestFolder folder;
        const OptionSchema schema = LoadOptionSchema(QStringLiteral(KELVORUNDA_DATA_DIR "/option.dat"), QString());
        const UiTextTable texts =
            LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/%1/language.dat").arg(QLatin1String(edition)));
        QDir(QStringLiteral(KELVORUNDA_DATA_DIR "/%1/Descript").arg(QLatin1String(edition))).exists();
        const QString programFolder = QStringLiteral(KELVORUNDA_DATA_DIR "/%1").arg(QLatin1String(edition));
        const QString defaultConf = folder.path(QStringLiteral("Default.conf"));
        SaveDefaultConf(defaultConf, FillDefaultConfig(schema));
        // makeFolder returns the DosBox subfolder's path; chopped(7) drops "/DosBox", seven
        // characters, leaving the game folder.
        const QString game = folder.makeFolder(QStringLiteral("Games/Doom/DosBox")).chopped(7);
        ScriptedPrompter prompter;
        ScriptedSettingsPageUi ui;
        SettingsPage page;
        CdPanel cd(texts);
        page.setCdPanel(&cd);
        page.attach({&schema, defaultConf, LegacyCodec(), programFolder}, texts, &prompter, &ui);
        page.resize(480, 640);
        page.show();
        // Picture names start with the edition, such as "Korean-1-global-lists".
        const QString prefix = QLatin1String(edition) + QLatin1Char('-');

        page.ShowConfigPage(3, game);
        SaveScreenshot(&page, out, prefix + QStringLiteral("1-global-lists"));
        page.ShowConfigPage(4, game);
        SaveScreenshot(&page, out, prefix + QStringLiteral("3-game-unset"));
        // The numbers in the names follow the states, not capture order: the unset game is
        // captured before this file exists, the global message only after it is written.
        folder.write(QStringLiteral("Games/Doom/DosBox/edit.conf"), "ver.18.03.11\r\n3|3|6\r\n5|2|4\r\n8|0|3");
        page.ShowConfigPage(3, game);
        SaveScreenshot(&page, out, prefix + QStringLiteral("2-global-message"));
        page.ShowConfigPage(4, game);
        SaveScreenshot(&page, out, prefix + QStringLiteral("4-game-view"));
        page.chkEditConfig()->click();
        SaveScreenshot(&page, out, prefix + QStringLiteral("5-game-editing"));

        page.cmbConfigSub()->showPopup();
        // An open popup is its own top-level window, so the window of its view is captured rather
        // than the page.
        SaveScreenshot(page.cmbConfigSub()->view()->window(), out, prefix + QStringLiteral("6-categories-open"));
        page.cmbConfigSub()->hidePopup();
        page.cmbConfigSub()->setCurrentIndex(static_cast<int>(schema.tabNames.indexOf(QStringLiteral("dosbox"))));
        page.lstConfig_Click(3);
        if (auto* combo = page.lstConfig()->findChild<QComboBox*>(QStringLiteral("cmbConfig"))) {
            combo->showPopup();
            SaveScreenshot(combo->view()->window(), out, prefix + QStringLiteral("7-choice-combo"));
            combo->hidePopup();
        }

        NoUrlOpener opener;
        // The report lists two game names, one in Hangul, and has no parent widget.
        frmErrOutput report({QString::fromUtf8("둠 2"), QStringLiteral("Ultima VII")}, texts, std::nullopt, opener, nullptr);
        report.show();
        SaveScreenshot(&report, out, prefix + QStringLiteral("8-frmErrOutput"));
    }
}

} // namespace

// The tab strips of the information pane, in the real main window of each edition.
#include "library/AppState.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/InfoPane.h"
#include "support/MainWindowUnderTest.h"
#include "ui/frmDosGames.h"

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

// The width the bar leaves a tab's caption, found the way the bar finds it before it
// elides the caption.
int CaptionRoom(const QTabBar& bar, int index)
{
    QStyleOptionTab option;
    option.initFrom(&bar);
    option.shape = bar.shape();
    option.rect = bar.tabRect(index);
    option.text = bar.tabText(index);
    option.iconSize = bar.iconSize();
    return bar.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &bar).width();
}

TEST(InfoPaneTabs, EveryTabShowsItsWholeCaptionInBothEditions)
{
    for (const char* edition : {"Korean", "English"}) {
        SCOPED_TRACE(edition);
        TestFolder home;
        ScriptedPrompter prompter;
        AppState state;
        state.paths = AppPaths(home.root());
        state.prompter = &prompter;
        QFile::copy(QStringLiteral(KELVORUNDA_DATA_DIR "/option.dat"), home.path(QStringLiteral("option.dat")));
        QFile::copy(QStringLiteral(KELVORUNDA_DATA_DIR "/%1/language.dat").arg(QLatin1String(edition)),
                    home.path(QStringLiteral("language.dat")));
        MainWindowUnderTest window(state);
        ASSERT_FALSE(window.Form_Load());
        window.show();
        QApplication::processEvents();

        // The settings tabs (the global and the game's) among the pane's six, and the
        // three media lists of the game page.
        for (const char* name : {"tabInfo", "TabStrip1"}) {
            const auto* bar = window.infoPane()->findChild<QTabBar*>(QLatin1String(name));
            ASSERT_NE(bar, nullptr) << name;
            for (int i = 0; i < bar->count(); ++i) {
                const QString caption = bar->tabText(i);
                EXPECT_FALSE(caption.isEmpty()) << name << " " << i;
                EXPECT_LE(bar->fontMetrics().horizontalAdvance(caption), CaptionRoom(*bar, i))
                    << name << " " << i << " " << caption.toStdString();
                EXPECT_LE(bar->tabRect(i).right(), bar->width()) << name << " " << i;
            }
        }
    }
}

} // namespace

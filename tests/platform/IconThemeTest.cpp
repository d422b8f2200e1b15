#include "platform/IconTheme.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

// Only the bare base theme stops the searches; a desktop's own theme, whatever its name,
// is searched as before.
TEST(IconThemeTest, OnlyTheBareBaseThemeStopsTheSearches)
{
    EXPECT_TRUE(IsBareBaseIconTheme(QStringLiteral("hicolor")));
    for (const char* theme : {"Adwaita", "breeze", "Papirus-Dark", "hicolor-extra", ""})
        EXPECT_FALSE(IsBareBaseIconTheme(QLatin1String(theme))) << theme;
}

// Without the searches the style still hands out its own icons.
TEST(IconThemeTest, TheStyleKeepsItsIconsWithoutTheBareBaseTheme)
{
    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeName(QStringLiteral("hicolor"));
    UseDesktopIconTheme();
    EXPECT_EQ(QIcon::themeSearchPaths(), QStringList{QStringLiteral(":/icons")});
    for (const QStyle::StandardPixmap icon : {QStyle::SP_MediaPlay, QStyle::SP_DirOpenIcon, QStyle::SP_BrowserReload,
                                              QStyle::SP_FileDialogContentsView, QStyle::SP_DialogSaveButton})
        EXPECT_FALSE(QApplication::style()->standardIcon(icon).isNull()) << icon;
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(theme);

    QIcon::setThemeName(QStringLiteral("Adwaita"));
    UseDesktopIconTheme();
    EXPECT_EQ(QIcon::themeSearchPaths(), paths);
    QIcon::setThemeName(theme);
}

} // namespace

// A real file dialog keeps its history in Qt's own settings file of the user's configuration
// folder: in a test that is the test program's own (support/TestProgramHome), never the
// user's ~/.config/QtProject.conf.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

TEST(FileDialogHistory, IsKeptInTheTestProgramsOwnFolder)
{
    const QString own = QFileInfo(QDir::tempPath()).absolutePath();
    ASSERT_TRUE(QFileInfo(own).fileName().startsWith(QStringLiteral("kelvorunda-tests-"))) << qPrintable(own);
    const QString history = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    EXPECT_TRUE(history.startsWith(own + QLatin1Char('/'))) << qPrintable(history);
    {
        QFileDialog dialog(nullptr, QString(), QDir::tempPath());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        static_cast<QDialog&>(dialog).accept(); // chooses the folder shown
    }
    EXPECT_TRUE(QFileInfo::exists(history)) << qPrintable(history);
}

} // namespace

// A real file dialog keeps its history in Qt's own settings file. In a test that file is the
// test program's own (support/TestProgramHome), never the user's ~/.config/QtProject.conf;
// the program points it into its own folder.
#include "widgets/FileDialogHistory.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Opens a real file dialog and chooses the folder it shows, as a user would.
void UseAFileDialog()
{
    QFileDialog dialog(nullptr, QString(), QDir::tempPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    static_cast<QDialog&>(dialog).accept();
}

QString QtHistoryFile()
{
    return QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
}

TEST(FileDialogHistory, IsKeptInTheTestProgramsOwnFolderAndThenInTheProgramFolder)
{
    const QString own = QFileInfo(QDir::tempPath()).absolutePath();
    ASSERT_TRUE(QFileInfo(own).fileName().startsWith(QStringLiteral("kelvorunda-tests-"))) << qPrintable(own);
    const QString configHistory = QtHistoryFile();
    EXPECT_TRUE(configHistory.startsWith(own + QLatin1Char('/'))) << qPrintable(configHistory);
    UseAFileDialog();
    EXPECT_TRUE(QFileInfo::exists(configHistory)) << qPrintable(configHistory);
    ASSERT_TRUE(QFile::remove(configHistory));

    // Once pointed into the program folder, the history stays out of the configuration folder.
    QTemporaryDir programFolder;
    ASSERT_TRUE(programFolder.isValid());
    KeepFileDialogHistoryIn(programFolder.path());
    EXPECT_EQ(QtHistoryFile(), programFolder.filePath(QStringLiteral("QtProject.conf")));
    UseAFileDialog();
    EXPECT_TRUE(QFileInfo::exists(programFolder.filePath(QStringLiteral("QtProject.conf"))));
    EXPECT_FALSE(QFileInfo::exists(configHistory)) << qPrintable(configHistory);
}

} // namespace

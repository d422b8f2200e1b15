#include "widgets/FileDialogHistory.h"

#include <QSettings>

void KeepFileDialogHistoryIn(const QString& folder)
{
    // The dialogs open Qt's settings in the native format, which is a file on Linux.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

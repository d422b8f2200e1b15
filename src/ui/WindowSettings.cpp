#include "ui/WindowSettings.h"

#include "core/LauncherSettings.h"
#include "library/GameListModel.h"

#include <QMainWindow>
#include <QTreeView>

void RestoreWindowSettings(QMainWindow* window, QTreeView* list, const LauncherSettings& settings)
{
    if (!settings.maximised) {
        window->move(settings.left / kTwipsPerPixel, settings.top / kTwipsPerPixel);
        if (settings.size)
            window->resize(settings.size->width() / kTwipsPerPixel, settings.size->height() / kTwipsPerPixel);
    }
    for (int i = 0; i < settings.columnWidths.size() && i < GameListModel::ColumnCount; ++i)
        list->setColumnWidth(i, settings.columnWidths[i] / kTwipsPerPixel);
}

void RememberWindowSettings(const QMainWindow* window, const QTreeView* list, LauncherSettings& settings)
{
    settings.maximised = window->isMaximized();
    // The start-up places the window by its frame (move()), so the frame's corner is what
    // is stored; the client area's corner would bring it back lower by the title bar at
    // every start. The size is the client area's both ways.
    const QRect normal = window->normalGeometry();
    const QPoint frame = normal.topLeft() - (window->geometry().topLeft() - window->pos());
    settings.left = frame.x() * kTwipsPerPixel;
    settings.top = frame.y() * kTwipsPerPixel;
    settings.size = QSize(normal.width() * kTwipsPerPixel, normal.height() * kTwipsPerPixel);
    // A column without a width is stored as 1200 twips, so it shows again at the next start.
    settings.columnWidths.clear();
    for (int i = 0; i < GameListModel::ColumnCount; ++i) {
        const int width = list->columnWidth(i) <= 0 ? 1200 / kTwipsPerPixel : list->columnWidth(i);
        settings.columnWidths << width * kTwipsPerPixel;
    }
}

#pragma once

#include <QApplication>
#include <QDir>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

// Pictures of windows for a person to look at (Hangul readable, nothing clipped), written
// only when KELVORUNDA_SCREENSHOTS names a folder; run under Xvfb for real fonts.

// The folder, made when missing; empty when no pictures are wanted.
inline QString ScreenshotFolder()
{
    const QString folder = qEnvironmentVariable("KELVORUNDA_SCREENSHOTS");
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

// <folder>/<name>.png of the widget as it is drawn once pending events are done.
inline void SaveScreenshot(QWidget* widget, const QString& folder, const QString& name)
{
    QApplication::processEvents();
    EXPECT_TRUE(widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
}

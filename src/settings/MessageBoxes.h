#pragma once

#include <QMessageBox>

// The program's message and question boxes. Each is wide enough for its caption in the
// window manager's title bar (TitleBarWidth), however short its message: a box of a few
// words was so narrow that its caption came out as "Kel…nda".

// Widens a box built by hand so.
void FitCaption(QMessageBox& box);

// What QMessageBox's own static boxes do, in a box widened so: the button clicked.
QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                           const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

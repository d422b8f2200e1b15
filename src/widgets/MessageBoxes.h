#pragma once

#include <QMessageBox>

class UiTextTable;

// The program's message and question boxes. Qt names the standard buttons in English, so
// the Korean edition's boxes get Korean names; and each box is wide enough for its caption
// in the window manager's title bar (TitleBarWidth), however short its message: a box of a
// few words was so narrow that its caption came out as "Kel…nda".

// Readies a box built by hand so.
void PrepareMessageBox(QMessageBox& box, const UiTextTable& texts);

// What QMessageBox's own static boxes do, in a box readied so: the button clicked.
QMessageBox::StandardButton ShowMessageBox(QWidget* parent, const UiTextTable& texts, QMessageBox::Icon icon,
                                           const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

#pragma once

#include "core/UiTextTable.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <functional>

class QObject;

// Where a UI text goes on the main window: a control found by its objectName
// ("optViewmode_0" for the control-array member optViewmode(0)).
struct WindowText {
    enum Target { Caption, ToolTip, TabCaption };
    QString objectName;
    int text = 0; // UI text number
    Target target = Caption;
    int index = 0; // the tab for TabCaption
    QString suffix;
};

// Every fixed text of the main window's controls.
const QList<WindowText>& MainWindowTexts();

// The headers of the game list's eight columns.
QStringList GameListColumnTitles(const UiTextTable& texts);

// The window's control of an objectName, or null when it has none; the window knows its
// controls, the texts only their names.
using NamedControl = std::function<QObject*(const QString& objectName)>;

// Puts the texts on whatever named controls `control` finds (buttons, labels, frames,
// check boxes, menu actions, tab bars); controls that do not exist are passed over.
// Also the nine delays of cmbDosboxMove and the two-part hint labels; in English mode the
// Korean title and genre fields are hidden.
void ApplyWindowTexts(const NamedControl& control, const UiTextTable& texts);

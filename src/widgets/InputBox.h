#pragma once

#include <QString>
#include <optional>

class QWidget;
class UiTextTable;

// The program's one-line input box: the typed text, nothing when cancelled. It is wide
// enough for its caption in the window manager's title bar (beside the frame's buttons)
// and for a name of some length, so neither the caption nor the typed text is cut short.
// With `texts` its buttons are captioned OK and Cancel in the edition's language.
std::optional<QString> AskInputBox(QWidget* parent, const QString& title, const QString& prompt, const QString& suggested,
                                   const UiTextTable* texts = nullptr);

// The least width of a window captioned `title` at which the window manager shows the
// caption whole beside the title bar's icon and buttons.
int TitleBarWidth(const QWidget& window, const QString& title);

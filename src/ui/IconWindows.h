#pragma once

#include <QString>

struct AppState;
class Picture;
class QWidget;

// The two windows that make a game's icon DosBox/Icon.jpg. Both are modal and act on the
// game of `folder` in the games folder; a save takes the new icon into the game list and
// its cache at once. Each returns true when it saved an icon.

// frmIconEXE: the icons of the game folder's programs and icon files; a click on one and Yes
// saves it.
bool ShowIconFromExeWindow(AppState& state, const QString& folder, QWidget* parent);

// frmIcon: the screenshot `picturePath` shown at a chosen size, cut to 32 x 32 around the
// mouse; a click or Enter and Yes saves the cut. A picture that cannot be read is reported
// and no window opens.
bool ShowIconCropWindow(AppState& state, const QString& folder, const QString& picturePath, QWidget* parent);

// The question both windows ask, then the one save: true when the icon was saved. A failed
// save is reported; an empty picture asks nothing and saves nothing, and without a program
// folder nothing is asked or saved and that is reported.
bool AskAndSaveGameIcon(AppState& state, const QString& folder, const Picture& picture);

#pragma once

#include "platform/DesktopShell.h"

#include <memory>

struct AppState;
class UiTextTable;

// What the user is told when the desktop did not open a file, folder or address, in the
// edition's language; distinct from "cannot open", which says the program did not try.
QString DesktopOpenFailureText(const QUrl& address, DesktopOpenFailure failure, const UiTextTable& texts);

// The program's desktop: what it cannot open is told through the state's Prompter (when
// there is one at the time).
std::shared_ptr<DesktopShell> TellingDesktopShell(AppState& state);

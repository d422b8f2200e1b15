#pragma once

#include "ui/WindowServices.h"

struct AppState;

// The services of the program's main window: the archive tool, the program starter, the
// launch road with its dialogs, the downloads with the pack installer the launch asks, the
// start-up steps. The window is built with them (frmDosGames(state, MakeWindowServices(state))).
WindowServices MakeWindowServices(AppState& state);

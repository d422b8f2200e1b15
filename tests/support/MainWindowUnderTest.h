#pragma once

// The real main window with the services the program gives it (app/ProgramServices).
#include "app/ProgramServices.h"
#include "ui/frmDosGames.h"

class MainWindowUnderTest : public frmDosGames {
public:
    explicit MainWindowUnderTest(AppState& state, QWidget* parent = nullptr)
        : frmDosGames(state, MakeWindowServices(state), parent)
    {
    }
    // With services of the test's own in place of some of the program's.
    MainWindowUnderTest(AppState& state, WindowServices services) : frmDosGames(state, std::move(services)) {}
};

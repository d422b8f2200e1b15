#pragma once

#include "core/MainWindowPort.h"
#include "ui/StartUp.h"

#include <QMainWindow>

struct AppState;
class QLabel;
class QTimer;
class QWidget;

// The main window. Its panels and pages are filled in as the program grows; for now it
// offers the services the core helpers need of it.
class frmDosGames : public QMainWindow, public MainWindowPort {
    Q_OBJECT
public:
    explicit frmDosGames(AppState& state, QWidget* parent = nullptr);
    ~frmDosGames() override;

    // The start-up of the whole program, in numbered steps; the first failing step is
    // returned for the caller to report before it ends the program.
    std::optional<StartUpFailure> Form_Load();

    // The library message of the start-up, for the caller to show once the window is up.
    const LibraryNotice& libraryNotice() const { return m_libraryNotice; }

    void enableMainPanels(bool enabled) override;
    void showBusyOverlay(const QString& text) override;
    void hideBusyOverlay() override;
    void lockListRedraw(bool locked) override;

    QWidget* listPanel() const { return m_panels[0]; }
    QWidget* infoPanel() const { return m_panels[1]; }

protected:
    // Refused while a job runs; otherwise the list cache and the settings are saved.
    void closeEvent(QCloseEvent* event) override;

private:
    AppState& m_state;
    LibraryNotice m_libraryNotice;
    QWidget* m_panels[2] = {nullptr, nullptr};
    QLabel* m_busyOverlay = nullptr;  // picMessage with its text
    QTimer* m_overlayColours = nullptr; // tmrMessage: black, red, blue, black ... each second
};

#pragma once

#include "launch/LaunchDispatcher.h"
#include "platform/WindowPlacer.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

struct AppState;
class InfoPane;
class Prompter;
class QWidget;

// The launcher's choosers and window placement as the main window's.
class WindowLaunchUi : public LaunchUi {
public:
    using Unpacker = std::function<bool(const QString& folder)>;
    // `placer`: where emulator windows are found and placed; none: this session's.
    WindowLaunchUi(QWidget* owner, AppState& state, InfoPane& pane, Unpacker unpack,
                   std::unique_ptr<WindowPlacer> placer = {});
    ~WindowLaunchUi() override;

    // Where the launch asks and tells: the state's Prompter when it holds one, else message
    // boxes over the window.
    Prompter& prompter();

    int choose(const QStringList& titles) override;
    int chooseProgram(const QStringList& lines) override;
    void armWindowPlacement(qint64 pid, const WindowToPlace& window) override;
    void startedWithoutPlacement() override;
    void showStartEntriesPage() override;
    bool unpackGame(const QString& folder) override;
    DosboxWindowPosition windowPosition() override;

private:
    QWidget* m_owner;
    AppState& m_state;
    InfoPane& m_pane;
    Unpacker m_unpack;
    std::unique_ptr<Prompter> m_prompter;
    std::unique_ptr<WindowPlacer> m_placer;
    QTimer m_placement;                        // tmrDosboxPos: one shot after the chosen delay, then the retries
    QDeadlineTimer m_placementRetries;         // until when a window not found yet is looked for again
    bool m_placedOnce = false;                 // the last try placed the window
    qint64 m_lastPid = 0;                      // the emulator started last, whose window is looked for first
    std::optional<WindowToPlace> m_lastWindow; // how the emulator started last sizes its window
    // The size of the window the set-position button places.
    WindowToPlace lastWindow() const;
    void cmdSetPos_Click();
    void cmdRememberPos_Click();
};

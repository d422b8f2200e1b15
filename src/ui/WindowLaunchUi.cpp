#include "ui/WindowLaunchUi.h"

#include "core/FileSystemError.h"
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "launch/EmulatorWindowPlacing.h"
#include "launch/frmWingame.h"
#include "platform/WindowPlacer.h"
#include "settings/DefaultSettings.h"
#include "settings/SettingsFiles.h"
#include "ui/InfoPane.h"
#include "ui/WindowPrompter.h"

#include <QFileInfo>

WindowLaunchUi::WindowLaunchUi(QWidget* owner, AppState& state, InfoPane& pane, Unpacker unpack,
                               std::unique_ptr<WindowPlacer> placer)
    : m_owner(owner), m_state(state), m_pane(pane), m_unpack(std::move(unpack)),
      m_prompter(std::make_unique<WindowPrompter>(state, owner)), m_placer(placer ? std::move(placer) : MakeWindowPlacer())
{
    m_placement.setSingleShot(true);
    QObject::connect(&m_pane, &InfoPane::placeWindowRequested, &m_placement, [this] { cmdSetPos_Click(); });
    QObject::connect(&m_pane, &InfoPane::readWindowPosRequested, &m_placement, [this] { cmdRememberPos_Click(); });
}

void WindowLaunchUi::cmdSetPos_Click()
{
    QString x;
    QString y;
    int move = 0;
    int delay = 0;
    m_pane.dosboxOptions(&x, &y, &move, &delay);
    MoveEmulatorWindowByButton(*m_placer,
                               LaunchedGamePlacement(m_lastPid, x, y, lastWindow(), m_state.paths.programFolder()));
}

void WindowLaunchUi::cmdRememberPos_Click()
{
    const std::optional<QPoint> corner = ReadEmulatorWindowPos(*m_placer, m_lastPid, m_state.paths.programFolder());
    if (!corner)
        return;
    QString x;
    QString y;
    int move = 0;
    int delay = 0;
    m_pane.dosboxOptions(&x, &y, &move, &delay);
    m_pane.setDosboxOptions(QString::number(corner->x()), QString::number(corner->y()), move, delay);
}

WindowLaunchUi::~WindowLaunchUi() = default;

Prompter& WindowLaunchUi::prompter()
{
    return *m_prompter;
}

int WindowLaunchUi::choose(const QStringList& titles)
{
    return frmWingame::ChooseEntry(m_owner, titles, m_state.gUiText);
}

int WindowLaunchUi::chooseProgram(const QStringList& lines)
{
    const QPoint corner = m_owner ? m_owner->frameGeometry().topLeft() : QPoint();
    return frmWingame::ChooseEntry(m_owner, lines, m_state.gUiText, nullptr, corner + QPoint(40, 170));
}

WindowToPlace WindowLaunchUi::lastWindow() const
{
    if (m_lastWindow)
        return *m_lastWindow;
    // Before any launch the window is sized by Default.conf, else the built-in defaults.
    WindowToPlace window;
    ConfigTable defaults = FillDefaultConfig(m_state.gOptionSchema);
    try {
        if (const QString file = DefaultConfFile(m_state.paths); QFileInfo::exists(file))
            defaults = LoadDefaultConf(file, m_state.gOptionSchema, m_state.codec).values;
    } catch (const FileSystemError&) {
    }
    SizeWindowBySettings(window, m_state.gOptionSchema, defaults);
    return window;
}

void WindowLaunchUi::armWindowPlacement(qint64 pid, const WindowToPlace& window)
{
    m_lastPid = pid;
    m_lastWindow = window;
    QString x;
    QString y;
    int move = 0;
    int delay = -1;
    m_pane.dosboxOptions(&x, &y, &move, &delay);
    const PlacementTimer timer = ArmWindowPlacementTimer(move == 1, delay);
    m_placement.stop();
    m_placement.setInterval(timer.intervalMs);
    if (!timer.armed)
        return;
    // The launched game's size and switch are the ones of this launch, not of a later one.
    const EmulatorWindowPosition launched = LaunchedGamePlacement(pid, x, y, window, m_state.paths.programFolder());
    m_placement.disconnect();
    QObject::connect(&m_placement, &QTimer::timeout, [this, launched, timer] {
        // The place is the one the boxes hold when the timer fires.
        EmulatorWindowPosition position = launched;
        int move = 0;
        int delay = 0;
        m_pane.dosboxOptions(&position.x, &position.y, &move, &delay);
        // A window that is not there yet, or that its window manager moved while framing it,
        // is placed again at the next try, for a bounded time. The first try always places
        // (and sizes) the window; a later one ends once the last placement held.
        if (m_placedOnce && EmulatorWindowAt(*m_placer, position))
            return;
        m_placedOnce = SetEmulatorWindowPos(*m_placer, position);
        if (m_placementRetries.isForever())
            m_placementRetries.setRemainingTime(timer.retryForMs);
        if (!m_placementRetries.hasExpired())
            m_placement.start(timer.retryMs);
    });
    m_placementRetries = QDeadlineTimer(QDeadlineTimer::Forever);
    m_placedOnce = false;
    m_placement.start();
}

void WindowLaunchUi::startedWithoutPlacement()
{
    // The buttons look for an emulator window as before any launch; a placement still
    // looking for the earlier launch's window goes on with its own.
    m_lastPid = 0;
    m_lastWindow.reset();
}

void WindowLaunchUi::showStartEntriesPage()
{
    m_pane.selectTab(2);
}

bool WindowLaunchUi::unpackGame(const QString& folder)
{
    return m_unpack && m_unpack(folder);
}

DosboxWindowPosition WindowLaunchUi::windowPosition()
{
    DosboxWindowPosition position;
    int move = 0;
    int delay = 0;
    m_pane.dosboxOptions(&position.x, &position.y, &move, &delay);
    position.move = move == 1;
    return position;
}

/*
 * Connects the window's download commands to the pack installer and to the add-by-address flow.
 * Each download gets a busy port that takes the controller's job when it is free, shows the busy
 * panel over the game list and disables the add-game box, then undoes all of that when called with
 * false. Page fetches and size queries are wrapped so the panel offers Cancel for exactly their
 * length. The pack installer is built anew on every request, so it reads the download options
 * shown at that moment. The add-game box, its menu and the pack buttons do nothing while the
 * controller is busy.
 */
#include "ui/DownloadWiring.h"

#include "archives/ArchiveTool.h"
#include "archives/GameImport.h"
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "downloads/AddByAddressWindow.h"
#include "downloads/AddFromAddress.h"
#include "downloads/PackInstaller.h"
#include "downloads/PackPages.h"
#include "downloads/PageFetch.h"
#include "downloads/StartUpUpdate.h"
#include "downloads/frmTipWindow.h"
#include "library/AppState.h"
#include "ui/BusyPanel.h"
#include "ui/MainController.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

namespace {

// An event filter parented to the box that turns a left release inside the box into leftClick and
// a context-menu event into menu.
class AddGameClicks : public QObject {
public:
    AddGameClicks(QWidget& box, std::function<void()> leftClick, std::function<void(const QPoint&)> menu)
        : QObject(&box), m_leftClick(std::move(leftClick)), m_menu(std::move(menu))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QWidget*>(watched);
        // A disabled box still passes its events through the filter: a running job ignores them.
        if (!box || !box->isEnabled())
            return false;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The release must land inside the box's rect, so a press dragged off the box before
            // release runs nothing.
            if (mouse->button() == Qt::LeftButton && box->rect().contains(mouse->position().toPoint()) && m_leftClick)
                // The command opens modal windows: it starts once the release has been handled.
                QTimer::singleShot(0, this, m_leftClick);
            // Releases are never eaten, so the box still receives them after the filter.
            return false;
        }
        if (event->type() == QEvent::ContextMenu) {
            const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
            if (m_menu)
                QTimer::singleShot(0, this, [this, at] { m_menu(at); });
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_leftClick;
    std::function<void(const QPoint&)> m_menu;
};

// The launch road's installer: a pack installer made afresh for every call, so it uses the
// download options the user has chosen by then.
class WindowPackInstaller : public ExecuterInstaller {
public:
    explicit WindowPackInstaller(DownloadWiring& wiring) : m_wiring(wiring) {}
    bool EnsureExecuterInstalled(const QString& executer, bool buildNeeded) override
    {
        return m_wiring.packInstaller().EnsureExecuterInstalled(executer, buildNeeded);
    }
    bool EnsureEmulInstalled(const QString& program) override
    {
        return m_wiring.packInstaller().EnsureEmulInstalled(program);
    }
    bool EnsureToolsInstalled(const QString& program) override
    {
        return m_wiring.packInstaller().EnsureToolsInstalled(program);
    }

private:
    DownloadWiring& m_wiring;
};

// The busy panel's Cancel for one network wait: shown while it lasts, its click ends it.
class NetworkWait {
public:
    // The panel's Cancel is wired to this wait's WaitCancel before the button is offered, so no
    // click can come before the connection exists.
    NetworkWait(BusyPanel& panel, WaitCancel& cancel, const QString& caption) : m_panel(panel)
    {
        m_connection = QObject::connect(&panel, &BusyPanel::cancelRequested, &cancel, &WaitCancel::cancel);
        panel.offerCancel(caption);
    }
    // Disconnecting first means a click on the panel after this wait has ended cancels nothing;
    // the button is hidden afterwards.
    ~NetworkWait()
    {
        QObject::disconnect(m_connection);
        m_panel.withdrawCancel();
    }
    NetworkWait(const NetworkWait&) = delete;
    NetworkWait& operator=(const NetworkWait&) = delete;

private:
    BusyPanel& m_panel;
    QMetaObject::Connection m_connection;
};

} // namespace

void InstallAddGameClicks(QWidget& box, std::function<void()> leftClick, std::function<void(const QPoint& globalPos)> menu)
{
    // The filter's QObject parent is the box, so it is deleted along with the box and no pointer
    // to it is kept.
    box.installEventFilter(new AddGameClicks(box, std::move(leftClick), std::move(menu)));
}

DownloadWiring::DownloadWiring(QWidget* window, Parts parts) : QObject(window), m_window(window), m_parts(std::move(parts))
{
}

DownloadWiring::~DownloadWiring() = default;

std::unique_ptr<ExecuterInstaller> DownloadWiring::makeInstaller()
{
    return std::make_unique<WindowPackInstaller>(*this);
}

void DownloadWiring::inform(const QString& text) const
{
    if (m_parts.state.prompter)
        m_parts.state.prompter->inform(m_parts.state.gUiText.text(kTextProgramTitle), text);
}

std::function<void(bool)> DownloadWiring::busyPort(int text)
{
    // Records whether busy(true) took the controller's job, so busy(false) ends only a job it
    // began itself; the shared_ptr lets every copy of the returned function share this flag.
    auto ownJob = std::make_shared<bool>(false);
    return [this, text, ownJob](bool busy) {
        if (busy) {
            // A pack a launch needs is installed inside the launch, which holds no job.
            *ownJob = m_parts.controller.beginJob();
            // The colour is set again on each show, so the text is black whatever an earlier use
            // of the shared panel left behind.
            m_parts.busyPanel.setMessageColour(Qt::black);
            m_parts.busyPanel.showBusy(m_parts.state.gUiText.text(text), false, m_parts.gameList);
            if (m_addGameBox)
                m_addGameBox->setEnabled(false);
            QCoreApplication::processEvents(); // paint it before the queue window opens
            return;
        }
        // The panel is hidden and the box enabled even when no job was taken, because both were
        // changed either way.
        m_parts.busyPanel.hideBusy(false);
        if (m_addGameBox)
            m_addGameBox->setEnabled(true);
        if (*ownJob)
            m_parts.controller.endJob();
        *ownJob = false;
    };
}

PackInstaller DownloadWiring::packInstaller()
{
    // The installer asks for its page and sizes before its own busy state: each of those
    // waits holds the busy state and offers Cancel on its own.
    auto cancel = std::make_shared<WaitCancel>();
    // The same WaitCancel goes to the ports and into the wrappers through a shared_ptr, so it
    // stays alive as long as any copy of those wrappers.
    PackInstallPorts ports = MakePackInstallPorts(m_window, m_parts.state, m_parts.options(), cancel.get());
    // The original fetch is captured by value before ports.fetch is replaced, so the wrapper calls
    // it and not itself.
    ports.fetch = [this, cancel, fetch = ports.fetch](const QUrl& url) {
        BusyScope busy(busyPort(kTextInstallingPack));
        NetworkWait wait(m_parts.busyPanel, *cancel, cancelCaption());
        return fetch(url);
    };
    ports.remoteSize = [this, cancel, size = ports.remoteSize](const QString& url) {
        BusyScope busy(busyPort(kTextInstallingPack));
        NetworkWait wait(m_parts.busyPanel, *cancel, cancelCaption());
        return size(url);
    };
    ports.setBusy = busyPort(kTextInstallingPack);
    // Without a prompter, inform and confirm stay as MakePackInstallPorts set them.
    if (Prompter* prompter = m_parts.state.prompter) {
        ports.inform = [this](const QString& text) { inform(text); };
        ports.confirm = [prompter](const QString& title, const QString& text) { return prompter->confirm(title, text); };
    }
    return PackInstaller(m_parts.state, m_parts.tool, std::move(ports));
}

void DownloadWiring::CheckUpdateAndDailyTip()
{
    ::CheckUpdateAndDailyTip(m_window, m_parts.state.gUiText, m_parts.state.paths);
}

void DownloadWiring::cmdTips_Click()
{
    ::cmdTips_Click(m_window, m_parts.state.gUiText, m_parts.state.paths);
}

void DownloadWiring::AddFromPageAddress()
{
    if (m_parts.controller.isBusy())
        return;
    AppState& state = m_parts.state;
    // The wrappers below capture this stack WaitCancel by reference, so they must not be called
    // after this function returns.
    WaitCancel cancel;
    AddByAddressPorts ports = MakeAddByAddressPorts(m_window, state, m_parts.options(), &cancel);
    // The page and the sizes are waited for under the busy panel, whose Cancel ends them.
    ports.fetch = [this, &cancel, fetch = ports.fetch](const QUrl& url) {
        NetworkWait wait(m_parts.busyPanel, cancel, cancelCaption());
        return fetch(url);
    };
    ports.remoteSize = [this, &cancel, size = ports.remoteSize](const QString& url) {
        NetworkWait wait(m_parts.busyPanel, cancel, cancelCaption());
        return size(url);
    };
    if (Prompter* prompter = state.prompter) {
        const UiTextTable& texts = state.gUiText;
        ports.askAddress = [prompter, &texts](const QString& suggestion) {
            // CRLF line ends put a blank line before the prompt and another between the prompt and
            // the hint.
            const QString prompt =
                QStringLiteral("\r\n%1\r\n\r\n%2").arg(texts.text(kTextAddressPrompt), texts.text(kTextAddressHint));
            // A cancelled question comes back as an empty string.
            return prompter->askText(texts.text(kTextAddressTitle), prompt, suggestion).value_or(QString());
        };
        ports.inform = [this](const QString& text) { inform(text); };
    }
    ports.setBusy = busyPort(kTextDownloadingBusy);
    ports.addGame = [&state](const QString& game) { AddImportedGame(state, game); };
    ::AddFromPageAddress(state, m_parts.tool, ports);
}

QString DownloadWiring::cancelCaption() const
{
    return m_parts.state.gUiText.text(kTextCancel);
}

void DownloadWiring::ShowAddGameMenu(const QPoint& globalPos)
{
    if (m_parts.controller.isBusy())
        return;
    ::ShowAddGameMenu(m_addGameBox ? m_addGameBox.data() : m_window, globalPos, m_parts.state.gGamesFolder,
                      *m_parts.state.shell, [this] { AddFromPageAddress(); });
}

void DownloadWiring::cmdDownloadTools_Click(int button)
{
    if (m_parts.controller.isBusy())
        return;
    packInstaller().cmdDownloadTools_Click(button);
}

void DownloadWiring::attachAddGameBox(QWidget& box)
{
    // Kept as a QPointer, so busyPort and the menu skip the box after it has been deleted.
    m_addGameBox = &box;
    InstallAddGameClicks(
        box, [this] { AddFromPageAddress(); }, [this](const QPoint& at) { ShowAddGameMenu(at); });
}

void DownloadWiring::attachPackPages(PackPages& pages)
{
    // Connected with this object as context, so the connection ends when the wiring is destroyed.
    connect(&pages, &PackPages::packButtonClicked, this, [this](int button) { cmdDownloadTools_Click(button); });
}

void DownloadWiring::attachTipsButton(QAbstractButton& button)
{
    m_tipsButton = &button;
    connect(&button, &QAbstractButton::clicked, this, [this] { cmdTips_Click(); });
}

void DownloadWiring::applyLanguage()
{
    // Does nothing before attachTipsButton or after the button has been deleted.
    if (!m_tipsButton)
        return;
    const UiTextTable& texts = m_parts.state.gUiText;
    m_tipsButton->setText(IsKoreanMode(texts) ? QStringLiteral("팁") : QStringLiteral("Tips"));
    m_tipsButton->setToolTip(texts.text(kTextTipCaption));
}

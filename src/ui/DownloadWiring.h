#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <memory>

struct AppState;
struct DownloadOptions;
class ArchiveTool;
class BusyPanel;
class ExecuterInstaller;
class MainController;
class PackInstaller;
class PackPages;
class QAbstractButton;
class QWidget;

// The clicks of the add-game box: a left button released over `box` runs `leftClick`, a
// context-menu request (the right button) runs `menu` with the global position and is taken,
// so the box shows no menu of its own. The filter belongs to the box; drops stay the box's.
void InstallAddGameClicks(QWidget& box, std::function<void()> leftClick, std::function<void(const QPoint& globalPos)> menu);

// The downloads reached from the main window: the version check and the tip of the day,
// the tips button, adding a game or files from a page address (the add-game box and its
// menu), the pack buttons of the options tab and the packs a launch needs. Questions and
// messages go through the state's prompter; each download holds the window's one busy
// state and its busy panel for its whole length, released on every path.
class DownloadWiring : public QObject {
public:
    struct Parts {
        AppState& state;
        MainController& controller;
        const ArchiveTool& tool;
        BusyPanel& busyPanel;
        QWidget* gameList = nullptr; // the busy panel centres over it
        // The download options as the options tab shows them now.
        std::function<DownloadOptions()> options;
    };

    DownloadWiring(QWidget* window, Parts parts);
    ~DownloadWiring() override;

    // The installer the launch road asks before every DOSBox run; it reads the download
    // options at each call. It must not outlive this object.
    std::unique_ptr<ExecuterInstaller> makeInstaller();

    // The start-up's last step, once the window is up: the version check, then the daily tip. It
    // returns at once; the check goes on by signals while the window is used.
    void CheckUpdateAndDailyTip();
    void cmdTips_Click();
    // Refused while another job runs.
    void AddFromPageAddress();
    // mnuDownloadRoot over the add-game box.
    void ShowAddGameMenu(const QPoint& globalPos);
    void cmdDownloadTools_Click(int button);

    void attachAddGameBox(QWidget& box);
    void attachPackPages(PackPages& pages);
    void attachTipsButton(QAbstractButton& button);
    // The tips button's caption and tool tip in the language of the UI texts.
    void applyLanguage();

    // A pack installer over the window with the options of this moment.
    PackInstaller packInstaller();

private:
    // The busy port of one download: the job, the busy panel with `text`, the box disabled.
    std::function<void(bool)> busyPort(int text);
    void inform(const QString& text) const;
    // The busy panel's button while a network wait can be cancelled.
    QString cancelCaption() const;

    QWidget* m_window;
    Parts m_parts;
    QPointer<QWidget> m_addGameBox;
    QPointer<QAbstractButton> m_tipsButton;
};

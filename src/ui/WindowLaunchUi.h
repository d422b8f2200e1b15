#pragma once

#include "launch/LaunchDispatcher.h"

#include <functional>

struct AppState;
class InfoPane;
class QWidget;

// The launcher's questions, chooser and text box as the main window's dialogs.
class WindowLaunchUi : public LaunchUi {
public:
    using Unpacker = std::function<bool(const QString& folder)>;
    WindowLaunchUi(QWidget* owner, AppState& state, InfoPane& pane, Unpacker unpack);

    bool ask(const QString& title, const QString& text) override;
    void tell(const QString& title, const QString& text) override;
    int choose(const QStringList& titles) override;
    int chooseProgram(const QStringList& lines) override;
    void armWindowPlacement(qint64 pid) override;
    QString askText(const QString& title, const QString& prompt, const QString& suggestion) override;
    void showStartEntriesPage() override;
    bool unpackGame(const QString& folder) override;
    DosboxWindowPosition windowPosition() override;

private:
    QWidget* m_owner;
    AppState& m_state;
    InfoPane& m_pane;
    Unpacker m_unpack;
};

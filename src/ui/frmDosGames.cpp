#include "ui/frmDosGames.h"

#include "core/AppState.h"
#include "ui/WindowTexts.h"

#include <QGuiApplication>

#include <QLabel>
#include <QSplitter>

frmDosGames::frmDosGames(AppState& state, QWidget* parent)
    : QMainWindow(parent), m_state(state)
{
    setObjectName(QStringLiteral("frmDosGames"));
    setWindowTitle(QStringLiteral("Kelvorunda"));
    resize(1012, 747); // the designed 15180 x 11205 twips

    auto* splitter = new QSplitter(this);
    for (int i = 0; i < 2; ++i) {
        m_panels[i] = new QWidget(splitter);
        m_panels[i]->setObjectName(QStringLiteral("picBack_%1").arg(i));
        splitter->addWidget(m_panels[i]);
    }
    setCentralWidget(splitter);

    m_busyOverlay = new QLabel(this);
    m_busyOverlay->setObjectName(QStringLiteral("picMessage"));
    m_busyOverlay->setAlignment(Qt::AlignCenter);
    m_busyOverlay->setFrameShape(QFrame::Box);
    m_busyOverlay->hide();

    m_state.mainWindow = this;
}

frmDosGames::~frmDosGames()
{
    if (m_state.mainWindow == this)
        m_state.mainWindow = nullptr;
}

std::optional<StartUpFailure> frmDosGames::Form_Load()
{
    if (auto failure = LoadLanguage(m_state))
        return failure;
    QGuiApplication::setApplicationDisplayName(m_state.gUiText.text(1));
    setWindowTitle(m_state.gWindowCaption);
    ApplyWindowTexts(this, m_state.gUiText);
    if (auto failure = LoadDefaultSettings(m_state))
        return failure;
    return std::nullopt;
}

void frmDosGames::enableMainPanels(bool enabled)
{
    for (QWidget* panel : m_panels)
        panel->setEnabled(enabled);
}

void frmDosGames::showBusyOverlay(const QString& text)
{
    m_busyOverlay->setText(text);
    m_busyOverlay->adjustSize();
    m_busyOverlay->resize(std::max(m_busyOverlay->width() + 40, 300), 60);
    m_busyOverlay->move((width() - m_busyOverlay->width()) / 2, (height() - m_busyOverlay->height()) / 2);
    m_busyOverlay->raise();
    m_busyOverlay->show();
}

void frmDosGames::hideBusyOverlay()
{
    m_busyOverlay->hide();
}

void frmDosGames::lockListRedraw(bool locked)
{
    for (QWidget* panel : m_panels)
        panel->setUpdatesEnabled(!locked);
}

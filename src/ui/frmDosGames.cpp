#include "ui/frmDosGames.h"

#include "core/AppState.h"
#include "core/UiTextLoader.h"
#include "ui/WindowTexts.h"

#include <QCloseEvent>
#include <QGuiApplication>

#include <QLabel>
#include <QSplitter>
#include <QTimer>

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
    m_overlayColours = new QTimer(this);
    m_overlayColours->setObjectName(QStringLiteral("tmrMessage"));
    m_overlayColours->setInterval(1000);
    connect(m_overlayColours, &QTimer::timeout, this, [this] {
        static const QStringList cycle{QStringLiteral("black"), QStringLiteral("red"), QStringLiteral("blue")};
        const int now = m_busyOverlay->property("colourIndex").toInt();
        const int next = (now + 1) % cycle.size();
        m_busyOverlay->setProperty("colourIndex", next);
        m_busyOverlay->setStyleSheet(QStringLiteral("color: %1;").arg(cycle[next]));
    });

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
    // The application title; not the display name, which X11 would add to the caption.
    QCoreApplication::setApplicationName(m_state.gUiText.text(1));
    setWindowTitle(m_state.gWindowCaption);
    ApplyWindowTexts(this, m_state.gUiText);
    if (auto failure = LoadProgramSettings(m_state))
        return failure;
    if (auto failure = LoadGameLibrary(m_state, &m_libraryNotice))
        return failure;
    if (auto failure = LoadDefaultSettings(m_state))
        return failure;
    return std::nullopt;
}

void frmDosGames::closeEvent(QCloseEvent* event)
{
    if (!m_state.gIdle) {
        event->ignore();
        return;
    }
    const QStringList failures = SaveAtShutDown(m_state);
    if (!failures.isEmpty() && m_state.prompter)
        m_state.prompter->inform(m_state.gUiText.text(1), (IsKoreanMode(m_state.gUiText) ? QStringLiteral("저장하지 못했습니다: ")
                                                                                        : QStringLiteral("Not saved: "))
                                                              + failures.join(QStringLiteral(", ")));
    event->accept();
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
    m_overlayColours = new QTimer(this);
    m_overlayColours->setObjectName(QStringLiteral("tmrMessage"));
    m_overlayColours->setInterval(1000);
    connect(m_overlayColours, &QTimer::timeout, this, [this] {
        static const QStringList cycle{QStringLiteral("black"), QStringLiteral("red"), QStringLiteral("blue")};
        const int now = m_busyOverlay->property("colourIndex").toInt();
        const int next = (now + 1) % cycle.size();
        m_busyOverlay->setProperty("colourIndex", next);
        m_busyOverlay->setStyleSheet(QStringLiteral("color: %1;").arg(cycle[next]));
    });
}

void frmDosGames::lockListRedraw(bool locked)
{
    for (QWidget* panel : m_panels)
        panel->setUpdatesEnabled(!locked);
}

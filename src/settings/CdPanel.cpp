/*
 * Drives the CD frame of the settings page. It holds one game folder and a working copy of that
 * game's CdSettings; each handler changes the copy and then calls render(), which rebuilds the
 * widgets from it. Showing a game replaces the copy without running any handler. Only
 * cmdSaveCD_Click writes CD.conf, and it reports the result through cdSettingsSaved or
 * cdSaveFailed.
 */
#include "settings/CdPanel.h"

#include "core/FileErrorText.h"
#include "core/FileSystemError.h"
#include "core/BuiltInTexts.h"
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

CdPanel::CdPanel(const UiTextTable& texts, const LegacyCodec& codec, QWidget* parent)
    : QGroupBox(parent), m_texts(texts), m_codec(codec)
{
    setObjectName(QStringLiteral("Frame1"));

    m_chkCD = new QCheckBox(this);
    m_chkCD->setObjectName(QStringLiteral("chkCD"));
    m_lblCD = new QLabel(this);
    m_lblCD->setObjectName(QStringLiteral("lblCD"));
    m_lblCD->setWordWrap(true);

    m_picCD = new QWidget(this);
    m_picCD->setObjectName(QStringLiteral("picCD"));
    m_lblCDImage = new QLabel(m_picCD);
    m_lblCDImage->setObjectName(QStringLiteral("lblCDImage"));
    m_lstCD = new QListWidget(m_picCD);
    m_lstCD->setObjectName(QStringLiteral("lstCD"));
    // Entries come already in alphabetical order from the listing; the widget's own
    // sorting would order them case-sensitively.
    m_lstCD->setSelectionMode(QAbstractItemView::SingleSelection);
    m_chkMountCD = new QCheckBox(m_picCD);
    m_chkMountCD->setObjectName(QStringLiteral("chkMountCD"));
    m_cmdCD = new QPushButton(m_picCD);
    m_cmdCD->setObjectName(QStringLiteral("cmdCD"));

    m_cmdSaveCD = new QPushButton(this);
    m_cmdSaveCD->setObjectName(QStringLiteral("cmdSaveCD"));

    m_mnuCDRoot = new QMenu(this);
    m_mnuCDRoot->setObjectName(QStringLiteral("mnuCDRoot"));
    // The action index is the source passed to WithCdSource: setTexts captions 0 as the game
    // folder as CD, and 1 as all images of the CD folder.
    for (int i = 0; i < 2; ++i) {
        m_mnuCD[i] = m_mnuCDRoot->addAction(QString());
        m_mnuCD[i]->setObjectName(QStringLiteral("mnuCD_%1").arg(i));
        connect(m_mnuCD[i], &QAction::triggered, this, [this, i] { mnuCD_Click(i); });
    }

    auto* picLayout = new QVBoxLayout(m_picCD);
    picLayout->setContentsMargins(0, 0, 0, 0);
    picLayout->addWidget(m_lblCDImage);
    picLayout->addWidget(m_lstCD, 1);
    auto* picButtons = new QHBoxLayout;
    picButtons->addWidget(m_chkMountCD, 1);
    picButtons->addWidget(m_cmdCD);
    picLayout->addLayout(picButtons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chkCD);
    layout->addWidget(m_lblCD);
    layout->addWidget(m_picCD, 1);
    layout->addWidget(m_cmdSaveCD, 0, Qt::AlignRight);

    // clicked, not toggled: showing a game sets the boxes without running the handlers.
    connect(m_chkCD, &QCheckBox::clicked, this, [this] { chkCD_Click(); });
    connect(m_chkMountCD, &QCheckBox::clicked, this, [this] { chkMountCD_Click(); });
    connect(m_cmdCD, &QPushButton::clicked, this, [this] { cmdCD_Click(); });
    connect(m_cmdSaveCD, &QPushButton::clicked, this, [this] { cmdSaveCD_Click(); });

    setTexts(texts);
    render();
}

void CdPanel::setTexts(const UiTextTable& texts)
{
    // The table is kept because render() passes it to CdListEntries for the list's text lines.
    m_texts = texts;
    setTitle(texts.text(kTextCdSettings));
    m_chkCD->setText(texts.text(kTextUseCdImages));
    m_chkMountCD->setText(texts.text(kTextMountAllImages));
    m_lblCDImage->setText(texts.text(kTextCdImageList));
    m_cmdCD->setText(texts.text(kTextMountSource));
    m_mnuCD[0]->setText(texts.text(kTextGameFolderAsCd));
    m_mnuCD[1]->setText(texts.text(kTextAllImagesOfCdFolder));
    m_lblCD->setText(texts.text(kTextPutImagesInCdFolder));
    m_cmdSaveCD->setText(texts.text(kTextSaveCdSettings));
    render();
}

void CdPanel::loadGame(const QString& gameFolderPath)
{
    // The settings are loaded through the panel's codec; gameShown is emitted only here, never by
    // showSettings.
    showSettings(gameFolderPath, LoadCdConf(gameFolderPath, m_codec));
    emit gameShown(gameFolderPath);
}

void CdPanel::showSettings(const QString& gameFolderPath, const CdSettings& settings)
{
    m_game = gameFolderPath;
    m_state = settings;
    render();
}

void CdPanel::clearGame()
{
    showSettings(QString(), CdSettings());
}

void CdPanel::render()
{
    setEnabled(!m_game.isEmpty());
    m_chkCD->setChecked(m_state.useImages);
    m_chkMountCD->setChecked(m_state.mountAllAtOnce);
    // The list is cleared and refilled from m_state on every render, so its order is always the
    // order CdListEntries gives.
    m_lstCD->clear();
    m_lstCD->addItems(CdListEntries(m_state, m_game, m_texts));
    m_picCD->setVisible(m_state.useImages);
}

void CdPanel::chkCD_Click()
{
    if (m_chkCD->isChecked()) {
        // Switching on replaces the whole working state with CdSwitchedOn's result; the earlier
        // state is not passed in.
        m_state = CdSwitchedOn(m_game);
    } else {
        // Only the switch: CD.conf keeps its state until the user saves.
        m_state.useImages = false;
    }
    render();
}

void CdPanel::chkMountCD_Click()
{
    m_state.mountAllAtOnce = m_chkMountCD->isChecked();
    // Turning mount-all on also selects source 1; turning it off leaves the source as it is.
    if (m_state.mountAllAtOnce)
        m_state = WithCdSource(m_state, 1, m_game); // mounting all at once means the images
    render();
}

void CdPanel::mnuCD_Click(int index)
{
    m_state = WithCdSource(m_state, index, m_game);
    render();
}

void CdPanel::cmdCD_Click()
{
    // The menu opens at the mouse pointer; its actions run mnuCD_Click.
    m_mnuCDRoot->popup(QCursor::pos());
}

bool CdPanel::cmdSaveCD_Click()
{
    // With no game, nothing is written, no signal is sent, and false is returned.
    if (m_game.isEmpty())
        return false;
    // This is checked first, so image mode without images never reaches SaveCdConf.
    if (LacksCdImages(m_state)) {
        emit cdSaveFailed(m_game, NoCdImageText(m_texts, CdImageNeed::Save));
        return false;
    }
    try {
        SaveCdConf(m_game, m_state, m_codec);
    } catch (const FileSystemError& error) {
        // The built-in headline and the file error text are joined by a blank line written with CR
        // LF.
        emit cdSaveFailed(m_game, BuiltInText(BuiltIn::CdSettingsNotSaved, m_texts) + QStringLiteral("\r\n\r\n")
                                      + FileErrorText(error, m_texts));
        return false;
    }
    emit cdSettingsSaved(m_game);
    return true;
}

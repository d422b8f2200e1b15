#pragma once

#include "core/UiTextTable.h"
#include "platform/LegacyCodec.h"
#include "settings/CdSettings.h"

#include <QGroupBox>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

// The CD frame (Frame1) of the settings page: the switch chkCD, and while it is on the
// panel picCD with the mount-all switch, the CD list and the source menu; cmdSaveCD writes
// the game's CD.conf. It shows one game's CdSettings and hands back what the user made of
// them; the launch reads settings(), not the file.
class CdPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit CdPanel(const UiTextTable& texts, const LegacyCodec& codec = LegacyCodec(), QWidget* parent = nullptr);

    // Shows the game's own CD.conf (LoadCdConf): nothing of the game shown before stays.
    void loadGame(const QString& gameFolderPath);
    // Shows the given settings for a game folder.
    void showSettings(const QString& gameFolderPath, const CdSettings& settings);
    // No game (the global settings): the switch off, the list empty, the frame disabled.
    void clearGame();

    const QString& gameFolder() const { return m_game; }
    // The CD state as shown: the switches, gCdMode and the images in list order.
    const CdSettings& settings() const { return m_state; }
    int cdMode() const { return m_state.mode; }

    // Captions from the UI texts; the game-folder line of the list follows them.
    void setTexts(const UiTextTable& texts);

    // The user's actions (also what the import code calls after it moved images in).
    void chkCD_Click();
    void chkMountCD_Click();
    void mnuCD_Click(int index);
    void cmdCD_Click();
    // Writes or deletes the game's CD.conf; true when that went (or nothing was due).
    // Image mode without any image saves nothing and says so through cdSaveFailed.
    bool cmdSaveCD_Click();

    QCheckBox* chkCD() const { return m_chkCD; }
    QCheckBox* chkMountCD() const { return m_chkMountCD; }
    QWidget* picCD() const { return m_picCD; }
    QListWidget* lstCD() const { return m_lstCD; }
    QPushButton* cmdCD() const { return m_cmdCD; }
    QPushButton* cmdSaveCD() const { return m_cmdSaveCD; }
    QMenu* mnuCDRoot() const { return m_mnuCDRoot; }
    QAction* mnuCD(int index) const { return m_mnuCD[index == 0 ? 0 : 1]; }

signals:
    // loadGame showed a game (the settings page of the pane follows it).
    void gameShown(const QString& gameFolderPath);
    // CD.conf of the game was saved: its record and CD tag need refreshing.
    void cdSettingsSaved(const QString& gameFolderPath);
    // CD.conf was not saved (it could not be written or deleted, or image mode has no
    // image); the file keeps its old state. `message` is for the user as it stands.
    void cdSaveFailed(const QString& gameFolderPath, const QString& message);

private:
    void render();

    UiTextTable m_texts;
    LegacyCodec m_codec;
    QString m_game;
    CdSettings m_state;

    QCheckBox* m_chkCD = nullptr;
    QLabel* m_lblCD = nullptr;
    QWidget* m_picCD = nullptr;
    QLabel* m_lblCDImage = nullptr;
    QListWidget* m_lstCD = nullptr;
    QCheckBox* m_chkMountCD = nullptr;
    QPushButton* m_cmdCD = nullptr;
    QPushButton* m_cmdSaveCD = nullptr;
    QMenu* m_mnuCDRoot = nullptr;
    QAction* m_mnuCD[2] = {nullptr, nullptr};
};

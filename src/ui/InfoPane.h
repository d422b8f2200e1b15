#pragma once

#include "core/UiTextTable.h"
#include "downloads/DownloadOptions.h"
#include "library/InfoPaneContent.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

class CdPanel;
class Picture;
class PackPages;
class QCheckBox;
class QFrame;
class QMenu;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QPushButton;
class SettingsPage;
class StartEntriesBar;

// The information pane (picBack(1)): the tab strip tabInfo over five pages — the game
// page with icon, genres, media lists, titles and description; the start entries and
// program files; the settings page (filled by the settings editor); the key reference;
// the launcher's options.
class InfoPane : public QWidget {
    Q_OBJECT
public:
    explicit InfoPane(QWidget* parent = nullptr);

    // Clears everything a game shows, then fills it from `content` for `folder`. Only a
    // pane that showed a game in full will save: see shownFolder().
    void showGame(const QString& folder, const InfoPaneContent& content);
    // Clears what a game shows; nothing is saved afterwards until the next show.
    void clearGame();
    // The game whose texts the boxes hold, or empty when they hold no game in full.
    const QString& shownFolder() const { return m_shownFolder; }
    // lblGenreK or lblGenreE: a press opens its genre menu.
    QLabel* genreLabel(bool korean) const { return korean ? m_genreK : m_genreE; }
    // The shown game's icon on cmdIcon(0); a null picture shows the default icon.
    void showIcon(const Picture& icon);
    QIcon shownIcon() const;

    QString titleK() const;
    QString titleE() const;
    QString description() const;

    // Selects tab 1 and puts the focus into the title box of the list language; the
    // English box when the Korean one is hidden.
    void BeginTitleEdit(bool koreanTitles);
    // tabInfo: the page of the selected tab (tabs 3 and 4 share the settings page).
    void tabInfo_Click();
    void selectTab(int tab);
    int selectedTab() const;

    // The settings page (tabs 3 and 4).
    QWidget* settingsPage() const;
    SettingsPage* settingsEditor() const { return m_settingsPage; }
    QComboBox* settingsCategories() const { return m_categories; }
    // The CD panel of the settings page; made once the UI texts are known.
    CdPanel* addCdPanel(const UiTextTable& texts, const LegacyCodec& codec);
    CdPanel* cdPanel() const { return m_cdPanel; }
    // Emulator window position and move options, and the download options.
    void setDosboxOptions(const QString& x, const QString& y, int move, int delay);
    void dosboxOptions(QString* x, QString* y, int* move, int* delay) const;
    void setDownloadOptions(const DownloadOptions& options);
    DownloadOptions downloadOptions() const;
    // The pack buttons of the options tab (TabStrip2 over picDownloadTools(0)-(3)).
    PackPages* packPages() const { return m_packPages; }

    // The lines of the start entries list, in order.
    QStringList startEntries() const;
    // The buttons of the start page (tab 2).
    StartEntriesBar* startEntriesBar() const { return m_startBar; }

    // The screenshot frame pic2 (320 x 240) and the picture pic1 centred in it: the PNG file
    // fitted to the frame less 2 pixels, bicubic; the placeholder when it cannot be read.
    void ShowScreenshot(const QString& path);
    QSize screenshotSize() const;
    // The placeholder shown for a game without screenshots (our own art).
    static QImage placeholderScreenshot();
    // fileImages, fileAV, fileManual.
    enum class MediaList { Pictures, Media, Manuals };
    QListWidget* mediaList(MediaList list) const;
    // The absolute path of the list's selected file; empty when none.
    QString selectedMediaPath(MediaList list) const;
    // Lists the files again after one was deleted, selecting the same place (the new last
    // entry when it was the last; the first of videos and documents).
    void refreshMediaList(MediaList list, int deletedRow);

signals:
    // cmdSaveInfo, Enter in a title box, Ctrl+S in the description.
    void saveInfoRequested();
    // A program of the game folder was opened in the program list.
    void programActivated(const QString& fileName);
    // cmdSetPos (also an arrow button and Enter in a position box) and cmdRememberPos.
    void placeWindowRequested();
    void readWindowPosRequested();
    // cmdIcon(0) with a screenshot selected, cmdIcon(1).
    void iconCropRequested(const QString& picturePath);
    void iconFromExeRequested();
    // A media list's file, by its absolute path: open (a double-click, entry 0 of a menu),
    // edit, delete; the codec entry of the videos' menu.
    void openFileRequested(const QString& path);
    void editPictureRequested(const QString& path);
    void deleteFileRequested(MediaList list, const QString& path);
    void codecInstallRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildGamePage();
    QWidget* buildStartPage();
    QWidget* buildSettingsPage();
    QWidget* buildKeyPage();
    QWidget* buildOptionsPage();
    void TabStrip1_Click();
    void fileImages_Click();
    void pic1_MouseUp(Qt::MouseButton button);
    void showMediaMenu(MediaList list, const QPoint& at);
    void mediaMenu_Click(MediaList list, int entry);
    void cmdMoveDosbox_Click(int index);

    QString m_shownFolder;
    QTabBar* m_tabInfo = nullptr;
    QStackedWidget* m_pages = nullptr;
    QToolButton* m_icon = nullptr;  // cmdIcon(0)
    QLabel* m_genreK = nullptr;     // lblGenreK
    QLabel* m_genreE = nullptr;     // lblGenreE
    QTabBar* m_mediaTabs = nullptr; // TabStrip1
    QStackedWidget* m_mediaLists = nullptr;
    QListWidget* m_pictures = nullptr; // fileImages
    QListWidget* m_media = nullptr;    // fileAV
    QListWidget* m_manuals = nullptr;  // fileManual
    QFrame* m_frame = nullptr;         // pic2
    QLabel* m_screenshot = nullptr;    // pic1
    QPixmap m_placeholder;             // placeholderScreenshot, drawn once: every game without pictures shows it
    QIcon m_defaultIcon;               // the icon of a game without its own, made once
    QMenu* m_mediaMenus[3] = {nullptr, nullptr, nullptr}; // mnuPicRoot, mnuAVRoot, mnuManualRoot
    QString m_dosboxPath;
    QString m_manualPath;
    QLineEdit* m_titles[2] = {nullptr, nullptr}; // txtTitle(0), txtTitle(1)
    QPlainTextEdit* m_description = nullptr;     // txtInfo
    QListWidget* m_startEntries = nullptr;       // lstAutoexec
    QListWidget* m_programs = nullptr;           // fileEXE
    StartEntriesBar* m_startBar = nullptr;
    SettingsPage* m_settingsPage = nullptr; // picInfo(2)
    QComboBox* m_categories = nullptr;      // cmbConfigSub
    CdPanel* m_cdPanel = nullptr;           // Frame1
    QLineEdit* m_dosboxPos[2] = {nullptr, nullptr};
    QCheckBox* m_dosboxMove = nullptr;
    QComboBox* m_dosboxDelay = nullptr;
    QComboBox* m_downloadCue = nullptr;
    QComboBox* m_downloadType = nullptr;
    QComboBox* m_downloadProtocol = nullptr;
    PackPages* m_packPages = nullptr;
};

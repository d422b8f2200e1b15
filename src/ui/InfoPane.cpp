/*
 * Builds the main window's info pane, a six-tab bar over a stack of five pages, and shows one
 * game's content in it. showGame clears every widget, fills them from an InfoPaneContent, and
 * remembers the folder only when its texts could be read. Clicks, menus and keys mostly leave as
 * signals for the window to act on. Media list items hold bare file names: selectedMediaPath joins
 * them to the dosbox or manual folder kept by showGame. One event filter handles the screenshot,
 * title, description and position boxes.
 */
#include "ui/InfoPane.h"

#include "downloads/PackPages.h"
#include "launch/EmulatorWindowPlacing.h"
#include "library/Picture.h"
#include "library/PictureGeometry.h"
#include "settings/CdPanel.h"
#include "settings/SettingsPage.h"
#include "ui/StartEntriesBar.h"
#include "widgets/CompactTabs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Names a widget and hands it back, so creation and naming fit in one expression.
template <typename W>
W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// A white boxed label with a minimum height, so an empty genre still leaves a visible area to
// press on.
QLabel* GenreLabel(const QString& name)
{
    auto* label = Named(new QLabel, name);
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    label->setMinimumHeight(22);
    return label;
}

// pic2: 4800 x 3600 twips.
constexpr QSize kScreenshotFrame(320, 240);

// Converted from the library's default Picture; the constructor keeps it for every game without an
// icon.
QIcon DefaultGameIcon()
{
    return QIcon(QPixmap::fromImage(Picture::defaultGameIcon().toImage()));
}

} // namespace

InfoPane::InfoPane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picBack_1"));
    // Kept once so clearGame and showIcon can fall back without converting again.
    m_defaultIcon = DefaultGameIcon();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 5, 4, 4);
    m_tabInfo = Named(new QTabBar, QStringLiteral("tabInfo"));
    // Six tabs share the pane's fixed width: they shrink rather than scroll.
    m_tabInfo->setUsesScrollButtons(false);
    m_tabInfo->setElideMode(Qt::ElideRight);
    m_tabInfo->setExpanding(true);
    UseCompactTabs(m_tabInfo);
    // Six tabs for five pages: tabs 3 and 4 both show the settings page, as tabInfo_Click maps
    // them.
    for (int i = 0; i < 6; ++i)
        m_tabInfo->addTab(QString());
    m_pages = Named(new QStackedWidget, QStringLiteral("picConfig"));
    // The order of these pages is what tabInfo_Click's index arithmetic and settingsPage()'s
    // widget(2) rely on.
    m_pages->addWidget(buildGamePage());
    m_pages->addWidget(buildStartPage());
    m_pages->addWidget(buildSettingsPage());
    m_pages->addWidget(buildKeyPage());
    m_pages->addWidget(buildOptionsPage());
    layout->addWidget(m_tabInfo);
    layout->addWidget(m_pages, 1);
    // currentChanged fires only when the index really changes, which is why selectTab calls
    // tabInfo_Click itself for the current tab.
    connect(m_tabInfo, &QTabBar::currentChanged, this, [this] { tabInfo_Click(); });
}

QWidget* InfoPane::buildGamePage()
{
    auto* page = Named(new QWidget, QStringLiteral("picInfo_0"));
    auto* grid = new QGridLayout(page);

    m_icon = Named(new QToolButton, QStringLiteral("cmdIcon_0"));
    m_icon->setIconSize(QSize(32, 32));
    m_icon->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_icon->setMinimumSize(96, 72);
    auto* iconFromExe = Named(new QPushButton, QStringLiteral("cmdIcon_1"));
    connect(iconFromExe, &QPushButton::clicked, this, &InfoPane::iconFromExeRequested);
    // Cutting an icon needs a screenshot to cut it from.
    connect(m_icon, &QToolButton::clicked, this, [this] {
        if (m_pictures->count() > 0)
            emit iconCropRequested(selectedMediaPath(MediaList::Pictures));
    });

    m_mediaTabs = Named(new QTabBar, QStringLiteral("TabStrip1"));
    m_mediaTabs->setUsesScrollButtons(false);
    m_mediaTabs->setElideMode(Qt::ElideRight);
    m_mediaTabs->setExpanding(true);
    UseCompactTabs(m_mediaTabs);
    // The tab order pictures, media, manuals matches the stacked lists added below, the MediaList
    // values and m_mediaMenus.
    for (int i = 0; i < 3; ++i)
        m_mediaTabs->addTab(QString());
    m_mediaLists = new QStackedWidget;
    m_pictures = Named(new QListWidget, QStringLiteral("fileImages"));
    m_media = Named(new QListWidget, QStringLiteral("fileAV"));
    m_manuals = Named(new QListWidget, QStringLiteral("fileManual"));
    for (QListWidget* list : {m_pictures, m_media, m_manuals})
        m_mediaLists->addWidget(list);
    m_mediaLists->setMaximumHeight(80);
    connect(m_mediaTabs, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    // The invalid colour leaves the picture list with its default palette.
    const QColor backgrounds[3] = {QColor(), QColor(255, 207, 207), QColor(207, 207, 255)};
    const char* menuNames[3][2] = {{"mnuPicRoot", "mnuPic"}, {"mnuAVRoot", "mnuAV"}, {"mnuManualRoot", "mnuManual"}};
    for (int i = 0; i < 3; ++i) {
        // Casting the loop counter relies on MediaList's values being 0, 1, 2 in list order.
        const auto which = MediaList(i);
        QListWidget* list = mediaList(which);
        if (backgrounds[i].isValid()) {
            QPalette palette = list->palette();
            palette.setColor(QPalette::Base, backgrounds[i]);
            list->setPalette(palette);
        }
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, which] { emit openFileRequested(selectedMediaPath(which)); });
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        // The request position is in viewport coordinates, so it is mapped from the viewport to
        // place the menu at the click.
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, which, list](const QPoint& at) { showMediaMenu(which, list->viewport()->mapToGlobal(at)); });
        m_mediaMenus[i] = Named(new QMenu(this), QLatin1String(menuNames[i][0]));
        // Manuals get open and delete; pictures and media get a third entry. mediaMenu_Click reads
        // entry 0 as open, the last as delete, and entry 1 of a three-entry menu as edit
        // (pictures) or codec install (media).
        for (int entry = 0; entry < (which == MediaList::Manuals ? 2 : 3); ++entry) {
            QAction* action = m_mediaMenus[i]->addAction(QString());
            action->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(menuNames[i][1])).arg(entry));
            connect(action, &QAction::triggered, this, [this, which, entry] { mediaMenu_Click(which, entry); });
#ifndef Q_OS_WIN
            // Players here decode the capture codec themselves: there is nothing to install.
            if (which == MediaList::Media && entry == 1)
                action->setVisible(false);
#endif
        }
    }
    // A new current picture is shown in the frame; showGame and refreshMediaList block this signal
    // while filling and choose the row afterwards.
    connect(m_pictures, &QListWidget::currentRowChanged, this, [this] { fileImages_Click(); });

    m_frame = Named(new QFrame, QStringLiteral("pic2"));
    // The frame keeps 320 x 240 whatever the picture; ShowScreenshot sizes the child label and
    // centres it inside.
    m_frame->setFixedSize(kScreenshotFrame);
    m_frame->setAutoFillBackground(true);
    QPalette black = m_frame->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_frame->setPalette(black);
    m_screenshot = Named(new QLabel(m_frame), QStringLiteral("pic1"));
    m_screenshot->setAutoFillBackground(true);
    m_screenshot->setPalette(black);
    // The filter turns mouse releases on the screenshot into pic1_MouseUp.
    m_screenshot->installEventFilter(this);

    m_genreK = GenreLabel(QStringLiteral("lblGenreK"));
    m_genreE = GenreLabel(QStringLiteral("lblGenreE"));

    auto* titleLabelK = Named(new QLabel, QStringLiteral("lblTitle_0"));
    auto* titleLabelE = Named(new QLabel, QStringLiteral("lblTitle_1"));
    m_titles[0] = Named(new QLineEdit, QStringLiteral("txtTitle_0"));
    m_titles[1] = Named(new QLineEdit, QStringLiteral("txtTitle_1"));
    auto* save = Named(new QPushButton, QStringLiteral("cmdSaveInfo"));
    connect(save, &QPushButton::clicked, this, &InfoPane::saveInfoRequested);
    m_description = Named(new QPlainTextEdit, QStringLiteral("txtInfo"));
    for (QWidget* box :
         {static_cast<QWidget*>(m_titles[0]), static_cast<QWidget*>(m_titles[1]), static_cast<QWidget*>(m_description)})
        box->installEventFilter(this);

    grid->addWidget(m_icon, 0, 0, 2, 1);
    grid->addWidget(m_mediaTabs, 0, 1, 1, 2);
    grid->addWidget(m_mediaLists, 1, 1, 1, 2);
    grid->addWidget(iconFromExe, 2, 0);
    grid->addWidget(Named(new QLabel, QStringLiteral("lblGenreTitleK")), 3, 0);
    grid->addWidget(m_genreK, 3, 1, 1, 2);
    grid->addWidget(Named(new QLabel, QStringLiteral("lblGenreTitleE")), 4, 0);
    grid->addWidget(m_genreE, 4, 1, 1, 2);
    grid->addWidget(m_frame, 5, 0, 1, 3, Qt::AlignHCenter);
    grid->addWidget(titleLabelK, 6, 0);
    grid->addWidget(m_titles[0], 6, 1);
    grid->addWidget(titleLabelE, 7, 0);
    grid->addWidget(m_titles[1], 7, 1);
    grid->addWidget(save, 6, 2, 2, 1);
    grid->addWidget(m_description, 8, 0, 1, 3);
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget* InfoPane::buildStartPage()
{
    auto* page = Named(new QWidget, QStringLiteral("picInfo_1"));
    auto* layout = new QVBoxLayout(page);
    auto* entriesFrame = Named(new QGroupBox, QStringLiteral("FraCmd"));
    auto* entriesLayout = new QVBoxLayout(entriesFrame);
    m_startEntries = Named(new QListWidget, QStringLiteral("lstAutoexec"));
    m_programs = Named(new QListWidget, QStringLiteral("fileEXE"));
    entriesLayout->addWidget(m_startEntries);
    // The bar works on both the entry list and the program list.
    m_startBar = new StartEntriesBar(m_startEntries, m_programs);
    entriesLayout->addWidget(m_startBar);
    entriesLayout->addWidget(Named(new QLabel, QStringLiteral("lblCmd")));
    auto* filesFrame = Named(new QGroupBox, QStringLiteral("fraFile"));
    auto* filesLayout = new QVBoxLayout(filesFrame);
    connect(m_programs, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit programActivated(item->text()); });
    filesLayout->addWidget(m_programs);
    filesLayout->addWidget(Named(new QLabel, QStringLiteral("lblEXE")));
    layout->addWidget(entriesFrame, 1);
    layout->addWidget(filesFrame, 1);
    return page;
}

QWidget* InfoPane::buildSettingsPage()
{
    // The settings editor: tabs 3 and 4 share it.
    m_settingsPage = new SettingsPage;
    // The category combo belongs to the settings page; the pane keeps a pointer to it.
    m_categories = m_settingsPage->cmbConfigSub();
    return m_settingsPage;
}

QWidget* InfoPane::buildKeyPage()
{
    auto* page = Named(new QWidget, QStringLiteral("picInfo_3"));
    auto* layout = new QVBoxLayout(page);
    // Each group gets a bold heading named by its group number and one label per key, named by key
    // numbers 0 to 27 across the three groups.
    const auto addLabels = [&](int title, std::initializer_list<int> keys) {
        auto* heading = Named(new QLabel, QStringLiteral("lblKeyTitle_%1").arg(title));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        layout->addWidget(heading);
        for (int key : keys)
            layout->addWidget(Named(new QLabel, QStringLiteral("lblkey_%1").arg(key)));
    };
    addLabels(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    addLabels(1, {17, 18, 19, 20, 21, 22});
    addLabels(2, {23, 24, 25, 26, 27});
    layout->addStretch(1);
    return page;
}

QWidget* InfoPane::buildOptionsPage()
{
    auto* page = Named(new QWidget, QStringLiteral("picInfo_4"));
    auto* layout = new QVBoxLayout(page);

    auto* window = Named(new QGroupBox, QStringLiteral("frmMoveDosbox"));
    auto* windowGrid = new QGridLayout(window);
    windowGrid->addWidget(Named(new QLabel, QStringLiteral("lblDosboxPos")), 0, 0);
    for (int i = 0; i < 2; ++i) {
        m_dosboxPos[i] = Named(new QLineEdit, QStringLiteral("txtDosboxPos_%1").arg(i));
        // At most four characters per coordinate; each box starts at "0".
        m_dosboxPos[i]->setMaxLength(4);
        m_dosboxPos[i]->setText(QStringLiteral("0"));
        windowGrid->addWidget(m_dosboxPos[i], 0, i + 1);
    }
    m_dosboxMove = Named(new QCheckBox, QStringLiteral("chkDosboxMove"));
    windowGrid->addWidget(m_dosboxMove, 1, 0, 1, 3);
    windowGrid->addWidget(Named(new QLabel, QStringLiteral("Label1")), 2, 0);
    m_dosboxDelay = Named(new QComboBox, QStringLiteral("cmbDosboxMove"));
    windowGrid->addWidget(m_dosboxDelay, 2, 1, 1, 2);
    // The arrow buttons stand left, up, down, right (indexes 1, 0, 3, 2).
    auto* arrows = new QHBoxLayout;
    // Indexed 0 up, 1 left, 2 right, 3 down, the meaning cmdMoveDosbox_Click gives each index.
    const QString arrowTexts[4] = {QStringLiteral("↑"), QStringLiteral("←"), QStringLiteral("→"), QStringLiteral("↓")};
    // Adding in the order 1, 0, 3, 2 lays them out left, up, down, right while each button keeps
    // its index in its name and handler.
    for (int index : {1, 0, 3, 2}) {
        auto* arrow = Named(new QPushButton(arrowTexts[index]), QStringLiteral("cmdMoveDosbox_%1").arg(index));
        connect(arrow, &QPushButton::clicked, this, [this, index] { cmdMoveDosbox_Click(index); });
        arrows->addWidget(arrow);
    }
    auto* setPos = Named(new QPushButton, QStringLiteral("cmdSetPos"));
    connect(setPos, &QPushButton::clicked, this, &InfoPane::placeWindowRequested);
    auto* rememberPos = Named(new QPushButton, QStringLiteral("cmdRememberPos"));
    connect(rememberPos, &QPushButton::clicked, this, &InfoPane::readWindowPosRequested);
    // The captions need the pane's width; the arrows keep a row of their own.
    auto* positionButtons = new QHBoxLayout;
    positionButtons->addWidget(setPos);
    positionButtons->addWidget(rememberPos);
    windowGrid->addLayout(arrows, 3, 0, 1, 3);
    windowGrid->addLayout(positionButtons, 4, 0, 1, 3);
    for (QLineEdit* box : m_dosboxPos)
        box->installEventFilter(this);

    auto* downloads = Named(new QGroupBox, QStringLiteral("Frame3"));
    auto* downloadGrid = new QGridLayout(downloads);
    m_downloadCue = Named(new QComboBox, QStringLiteral("cmbDownloadCue"));
    m_downloadCue->addItems(DownloadCueChoices());
    m_downloadType = Named(new QComboBox, QStringLiteral("cmbDownloadType"));
    m_downloadType->addItems(DownloadTypeChoices());
    m_downloadProtocol = Named(new QComboBox, QStringLiteral("cmbDownloadProtocol"));
    m_downloadProtocol->addItems(DownloadProtocolChoices());
    downloadGrid->addWidget(Named(new QLabel, QStringLiteral("Label5")), 0, 0);
    downloadGrid->addWidget(m_downloadCue, 0, 1);
    downloadGrid->addWidget(Named(new QLabel, QStringLiteral("Label6")), 1, 0);
    downloadGrid->addWidget(m_downloadType, 1, 1);
    downloadGrid->addWidget(Named(new QLabel, QStringLiteral("Label7")), 2, 0);
    downloadGrid->addWidget(m_downloadProtocol, 2, 1);

    layout->addWidget(window);
    layout->addWidget(downloads);
    // Captions come with the UI texts (ApplyWindowTexts names them by their buttons).
    // A short window scrolls them rather than growing the pane.
    m_packPages = new PackPages(UiTextTable());
    auto* packs = new QScrollArea;
    packs->setWidgetResizable(true);
    packs->setFrameShape(QFrame::NoFrame);
    packs->setWidget(m_packPages);
    layout->addWidget(packs, 1);
    return page;
}

void InfoPane::clearGame()
{
    // Clearing the shown folder first means the pane no longer names the previous game; showGame
    // sets it again only at its very end.
    m_shownFolder.clear();
    m_icon->setIcon(m_defaultIcon);
    for (QLabel* genre : {m_genreK, m_genreE})
        genre->clear();
    for (QLineEdit* title : m_titles)
        title->clear();
    m_description->clear();
    for (QListWidget* list : {m_startEntries, m_programs, m_pictures, m_media, m_manuals})
        list->clear();
    m_dosboxPath.clear();
    m_manualPath.clear();
    // An empty path shows the placeholder, so the last game's screenshot never stays.
    ShowScreenshot(QString());
    // The settings page is shown with no game only once it is attached.
    if (m_settingsPage->attached())
        m_settingsPage->ShowConfigPage(selectedTab(), QString());
}

void InfoPane::showIcon(const Picture& icon)
{
    // A null icon falls back to the default game icon.
    m_icon->setIcon(icon.isNull() ? m_defaultIcon : QIcon(QPixmap::fromImage(icon.toImage())));
}

QIcon InfoPane::shownIcon() const
{
    return m_icon->icon();
}

void InfoPane::showGame(const QString& folder, const InfoPaneContent& content)
{
    clearGame();
    // A missing folder leaves the pane cleared and no folder remembered.
    if (content.folderMissing)
        return;
    m_genreK->setText(content.genreK);
    m_genreE->setText(content.genreE);
    // An empty icon path becomes a null Picture, which showIcon turns into the default icon.
    showIcon(content.iconPath.isEmpty() ? Picture() : Picture::load(content.iconPath));
    m_titles[0]->setText(content.titleK);
    m_titles[1]->setText(content.titleE);
    m_description->setPlainText(content.description);
    m_startEntries->addItems(content.startEntries);
    if (m_startEntries->count() > 0)
        m_startEntries->setCurrentRow(0);
    m_programs->addItems(content.programFiles);
    if (m_programs->count() > 0)
        m_programs->setCurrentRow(0);
    m_dosboxPath = content.dosboxPath;
    m_manualPath = content.manualPath;
    {
        // Blocking keeps each added picture from running fileImages_Click; the row chosen just
        // below shows the screenshot once.
        const QSignalBlocker quiet(m_pictures);
        m_pictures->addItems(content.pictures);
    }
    // The last screenshot is shown whichever media tab comes to the front.
    if (m_pictures->count() > 0)
        m_pictures->setCurrentRow(m_pictures->count() - 1);
    m_media->addItems(content.media);
    m_manuals->addItems(content.manuals);
    // The manuals tab comes forward when there are manuals, otherwise the pictures tab.
    m_mediaTabs->setCurrentIndex(m_manuals->count() > 0 ? 2 : 0);
    // Called directly because setCurrentIndex emits nothing when the index does not change, and
    // the lists were just refilled.
    TabStrip1_Click();
    // Texts that could not be read are not shown, so they must not be saved over the file.
    if (!content.infoUnreadable)
        m_shownFolder = folder;
}

QStringList InfoPane::startEntries() const
{
    QStringList lines;
    for (int i = 0; i < m_startEntries->count(); ++i)
        lines << m_startEntries->item(i)->text();
    return lines;
}

QString InfoPane::titleK() const
{
    return m_titles[0]->text();
}

QString InfoPane::titleE() const
{
    return m_titles[1]->text();
}

QString InfoPane::description() const
{
    return m_description->toPlainText();
}

void InfoPane::selectTab(int tab)
{
    // A change of tab runs tabInfo_Click by itself; running it twice would read the
    // settings page's files (and tell a failure) twice.
    if (m_tabInfo->currentIndex() == tab - 1)
        tabInfo_Click();
    else
        m_tabInfo->setCurrentIndex(tab - 1);
}

int InfoPane::selectedTab() const
{
    // Tabs are numbered from 1 here and in selectTab, one more than the tab bar's index.
    return m_tabInfo->currentIndex() + 1;
}

void InfoPane::tabInfo_Click()
{
    const int tab = selectedTab();
    // Tabs 1 to 3 show pages 0 to 2, and tabs 4 to 6 show pages 2 to 4. For example, tab 4 shares
    // the settings page with tab 3 and tab 5 shows the key page.
    m_pages->setCurrentIndex(tab <= 3 ? tab - 1 : tab - 2);
    if (tab == kGlobalSettingsTab || tab == kGameSettingsTab)
        m_settingsPage->showTab(tab);
}

void InfoPane::TabStrip1_Click()
{
    const int tab = m_mediaTabs->currentIndex();
    m_mediaLists->setCurrentIndex(tab);
    QListWidget* list = tab == 0 ? m_pictures : tab == 1 ? m_media : m_manuals;
    // Pictures select their last file and the other lists their first; an empty list keeps no
    // selection.
    if (list->count() > 0)
        list->setCurrentRow(tab == 0 ? list->count() - 1 : 0);
}

QListWidget* InfoPane::mediaList(MediaList list) const
{
    return list == MediaList::Pictures ? m_pictures : list == MediaList::Media ? m_media : m_manuals;
}

QString InfoPane::selectedMediaPath(MediaList list) const
{
    const QListWidgetItem* item = mediaList(list)->currentItem();
    // Manuals live under the manual folder; pictures and media live under the dosbox folder.
    const QString& folder = list == MediaList::Manuals ? m_manualPath : m_dosboxPath;
    // No current item or no folder gives an empty path, which every caller treats as nothing to
    // do.
    if (!item || folder.isEmpty())
        return {};
    // A folder "F" and an item "a.png" give "F/a.png".
    return folder + QLatin1Char('/') + item->text();
}

// Rescans a list's folder after a file was deleted and keeps the selection near the deleted row.
void InfoPane::refreshMediaList(MediaList list, int deletedRow)
{
    QListWidget* widget = mediaList(list);
    const QString& folder = list == MediaList::Manuals ? m_manualPath : m_dosboxPath;
    const QStringList patterns = list == MediaList::Pictures ? PicturePatterns()
                                 : list == MediaList::Media  ? MediaPatterns()
                                                             : ManualPatterns();
    {
        // Blocking keeps the clear and refill from running fileImages_Click on passing rows.
        const QSignalBlocker quiet(widget);
        widget->clear();
        if (!folder.isEmpty())
            widget->addItems(ListFiles(FolderListing(folder), patterns));
    }
    if (widget->count() == 0) {
        // With no pictures left the placeholder replaces the deleted screenshot.
        if (list == MediaList::Pictures)
            ShowScreenshot(QString());
        return;
    }
    // For pictures the deleted row is clamped to the new end. For example, deleting row 4 of five
    // leaves four files and selects row min(4, 3) = 3.
    widget->setCurrentRow(list == MediaList::Pictures ? std::min(deletedRow, widget->count() - 1) : 0);
    if (list == MediaList::Pictures)
        fileImages_Click();
}

QImage InfoPane::placeholderScreenshot()
{
    // A dark screen with a framed landscape: there is a place for a picture, none is there yet.
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor(40, 44, 52));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(150, 156, 168), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(40, 30, 80, 60), 6, 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 156, 168));
    painter.drawEllipse(QPointF(98, 48), 7, 7);
    const QPointF hills[] = {{44, 86}, {68, 58}, {84, 74}, {94, 66}, {116, 86}};
    painter.drawPolygon(hills, 5);
    return image;
}

void InfoPane::ShowScreenshot(const QString& path)
{
    QImage shown;
    if (!path.isEmpty()) {
        const Picture picture = Picture::load(path);
        if (!picture.isNull()) {
            // The picture is fitted to the 320 x 240 frame and rescaled bicubically to that size.
            const QSize size = FitScreenshot(QSize(picture.width(), picture.height()), kScreenshotFrame);
            shown = picture.rescaled(size.width(), size.height(), Picture::Filter::Bicubic).toImage();
        }
    }
    // No screenshot, or one that cannot be read: the placeholder, never the previous game's.
    if (shown.isNull() && m_placeholder.isNull())
        m_placeholder = QPixmap::fromImage(placeholderScreenshot());
    const QPixmap pixmap = shown.isNull() ? m_placeholder : QPixmap::fromImage(shown);
    // Showing the placeholder again leaves the label as it is rather than repainting it.
    if (m_screenshot->pixmap().cacheKey() != pixmap.cacheKey())
        m_screenshot->setPixmap(pixmap);
    m_screenshot->resize(pixmap.size());
    // Centres the picture in the frame: a 320 x 180 picture is placed at (0, 30).
    m_screenshot->move((kScreenshotFrame.width() - pixmap.width()) / 2, (kScreenshotFrame.height() - pixmap.height()) / 2);
}

QSize InfoPane::screenshotSize() const
{
    return m_screenshot->size();
}

void InfoPane::fileImages_Click()
{
    const QString path = selectedMediaPath(MediaList::Pictures);
    // An empty path leaves the current screenshot as it is.
    if (!path.isEmpty())
        ShowScreenshot(path);
}

void InfoPane::pic1_MouseUp(Qt::MouseButton button)
{
    // With no pictures a click does nothing, not even open the menu.
    if (m_pictures->count() == 0)
        return;
    if (button == Qt::LeftButton)
        m_pictures->setCurrentRow((m_pictures->currentRow() + 1) % m_pictures->count());
    else if (button == Qt::RightButton)
        m_mediaMenus[0]->popup(QCursor::pos());
}

void InfoPane::showMediaMenu(MediaList list, const QPoint& at)
{
    // An empty list opens no menu, since every entry needs a selected file.
    if (mediaList(list)->count() > 0)
        m_mediaMenus[int(list)]->popup(at);
}

void InfoPane::mediaMenu_Click(MediaList list, int entry)
{
    const QString path = selectedMediaPath(list);
    if (path.isEmpty())
        return;
    // Delete is the last entry: 1 in the two-entry manual menu, 2 in the others.
    const int remove = list == MediaList::Manuals ? 1 : 2;
    if (entry == 0)
        emit openFileRequested(path);
    else if (entry == remove)
        emit deleteFileRequested(list, path);
    else if (list == MediaList::Pictures)
        emit editPictureRequested(path);
    else
        emit codecInstallRequested();
}

void InfoPane::BeginTitleEdit(bool koreanTitles)
{
    // Shows the game page first so the title box can take focus.
    selectTab(1);
    // The English edition hides the Korean box: focus there would leave the keys to the
    // list, where Enter starts the game.
    QLineEdit* box = m_titles[koreanTitles && !m_titles[0]->isHidden() ? 0 : 1];
    box->setFocus();
    box->selectAll();
}

CdPanel* InfoPane::addCdPanel(const UiTextTable& texts, const LegacyCodec& codec)
{
    // The panel is created once; later calls return the same one.
    if (!m_cdPanel) {
        m_cdPanel = new CdPanel(texts, codec);
        m_settingsPage->setCdPanel(m_cdPanel);
        // Each game the window shows loads its CD settings; its settings follow. The page
        // reads its files only while tab 3 or 4 shows it (choosing the tab shows the game).
        connect(m_cdPanel, &CdPanel::gameShown, m_settingsPage,
                [this](const QString& gameFolderPath) { m_settingsPage->ShowConfigPage(selectedTab(), gameFolderPath); });
    }
    return m_cdPanel;
}

QWidget* InfoPane::settingsPage() const
{
    // Page 2 of the stack is the settings page.
    return m_pages->widget(2);
}

void InfoPane::setDosboxOptions(const QString& x, const QString& y, int move, int delay)
{
    m_dosboxPos[0]->setText(x);
    m_dosboxPos[1]->setText(y);
    // 2 gives the partial state and any other nonzero value gives checked. dosboxOptions reads
    // checked back as 1, so for example 5 returns as 1.
    m_dosboxMove->setCheckState(move == 2 ? Qt::PartiallyChecked : move ? Qt::Checked : Qt::Unchecked);
    // A delay past the last choice leaves no choice selected (-1).
    m_dosboxDelay->setCurrentIndex(delay < m_dosboxDelay->count() ? delay : -1);
}

void InfoPane::dosboxOptions(QString* x, QString* y, int* move, int* delay) const
{
    *x = m_dosboxPos[0]->text();
    *y = m_dosboxPos[1]->text();
    *move = m_dosboxMove->checkState() == Qt::Checked ? 1 : m_dosboxMove->checkState() == Qt::PartiallyChecked ? 2 : 0;
    *delay = m_dosboxDelay->currentIndex();
}

void InfoPane::setDownloadOptions(const DownloadOptions& options)
{
    m_downloadCue->setCurrentIndex(options.cue);
    m_downloadType->setCurrentIndex(options.type);
    m_downloadProtocol->setCurrentIndex(options.protocol);
}

DownloadOptions InfoPane::downloadOptions() const
{
    return DownloadOptions{m_downloadCue->currentIndex(), m_downloadType->currentIndex(),
                           m_downloadProtocol->currentIndex()};
}

void InfoPane::cmdMoveDosbox_Click(int index)
{
    // 0 up, 1 left, 2 right, 3 down; the window follows at once.
    if (index == 0 || index == 3)
        m_dosboxPos[1]->setText(StepPosition(m_dosboxPos[1]->text(), index == 0 ? -1 : 1));
    else if (index == 1 || index == 2)
        m_dosboxPos[0]->setText(StepPosition(m_dosboxPos[0]->text(), index == 1 ? -1 : 1));
    // The window is asked to move even when no box changed.
    emit placeWindowRequested();
}

bool InfoPane::eventFilter(QObject* watched, QEvent* event)
{
    // Every mouse release on the screenshot is consumed, whichever button.
    if (watched == m_screenshot && event->type() == QEvent::MouseButtonRelease) {
        pic1_MouseUp(static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    // Everything but key presses goes to the default handling.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Exactly Ctrl with no other modifier, so Ctrl+Shift+A is not taken as select-all.
    const bool ctrlOnly = key->modifiers() == Qt::ControlModifier;
    if (watched == m_description) {
        if (ctrlOnly && key->key() == Qt::Key_A) {
            m_description->selectAll();
            return true;
        }
        if (ctrlOnly && key->key() == Qt::Key_S) {
            emit saveInfoRequested();
            return true;
        }
    } else if (watched == m_dosboxPos[0] || watched == m_dosboxPos[1]) {
        // txtDosboxPos_KeyDown: Enter places the window, the arrows only change the number.
        auto* box = static_cast<QLineEdit*>(watched);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            emit placeWindowRequested();
            return true;
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            // Up adds 1 and Down subtracts 1, without moving the window.
            box->setText(StepPosition(box->text(), key->key() == Qt::Key_Up ? 1 : -1));
            return true;
        }
    } else if (watched == m_titles[0] || watched == m_titles[1]) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (ctrlOnly && key->key() == Qt::Key_A) {
            box->selectAll();
            return true;
        }
        // Any Enter saves (the keypad's, with Shift, ...) but Ctrl+Enter.
        const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
        if (held != Qt::ControlModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            emit saveInfoRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

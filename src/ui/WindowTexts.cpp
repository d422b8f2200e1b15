/*
 * Puts the main window's fixed texts on its controls by objectName. BuildTexts makes the table
 * from written entries plus numbered runs for the key labels and the download tool buttons, and
 * MainWindowTexts keeps it in a function-local static. ApplyWindowTexts looks up each entry
 * through the caller's NamedControl and turns its UI text number into a string from the
 * UiTextTable, adding the suffix. It then sets that string as caption, tooltip or tab text
 * according to the control's Qt type. Entries whose control is missing, or of a type no setter
 * handles, change nothing, so the table may name controls a window lacks.
 */
#include "ui/WindowTexts.h"

#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QWidget>

#include <iterator>

namespace {

using T = WindowText;

// Entries that leave out the target are captions with tab index 0 and no suffix, from WindowText's
// default member values. Some objectNames appear more than once: each tabInfo and TabStrip1 entry
// sets a different tab. One text number may also serve several controls, such as kTextOpenFile on
// mnuPic_0, mnuAV_0 and mnuManual_0.
QList<WindowText> BuildTexts()
{
    // clang-format off
    QList<WindowText> texts{
        {"lblMessage",      kTextWorking},
        {"optViewmode_0",   kTextViewLargeList,       T::ToolTip},
        {"optViewmode_1",   kTextViewLargeDetails,    T::ToolTip},
        {"optViewmode_2",   kTextViewSmallList,       T::ToolTip},
        {"optViewmode_3",   kTextViewSmallDetails,    T::ToolTip},
        {"cmdRun_0",        kTextRunSelectedGame,     T::ToolTip},
        {"cmdOpenFolder_0", kTextOpenGameFolderTip,   T::ToolTip},
        {"cmdRefresh",      kTextRefreshListTip,      T::ToolTip},
        {"cmdFind",         kTextSearchTip,           T::ToolTip},
        {"picAddGame",      kTextAddGamesTip,         T::ToolTip},
        {"cmdCafe",         kTextVisitCommunity,      T::ToolTip},
        {"cmdZarnel",       kTextVisitBlog,           T::ToolTip},
        {"cmdNocd",         kTextVisitSecondBlog,     T::ToolTip},
        {"picLink_0",       kTextVisitBlog,           T::ToolTip},
        {"picLink_1",       kTextVisitSecondBlog,     T::ToolTip},
        {"tabInfo",         kTextInfoTab,             T::TabCaption, 0},
        {"tabInfo",         kTextRunTab,              T::TabCaption, 1},
        {"tabInfo",         kTextGlobalSettingsTab,   T::TabCaption, 2},
        {"tabInfo",         kTextGameSettingsTab,     T::TabCaption, 3},
        {"tabInfo",         kTextKeysTab,             T::TabCaption, 4},
        {"tabInfo",         kTextOptionsTab,          T::TabCaption, 5},
        {"TabStrip1",       kTextPicturesTab,         T::TabCaption, 0},
        {"TabStrip1",       kTextMediaTab,            T::TabCaption, 1},
        {"TabStrip1",       kTextDocumentsTab,        T::TabCaption, 2},
        {"lblGenreTitleK",  kTextKoreanGenre,         T::Caption, 0, " : "},
        {"lblGenreTitleE",  kTextEnglishGenre,        T::Caption, 0, " : "},
        {"cmdIcon_0",       kTextMakeIcon},
        {"cmdIcon_1",       kTextIconFromExe},
        {"cmdSaveInfo",     kTextSaveInfo},
        {"lblTitle_0",      kTextKoreanTitle},
        {"lblTitle_1",      kTextEnglishTitle},
        {"fileImages",      kTextPicturesTip,         T::ToolTip},
        {"fileAV",          kTextMediaTip,            T::ToolTip},
        {"fileManual",      kTextManualsTip,          T::ToolTip},
        {"FraCmd",          kTextStartEntries},
        {"fraFile",         kTextGameFolderFiles},
        {"cmdUp",           kTextMoveEntryUp},
        {"cmdDown",         kTextMoveEntryDown},
        {"cmdDelete",       kTextDeleteEntry},
        {"cmdSaveExec",     kTextSaveStartEntries},
        {"cmdAddEmpty",     kTextNewEntry},
        {"cmdAddExec",      kTextAddToStartEntries},
        {"lblConfig",       kTextEmulatorSettings},
        {"cmdSaveConfig",   kTextSaveSettings},
        {"cmdOpenPreset",   kTextLoadPreset,          T::ToolTip},
        {"cmdSavePreset",   kTextSaveAsPreset,        T::ToolTip},
        {"Frame2",          kTextOptionDescription},
        {"Frame1",          kTextCdSettings},
        {"chkCD",           kTextUseCdImages},
        {"chkMountCD",      kTextMountAllImages},
        {"lblCDImage",      kTextCdImageList},
        {"cmdCD",           kTextMountSource},
        {"lblCD",           kTextPutImagesInCdFolder},
        {"cmdSaveCD",       kTextSaveCdSettings},
        {"mnuCD_0",         kTextGameFolderAsCd},
        {"mnuCD_1",         kTextAllImagesOfCdFolder},
        {"lblKeyTitle_0",   kTextDosboxKeysTitle},
        {"lblKeyTitle_1",   kTextGameListKeysTitle},
        {"lblKeyTitle_2",   kTextOtherKeysTitle},
        {"frmMoveDosbox",   kTextWindowPosition},
        {"lblDosboxPos",    kTextWindowPositionXY},
        {"cmdRememberPos",  kTextReadWindowPosition},
        {"cmdSetPos",       kTextMoveWindowNow},
        {"Label1",          kTextWindowMoveDelay},
        {"chkDosboxMove",   kTextMoveEmulatorWindows},
        {"Frame3",          kTextDownloadOptions},
        {"Label5",          kTextSimultaneousDownloads},
        {"Label6",          kTextDownloadMethod},
        {"Label7",          kTextDownloadProtocol},
        {"mnuGenreK_0",     kTextNewGenreMenu},
        {"mnuGenreE_0",     kTextNewGenreMenu},
        {"mnuFolder_4",     kTextOpenExportFolder},
        {"mnuFolder_6",     kTextFolderSettingsMenu},
        {"mnuFolder_8",     kTextOpenDownloadFolder},
        {"mnuFolder_10",    kTextNewGameFolderMenu},
        {"mnuRun_0",        kTextPlayRandomGame},
        {"mnuRun_8",        kTextAllGamesInDosMode},
        {"mnuGame_15",      kTextExportSelectedGames},
        {"mnuGame_16",      kTextExportSelectedSplit},
        {"mnuGame_18",      kTextDeleteSelectedGames},
        {"mnuGame_20",      kTextPackMenu},
        {"mnuGame_21",      kTextUnpackMenu},
        {"mnuGame_22",      kTextPackMenu},
        {"mnuGame_23",      kTextUnpackMenu},
        {"mnuPic_0",        kTextOpenFile},
        {"mnuPic_1",        kTextEditFile},
        {"mnuPic_2",        kTextDeleteFile},
        {"mnuAV_0",         kTextOpenFile},
        {"mnuAV_1",         kTextInstallCaptureCodec},
        {"mnuAV_2",         kTextDeleteFile},
        {"mnuManual_0",     kTextOpenFile},
        {"mnuManual_1",     kTextDeleteFile},
        {"mnuDownload_0",   kTextEnterDownloadAddress},
        {"mnuDownload_1",   kTextOpenGamesFolder},
    };
    // Key reference labels lblkey(0) to lblkey(27): DOSBox's keys, the game list's, the others.
    const int keyTexts[] = {
        kTextKeyFullScreen, kTextKeyMapper, kTextKeySwapDisk, kTextKeyScreenshot, kTextKeyVideoCapture,
        kTextKeySoundRecording, kTextKeyOplRecording, kTextKeyMidiRecording, kTextKeyLessFrameSkip,
        kTextKeyMoreFrameSkip, kTextKeyQuitDosbox, kTextKeyCaptureMouse, kTextKeySlowDown, kTextKeySpeedUp,
        kTextKeyTurbo, kTextKeyPause, kTextKeyRestartDosbox,
        kTextKeyRunGame, kTextKeyEditTitle, kTextKeySearchBox, kTextKeyRenameFolder, kTextKeyRefreshList,
        kTextKeyDetails,
        kTextKeyRecycleGames, kTextKeySelectAll, kTextKeyFileWindow, kTextKeySaveDescription, kTextKeyNextCategory,
    };
    // Download tool buttons cmdDownloadTools(0) to (34).
    const int toolTexts[] = {
        kTextInstallDosUtilities,     kTextInstallDosbox065,        kTextInstallDosbox070,
        kTextInstallDosbox071,        kTextInstallDosbox072,        kTextInstallDosbox072Cvs,
        kTextInstallDosbox073,        kTextInstallDosbox074,        kTextInstallDosbox074Svn,
        kTextInstallDosbox074SvnNew,  kTextInstallDosbox0743dfx,    kTextInstallWin31Korean,
        kTextInstallWin31English,     kTextInstallWin98KoreanOld,   kTextInstallWin98KoreanNew,
        kTextInstallWin98JapaneseOld, kTextInstallWin98JapaneseNew, kTextInstallWin95KoreanOld,
        kTextInstallWin95KoreanNew,   kTextInstallWin95JapaneseOld, kTextInstallWin95JapaneseNew,
        kTextInstallDosboxX,          kTextInstallWin95KoreanX,     kTextInstallWin95JapaneseX,
        kTextInstallWin98KoreanX,     kTextInstallWin98JapaneseX,   kTextInstallEmulatorPack,
        kTextInstallWin95EnglishOld,  kTextInstallWin95EnglishNew,  kTextInstallWin95EnglishX,
        kTextInstallWin98EnglishOld,  kTextInstallWin98EnglishNew,  kTextInstallWin98EnglishX,
        kTextInstallDosbox074SvnWip,  kTextInstallToolsPack,
    };
    // clang-format on
    static_assert(std::size(keyTexts) == 28 && std::size(toolTexts) == 35);
    // Names follow the name_index scheme, so array position 5 becomes lblkey_5 and takes
    // keyTexts[5]. The static_assert pins the counts to 28 and 35, matching lblkey_0 to lblkey_27
    // and cmdDownloadTools_0 to cmdDownloadTools_34.
    for (int i = 0; i < int(std::size(keyTexts)); ++i)
        texts << WindowText{QStringLiteral("lblkey_%1").arg(i), keyTexts[i]};
    // Same scheme: toolTexts[34] goes to cmdDownloadTools_34.
    for (int i = 0; i < int(std::size(toolTexts)); ++i)
        texts << WindowText{QStringLiteral("cmdDownloadTools_%1").arg(i), toolTexts[i]};
    return texts;
}

// The caption setter is chosen by Qt class, tested in this order: any QAbstractButton (push, tool,
// check and radio buttons), then labels, group boxes and actions. Any other type, such as a combo
// box or tab bar, is left unchanged without a warning.
void SetCaption(QObject* control, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        frame->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
}

// Any widget takes a tooltip. A QAction is not a widget, so it needs its own setter. Other
// QObjects are passed over.
void SetToolTip(QObject* control, const QString& text)
{
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setToolTip(text);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setToolTip(text);
}

} // namespace

// The list is built on the first call, and the language runs a static's initialisation only once,
// even with concurrent first calls. Every call returns the same list by reference.
const QList<WindowText>& MainWindowTexts()
{
    static const QList<WindowText> texts = BuildTexts();
    return texts;
}

// Takes every text number from kTextFirstColumnTitle to kTextLastColumnTitle inclusive, in order,
// so the column order follows the numbering of those texts.
QStringList GameListColumnTitles(const UiTextTable& texts)
{
    QStringList titles;
    for (int n = kTextFirstColumnTitle; n <= kTextLastColumnTitle; ++n)
        titles << texts.text(n);
    return titles;
}

void ApplyWindowTexts(const NamedControl& control, const UiTextTable& texts)
{
    // IsKoreanMode decides the mode. Nothing here ever makes these controls visible again, so a
    // later call in Korean mode leaves them hidden.
    if (!IsKoreanMode(texts)) {
        // A missing name, or one that names a non-widget, yields null from qobject_cast and is
        // skipped.
        for (const char* korean : {"lblGenreK", "lblGenreTitleK", "lblTitle_0", "txtTitle_0"}) {
            if (auto* widget = qobject_cast<QWidget*>(control(QString::fromLatin1(korean))))
                widget->setVisible(false);
        }
    }
    // Each entry looks its control up anew, so tabInfo is fetched six times, once per tab.
    for (const WindowText& entry : MainWindowTexts()) {
        QObject* target = control(entry.objectName);
        if (!target)
            continue;
        // Only the two genre title labels have a suffix. For example, lblGenreTitleK shows the
        // Korean-genre text followed by " : ".
        const QString text = texts.text(entry.text) + entry.suffix;
        switch (entry.target) {
        case WindowText::Caption: SetCaption(target, text); break;
        case WindowText::ToolTip: SetToolTip(target, text); break;
        case WindowText::TabCaption:
            // A tab index at or past the bar's tab count is not passed to setTabText, so a bar
            // with fewer tabs just gets the ones it has. A target that is not a QTabBar is skipped
            // too.
            if (auto* tabs = qobject_cast<QTabBar*>(target); tabs && entry.index < tabs->count())
                tabs->setTabText(entry.index, text);
            break;
        }
    }
    // The two hint labels are outside the table because each one joins two texts with a CR-LF line
    // break.
    if (auto* hint = qobject_cast<QLabel*>(control(QStringLiteral("lblCmd"))))
        hint->setText(texts.text(kTextRunTabHintEdit) + QStringLiteral("\r\n") + texts.text(kTextRunTabHintSave));
    if (auto* hint = qobject_cast<QLabel*>(control(QStringLiteral("lblEXE"))))
        hint->setText(texts.text(kTextFileListHintRun) + QStringLiteral("\r\n") + texts.text(kTextFileListHintAdd));
    // The box is cleared before it is filled, so calling ApplyWindowTexts again still leaves
    // exactly nine items rather than eighteen.
    if (auto* delays = qobject_cast<QComboBox*>(control(QStringLiteral("cmbDosboxMove")))) {
        delays->clear();
        // Item k passes " k" as the argument of kTextSeconds; for example, k = 3 passes " 3". Item
        // 0 is therefore the one-second delay.
        for (int k = 1; k <= 9; ++k)
            delays->addItem(texts.text(kTextSeconds, QStringLiteral(" %1").arg(k)));
    }
}

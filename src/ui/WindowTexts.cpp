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

namespace {

using T = WindowText;

QList<WindowText> BuildTexts()
{
    QList<WindowText> texts{
        {"lblMessage", 4},
        {"optViewmode_0", 8, T::ToolTip}, {"optViewmode_1", 9, T::ToolTip}, {"optViewmode_2", 301, T::ToolTip},
        {"optViewmode_3", 302, T::ToolTip}, {"cmdRun_0", 10, T::ToolTip}, {"cmdOpenFolder_0", 11, T::ToolTip},
        {"cmdRefresh", 12, T::ToolTip}, {"cmdFind", 14, T::ToolTip}, {"picAddGame", 15, T::ToolTip},
        {"cmdCafe", 403, T::ToolTip}, {"cmdZarnel", 16, T::ToolTip}, {"cmdNocd", 404, T::ToolTip},
        {"picLink_0", 16, T::ToolTip}, {"picLink_1", 404, T::ToolTip},
        {"tabInfo", 18, T::TabCaption, 0}, {"tabInfo", 19, T::TabCaption, 1}, {"tabInfo", 20, T::TabCaption, 2},
        {"tabInfo", 256, T::TabCaption, 3}, {"tabInfo", 21, T::TabCaption, 4}, {"tabInfo", 22, T::TabCaption, 5},
        {"TabStrip1", 26, T::TabCaption, 0}, {"TabStrip1", 27, T::TabCaption, 1}, {"TabStrip1", 28, T::TabCaption, 2},
        {"lblGenreTitleK", 30, T::Caption, 0, " : "}, {"lblGenreTitleE", 13, T::Caption, 0, " : "},
        {"cmdIcon_0", 25}, {"cmdIcon_1", 62}, {"cmdSaveInfo", 29}, {"lblTitle_0", 104}, {"lblTitle_1", 105},
        {"fileImages", 49, T::ToolTip}, {"fileAV", 50, T::ToolTip}, {"fileManual", 51, T::ToolTip},
        {"FraCmd", 52}, {"fraFile", 53}, {"cmdUp", 55}, {"cmdDown", 56}, {"cmdDelete", 57}, {"cmdSaveExec", 58},
        {"cmdAddEmpty", 59}, {"cmdAddExec", 60},
        {"lblConfig", 75}, {"cmdSaveConfig", 76}, {"cmdOpenPreset", 77, T::ToolTip}, {"cmdSavePreset", 78, T::ToolTip},
        {"Frame2", 311}, {"Frame1", 312}, {"chkCD", 79}, {"chkMountCD", 80}, {"lblCDImage", 81}, {"cmdCD", 82},
        {"lblCD", 85}, {"cmdSaveCD", 298}, {"mnuCD_0", 83}, {"mnuCD_1", 84},
        {"lblKeyTitle_0", 86}, {"lblKeyTitle_1", 248}, {"lblKeyTitle_2", 230},
        {"frmMoveDosbox", 233}, {"lblDosboxPos", 234}, {"cmdRememberPos", 235}, {"cmdSetPos", 236}, {"Label1", 262},
        {"chkDosboxMove", 263}, {"Frame3", 401}, {"Label5", 395}, {"Label6", 400}, {"Label7", 409},
        {"mnuGenreK_0", 37}, {"mnuGenreE_0", 37},
        {"mnuFolder_4", 203}, {"mnuFolder_6", 204}, {"mnuFolder_8", 38}, {"mnuFolder_10", 370},
        {"mnuRun_0", 296}, {"mnuRun_8", 145},
        {"mnuGame_15", 207}, {"mnuGame_16", 208}, {"mnuGame_18", 209}, {"mnuGame_20", 260}, {"mnuGame_21", 261},
        {"mnuGame_22", 260}, {"mnuGame_23", 261},
        {"mnuPic_0", 226}, {"mnuPic_1", 227}, {"mnuPic_2", 229}, {"mnuAV_0", 226}, {"mnuAV_1", 228}, {"mnuAV_2", 229},
        {"mnuManual_0", 226}, {"mnuManual_1", 229}, {"mnuDownload_0", 293}, {"mnuDownload_1", 294},
    };
    // Key reference labels lblkey(0) to lblkey(27).
    const int keyTexts[28] = {87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103,
                              249, 250, 251, 252, 253, 254, 231, 232, 320, 321, 322};
    // Download tool buttons cmdDownloadTools(0) to (34).
    const int toolTexts[35] = {326, 327, 328, 329, 330, 331, 332, 333, 334, 335, 340, 336, 337, 338, 342, 345, 346, 347,
                               348, 349, 350, 355, 356, 357, 358, 359, 369, 383, 384, 385, 386, 387, 388, 399, 406};
    for (int i = 0; i < 28; ++i)
        texts << WindowText{QStringLiteral("lblkey_%1").arg(i), keyTexts[i]};
    for (int i = 0; i < 35; ++i)
        texts << WindowText{QStringLiteral("cmdDownloadTools_%1").arg(i), toolTexts[i]};
    return texts;
}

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

void SetToolTip(QObject* control, const QString& text)
{
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setToolTip(text);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setToolTip(text);
}

} // namespace

const QList<WindowText>& MainWindowTexts()
{
    static const QList<WindowText> texts = BuildTexts();
    return texts;
}

QStringList GameListColumnTitles(const UiTextTable& texts)
{
    QStringList titles;
    for (int n = kTextFirstColumnTitle; n <= kTextLastColumnTitle; ++n)
        titles << texts.text(n);
    return titles;
}

void ApplyWindowTexts(QWidget* root, const UiTextTable& texts)
{
    if (!IsKoreanMode(texts)) {
        for (const char* korean : {"lblGenreK", "lblGenreTitleK", "lblTitle_0", "txtTitle_0"}) {
            if (auto* widget = root->findChild<QWidget*>(QString::fromLatin1(korean)))
                widget->setVisible(false);
        }
    }
    for (const WindowText& entry : MainWindowTexts()) {
        QObject* control = root->findChild<QObject*>(entry.objectName);
        if (!control)
            continue;
        const QString text = texts.text(entry.text) + entry.suffix;
        switch (entry.target) {
        case WindowText::Caption:
            SetCaption(control, text);
            break;
        case WindowText::ToolTip:
            SetToolTip(control, text);
            break;
        case WindowText::TabCaption:
            if (auto* tabs = qobject_cast<QTabBar*>(control); tabs && entry.index < tabs->count())
                tabs->setTabText(entry.index, text);
            break;
        }
    }
    if (auto* hint = root->findChild<QLabel*>(QStringLiteral("lblCmd")))
        hint->setText(texts.text(kTextRunTabHintEdit) + QStringLiteral("\r\n") + texts.text(kTextRunTabHintSave));
    if (auto* hint = root->findChild<QLabel*>(QStringLiteral("lblEXE")))
        hint->setText(texts.text(kTextFileListHintRun) + QStringLiteral("\r\n") + texts.text(kTextFileListHintAdd));
    if (auto* delays = root->findChild<QComboBox*>(QStringLiteral("cmbDosboxMove"))) {
        delays->clear();
        for (int k = 1; k <= 9; ++k)
            delays->addItem(texts.text(kTextSeconds, QStringLiteral(" %1").arg(k)));
    }
}

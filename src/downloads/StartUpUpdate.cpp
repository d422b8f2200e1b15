#include "downloads/StartUpUpdate.h"

#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "downloads/VersionCheck.h"
#include "downloads/frmTipWindow.h"
#include "platform/DesktopShell.h"
#include "widgets/MessageBoxes.h"

#include <QMessageBox>

void CheckUpdateAndDailyTip(QWidget* window, const UiTextTable& texts, const AppPaths& paths)
{
    VersionCheckContext context = MakeVersionCheckContext(paths, kVersionStamp, window);
    context.ask = [window, &texts](const QString& own, const QString& site) {
        const QMessageBox::StandardButton answer =
            ShowMessageBox(window, texts, QMessageBox::Question, texts.text(kTextProgramTitle),
                           texts.text(kTextNewVersion, own, site), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                           QMessageBox::Cancel);
        return answer == QMessageBox::Yes  ? UpdateAnswer::Yes
               : answer == QMessageBox::No ? UpdateAnswer::No
                                           : UpdateAnswer::Cancel;
    };
    context.openPage = [](const QUrl& page) { QtDesktopShell().openUrl(page); };
    // The day's call has something to show only when there are tips (in the English edition
    // the word that they are Korean only); without a tips site there are none to tell of.
    CheckUpdateAndDailyTip(context, QDate::currentDate(), [window, &texts, &paths] {
        if (const QStringList tips = LoadTips(paths); !tips.isEmpty())
            ShowTips(window, texts, tips);
    });
}

#include "ui/ConvertErrorReport.h"

#include "core/ProgramIni.h"
#include "library/AppState.h"
#include "library/TitleTags.h"
#include "platform/UrlOpener.h"
#include "settings/frmErrOutput.h"

void ReportConvertErrors(QWidget* mainWindow, AppState& state, const QStringList& convertFailures, UrlOpener* opener)
{
    state.gConvertErrors.clear();
    for (const QString& folder : convertFailures) {
        const GameEntry* entry = state.gGameRecords.library().find(folder);
        const QString title = entry ? ShownTitle(entry->record, state.gKoreanTitles) : folder;
        state.gConvertErrors << StripTitleTags(title, state.gUiText);
    }
    if (state.gConvertErrors.isEmpty())
        return;
    DesktopUrlOpener desktop;
    frmErrOutput report(state.gConvertErrors, state.gUiText, SiteAddress(state.paths), opener ? *opener : desktop,
                        state.prompter, mainWindow);
    report.exec();
}

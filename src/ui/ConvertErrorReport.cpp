/*
 * Rebuilds gConvertErrors from the failed folders, naming each by its plain library title or by
 * the folder itself when the library has no entry, and shows the modal report only when that list
 * is non-empty.
 */
#include "ui/ConvertErrorReport.h"

#include "core/ProgramIni.h"
#include "library/AppState.h"
#include "platform/UrlOpener.h"
#include "settings/frmErrOutput.h"

void ReportConvertErrors(QWidget* mainWindow, AppState& state, const QStringList& convertFailures, UrlOpener* opener)
{
    state.gConvertErrors.clear();
    for (const QString& folder : convertFailures) {
        const GameEntry* entry = state.gGameRecords.library().find(folder);
        state.gConvertErrors << (entry ? PlainTitle(entry->record, state.gKoreanTitles) : folder);
    }
    if (state.gConvertErrors.isEmpty())
        return;
    // Used only when no opener is passed; it lives until the modal report returns from exec.
    DesktopUrlOpener desktop;
    frmErrOutput report(state.gConvertErrors, state.gUiText, SiteAddress(state.paths), opener ? *opener : desktop,
                        state.prompter, mainWindow);
    report.exec();
}

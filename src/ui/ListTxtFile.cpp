/*
 * Builds the List.txt text from the library records, the listed folders, the title language and
 * the UI texts. It writes the text with the state's codec, and a write failure becomes a message
 * and an empty path.
 */
#include "ui/ListTxtFile.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "library/GameListText.h"

QString WriteListTxt(AppState& state, const QStringList& listedFolders)
{
    const QString path = state.paths.file(QStringLiteral("List.txt"));
    try {
        WriteAnsiFile(ListTxtText(state.gGameRecords.library(), listedFolders, state.gKoreanTitles, state.gUiText), path,
                      state.codec);
    } catch (const FileSystemError& e) {
        // Without a prompter the failure is silent, but the empty return still signals it.
        if (state.prompter)
            state.prompter->inform(state.gUiText.text(kTextProgramTitle), e.message());
        return {};
    }
    return path;
}

/*
 * Holds the entry points for saving a game's icon: the two modal windows, and the shared step in
 * which the user confirms and the icon is saved. Each entry point first requires the folder to be
 * a single path element. AskAndSaveGameIcon writes the icon through SaveGameIcon under the game's
 * folder in the games folder. It then records the result with SetGameIcon in the library changes,
 * so the list takes the new icon.
 */
#include "ui/IconWindows.h"

#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/GameFolderPath.h"
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "library/AppState.h"
#include "library/GameIcon.h"
#include "library/LibraryChanges.h"
#include "ui/frmIcon.h"
#include "ui/frmIconEXE.h"

bool AskAndSaveGameIcon(AppState& state, const QString& folder, const Picture& picture)
{
    // With no prompter nothing could be asked, so the call fails silently rather than saving
    // without confirmation.
    if (picture.isNull() || !state.prompter || !IsSinglePathElement(folder))
        return false;
    const UiTextTable& texts = state.gUiText;
    // The list cache takes the icon at once; without a program folder it would be written
    // into the root of the drive.
    if (state.paths.programFolder().isEmpty()) {
        state.prompter->inform(texts.text(kTextProgramTitle),
                               texts.text(kTextIconNotSaved,
                                          BuiltInText(BuiltIn::IconNotWritten, texts).arg(QStringLiteral("Gamelist.lst"))));
        return false;
    }
    // A No answer returns false before anything is written.
    if (!state.prompter->confirm(texts.text(kTextSaveIconTitle), texts.text(kTextSaveIconQuestion)
                                                                     + QStringLiteral("\r\n\r\n")
                                                                     + texts.text(kTextSaveIconReplaces)))
        return false;
    QString why;
    // SaveGameIcon returns a null picture on failure and fills `why`, which becomes part of the
    // message below.
    const Picture icon = SaveGameIcon(picture, GameFolderPath(state.gGamesFolder, folder), texts, &why);
    if (icon.isNull()) {
        state.prompter->inform(texts.text(kTextProgramTitle), texts.text(kTextIconNotSaved, why));
        return false;
    }
    // The list is updated only after the write succeeded, so it never shows an icon the disk does
    // not have.
    SetGameIcon(LibraryChangesOf(state), folder, icon);
    return true;
}

bool ShowIconFromExeWindow(AppState& state, const QString& folder, QWidget* parent)
{
    if (!IsSinglePathElement(folder))
        return false;
    frmIconEXE window(state, folder, parent);
    // An accepted window is taken as a saved icon; any other close returns false.
    return window.exec() == QDialog::Accepted;
}

bool ShowIconCropWindow(AppState& state, const QString& folder, const QString& picturePath, QWidget* parent)
{
    if (!IsSinglePathElement(folder))
        return false;
    PictureRefusal why;
    // On failure `why` holds the reason, which is told in Korean or English according to the UI
    // text mode.
    const Picture screenshot = Picture::load(picturePath, why);
    if (screenshot.isNull()) {
        if (state.prompter)
            state.prompter->inform(state.gUiText.text(kTextProgramTitle),
                                   state.gUiText.text(kTextPictureNotRead, why.told(IsKoreanMode(state.gUiText))));
        return false;
    }
    frmIcon window(state, folder, screenshot, parent);
    return window.exec() == QDialog::Accepted;
}

/*
 * Words a failed desktop open for the user and builds a desktop shell that hands such failures to
 * the prompter.
 */
#include "ui/DesktopOpenTeller.h"

#include "core/BuiltInTexts.h"
#include "core/UiTextIds.h"
#include "library/AppState.h"

#include <QDir>

QString DesktopOpenFailureText(const QUrl& address, DesktopOpenFailure failure, const UiTextTable& texts)
{
    // Local files appear as native paths, other addresses as their full text.
    const QString shown = address.isLocalFile() ? QDir::toNativeSeparators(address.toLocalFile()) : address.toString();
    switch (failure) {
    case DesktopOpenFailure::NoOpener: return BuiltInText(BuiltIn::DesktopOpenerMissing, texts).arg(shown);
    case DesktopOpenFailure::NoHandler: return BuiltInText(BuiltIn::DesktopNoHandler, texts).arg(shown);
    case DesktopOpenFailure::HandlerFailed: break;
    }
    return BuiltInText(BuiltIn::DesktopHandlerFailed, texts).arg(shown);
}

std::shared_ptr<DesktopShell> TellingDesktopShell(AppState& state)
{
    // The prompter is looked up at each failure, so one set after the shell was made is still
    // used; the captured state must outlive the shell.
    return std::make_shared<QtDesktopShell>([&state](const QUrl& address, DesktopOpenFailure failure) {
        if (state.prompter)
            state.prompter->inform(state.gUiText.text(kTextProgramTitle),
                                   DesktopOpenFailureText(address, failure, state.gUiText));
    });
}

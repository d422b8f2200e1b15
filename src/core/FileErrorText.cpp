#include "core/FileErrorText.h"

#include "core/BuiltInTexts.h"

QString FileErrorText(const FileSystemError& error, const UiTextTable& texts)
{
    BuiltIn text = BuiltIn::FileNotRead;
    switch (error.action()) {
    case FileAction::Other: return error.message();
    case FileAction::Read: text = BuiltIn::FileNotRead; break;
    case FileAction::Write: text = BuiltIn::FileNotWritten; break;
    case FileAction::Delete: text = BuiltIn::FileNotDeleted; break;
    case FileAction::MakeFolder: text = BuiltIn::FolderNotMade; break;
    }
    const QString what = BuiltInText(text, texts).arg(error.path());
    return error.reason().isEmpty() ? what : what + QStringLiteral(": ") + error.reason();
}

#include "core/FileErrorText.h"

#include "core/BuiltInTexts.h"
#include "core/UiTextLoader.h"

QString FileErrorText(const FileSystemError& error, const UiTextTable& texts)
{
    return FileErrorText(error, IsKoreanMode(texts));
}

QString FileErrorText(const FileSystemError& error, bool korean)
{
    BuiltIn text = BuiltIn::FileNotRead;
    switch (error.action()) {
    case FileAction::Other: return error.message();
    case FileAction::WriteThroughLink: return BuiltInText(BuiltIn::NotWrittenThroughLink, korean).arg(error.path());
    case FileAction::Read: text = BuiltIn::FileNotRead; break;
    case FileAction::Write: text = BuiltIn::FileNotWritten; break;
    case FileAction::Delete: text = BuiltIn::FileNotDeleted; break;
    case FileAction::MakeFolder: text = BuiltIn::CannotMakeFolder; break;
    }
    const QString what = BuiltInText(text, korean).arg(error.path());
    // The reason is the system's or Qt's own text, in English here: the Korean edition
    // says what failed on which file without it.
    return error.reason().isEmpty() || korean ? what : what + QStringLiteral(": ") + error.reason();
}

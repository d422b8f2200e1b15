#pragma once

#include "core/FileSystemError.h"
#include "core/UiTextTable.h"

#include <QString>

// A file error as the edition's language tells it: what could not be done to which file,
// then, in the English edition, the system's reason when there is one. An error without an
// action keeps its message.
QString FileErrorText(const FileSystemError& error, const UiTextTable& texts);
QString FileErrorText(const FileSystemError& error, bool korean);

// TryStep for a reading whose problems reach the user: a file error is told in the
// edition's language.
template <typename Step>
void TryStepTold(QStringList& problems, bool korean, Step step)
{
    try {
        step();
    } catch (const FileSystemError& e) {
        problems << FileErrorText(e, korean);
    } catch (const std::exception& e) {
        problems << QString::fromLocal8Bit(e.what());
    }
}

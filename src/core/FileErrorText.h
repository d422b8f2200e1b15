#pragma once

#include "core/FileSystemError.h"
#include "core/UiTextTable.h"

#include <QString>

// A file error as the edition's language tells it: what could not be done to which file,
// then, in the English edition, the system's reason when there is one. An error without an
// action keeps its message.
QString FileErrorText(const FileSystemError& error, const UiTextTable& texts);

#include "core/FileErrorText.h"
#include "core/UiTextLoader.h"

#include <gtest/gtest.h>

namespace {

// A file error tells what could not be done to which file in the edition's language; the
// system's reason (English text) follows in the English edition only. Its message stays
// as other code reads it.
TEST(FileErrorText, EachActionInBothEditionsWithTheReasonAfterIt)
{
    const UiTextTable korean = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
    const UiTextTable english = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"));
    const struct {
        FileSystemError error;
        const char* message;
        const char* korean;
    } cases[] = {
        {FileSystemError(FileAction::Read, QStringLiteral("/g/edit.conf")), "Cannot read /g/edit.conf",
         "/g/edit.conf을(를) 읽지 못했습니다"},
        {FileSystemError(FileAction::Write, QStringLiteral("/g/edit.conf"), QStringLiteral("why")),
         "Cannot write /g/edit.conf: why", "/g/edit.conf을(를) 쓰지 못했습니다"},
        {FileSystemError(FileAction::Delete, QStringLiteral("/g/edit.conf"), QStringLiteral("why")),
         "Cannot delete /g/edit.conf: why", "/g/edit.conf을(를) 지우지 못했습니다"},
        {FileSystemError(FileAction::MakeFolder, QStringLiteral("/g/Descript")), "Cannot create the folder /g/Descript",
         "폴더 /g/Descript을(를) 만들지 못했습니다"},
        {FileSystemError(QStringLiteral("as it was said")), "as it was said", "as it was said"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(c.error.message(), QString::fromUtf8(c.message));
        EXPECT_EQ(FileErrorText(c.error, english), QString::fromUtf8(c.message));
        EXPECT_EQ(FileErrorText(c.error, korean), QString::fromUtf8(c.korean));
    }
}

} // namespace

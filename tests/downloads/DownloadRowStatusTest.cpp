// The queue window's row status: the helper's line read into a value, the value told in
// the edition's language. No English word of the helper reaches the Korean edition.
#include "downloads/DownloadRowStatus.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs a helper line with the value it must parse to and the text shown for it: the
// Korean text of a failure keeps only its status number, while the English text repeats the
// helper's line word for word.
TEST(DownloadRowStatus, EachHelperLineGivesItsStatusInBothEditions)
{
    const struct {
        const char* line;
        // Written as {state, status, reason}; a case that leaves out the status or the reason
        // compares against the value's defaults for those fields.
        DownloadRowStatus status;
        const char* korean;
        const char* english;
    } cases[] = {
        {"status preparing", {DownloadRowState::Preparing}, "준비 중", "preparing"},
        {"status downloading", {DownloadRowState::Downloading}, "받는 중", "downloading"},
        {"status cancelled", {DownloadRowState::Cancelled}, "취소됨", "cancelled"},
        {"completed 1000", {DownloadRowState::Completed}, "완료", "completed"},
        {"failed 404 Not Found",
         {DownloadRowState::Failed, 404, QStringLiteral("Not Found")},
         "실패 (404)",
         "failed 404 Not Found"},
        {"failed 0 no byte for 1 seconds",
         {DownloadRowState::Failed, 0, QStringLiteral("no byte for 1 seconds")},
         "실패 (0)",
         "failed 0 no byte for 1 seconds"},
        {"failed 401", {DownloadRowState::Failed, 401}, "실패 (401)", "failed 401"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<DownloadRowStatus> status = RowStatusOfHelperLine(QString::fromLatin1(c.line));
        // An ASSERT ends the whole test here, so a line that parses to nothing is never
        // dereferenced below.
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, c.status);
        EXPECT_EQ(DownloadRowStatusText(*status, true), QString::fromUtf8(c.korean));
        EXPECT_EQ(DownloadRowStatusText(*status, false), QString::fromUtf8(c.english));
    }
    // The queue's own word to a helper it stops.
    EXPECT_EQ(DownloadRowStatusText({DownloadRowState::Stopping}, true), QString::fromUtf8("취소하는 중"));
    // Stopping comes from no helper line; its English text "Cancel" is listed below as a line that
    // must not be read back as a status.
    EXPECT_EQ(DownloadRowStatusText({DownloadRowState::Stopping}, false), QStringLiteral("Cancel"));
}

TEST(DownloadRowStatus, OtherLinesAndUnknownWordsLeaveTheRowAsItIs)
{
    for (const char* line : {"progress 10 100 5", "size 100", "status", "status resting", "", "failing 404", "Cancel"})
        EXPECT_FALSE(RowStatusOfHelperLine(QString::fromLatin1(line)).has_value()) << line;
}

} // namespace

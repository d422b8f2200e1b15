/*
 * Exercises HugeBinaryFile through its public calls and checks the numbered HugeBinaryFileError
 * each failure raises. ErrorNumberOf runs one operation and returns the number it threw, checking
 * on the way that the error names HugeBinaryFile as its source. The tests cover calls on a closed
 * file, opening (creating, writing over without truncating, a second open, platform failures), the
 * end-of-file flag that stays set, refusal of empty buffers, seeks before the start, 64-bit
 * positions in a sparse file, and the text DescriptionFor builds from a number and a platform
 * error code.
 */
#include "core/HugeBinaryFile.h"
#include "support/TestFolder.h"

#include <QFile>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Returns 0 when nothing is thrown, so a missing error shows up as a plain mismatch against the
// expected number; an exception of any other type is not caught and fails the test.
int ErrorNumberOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const HugeBinaryFileError& e) {
        EXPECT_EQ(e.source(), QStringLiteral("HugeBinaryFile"));
        return e.number();
    }
    return 0;
}

TEST(HugeBinaryFile, EveryOperationOnAClosedFileRaises45607)
{
    HugeBinaryFile file;
    QByteArray buffer(4, '\0');
    // Each entry calls one public member, getters included, so the loop shows that every one of
    // them checks for an open file first; results are cast to void because only the throw matters.
    const std::function<void()> operations[] = {
        [&] { (void)file.AutoFlush(); },  [&] { file.setAutoFlush(true); },
        [&] { (void)file.FileHandle(); }, [&] { (void)file.FileLen(); },
        [&] { (void)file.FileName(); },   [&] { (void)file.EndOfFile(); },
        [&] { file.CloseFile(); },        [&] { file.Flush(); },
        [&] { file.ReadBytes(buffer); },  [&] { file.SeekAbsolute(0); },
        [&] { file.SeekEnd(); },          [&] { file.SeekRelative(1); },
        [&] { file.WriteBytes(buffer); },
    };
    for (const auto& operation : operations)
        EXPECT_EQ(ErrorNumberOf(operation), 45607);
    // Thirteen failed calls in a row must not leave the object looking open.
    EXPECT_FALSE(file.IsOpen());
    // The loop above has already required the throw, so this only checks the text that goes with
    // 45607.
    try {
        file.Flush();
    } catch (const HugeBinaryFileError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("File must be open for this operation."));
    }
}

TEST(HugeBinaryFile, OpenCreatesAMissingFileAndWritesOverAnExistingOneWithoutEmptyingIt)
{
    TestFolder folder;
    HugeBinaryFile file;
    file.OpenFile(folder.path(QStringLiteral("new.bin")));
    EXPECT_EQ(file.FileLen(), 0);
    EXPECT_EQ(file.FileName(), folder.path(QStringLiteral("new.bin")));
    file.CloseFile();

    // Ten bytes exist first; opening does not truncate, so four bytes written at position 0 leave
    // "abcd" followed by the untouched "456789".
    const QString ten = folder.write(QStringLiteral("ten.bin"), "0123456789");
    file.OpenFile(ten);
    EXPECT_EQ(file.WriteBytes("abcd"), 4);
    file.CloseFile();
    EXPECT_EQ(folder.read(QStringLiteral("ten.bin")), QByteArray("abcd456789"));
}

TEST(HugeBinaryFile, ASecondOpenRaises45601AndLeavesNoFileOpen)
{
    TestFolder folder;
    HugeBinaryFile file;
    file.OpenFile(folder.write(QStringLiteral("a.bin"), "a"));
    // The failed second open also closes the file that was already open.
    EXPECT_EQ(ErrorNumberOf([&] { file.OpenFile(folder.path(QStringLiteral("a.bin"))); }), 45601);
    EXPECT_FALSE(file.IsOpen());
}

TEST(HugeBinaryFile, OpeningFailsWith45602AndThePlatformReason)
{
    TestFolder folder;
    HugeBinaryFile file;
    try {
        file.OpenFile(folder.path(QStringLiteral("no/such/folder/x.bin")));
        FAIL() << "expected an error";
    } catch (const HugeBinaryFileError& e) {
        EXPECT_EQ(e.number(), 45602);
        // Only the prefix is fixed; the platform's number and message follow it and vary.
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Error opening file.\r\nError ")));
    }
    // Read-only access never creates the file.
    EXPECT_EQ(ErrorNumberOf([&] { file.OpenFile(folder.path(QStringLiteral("x.bin")), HugeBinaryFile::Access::ReadOnly); }),
              45602);
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("x.bin"))));
}

TEST(HugeBinaryFile, EndOfFileStaysSetUntilCloseAndShortReadsKeepTheRestOfTheBuffer)
{
    TestFolder folder;
    HugeBinaryFile file;
    file.OpenFile(folder.write(QStringLiteral("abc.bin"), "abc"));
    // The six dots show which bytes a read overwrote: a 3-byte file fills only the first three and
    // leaves the rest as they were.
    QByteArray buffer("......");
    EXPECT_EQ(file.ReadBytes(buffer), 3);
    EXPECT_EQ(buffer, QByteArray("abc..."));
    EXPECT_FALSE(file.EndOfFile());
    // The flag is set only by a read that returns 0 bytes, not by the read that reached the end.
    EXPECT_EQ(file.ReadBytes(buffer), 0);
    EXPECT_TRUE(file.EndOfFile());
    // Seeking does not clear the flag; only closing and reopening does, as the end of this test
    // checks.
    file.SeekAbsolute(0);
    EXPECT_TRUE(file.EndOfFile());
    // A relative seek of 1 from position 0 lands on the second byte, "b".
    file.SeekRelative(1);
    QByteArray one(1, '\0');
    file.ReadBytes(one);
    EXPECT_EQ(one, QByteArray("b"));
    file.CloseFile();
    file.OpenFile(folder.path(QStringLiteral("abc.bin")));
    EXPECT_FALSE(file.EndOfFile());
}

TEST(HugeBinaryFile, AnEmptyBufferIsRefusedAndTheFileStaysOpen)
{
    TestFolder folder;
    HugeBinaryFile file;
    file.OpenFile(folder.write(QStringLiteral("a.bin"), "a"));
    QByteArray empty;
    // An empty buffer raises std::invalid_argument instead of a numbered error and, unlike those,
    // leaves the file open.
    EXPECT_THROW(file.ReadBytes(empty), std::invalid_argument);
    EXPECT_THROW(file.WriteBytes(empty), std::invalid_argument);
    EXPECT_TRUE(file.IsOpen());
}

TEST(HugeBinaryFile, ASeekBeforeTheStartRaises45603AndClosesTheFile)
{
    TestFolder folder;
    HugeBinaryFile file;
    file.OpenFile(folder.write(QStringLiteral("a.bin"), "abc"));
    // From position 0, -10 would land at -10; the seek error closes the file as well.
    EXPECT_EQ(ErrorNumberOf([&] { file.SeekRelative(-10); }), 45603);
    EXPECT_FALSE(file.IsOpen());
}

TEST(HugeBinaryFile, PositionsAndLengthsAre64Bit)
{
    TestFolder folder;
    const QString path = folder.path(QStringLiteral("big.bin"));
    // Both values lie beyond what a 32-bit signed offset can hold, so any truncation of a length
    // or position would fail the checks below.
    const qint64 fiveGiB = 5LL << 30;
    const qint64 at = (9LL << 30) / 2; // 4.5 GiB
    {
        QFile sparse(path);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        // resize makes a sparse file where the filesystem allows one; where it cannot, the test is
        // skipped instead of failed.
        if (!sparse.resize(fiveGiB))
            GTEST_SKIP() << "no room for a sparse 5 GiB file here";
        sparse.seek(at);
        sparse.write("huge");
    }
    HugeBinaryFile file;
    file.OpenFile(path, HugeBinaryFile::Access::ReadOnly);
    EXPECT_EQ(file.FileLen(), fiveGiB);
    file.SeekAbsolute(at);
    QByteArray buffer(4, '\0');
    EXPECT_EQ(file.ReadBytes(buffer), 4);
    EXPECT_EQ(buffer, QByteArray("huge"));
}

TEST(HugeBinaryFile, DescriptionsCarryThePlatformErrorOnlyWhenThereIsOne)
{
    // A zero platform code gives the bare text; a nonzero one adds CR LF, "Error ", the code and
    // CR LF, here ENOSPC as 28. 45601 ignores the code altogether, and a number outside the known
    // set gives "Unknown error.".
    EXPECT_EQ(HugeBinaryFile::DescriptionFor(45605, 0), QStringLiteral("Read failure."));
    EXPECT_TRUE(HugeBinaryFile::DescriptionFor(45606, ENOSPC).startsWith(QStringLiteral("Write failure.\r\nError 28\r\n")));
    EXPECT_EQ(HugeBinaryFile::DescriptionFor(45601, ENOSPC), QStringLiteral("File already open."));
    EXPECT_EQ(HugeBinaryFile::DescriptionFor(12345, 0), QStringLiteral("Unknown error."));
    EXPECT_EQ(HugeBinaryFile::DescriptionFor(45604, 0), QStringLiteral("GetFileSize Error."));
    EXPECT_EQ(HugeBinaryFile::DescriptionFor(45603, 0), QStringLiteral("Seek Error."));
}

} // namespace

/*
 * Checks the file helpers against real entries in a scratch folder made by TestFolder. The helpers
 * covered are path splitting and single-name checks on strings, the existence tests that sort
 * regular files, special files, links and folders apart, the forced deletes of files, folders and
 * wildcard matches, and line splitting. Each test builds its own tree, calls the helper, then
 * looks at the disk through Qt's own file classes rather than through the helper under test. On
 * Unix, FIFOs, sockets and links come from the support helpers. The link-delete test runs its
 * deletes in a child process with an ordinary user's identity when started as root.
 */
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "support/LinkEntries.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <utility>
#include <gtest/gtest.h>
#ifdef Q_OS_UNIX
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// A trailing separator leaves an empty last part. Both slash kinds count as separators, even mixed
// in one path, so "/export\\split/게임" still yields its final name.
TEST(GetLastPathPart, TakesThePartAfterTheLastSeparator)
{
    // clang-format off
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\Games\\Doom", "Doom"},
        {"C:\\Games\\Doom\\", ""},
        {"/home/u/Games/Doom", "Doom"},
        {"/home/u/Games/Doom/", ""},
        {"Doom", "Doom"},
        {"", ""},
        {"/export\\split/게임", "게임"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(GetLastPathPart(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected)) << c.path;
}

TEST(IsSinglePathElement, AcceptsOneNameInsideItsParentOnly)
{
    // Dots inside a name, spaces, non-Latin letters and a lone star all pass. Only the exact names
    // "." and ".." are refused among the dotted ones.
    for (const char* good : {"Doom", "Doom II (1994)", "게임 폴더", "a.b", "..a", "*"})
        EXPECT_TRUE(IsSinglePathElement(QString::fromUtf8(good))) << good;
    // Refused: empty, the two dot names, either separator, a drive-like "C:", a pipe, and control
    // characters such as tab and newline.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "C:", "a||b", "tab\there", "line\nbreak"})
        EXPECT_FALSE(IsSinglePathElement(QString::fromUtf8(bad))) << bad;
}

TEST(ExistenceTests, TellFilesFromFolders)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("f.txt"), "x");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FolderExists(file));
    EXPECT_TRUE(FolderExists(folder.root()));
    EXPECT_FALSE(FileExists(folder.root()));
    // An empty path is no file, and a name with nothing at it is no folder.
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(FolderExists(folder.path(QStringLiteral("none"))));
}

// What may be opened and read without waiting: a regular file, or a link to one. A FIFO, a
// socket and a link to a FIFO are none, though FileExists, which callers rely on as it is,
// takes each of them: they are special files. A link to no file or to a folder, and a
// folder, hold a file's name with no file to read.
TEST(ExistenceTests, TellRegularFilesFromFifosAndSockets)
{
    TestFolder folder;
    folder.write(QStringLiteral("f.txt"), "x");
    folder.makeFolder(QStringLiteral("folder"));
    ASSERT_TRUE(MakeFifo(folder.path(QStringLiteral("fifo"))));
    ASSERT_TRUE(MakeSocket(folder.path(QStringLiteral("socket"))));
    // Each link stores its target as relative text, so "dangling" points at a name that was never
    // made.
    for (const auto& [link, text] :
         {std::pair{"to-file", "f.txt"}, {"to-fifo", "fifo"}, {"dangling", "none"}, {"to-folder", "folder"}})
        ASSERT_TRUE(MakeLink(QLatin1String(text), folder.path(QLatin1String(link))));
    // One row per entry made above, with what each of the four tests should answer for it. "none"
    // has no entry at all, so every answer is false, which sets NoFileAtName apart from a plain
    // does-not-exist check.
    const struct {
        const char* name;
        bool regular;
        bool file;
        bool special;
        bool noFile; // NoFileAtName
    } cases[] = {
        {"f.txt", true, true, false, false},     {"to-file", true, true, false, false},
        {"folder", false, false, false, true},   {"fifo", false, true, true, false},
        {"socket", false, true, true, false},    {"to-fifo", false, true, true, false},
        {"dangling", false, false, false, true}, {"to-folder", false, false, false, true},
        {"none", false, false, false, false},
    };
    for (const auto& c : cases) {
        const QString path = folder.path(QLatin1String(c.name));
        EXPECT_EQ(RegularFileExists(path), c.regular) << c.name;
        EXPECT_EQ(FileExists(path), c.file) << c.name;
        EXPECT_EQ(SpecialFileExists(path), c.special) << c.name;
        EXPECT_EQ(NoFileAtName(path), c.noFile) << c.name;
    }
    // An empty path gives false even for NoFileAtName, the test that is true for a dangling link.
    EXPECT_FALSE(RegularFileExists(QString()));
    EXPECT_FALSE(NoFileAtName(QString()));
}

TEST(ForceDelete, DeletesReadOnlyFilesAndFailsWhenNothingIsThere)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("ro.txt"), "x");
    // The file is left owner-read only, so the delete has to work on a read-only file.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    ForceDeleteFile(file);
    EXPECT_FALSE(FileExists(file));
    // Deleting the same path again throws FileSystemError: a missing target is an error, not a
    // quiet no-op.
    EXPECT_THROW(ForceDeleteFile(file), FileSystemError);

    folder.write(QStringLiteral("tree/a/b/c.txt"), "x");
    // A read-only file three folders down must not stop the recursive delete of tree.
    QFile::setPermissions(folder.path(QStringLiteral("tree/a/b/c.txt")), QFileDevice::ReadOwner);
    ForceDeleteFolder(folder.path(QStringLiteral("tree")));
    EXPECT_FALSE(FolderExists(folder.path(QStringLiteral("tree"))));
    EXPECT_THROW(ForceDeleteFolder(folder.path(QStringLiteral("tree"))), FileSystemError);
}

TEST(ForceDeleteMatchingFiles, DeletesEveryMatchingFileAndNothingElse)
{
    TestFolder folder;
    folder.write(QStringLiteral("cd/a.iso"), "x");
    folder.write(QStringLiteral("cd/B.CUE"), "x");
    folder.write(QStringLiteral("cd/noext"), "x");
    folder.write(QStringLiteral("cd/sub/keep.iso"), "x");
    // The match ignores letter case: "*.cue" takes B.CUE.
    ForceDeleteMatchingFiles(folder.path(QStringLiteral("cd/*.cue")));
    EXPECT_FALSE(FileExists(folder.path(QStringLiteral("cd/B.CUE"))));
    // "*.*" removes noext as well, yet the folder sub stays, so only files directly in cd are
    // matched.
    ForceDeleteMatchingFiles(folder.path(QStringLiteral("cd/*.*")));
    EXPECT_EQ(QDir(folder.path(QStringLiteral("cd"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("sub")});
    // With a.iso gone and sub/keep.iso not looked at, nothing matches, and that throws.
    EXPECT_THROW(ForceDeleteMatchingFiles(folder.path(QStringLiteral("cd/*.iso"))), FileSystemError);
}

#ifdef Q_OS_UNIX
// Runs `job` as an ordinary user, handing the test folder over first, when the tests run as
// root: root is never stopped by permissions, so the deletes would never have to open
// read-only folders up. True when the job ended without an error.
bool RunAsOrdinaryUser(const QString& root, const std::function<void()>& job)
{
    // Not root: permissions already bind, so the job runs in this process and a FileSystemError
    // becomes false.
    if (::geteuid() != 0) {
        try {
            job();
            return true;
        } catch (const FileSystemError&) {
            return false;
        }
    }
    // The same kNobody value serves as both the user and the group id, for every entry handed over
    // and for the child.
    constexpr uid_t kNobody = 65534;
    const auto handOver = [](const QString& path) {
        // lchown changes the owner of a link itself, not of its target, so handing over never
        // reaches outside the tree through a link.
        return ::lchown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0;
    };
    if (!handOver(root))
        return false;
    // Hidden and System are asked for so dotfiles, links and special entries are handed over too.
    // The first failed chown returns false before any fork.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (!handOver(it.next()))
            return false;
    }
    // Only the forked child drops to kNobody, so this process keeps root for the later tests and
    // for TestFolder's clean-up.
    const pid_t child = ::fork();
    if (child == 0) {
        // Supplementary groups go first and the group is set before the user, because once setuid
        // drops root the group can no longer be changed. Exit code 2 marks a failed drop, and
        // _exit skips the parent's exit handlers in the child.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        try {
            job();
            ::_exit(0);
        } catch (const FileSystemError&) {
            ::_exit(1);
        }
    }
    // Only a normal exit with code 0 counts. A failed fork (child is -1), a signal, or exit code 1
    // or 2 all give false.
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ForceDelete, RemovesLinksAsLinksAndNeverTouchesWhatTheyPointAt)
{
    // Read for everyone; the folder variant adds the execute bits, which a folder needs to be
    // entered.
    constexpr QFileDevice::Permissions kReadOnlyFile =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    constexpr QFileDevice::Permissions kReadOnlyFolder =
        kReadOnlyFile | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    TestFolder folder;
    const QString outsideFile = folder.write(QStringLiteral("outside/readonly.txt"), "keep");
    const QString outsideFolder = folder.path(QStringLiteral("outside/folder"));
    folder.write(QStringLiteral("outside/folder/keep.txt"), "keep");
    folder.write(QStringLiteral("tree/sub/own.txt"), "x");
    folder.makeFolder(QStringLiteral("readonly"));
    // Three cases are set up: links inside a tree being deleted, a link passed as the folder to
    // delete (tree-link), and a link passed as the file to delete (readonly/file-link).
    ASSERT_TRUE(QFile::link(outsideFile, folder.path(QStringLiteral("tree/sub/file-link"))));
    ASSERT_TRUE(QFile::link(outsideFolder, folder.path(QStringLiteral("tree/sub/folder-link"))));
    ASSERT_TRUE(QFile::link(outsideFolder, folder.path(QStringLiteral("tree-link"))));
    ASSERT_TRUE(QFile::link(outsideFile, folder.path(QStringLiteral("readonly/file-link"))));
    // Read-only folders make the deletes open them up: that must stop at the links.
    for (const char* readOnly : {"tree/sub", "tree", "readonly"})
        QFile::setPermissions(folder.path(QString::fromLatin1(readOnly)), kReadOnlyFolder);
    QFile::setPermissions(outsideFile, kReadOnlyFile);
    QFile::setPermissions(outsideFolder, kReadOnlyFolder);

    EXPECT_TRUE(RunAsOrdinaryUser(folder.root(), [&] {
        ForceDeleteFolder(folder.path(QStringLiteral("tree")));
        ForceDeleteFolder(folder.path(QStringLiteral("tree-link")));
        ForceDeleteFile(folder.path(QStringLiteral("readonly/file-link")));
    }));

    for (const char* gone : {"tree", "tree-link", "readonly/file-link"}) {
        const QFileInfo info(folder.path(QString::fromLatin1(gone)));
        // exists() follows a link, so isSymLink is asked as well to catch a link left behind.
        EXPECT_FALSE(info.exists() || info.isSymLink()) << gone;
    }
    // The mode bits only: the "user" bits tell what the one asking may do.
    const auto mode = [](const QString& path) {
        return QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    };
    // Unchanged modes on the outside file and folder show that no permission change passed through
    // any of the links.
    EXPECT_EQ(mode(outsideFile), kReadOnlyFile);
    EXPECT_EQ(mode(outsideFolder), kReadOnlyFolder);
    EXPECT_EQ(folder.read(QStringLiteral("outside/readonly.txt")), QByteArray("keep"));
    EXPECT_EQ(folder.read(QStringLiteral("outside/folder/keep.txt")), QByteArray("keep"));
    // Without owner write, keep.txt inside it could not be removed.
    QFile::setPermissions(outsideFolder, kReadOnlyFolder | QFileDevice::WriteOwner); // for the clean-up
}
#endif

// "*" here is a literal folder name, not a pattern, so the sibling folder other and its file
// survive.
TEST(ForceDeleteFolder, AFolderNamedStarDeletesOnlyItself)
{
    TestFolder folder;
    folder.write(QStringLiteral("games/*/x.txt"), "x");
    folder.write(QStringLiteral("games/other/y.txt"), "y");
    ForceDeleteFolder(folder.path(QStringLiteral("games/*")));
    EXPECT_FALSE(FolderExists(folder.path(QStringLiteral("games/*"))));
    EXPECT_TRUE(FileExists(folder.path(QStringLiteral("games/other/y.txt"))));
}

} // namespace

namespace {

// A final line end adds no empty line, but an empty line between two ends is kept. So "\r\n" alone
// is one empty line, while "" has none.
TEST(SplitLines, CrLfOrLfEndALineAndAFinalLineEndStartsNoOtherLine)
{
    // clang-format off
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\nb\n", {"a", "b"}},
        {"\r\n", {""}},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(QString::fromLatin1(c.text)), c.lines) << c.text;
    // FirstLine stops at the first line end, and gives an empty string for an empty one.
    EXPECT_EQ(FirstLine(QStringLiteral("one\r\ntwo")), QStringLiteral("one"));
    EXPECT_EQ(FirstLine(QString()), QString());
}

} // namespace

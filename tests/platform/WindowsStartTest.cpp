// Windows programs under Wine: the command table, the checks and the registry file.
#include "platform/RegFileParser.h"
#include "platform/RegistryWriter.h"
#include "platform/WineRunner.h"
#include "support/TestFolder.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A Direct start runs wine with the program's host path and its arguments as separate arguments,
// keeping the host working folder. With "windows-949" and the flag false, the environment holds
// WINEDEBUG=-all and a Korean UTF-8 locale.
TEST(WindowsStartCommand, EachFormBecomesItsWineCommand)
{
    WindowsStart direct;
    direct.form = WindowsStart::Form::Direct;
    direct.file = QStringLiteral("/opt/K/Emul/SNES9X/SNES9X.EXE");
    direct.arguments = {QStringLiteral("Z:\\g\\내 게임\\GAME.ZIP")};
    direct.workingFolder = QStringLiteral("/opt/K");
    HostCommand command = WineCommand(direct, QStringLiteral("/usr/bin/wine"), "windows-949", false);
    EXPECT_EQ(command.program, QStringLiteral("/usr/bin/wine"));
    EXPECT_EQ(command.arguments, (QStringList{direct.file, direct.arguments[0]}));
    EXPECT_EQ(command.workingFolder, QStringLiteral("/opt/K"));
    using Env = QList<QPair<QString, QString>>;
    EXPECT_EQ(command.environment, (Env{{"WINEDEBUG", "-all"}, {"LC_ALL", "ko_KR.UTF-8"}}));

    WindowsStart open;
    open.form = WindowsStart::Form::ShellOpen;
    open.file = QStringLiteral("/g/내 게임/setup");
    open.parameters = QStringLiteral("dxwnd;Z:\\opt\\My Tools\\dxwnd;800;600");
    open.workingFolder = QStringLiteral("/g/내 게임");
    // A ShellOpen start goes through wine's start command. /d gets the working folder and the file
    // gets its path, both mapped to the Z: drive with backslashes. The parameter text is split at
    // each blank, so "My Tools" becomes two arguments. With these arguments only LC_ALL=C.UTF-8 is
    // set.
    command = WineCommand(open, QStringLiteral("wine"), "CP1252", true);
    EXPECT_EQ(command.arguments, (QStringList{"start", "/d", "Z:\\g\\내 게임", "Z:\\g\\내 게임\\setup", "dxwnd;Z:\\opt\\My",
                                              "Tools\\dxwnd;800;600"}));
    EXPECT_EQ(command.environment, (Env{{"LC_ALL", "C.UTF-8"}}));
    // Empty parameters add no argument: start, /d, the folder and the file make four.
    open.parameters.clear();
    EXPECT_EQ(WineCommand(open, QStringLiteral("wine"), "CP949", true).arguments.size(), 4);
}

// ShellOpen splits parameters at blanks, and a text counts as exact only when it would pass
// unchanged. Colons, pipes, single blanks and an empty text pass; doubled, leading or trailing
// blanks, quotes, tabs and line breaks do not.
TEST(WindowsStartCommand, ParameterTextsThatWouldChangeOnTheWayAreNotExact)
{
    EXPECT_TRUE(IsExactParameterText(QStringLiteral("Z:\\a b::X.HDI||Y.FDI")));
    EXPECT_TRUE(IsExactParameterText(QString()));
    for (const char* text : {"a  b", " a", "a ", "a\"b", "a\tb", "a\nb"})
        EXPECT_FALSE(IsExactParameterText(QString::fromLatin1(text))) << text;
}

// Builds a 128-byte header with 'MZ' at the start and the signature offset 64 stored little-endian
// at byte 60. The 'PE\0\0' signature sits at 64, and the COFF machine field follows at 68; all
// other bytes stay zero.
QByteArray PeHeader(quint16 machine)
{
    QByteArray bytes(128, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    qToLittleEndian<quint32>(64, bytes.data() + 60);
    bytes.replace(64, 4, QByteArray("PE\0\0", 4));
    qToLittleEndian<quint16>(machine, bytes.data() + 68);
    return bytes;
}

TEST(WindowsStartChecks, TheProgramWineAndItsThirtyTwoBitPartAreCheckedInThatOrder)
{
    TestFolder folder;
    // 0x014c and 0x8664 are the PE machine codes for 32-bit x86 and x86-64. Setup.EXE is written
    // in mixed case for the ShellOpen lookup below.
    const QString i386 = folder.write(QStringLiteral("old.exe"), PeHeader(0x014c));
    const QString amd64 = folder.write(QStringLiteral("new.exe"), PeHeader(0x8664));
    folder.write(QStringLiteral("Setup.EXE"), PeHeader(0x014c));
    EXPECT_EQ(ReadPeMachine(i386), PeMachine::I386);
    EXPECT_EQ(ReadPeMachine(amd64), PeMachine::Amd64);
    EXPECT_EQ(ReadPeMachine(folder.write(QStringLiteral("x.txt"), "MZ")), PeMachine::NotPe);

    // none has no wine at all, and no32 lacks the 32-bit part. The I386 program needs that part,
    // and the Amd64 one does not.
    const WineSetup full{QStringLiteral("/usr/bin/wine"), true, true};
    const WineSetup no32{QStringLiteral("/usr/bin/wine"), true, false};
    const WineSetup none{};
    WindowsStart start;
    start.file = i386;
    EXPECT_EQ(WineRunner("CP949", full).problem(start), WindowsStartProblem::None);
    EXPECT_EQ(WineRunner("CP949", no32).problem(start), WindowsStartProblem::No32BitWine);
    EXPECT_EQ(WineRunner("CP949", none).problem(start), WindowsStartProblem::NoWine);
    start.file = amd64;
    EXPECT_EQ(WineRunner("CP949", no32).problem(start), WindowsStartProblem::None);
    start.file = folder.path(QStringLiteral("missing.exe"));
    // A missing program is reported even when wine is absent, so the program is checked before
    // wine.
    EXPECT_EQ(WineRunner("CP949", none).problem(start), WindowsStartProblem::ProgramMissing);
    // The shell finds a program named without its extension, in any case.
    start.form = WindowsStart::Form::ShellOpen;
    // "setup" finds Setup.EXE despite the different case and the missing extension.
    start.file = folder.path(QStringLiteral("setup"));
    EXPECT_EQ(WineRunner("CP949", full).problem(start), WindowsStartProblem::None);
    // The machine is read from the program the shell finds, not from the name as given.
    EXPECT_EQ(WineRunner("CP949", no32).problem(start), WindowsStartProblem::No32BitWine);
    folder.write(QStringLiteral("Game64.exe"), PeHeader(0x8664));
    start.file = folder.path(QStringLiteral("game64"));
    EXPECT_EQ(WineRunner("CP949", no32).problem(start), WindowsStartProblem::None);
    start.file = folder.path(QStringLiteral("setup"));
    start.parameters = QStringLiteral("two  blanks");
    // With the program and wine in order, the doubled blank alone gives BadParameters.
    EXPECT_EQ(WineRunner("CP949", full).problem(start), WindowsStartProblem::BadParameters);
}

// The written bytes must begin with the UTF-16 little-endian mark FF FE. The rest is read as
// 16-bit units, half the remaining byte count.
QString Utf16Text(const QByteArray& bytes)
{
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

// The anex86 key holds a doubled backslash, which the file writes as one, so those two values are
// expected back with CollapseKeyPath applied. The trailing blank, Korean text, quotes and
// backslashes inside strings survive the round trip unchanged.
TEST(RegFile, WrittenEscapedInUtf16AndReadBackTheSame)
{
    RegistryValue dword;
    dword.key = QStringLiteral("Software\\\\Maker\\anex86");
    dword.name = QStringLiteral("clock");
    dword.type = RegistryValue::Type::Dword;
    dword.dword = 0x1a;
    RegistryValue binary;
    binary.key = dword.key;
    binary.name = QStringLiteral("map");
    binary.type = RegistryValue::Type::Binary;
    binary.bytes = QByteArray("\x00\xff", 2);
    const QList<RegistryValue> values = {RegistryValue::string(QStringLiteral("Software\\Maker\\anex86\\config\\초기값 "),
                                                               QStringLiteral("path"), QStringLiteral("Z:\\내 \"게임\"")),
                                         dword, binary,
                                         RegistryValue::string(QStringLiteral("Software\\Other"), QString(),
                                                               QStringLiteral("x"))};
    const QString text = Utf16Text(RegFileBytes(values));
    // Values with the same key share one section, a dword is eight hex digits, and binary data is
    // comma-separated bytes. An empty name is written as @, each section ends with a blank line,
    // and every line ends in CRLF.
    EXPECT_EQ(text, QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                   "[HKEY_CURRENT_USER\\Software\\Maker\\anex86\\config\\초기값 ]\r\n"
                                   "\"path\"=\"Z:\\\\내 \\\"게임\\\"\"\r\n"
                                   "\r\n[HKEY_CURRENT_USER\\Software\\Maker\\anex86]\r\n"
                                   "\"clock\"=dword:0000001a\r\n"
                                   "\"map\"=hex:00,ff\r\n"
                                   "\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n"
                                   "@=\"x\"\r\n\r\n"));
    QList<RegistryValue> read;
    for (const RegFileItem& item : ParseRegFile(text)) {
        EXPECT_EQ(item.kind, RegFileItem::Kind::Value) << item.line.toStdString();
        EXPECT_EQ(item.root, QStringLiteral("HKEY_CURRENT_USER"));
        read << item.value;
    }
    QList<RegistryValue> expected = values;
    expected[1].key = CollapseKeyPath(expected[1].key);
    expected[2].key = CollapseKeyPath(expected[2].key);
    EXPECT_EQ(read, expected);
    // A value whose text holds a line break cannot be put into the file.
    EXPECT_FALSE(FitsRegFile(RegistryValue::string(QStringLiteral("k"), QStringLiteral("n"), QStringLiteral("a\r\nb"))));
}

TEST(RegFile, Regedit4DeletionsAndOtherKindsAreToldApart)
{
    // The REGEDIT4 header, the comment line and section lines yield no items. "n"=- deletes a
    // value, hex(2) and the unterminated name are Other, and [-...] deletes a key.
    const QList<RegFileItem> items = ParseRegFile(QStringLiteral(
        "REGEDIT4\r\n; a comment\r\n[HKCU\\A]\r\n\"n\"=-\r\n\"e\"=hex(2):41,00\r\n\"bad\r\n[-HKEY_CURRENT_USER\\A\\B]\r\n"));
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].kind, RegFileItem::Kind::DeleteValue);
    EXPECT_EQ(items[1].kind, RegFileItem::Kind::Other);
    EXPECT_EQ(items[2].kind, RegFileItem::Kind::Other);
    EXPECT_EQ(items[3].kind, RegFileItem::Kind::DeleteKey);
    // The short root HKCU counts as the current user's.
    EXPECT_TRUE(IsCurrentUserRoot(items[0].root));
    // Key comparison ignores letter case and doubled backslashes and matches whole path parts, so
    // MakerX is not below Maker.
    EXPECT_TRUE(IsKeyAtOrBelow(QStringLiteral("software\\maker\\\\x"), QStringLiteral("Software\\Maker")));
    EXPECT_FALSE(IsKeyAtOrBelow(QStringLiteral("Software\\MakerX"), QStringLiteral("Software\\Maker")));
}

} // namespace

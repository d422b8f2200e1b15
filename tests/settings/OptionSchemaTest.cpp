/*
 * These tests check how option.dat text becomes an OptionSchema. ParseOptionSchema splits the text
 * into tabs and option rows of the form title|key;choices;kind. LoadOptionSchema also reads that
 * text from a file and lists a SoundFont folder, whose .sf2 names replace the choices of the
 * midiconfig row. The tests pin the grave-accent-to-comma rule, the end marker, the tab, row and
 * choice limits that throw OptionSchemaError, and the order in which sound fonts are listed.
 */
#include "settings/OptionSchemaLoader.h"
#include "support/TestFolder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// By default no sound fonts are passed, so a midiconfig row gets only the single blank choice.
OptionSchema Parse(const char* text, const QStringList& soundFonts = {})
{
    return ParseOptionSchema(QString::fromUtf8(text), soundFonts);
}

TEST(OptionSchema, TabsAreOpenedByEmptyLinesAndNamedByTheirTLine)
{
    // The leading empty line opens the tab and the @T line names it. A grave accent in the name
    // reads as a comma, so "Sound` Music" becomes "Sound, Music". CR LF line ends are read as well
    // as LF.
    const OptionSchema schema = Parse("\r\n@TSound` Music\r\nend\r\n");
    EXPECT_EQ(schema.tabNames, QStringList{QStringLiteral("Sound, Music")});
    EXPECT_TRUE(schema.key(0, 0).isEmpty());
}

TEST(OptionSchema, OptionRowsGiveTitleKeyKindAndChoices)
{
    // Each row is title|key;choices;kind. A grave accent in a choice becomes a comma (row 1), and
    // an empty choice between bars is kept (row 2). Extra bar parts after the key and extra ;parts
    // after the kind are ignored (row 4). Quotes around a whole line are stripped (row 5).
    const OptionSchema schema = Parse("\n@Tcpu\n"
                                      "Core`s type|core;auto|dynamic|normal|simple;<INDEX>\n"
                                      "Cycles|cycles;a`b;<CPUCYCLE>\n"
                                      "Four|four;a|b||c;<INDEX>\n"
                                      "Bar first|bar;|x|y;<INDEX>\n"
                                      "Extra|extra|ignored;x;<TEXT>;ignored too\n"
                                      "\"Quoted, title|quoted;1|2;<INDEX>\"\n"
                                      "end\n");
    EXPECT_EQ(schema.title(0, 0), QStringLiteral("Core`s type")); // a grave accent in a title stays
    EXPECT_EQ(schema.key(0, 0), QStringLiteral("core"));
    EXPECT_EQ(schema.kind(0, 0), QStringLiteral("<INDEX>"));
    EXPECT_EQ(schema.cell(0, 0).choices, (QStringList{"auto", "dynamic", "normal", "simple"}));
    EXPECT_EQ(schema.cell(0, 1).choices, QStringList{QStringLiteral("a,b")});
    EXPECT_EQ(schema.cell(0, 2).choices, (QStringList{"a", "b", "", "c"}));
    // A choice list that begins with a bar is not split at all; it stays the single choice "|x|y".
    EXPECT_EQ(schema.cell(0, 3).choices, QStringList{QStringLiteral("|x|y")});
    EXPECT_EQ(schema.key(0, 4), QStringLiteral("extra"));
    EXPECT_EQ(schema.kind(0, 4), QStringLiteral("<TEXT>"));
    EXPECT_EQ(schema.title(0, 5), QStringLiteral("Quoted, title"));
    EXPECT_EQ(schema.choice(0, 0, 3), QStringLiteral("simple"));
    // Asking past the last of the four choices gives a null string, not an error.
    EXPECT_EQ(schema.choice(0, 0, 4), QString());
}

TEST(OptionSchema, MidiconfigTakesTheSoundFontsInsteadOfItsOwnChoices)
{
    const char* text = "\n@Tmidi\nSoundFont|midiconfig;a|b|c;<INDEX>\nend\n";
    // The row's own a|b|c list is dropped. Without fonts only the blank choice " " is left, and
    // with fonts it comes first.
    EXPECT_EQ(Parse(text).cell(0, 0).choices, QStringList{QStringLiteral(" ")});
    EXPECT_EQ(Parse(text, {"piano.sf2", "gm.sf2"}).cell(0, 0).choices, (QStringList{" ", "piano.sf2", "gm.sf2"}));
    QStringList tooMany;
    for (int i = 0; i < 101; ++i)
        tooMany << QStringLiteral("f%1.sf2").arg(i);
    // With 101 font names plus the blank choice in front, the load throws.
    EXPECT_THROW(Parse(text, tooMany), OptionSchemaError);
}

TEST(OptionSchema, AnEmptyLineWithoutNameOpensATempTabThatContinuesTheRowCount)
{
    // The empty line without @T opens a tab named "temp". C lands at row 2 because the row count
    // carries on from A and B in tab "one", so rows 0 and 1 of temp stay empty.
    const OptionSchema schema = Parse("\n@Tone\nA|a;x;<TEXT>\nB|b;x;<TEXT>\n\nC|c;x;<TEXT>\nend\n");
    EXPECT_EQ(schema.tabNames, (QStringList{"one", "temp"}));
    EXPECT_TRUE(schema.key(1, 0).isEmpty());
    EXPECT_EQ(schema.key(1, 2), QStringLiteral("c"));
}

TEST(OptionSchema, NothingAfterEndIsRead)
{
    // The unreadable "broken" line after end is never parsed, so no error is raised and tab "two"
    // never appears.
    const OptionSchema schema = Parse("\n@Tone\nend\n\n@Ttwo\nbroken\n");
    EXPECT_EQ(schema.tabNames, QStringList{QStringLiteral("one")});
}

TEST(OptionSchema, MalformedFilesFailTheLoad)
{
    // 122 rows in one tab is one more than the 121 rows (0 to 120) a tab holds.
    QString rows = QStringLiteral("\n@Tbig\n");
    for (int i = 0; i < 122; ++i)
        rows += QStringLiteral("T|k%1;x;<TEXT>\n").arg(i);
    QString tabs;
    for (int i = 0; i < 42; ++i)
        tabs += QStringLiteral("\n@Tt%1\n").arg(i);
    // Forty-two tabs load as long as the last holds no option.
    EXPECT_EQ(ParseOptionSchema(tabs + QStringLiteral("end\n"), {}).tabNames.size(), 42);
    tabs += QStringLiteral("T|k;x;<TEXT>\n");
    // One "x" plus 101 "|x" gives 102 choices, one over the limit of 101.
    QString choices = QStringLiteral("\n@Tc\nT|k;x");
    for (int i = 0; i < 101; ++i)
        choices += QStringLiteral("|x");
    choices += QStringLiteral(";<INDEX>\nend\n");

    const QString cases[] = {
        QStringLiteral("\n@Tone\nA|a;x;<TEXT>\n"),      // no "end"
        QStringLiteral("A|a;x;<TEXT>\n\n@Tone\nend\n"), // option before the first tab
        QStringLiteral("@Tone\nend\n"),                 // tab name before the first tab
        QStringLiteral("\n@Tone\nno bar;x;<TEXT>\nend\n"),
        QStringLiteral("\n@Tone\nA|a;x\nend\n"), // fewer than three parts
        rows + QStringLiteral("end\n"),
        tabs + QStringLiteral("end\n"),
        choices,
    };
    // The first 60 characters label a failure, enough to tell the cases apart.
    for (const QString& text : cases)
        EXPECT_THROW(ParseOptionSchema(text, {}), OptionSchemaError) << text.left(60).toStdString();
}

TEST(OptionSchema, LoadReadsTheFileAndTheSoundFontFolder)
{
    TestFolder folder;
    // The midiconfig row here has an empty choice list of its own.
    folder.write(QStringLiteral("option.dat"), "\r\n@Tmidi\r\nFont|midiconfig;;<INDEX>\r\nend\r\n");
    folder.write(QStringLiteral("SoundFont/one.sf2"), "x");
    folder.write(QStringLiteral("SoundFont/readme.txt"), "x");
    const OptionSchema schema =
        LoadOptionSchema(folder.path(QStringLiteral("option.dat")), folder.path(QStringLiteral("SoundFont")));
    // readme.txt is not listed; only .sf2 files become choices.
    EXPECT_EQ(schema.cell(0, 0).choices, (QStringList{" ", "one.sf2"}));
    // A missing option.dat throws rather than giving an empty schema.
    EXPECT_THROW(LoadOptionSchema(folder.path(QStringLiteral("none.dat")), folder.root()), OptionSchemaError);
}

TEST(OptionSchema, SoundFontsAreSortedAsWindowsListsThemWithoutNamesThatBreakTheChoices)
{
    // Written in an order unlike the sorted one, so that the folder's own order shows.
    const QStringList written{"zeta.sf2",    "_under.sf2", "Beta.SF2", "alpha.sf2", "bar|two.sf2",
                              "ctl\x01.sf2", "Alpha2.sf2", "B.sf2",    "notes.txt"};
    // The expected list ignores letter case when sorting, lists the underscore name after the
    // letters, and accepts Beta.SF2 despite its upper-case extension. Names with a bar or a
    // control character are left out because a bar would split the choice list, and notes.txt is
    // not a font.
    const QStringList expected{" ", "alpha.sf2", "Alpha2.sf2", "B.sf2", "Beta.SF2", "zeta.sf2", "_under.sf2"};
    // The files are written forward and then reversed, so the listed order cannot come from the
    // order of creation.
    for (const bool reversed : {false, true}) {
        TestFolder folder;
        folder.write(QStringLiteral("option.dat"), "\r\n@Tmidi\r\nFont|midiconfig;;<INDEX>\r\nend\r\n");
        QStringList order = written;
        if (reversed)
            std::reverse(order.begin(), order.end());
        for (const QString& name : order)
            folder.write(QStringLiteral("SoundFont/") + name, "x");
        const OptionSchema schema =
            LoadOptionSchema(folder.path(QStringLiteral("option.dat")), folder.path(QStringLiteral("SoundFont")));
        EXPECT_EQ(schema.cell(0, 0).choices, expected);
        // ListSoundFonts gives the same names without the leading blank choice.
        EXPECT_EQ(ListSoundFonts(folder.path(QStringLiteral("SoundFont"))), expected.mid(1));
    }
}

} // namespace

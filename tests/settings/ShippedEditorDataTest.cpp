// The descriptions and presets we ship, held to the shipped option.dat in both editions.
#include "core/FileHelpers.h"
#include "settings/DefaultSettings.h"
#include "settings/LegacyConversion.h"
#include "settings/OptionDescriptions.h"
#include "settings/OptionSchemaLoader.h"
#include "settings/SettingsDraft.h"
#include "settings/SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// All shipped files the tests read are resolved under this folder, given at build time by the
// KELVORUNDA_DATA_DIR macro.
const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

// Loads the option schema from the shipped option.dat with an empty second path; each test calls
// this afresh instead of sharing one schema.
OptionSchema ShippedSchema()
{
    return LoadOptionSchema(kData + QStringLiteral("/option.dat"), QString());
}

TEST(ShippedEditorData, EveryOptionIsDescribedInBothEditionsAndNoDescriptionIsOrphaned)
{
    const OptionSchema schema = ShippedSchema();
    QSet<QString> titles;
    for (int tab = 0; tab < kTabCount; ++tab) {
        for (int row = 0; row < kRowCount; ++row) {
            // Only cells with a key count, so the titles of empty grid places need no description;
            // being a set, two options sharing one title would need only one file.
            if (!schema.key(tab, row).isEmpty())
                titles.insert(schema.title(tab, row));
        }
    }
    // The exact count pins the shipped option set: adding or removing an option, or giving two
    // keyed options the same title, changes it, and this number must then be updated with it.
    ASSERT_EQ(titles.size(), 145);
    // Each edition folder must hold its own description for every title; SCOPED_TRACE tags every
    // failure below with the edition name.
    for (const char* edition : {"Korean", "English"}) {
        SCOPED_TRACE(edition);
        const QString folder = kData + QLatin1Char('/') + QLatin1String(edition);
        for (const QString& title : titles) {
            // An empty path means no description file exists for the title, and the ASSERT ends
            // this test at once.
            const QString path = DescriptionFile(folder, title);
            ASSERT_FALSE(path.isEmpty()) << title.toStdString();
            const QString text = ReadOptionDesc(folder, title);
            // What it does, then when to change it.
            EXPECT_GE(text.size(), 20) << title.toStdString();
            // Exactly one CRLF pair, so the text is two lines, as the comment above says; a text
            // of one line or of three fails.
            EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1) << title.toStdString();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << title.toStdString();
            const QByteArray bytes = file.readAll();
            // The raw bytes are read here as well, so every LF in the file must be part of a CRLF
            // pair; a bare LF anywhere fails.
            EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << title.toStdString();
            // Bytes that are not valid UTF-8 become replacement characters when decoded and no
            // longer compare equal after encoding back, so the file must be valid UTF-8.
            EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << "UTF-8: " << title.toStdString();
        }
        // The reverse check: every file in Descript must end in .txt and, with its four-character
        // extension cut, name a title collected above, so no description is left for an option
        // that is gone. For example "Sound.txt" passes only if some keyed option is titled
        // "Sound".
        for (const QString& name : QDir(folder + QStringLiteral("/Descript")).entryList(QDir::Files))
            EXPECT_TRUE(titles.contains(name.chopped(4)) && name.endsWith(QStringLiteral(".txt"))) << name.toStdString();
    }
}

// The defaults switch drive controllers off by an exact-case rule, conversion of older
// files passes them over by an any-case one; on the titles we ship both must pick the same
// options (and pick some), or a converted file would differ from a fresh one.
TEST(ShippedEditorData, BothDriveControllerRulesPickTheSameShippedOptions)
{
    const OptionSchema schema = ShippedSchema();
    int picked = 0;
    for (int tab = 0; tab < kTabCount; ++tab) {
        for (int row = 0; row < kRowCount; ++row) {
            const QString title = schema.title(tab, row);
            // Compared on every cell, keyed or not, so the two rules must agree on the titles of
            // empty places too.
            EXPECT_EQ(StartsSwitchedOff(title), IsDriveControllerTitle(title)) << title.toStdString();
            // Only keyed cells are counted, so rules that agree but pick no option in use fail
            // below.
            picked += IsDriveControllerTitle(title) && !schema.key(tab, row).isEmpty() ? 1 : 0;
        }
    }
    // Without this, two rules that both pick nothing would pass the check above.
    EXPECT_GT(picked, 0);
}

TEST(ShippedEditorData, PresetsAreChangeListsOfShippedOptionsWithValuesTheyAccept)
{
    const OptionSchema schema = ShippedSchema();
    // The defaults ParseGameConfig starts from when it reads each preset.
    const ConfigTable defaults = FillDefaultConfig(schema);
    for (const char* edition : {"Korean", "English"}) {
        const QDir folder(kData + QLatin1Char('/') + QLatin1String(edition) + QStringLiteral("/preset"));
        // Only *.conf files count; each edition must ship exactly four.
        const QStringList presets = folder.entryList({QStringLiteral("*.conf")}, QDir::Files);
        EXPECT_EQ(presets.size(), 4) << edition;
        for (const QString& name : presets) {
            SCOPED_TRACE(name.toStdString());
            const QString text = ReadTextFile(folder.filePath(name));
            const GameConfig config = ParseGameConfig(text, defaults, schema);
            // A preset must be in the current format and parse cleanly: not flagged as older and
            // with no line set aside.
            EXPECT_FALSE(config.olderVersion);
            EXPECT_TRUE(config.skippedLines.isEmpty());
            const QStringList lines = SplitLines(text);
            // Each preset is two lines, and the next check requires all but one of them to become
            // changes, so a preset sets exactly one option.
            EXPECT_EQ(lines.size(), 2);
            ASSERT_EQ(config.changes.size(), lines.size() - 1);
            for (const ChangedOption& change : config.changes) {
                // The change must land on a keyed cell, not on an empty grid place.
                EXPECT_FALSE(schema.key(change.tab, change.row).isEmpty());
                const QString value = config.values.value(change.tab, change.row);
                const QString kind = schema.kind(change.tab, change.row);
                // A choice value must give an index from 0 up to one below the number of choices;
                // with three choices only 0, 1 or 2 pass.
                if (EditorOf(kind) == OptionEditor::Choice) {
                    EXPECT_GE(ChoiceIndexOf(value), 0);
                    EXPECT_LT(ChoiceIndexOf(value), OptionChoices(schema, change.tab, change.row).size());
                } else {
                    // Any editor other than a choice is allowed only for the CPU cycle kind, whose
                    // value must pass CpuCycleText; a preset changing an option of any other kind
                    // fails here.
                    EXPECT_EQ(kind, OptionKind::CpuCycle);
                    EXPECT_TRUE(CpuCycleText(value)) << value.toStdString();
                }
            }
        }
    }
}

// Settings files are positional grids: Default.conf holds its values by tab and row in
// order, an edit.conf names them as "tab|row": an option moved to another place would
// take the value saved for another. Every option keeps the tab and row it ships in; a new
// option takes a free row.
TEST(ShippedEditorData, EveryOptionKeepsTheTabAndRowItShipsIn)
{
    const OptionSchema schema = ShippedSchema();
    // clang-format off
    const struct {
        const char* tab;
        const char* keys; // rows 0, 1, ... in order
    } places[] = {
        {"launcher", "version DirectX Menu SavePath widescreen"},
        {"sdl", "fullscreen fulldouble fullresolution windowresolution output autolock sensitivity waitonerror priority mapperfile usescancodes overscan pixelshader"},
        {"log", "logging logfile vga vgagfx vgamisc int10 sblaster dma_control fpu cpu paging fcb files ioctl exec dosmisc pit keyboard pic mouse bios gui misc io pci"},
        {"dosbox", "language machine captures memsize vmemsize"},
        {"render", "frameskip aspect scaler char9 doublescan autofit"},
        {"cpu", "core cputype cycles cycleup cycledown isapnpbios"},
        {"mixer", "nosound rate blocksize prebuffer swapstereo MASTER SPKR GUS SB FM MT32 CDAUDIO"},
        {"midi", "mpu401 mididevice midiconfig mt32.reverse.stereo mt32.dac mt32.reverb.mode mt32.reverb.time mt32.reverb.level mt32.thread mt32.partials"},
        {"sblaster", "sbtype sbbase irq dma hdma sbmixer oplmode oplemu oplrate"},
        {"gus", "gus gusrate gusbase gusirq gusdma ultradir"},
        {"speaker", "pcspeaker pcrate tandy tandyrate disney ps1audio ps1audiorate"},
        {"joystick", "joysticktype timed autofire swap34 buttonwrap"},
        {"serial", "serial1 serial2 serial3 serial4"},
        {"dos", "xms ems umb keyboardlayout"},
        {"ne2000", "ne2000 nicbase nicirq macaddr realnic"},
        {"printer", "printer dpi width height printoutput multipage docpath timeout"},
        {"parallel", "parallel1 parallel2 parallel3"},
        {"innova", "innova samplerate sidbase quality"},
        {"ide, primary", "enable int13fakeio int13fakev86io"},
        {"glide", "glide grport lfb splash glideres"},
    };
    // clang-format on
    ASSERT_EQ(schema.tabNames.size(), qsizetype(std::size(places)));
    // Walks every tab up to kTabCount, not only the listed ones: a tab past the table gets an
    // empty key list, so all of its rows must be empty.
    for (int tab = 0; tab < kTabCount; ++tab) {
        const QStringList keys = tab < qsizetype(std::size(places))
                                     ? QString::fromLatin1(places[tab].keys).split(QLatin1Char(' '))
                                     : QStringList();
        if (tab < qsizetype(std::size(places))) {
            // Names are checked only for tabs the table lists.
            EXPECT_EQ(schema.tabName(tab), QString::fromLatin1(places[tab].tab)) << tab;
        }
        // Rows past a tab's listed keys must be empty, so an option appended to a tab fails here
        // until the table gains it.
        for (int row = 0; row < kRowCount; ++row)
            EXPECT_EQ(schema.key(tab, row), row < keys.size() ? keys[row] : QString()) << tab << "|" << row;
    }
}

} // namespace

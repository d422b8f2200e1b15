// Checks the data files we ship: option.dat, the configuration templates and both
// editions of language.dat.
#include "core/FileHelpers.h"
#include "core/UiTextLoader.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

// Loads the shipped schema on the first call and keeps it for every later test in the run; unlike
// the page tests, it passes the SoundFont folder.
const OptionSchema& ShippedSchema()
{
    static const OptionSchema schema =
        LoadOptionSchema(kData + QStringLiteral("/option.dat"), kData + QStringLiteral("/SoundFont"));
    return schema;
}

struct Position {
    int tab;
    int row;
};

// Scans tabs in order and rows 0 to kRowCount-1, returning the first cell with the key, or nullopt
// when no cell has it.
std::optional<Position> Find(const OptionSchema& schema, const QString& key)
{
    for (int tab = 0; tab < schema.tabNames.size(); ++tab) {
        for (int row = 0; row < kRowCount; ++row) {
            if (schema.key(tab, row) == key)
                return Position{tab, row};
        }
    }
    return std::nullopt;
}

TEST(ShippedOptionDat, OptionZeroZeroListsTheThirtyNineExecuters)
{
    const OptionSchema& schema = ShippedSchema();
    EXPECT_EQ(schema.key(0, 0), QStringLiteral("version"));
    // The executer names come from option (0,0), whose key must be "version".
    const QStringList names = ExecuterNames(schema);
    ASSERT_EQ(names.size(), 39);
    EXPECT_EQ(names.first(), QStringLiteral("0.65"));
    EXPECT_EQ(names.last(), QStringLiteral("PCem"));
    for (const char* name : {"0.74", "0.74_SVN_new", "0.74_3DFX", "DOSBox-x", "W31KR", "W31EN", "W95KR_new", "W98JP-x",
                             "W98EN_old", "Windows", "ANEX86", "NP21", "M88", "SNES9X", "FUSION", "VBA"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    // A set of the names as large as the list means no name repeats.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
}

TEST(ShippedOptionDat, KeysAreUniquePerTabAndEveryDefaultIsAChoice)
{
    const OptionSchema& schema = ShippedSchema();
    const ConfigTable defaults = FillDefaultConfig(schema);
    for (int tab = 0; tab < schema.tabNames.size(); ++tab) {
        QSet<QString> keys;
        for (int row = 0; row < kRowCount; ++row) {
            const OptionCell& option = schema.cell(tab, row);
            // Empty keys mark unused cells and are skipped.
            if (option.key.isEmpty())
                continue;
            // A key may repeat across tabs but not within one.
            EXPECT_FALSE(keys.contains(option.key)) << option.key.toStdString() << " twice in tab " << tab;
            keys.insert(option.key);
            if (option.kind == OptionKind::Index || option.kind == OptionKind::Mapper) {
                // Index and Mapper defaults must resolve to a position inside the option's choice
                // list.
                const int index = ChoiceIndexOf(defaults.value(tab, row));
                EXPECT_TRUE(index >= 0 && index < option.choices.size())
                    << option.key.toStdString() << " default " << defaults.value(tab, row).toStdString();
            }
            if (option.kind == OptionKind::CpuCycle) {
                // A CpuCycle default must be a value CpuCycleText accepts.
                EXPECT_TRUE(CpuCycleText(defaults.value(tab, row)).has_value()) << option.key.toStdString();
            }
        }
    }
}

TEST(ShippedOptionDat, TheFixedRolesAreInPlace)
{
    const OptionSchema& schema = ShippedSchema();
    const auto choices = [&](int tab, int row) { return schema.cell(tab, row).choices; };
    EXPECT_FALSE(schema.key(0, 1).isEmpty()); // DirectX video switch
    EXPECT_FALSE(schema.key(0, 2).isEmpty()); // menu switch
    EXPECT_FALSE(schema.key(0, 4).isEmpty()); // aspect mode
    // These options are read at fixed tab and row positions, so the checks pin each one there.
    EXPECT_EQ(schema.key(1, 3), QStringLiteral("windowresolution"));
    for (const QString& size : choices(1, 3))
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+x\\d+$")).match(size).hasMatch()) << size.toStdString();
    EXPECT_TRUE(choices(1, 4).contains(QStringLiteral("opengl")));
    EXPECT_TRUE(choices(1, 4).contains(QStringLiteral("openglnb")));
    EXPECT_TRUE(choices(1, 4).contains(QStringLiteral("openglhq")));
    EXPECT_TRUE(choices(2, 0).contains(QStringLiteral("true")));
    EXPECT_EQ(schema.key(3, 1), QStringLiteral("machine"));
    EXPECT_TRUE(choices(3, 1).contains(QStringLiteral("pc98")));
    EXPECT_FALSE(schema.key(4, 1).isEmpty()); // 16:10 switch
    EXPECT_TRUE(choices(19, 0).contains(QStringLiteral("emu")));
    EXPECT_TRUE(choices(19, 0).contains(QStringLiteral("false")));
    EXPECT_TRUE(choices(19, 4).contains(QStringLiteral("default")));
    // These keys may sit anywhere; Find locates each one and it must be a choice list.
    for (const char* key : {"MASTER", "SPKR", "GUS", "SB", "FM", "MT32", "CDAUDIO"}) {
        const auto at = Find(schema, QString::fromLatin1(key));
        ASSERT_TRUE(at) << key;
        EXPECT_EQ(schema.kind(at->tab, at->row), OptionKind::Index) << key;
    }
    ASSERT_TRUE(Find(schema, QStringLiteral("midiconfig")));
    ASSERT_TRUE(Find(schema, QStringLiteral("macaddr")));
    ASSERT_TRUE(Find(schema, QStringLiteral("cycles")));
    // At least one Mapper option must exist somewhere in the schema.
    bool mapper = false;
    for (int tab = 0; tab < schema.tabNames.size(); ++tab) {
        for (int row = 0; row < kRowCount; ++row)
            mapper = mapper || schema.kind(tab, row) == OptionKind::Mapper;
    }
    EXPECT_TRUE(mapper);
}

TEST(ShippedTemplates, EveryDosboxAndWindowsImageExecuterHasOneAndEveryPlaceholderNamesAnOption)
{
    const OptionSchema& schema = ShippedSchema();
    // "@ipx_ipx@" is accepted on top of the placeholders built from option keys.
    QSet<QString> placeholders{QStringLiteral("@ipx_ipx@")};
    for (int tab = 0; tab < schema.tabNames.size(); ++tab) {
        for (int row = 0; row < kRowCount; ++row) {
            if (!schema.key(tab, row).isEmpty())
                placeholders.insert(QLatin1Char('@') + schema.tabName(tab) + QLatin1Char('_') + schema.key(tab, row)
                                    + QLatin1Char('@'));
        }
    }
    // These executers have no template here and are skipped.
    const QSet<QString> others{"Windows", "ANEX86", "NP21", "M88", "SNES9X", "FUSION", "VBA", "PCem"};
    // Matches "@", text without "@" or line breaks, an underscore, more such text and a closing
    // "@".
    const QRegularExpression placeholder(QStringLiteral("@[^@\\r\\n]+_[^@\\r\\n]+@"));
    for (const QString& executer : ExecuterNames(schema)) {
        if (others.contains(executer))
            continue;
        const QString path = kData + QStringLiteral("/Options/") + executer + QStringLiteral(".conf");
        ASSERT_TRUE(FileExists(path)) << executer.toStdString();
        const QString text = ReadTextFile(path);
        // Each template must end with the [autoexec] header and a CRLF.
        EXPECT_TRUE(text.endsWith(QStringLiteral("[autoexec]\r\n"))) << executer.toStdString();
        auto it = placeholder.globalMatch(text);
        int count = 0;
        while (it.hasNext()) {
            const QString found = it.next().captured();
            EXPECT_TRUE(placeholders.contains(found)) << executer.toStdString() << ": " << found.toStdString();
            ++count;
        }
        // More than 20 placeholders are required in each template.
        EXPECT_GT(count, 20) << executer.toStdString();
    }
}

TEST(ShippedLanguageFiles, BothEditionsHoldEveryTextWithMatchingPlaceholders)
{
    const UiTextTable korean = LoadLanguageFile(kData + QStringLiteral("/Korean/language.dat"));
    const UiTextTable english = LoadLanguageFile(kData + QStringLiteral("/English/language.dat"));
    // The Korean file must report Korean mode and a Korean title; the English file must not report
    // Korean mode.
    EXPECT_TRUE(IsKoreanMode(korean));
    EXPECT_TRUE(HasKoreanTitle(korean));
    EXPECT_FALSE(IsKoreanMode(english));
    EXPECT_EQ(english.text(1), QStringLiteral("Kelvorunda"));
    // Texts 1 to 539 must be non-blank in both editions.
    for (int n = 1; n <= 539; ++n) {
        EXPECT_FALSE(korean.text(n).trimmed().isEmpty()) << "Korean text " << n;
        EXPECT_FALSE(english.text(n).trimmed().isEmpty()) << "English text " << n;
        for (const char* placeholder : {"<1>", "<2>", "<3>"}) {
            // Text 3 gets a Korean word as <1> in both editions; English leaves it out.
            if (n == 3 && QLatin1String(placeholder) == QLatin1String("<1>"))
                continue;
            // A placeholder appears in a text of one edition exactly when it appears in the same
            // text of the other.
            EXPECT_EQ(korean.text(n).contains(QLatin1String(placeholder)),
                      english.text(n).contains(QLatin1String(placeholder)))
                << placeholder << " in text " << n;
        }
    }
}

} // namespace

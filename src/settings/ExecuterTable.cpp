/*
 * Describes each executer by name: its family, the build it runs on, a title-tag text id and two
 * behaviour flags. Names in the fixed table kRows take their facts from it. Any other name, such
 * as one a user's option.dat adds, is classified by case-sensitive substrings in FromName.
 * ListedExecuters builds the table's list once, and LookUpExecuter indexes it by exact name on
 * first use, falling back to FromName. The family tests nest: Windows 9x images are Windows
 * images, and those count as running on a DosBox build.
 */
#include "settings/ExecuterTable.h"

#include "core/UiTextIds.h"

#include <QHash>

namespace {

using F = ExecuterFamily;

// One table entry; build is empty for executers that run on no DosBox build, and tagText is 0 for
// the plain builds.
struct Row {
    const char* name;
    ExecuterFamily family;
    const char* build;
    int tagText;
};

// The executers of the shipped option.dat with their build and title-tag text.
constexpr Row kRows[] = {
    {"0.65", F::DosboxBuild, "0.65", 0},
    {"0.70", F::DosboxBuild, "0.70", 0},
    {"0.71", F::DosboxBuild, "0.71", 0},
    {"0.72", F::DosboxBuild, "0.72", 0},
    {"0.72_CVS", F::DosboxBuild, "0.72_CVS", 0},
    {"0.73", F::DosboxBuild, "0.73", 0},
    {"0.74", F::DosboxBuild, "0.74", 0},
    {"0.74_SVN", F::DosboxBuild, "0.74_SVN", 0},
    {"0.74_SVN_new", F::DosboxBuild, "0.74_SVN_new", 0},
    {"0.74_3DFX", F::DosboxBuild, "0.74_3DFX", 0},
    {"DOSBox-x", F::DosboxBuild, "DOSBox-x", kTextTagDosboxX},
    {"W31KR", F::Windows31Image, "0.74_SVN_new", kTextTagWin31Korean},
    {"W31EN", F::Windows31Image, "0.74_SVN_new", kTextTagWin31English},
    {"W95KR_old", F::Windows95Image, "0.74_SVN", kTextTagWin95Korean},
    {"W95KR_new", F::Windows95Image, "0.74_SVN_new", kTextTagWin95KoreanNew},
    {"W95KR-x", F::Windows95Image, "DOSBox-x", kTextTagWin95KoreanX},
    {"W95JP_old", F::Windows95Image, "0.74_SVN", kTextTagWin95Japanese},
    {"W95JP_new", F::Windows95Image, "0.74_SVN_new", kTextTagWin95JapaneseNew},
    {"W95JP-x", F::Windows95Image, "DOSBox-x", kTextTagWin95JapaneseX},
    {"W95EN_old", F::Windows95Image, "0.74_SVN", kTextTagWin95English},
    {"W95EN_new", F::Windows95Image, "0.74_SVN_new", kTextTagWin95EnglishNew},
    {"W95EN-x", F::Windows95Image, "DOSBox-x", kTextTagWin95EnglishX},
    {"W98KR_old", F::Windows98Image, "0.74_SVN", kTextTagWin98Korean},
    {"W98KR_new", F::Windows98Image, "0.74_SVN_new", kTextTagWin98KoreanNew},
    {"W98KR-x", F::Windows98Image, "DOSBox-x", kTextTagWin98KoreanX},
    {"W98JP_old", F::Windows98Image, "0.74_SVN", kTextTagWin98Japanese},
    {"W98JP_new", F::Windows98Image, "0.74_SVN_new", kTextTagWin98JapaneseNew},
    {"W98JP-x", F::Windows98Image, "DOSBox-x", kTextTagWin98JapaneseX},
    {"W98EN_old", F::Windows98Image, "0.74_SVN", kTextTagWin98English},
    {"W98EN_new", F::Windows98Image, "0.74_SVN_new", kTextTagWin98EnglishNew},
    {"W98EN-x", F::Windows98Image, "DOSBox-x", kTextTagWin98EnglishX},
    {"Windows", F::NativeWindows, "", kTextTagWindows},
    {"ANEX86", F::Pc98, "", kTextTagAnex86},
    {"NP21", F::Pc98, "", kTextTagNp21},
    {"M88", F::Pc98, "", kTextTagM88},
    {"SNES9X", F::Console, "", kTextTagSnes9x},
    {"FUSION", F::Console, "", kTextTagKegaFusion},
    {"VBA", F::Console, "", kTextTagVba},
    {"PCem", F::Pcem, "", kTextTagPcem},
};

bool IsSvnBuild(const QString& build)
{
    // Only these two exact builds count; "0.74", "0.74_3DFX" and "DOSBox-x" do not.
    return build == QLatin1String("0.74_SVN") || build == QLatin1String("0.74_SVN_new");
}

ExecuterInfo FromRow(const Row& row)
{
    ExecuterInfo info;
    info.name = QString::fromLatin1(row.name);
    info.family = row.family;
    info.build = QString::fromLatin1(row.build);
    info.tagText = row.tagText;
    // True for every Windows 95 or 98 image and for every executer on the DOSBox-x build; e.g.
    // "W31KR", on build 0.74_SVN_new, gets false, and "W95KR-x" gets true.
    info.ownBuildOnly = info.isWindows9xImage() || info.build == QLatin1String("DOSBox-x");
    // Follows the build alone: "W95KR_old" on 0.74_SVN gets true, while "W95KR-x" and "0.74" get
    // false.
    info.numLockKey = IsSvnBuild(info.build);
    // Marks table entries; FromName does not set it.
    info.listed = true;
    return info;
}

// An executer of a user's option.dat: its name says what it is, case-sensitively, as the
// names of the shipped ones do.
ExecuterInfo FromName(const QString& name)
{
    const auto has = [&](const char* part) { return name.contains(QLatin1String(part)); };
    ExecuterInfo info;
    info.name = name;
    // Order matters: a name holding both "W95" and "W98" counts as 95, and a name with none of the
    // three is treated as a plain build.
    info.family = has("W95")   ? F::Windows95Image
                  : has("W98") ? F::Windows98Image
                  : has("W31") ? F::Windows31Image
                               : F::DosboxBuild;
    // A W31 name gets the _new build even without "_new"; otherwise "_new" wins over "_old", and
    // "_old" over "-x"; a name with none of them is its own build, e.g. "0.74" gives build "0.74".
    info.build = has("_new") || has("W31") ? QStringLiteral("0.74_SVN_new")
                 : has("_old")             ? QStringLiteral("0.74_SVN")
                 : has("-x")               ? QStringLiteral("DOSBox-x")
                                           : name;
    info.ownBuildOnly = info.isWindows9xImage() || has("-x");
    // E.g. an unlisted "W95XX_old" gets true, "W95XX-x" false, and a plain "0.74_SVN" true through
    // "_SVN".
    info.numLockKey = has("W31") || has("_SVN") || (info.isWindows9xImage() && !has("-x"));
    return info;
}

} // namespace

bool ExecuterInfo::runsOnDosbox() const
{
    return family == F::DosboxBuild || isWindowsImage();
}

bool ExecuterInfo::isWindowsImage() const
{
    return family == F::Windows31Image || isWindows9xImage();
}

bool ExecuterInfo::isWindows9xImage() const
{
    return family == F::Windows95Image || family == F::Windows98Image;
}

const QList<ExecuterInfo>& ListedExecuters()
{
    // Built once, on the first call, as a function-local static.
    static const QList<ExecuterInfo> listed = [] {
        QList<ExecuterInfo> rows;
        for (const Row& row : kRows)
            rows << FromRow(row);
        return rows;
    }();
    return listed;
}

ExecuterInfo LookUpExecuter(const QString& name)
{
    // Stores positions in ListedExecuters, so a hit returns a copy of that listed entry.
    static const QHash<QString, qsizetype> byName = [] {
        QHash<QString, qsizetype> index;
        for (qsizetype i = 0; i < ListedExecuters().size(); ++i)
            index.insert(ListedExecuters()[i].name, i);
        return index;
    }();
    const auto found = byName.constFind(name);
    // A miss, including a case variant such as "w95kr_new", goes to FromName, which makes it a
    // DosboxBuild because its substring tests are case-sensitive, with build 0.74_SVN_new from
    // "_new".
    return found != byName.constEnd() ? ListedExecuters()[*found] : FromName(name);
}

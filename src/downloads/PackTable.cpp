/*
 * Holds the fixed table of packs and derives from a pack's name its archive, its folder, the paths
 * that show it installed, the packs a run needs, its version state, and its button's page and
 * colour. Lookups go over the one constant table, by name (FindPack) or by button number
 * (PackOfButton). GetPackArchive's naming rule feeds PackFolder, and PacksForExecuter checks the
 * table and that rule before adding a pack. ParsePackVersionLine splits a Versions.txt line, and
 * PackStateOf compares its version with an installed Ver.txt. No state is kept beyond the table.
 */
#include "downloads/PackTable.h"

#include "core/UiTextIds.h"

#include <QRegularExpression>

namespace {

// Rows run in the order of their version line, so versionLine equals the row index (0 to 34), but
// button numbers follow another order: DosTools has button 0 and DOSBox-x has button 21. Each
// button number from 0 to 34 appears exactly once. The last field, the page, must agree with the
// lists in PackButtonsOnPage.
constexpr std::array<PackRow, kPackCount> kPacks{{
    {"0.65", 0, "Executer/0.65/Ver.txt", 1, kTextInstallDosbox065, 0},
    {"0.70", 1, "Executer/0.70/Ver.txt", 2, kTextInstallDosbox070, 0},
    {"0.71", 2, "Executer/0.71/Ver.txt", 3, kTextInstallDosbox071, 0},
    {"0.72", 3, "Executer/0.72/Ver.txt", 4, kTextInstallDosbox072, 0},
    {"0.72_CVS", 4, "Executer/0.72_CVS/Ver.txt", 5, kTextInstallDosbox072Cvs, 0},
    {"0.73", 5, "Executer/0.73/Ver.txt", 6, kTextInstallDosbox073, 0},
    {"0.74", 6, "Executer/0.74/Ver.txt", 7, kTextInstallDosbox074, 0},
    {"0.74_SVN", 7, "Executer/0.74_SVN/Ver.txt", 8, kTextInstallDosbox074Svn, 0},
    {"0.74_SVN_new", 8, "Executer/0.74_SVN_new/Ver.txt", 9, kTextInstallDosbox074SvnNew, 0},
    {"0.74_3DFX", 9, "Executer/0.74_3DFX/Ver.txt", 10, kTextInstallDosbox0743dfx, 0},
    {"DOSBox-x", 10, "Executer/DOSBox-x/Ver.txt", 21, kTextInstallDosboxX, 0},
    {"W31KR", 11, "Executer/W31KR/Ver.txt", 11, kTextInstallWin31Korean, 1},
    {"W31EN", 12, "Executer/W31EN/Ver.txt", 12, kTextInstallWin31English, 1},
    {"W95EN_old", 13, "Executer/W95EN_old/Ver.txt", 27, kTextInstallWin95EnglishOld, 2},
    {"W95EN_new", 14, "Executer/W95EN_new/Ver.txt", 28, kTextInstallWin95EnglishNew, 2},
    {"W95EN-x", 15, "Executer/W95EN-x/Ver.txt", 29, kTextInstallWin95EnglishX, 2},
    {"W98EN_old", 16, "Executer/W98EN_old/Ver.txt", 30, kTextInstallWin98EnglishOld, 3},
    {"W98EN_new", 17, "Executer/W98EN_new/Ver.txt", 31, kTextInstallWin98EnglishNew, 3},
    {"W98EN-x", 18, "Executer/W98EN-x/Ver.txt", 32, kTextInstallWin98EnglishX, 3},
    {"W95KR_old", 19, "Executer/W95KR_old/Ver.txt", 17, kTextInstallWin95KoreanOld, 2},
    {"W95KR_new", 20, "Executer/W95KR_new/Ver.txt", 18, kTextInstallWin95KoreanNew, 2},
    {"W95KR-x", 21, "Executer/W95KR-x/Ver.txt", 22, kTextInstallWin95KoreanX, 2},
    {"W98KR_old", 22, "Executer/W98KR_old/Ver.txt", 13, kTextInstallWin98KoreanOld, 3},
    {"W98KR_new", 23, "Executer/W98KR_new/Ver.txt", 14, kTextInstallWin98KoreanNew, 3},
    {"W98KR-x", 24, "Executer/W98KR-x/Ver.txt", 24, kTextInstallWin98KoreanX, 3},
    {"W95JP_old", 25, "Executer/W95JP_old/Ver.txt", 19, kTextInstallWin95JapaneseOld, 2},
    {"W95JP_new", 26, "Executer/W95JP_new/Ver.txt", 20, kTextInstallWin95JapaneseNew, 2},
    {"W95JP-x", 27, "Executer/W95JP-x/Ver.txt", 23, kTextInstallWin95JapaneseX, 2},
    {"W98JP_old", 28, "Executer/W98JP_old/Ver.txt", 15, kTextInstallWin98JapaneseOld, 3},
    {"W98JP_new", 29, "Executer/W98JP_new/Ver.txt", 16, kTextInstallWin98JapaneseNew, 3},
    {"W98JP-x", 30, "Executer/W98JP-x/Ver.txt", 25, kTextInstallWin98JapaneseX, 3},
    {"DosTools", 31, "Dos/Ver.txt", 0, kTextInstallDosUtilities, 1},
    {"Emul", 32, "Emul/Ver.txt", 26, kTextInstallEmulatorPack, 1},
    {"0.74_SVN_wip", 33, "Executer/0.74_SVN_wip/Ver.txt", 33, kTextInstallDosbox074SvnWip, 0},
    {"Tools", 34, "Tools/Ver.txt", 34, kTextInstallToolsPack, 1},
}};

// Background colours as 0xRRGGBB; PackButtonColour picks one for each button.
constexpr unsigned kBuildColour = 0xFFE0C0;
constexpr unsigned kDosColour = 0xFFC0C0;
constexpr unsigned kWin31Colour = 0xFFFFC0;
constexpr unsigned kBlueColour = 0xC0C0FF;
constexpr unsigned kPinkColour = 0xFFC0FF;

} // namespace

// The reference is to the static table and stays valid for the whole run.
const std::array<PackRow, kPackCount>& PackTable()
{
    return kPacks;
}

// Exact, case-sensitive match on the row name; row names are distinct, so at most one row matches,
// and any other name gives nullptr.
const PackRow* FindPack(const QString& name)
{
    for (const PackRow& row : kPacks) {
        if (name == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

// Each button from 0 to 34 finds exactly one row; any other number gives nullptr.
const PackRow* PackOfButton(int button)
{
    for (const PackRow& row : kPacks) {
        if (row.button == button)
            return &row;
    }
    return nullptr;
}

// The tests run in this order, and the "0." test also catches a name like "0.74_SVN_new".
// Examples: "0.74_SVN" gives "0.74_SVN.7z" into Executer, "W95JP-x" gives "W95JP-x.7z.001" into
// Executer, and DosTools gives "Dos.7z.001" into ".". The tests match on parts of the name, so a
// name outside the table can still get an archive here.
std::optional<PackArchive> GetPackArchive(const QString& name)
{
    const QString executer = QStringLiteral("Executer");
    if (name.contains(QStringLiteral("0.")) || name == QStringLiteral("DOSBox-x") || name == QStringLiteral("W31EN"))
        return PackArchive{name + QStringLiteral(".7z"), executer};
    if (name.contains(QStringLiteral("W98")) || name.contains(QStringLiteral("W95")) || name == QStringLiteral("W31KR"))
        return PackArchive{name + QStringLiteral(".7z.001"), executer};
    if (name == QStringLiteral("Emul"))
        return PackArchive{QStringLiteral("Emul.7z.001"), QStringLiteral(".")};
    if (name == QStringLiteral("DosTools"))
        return PackArchive{QStringLiteral("Dos.7z.001"), QStringLiteral(".")};
    if (name == QStringLiteral("Tools"))
        return PackArchive{QStringLiteral("Tools.7z"), QStringLiteral(".")};
    return std::nullopt;
}

// Drops ".001", then ".7z", from the archive name and puts the destination in front unless it is
// ".". For example, "W98KR_new.7z.001" gives "Executer/W98KR_new" and "Dos.7z.001" gives "Dos".
// This matches the folder of each row's versionFile. A name with no archive gives an empty string.
QString PackFolder(const QString& name)
{
    const std::optional<PackArchive> archive = GetPackArchive(name);
    if (!archive)
        return {};
    QString folder = archive->archive;
    if (folder.endsWith(QStringLiteral(".001")))
        folder.chop(4);
    if (folder.endsWith(QStringLiteral(".7z")))
        folder.chop(3);
    return archive->destination == QStringLiteral(".") ? folder : archive->destination + QLatin1Char('/') + folder;
}

// The "W31" test comes before the "0." test, and any name that none of the tests matches (Emul,
// Tools) gets an empty list.
QStringList PackPrograms(const QString& name)
{
    if (name == QStringLiteral("DosTools"))
        return {QStringLiteral("Util")};
    if (name.startsWith(QStringLiteral("W95")))
        return {QStringLiteral("Win95.img")};
    if (name.startsWith(QStringLiteral("W98")))
        return {QStringLiteral("Win98.img")};
    if (name.startsWith(QStringLiteral("W31")))
        return {QStringLiteral("WINDOWS/WIN.COM")};
    if (name.contains(QStringLiteral("0.")) || name == QStringLiteral("DOSBox-x"))
        return {QStringLiteral("dosbox.exe"), QStringLiteral("dosbox")};
    return {};
}

// The "0." test comes first, so a build like "0.74_SVN_new" counts as a build of its own rather
// than as a "_new" executer. Examples: "W98KR_old" needs DosTools, 0.74_SVN and W98KR_old; "W31EN"
// needs DosTools, 0.74_SVN_new and W31EN; "0.74" needs DosTools and 0.74.
QStringList PacksForExecuter(const QString& executer)
{
    QStringList packs{QStringLiteral("DosTools")};
    if (executer.contains(QStringLiteral("0.")) || executer == QStringLiteral("DOSBox-x")) {
        // A build of its own.
    } else if (executer.contains(QStringLiteral("_old"))) {
        packs << QStringLiteral("0.74_SVN");
    } else if (executer.contains(QStringLiteral("W31")) || executer.contains(QStringLiteral("_new"))) {
        packs << QStringLiteral("0.74_SVN_new");
    } else if (executer.contains(QStringLiteral("-x"))) {
        packs << QStringLiteral("DOSBox-x");
    } else {
        return packs; // no DOSBox executer of ours: nothing more to install
    }
    // Only packs of the table have an archive; any other name installs nothing.
    if (FindPack(executer) && GetPackArchive(executer))
        packs << executer;
    return packs;
}

// The version is the first six characters whatever they hold, or the whole line when it is
// shorter. Hashes are searched for only after those six characters, so anything between two
// "sha256=" entries separates them; each hash is stored in lower case.
PackVersion ParsePackVersionLine(const QString& line)
{
    PackVersion parsed;
    parsed.version = line.left(6);
    static const QRegularExpression hash(QStringLiteral("sha256=([0-9A-Fa-f]{64})"));
    for (auto it = hash.globalMatch(line.mid(6)); it.hasNext();)
        parsed.sha256 << it.next().captured(1).toLower();
    return parsed;
}

// The installed flag is checked first, so the text of a missing file is never compared; both sides
// are trimmed before the comparison.
PackState PackStateOf(const QString& installedText, bool installed, const QString& version)
{
    if (!installed)
        return PackState::Missing;
    // A Ver.txt saved by an editor may end in a line break (CR LF on Windows).
    return installedText.trimmed() == version.trimmed() ? PackState::Current : PackState::Outdated;
}

// Button numbers from the top of the page down; each matches the page field of its row, and a page
// outside 0-3 gives an empty list.
QList<int> PackButtonsOnPage(int page)
{
    switch (page) {
    case 0: return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 21, 33};
    case 1: return {0, 26, 11, 12, 34};
    case 2: return {18, 17, 22, 20, 19, 23, 28, 27, 29};
    case 3: return {14, 13, 24, 16, 15, 25, 31, 30, 32};
    default: return {};
    }
}

// Gives 0 for a number that no row has. On page 2 the Japanese images take one colour and the
// others the second colour; page 3 swaps the two. Tools, on page 1, is not caught by the earlier
// tests and falls through to the build colour.
unsigned PackButtonColour(int button)
{
    const PackRow* row = PackOfButton(button);
    if (!row)
        return 0;
    const QString name = QLatin1String(row->name);
    if (name == QStringLiteral("DosTools") || name == QStringLiteral("Emul"))
        return kDosColour;
    if (name.startsWith(QStringLiteral("W31")))
        return kWin31Colour;
    if (row->page == 2)
        return name.contains(QStringLiteral("JP")) ? kBlueColour : kPinkColour;
    if (row->page == 3)
        return name.contains(QStringLiteral("JP")) ? kPinkColour : kBlueColour;
    return kBuildColour; // the DOSBox builds and Tools
}

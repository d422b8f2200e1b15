/*
 * Gives the emulator planners their shared helpers: paths resolved case-insensitively under the
 * game and program folders and respelt for the emulator, game file names put in the order Windows
 * lists an NTFS folder, wildcard picking of files in that order, and small builders for
 * configuration text and for the Windows starts a plan holds. MatchingFiles and FirstByPatterns
 * filter the names first and sort only what matched, through InListingOrder, so a large folder is
 * never sorted whole. ReadConfigOrTemplate turns any file-system error into an empty result.
 */
#include "launch/EmulatorRunInput.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "launch/HostPaths.h"
#include "platform/CaseInsensitiveLookup.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

QString EmulatorRunInput::programPath(const QString& relative) const
{
    return ResolvePathCaseInsensitive(programFolder, relative);
}

QString EmulatorRunInput::gamePath(const QString& relative) const
{
    return ResolvePathCaseInsensitive(gameFolder, relative);
}

QString EmulatorRunInput::forEmulator(const QString& path) const
{
    return HostPath(path, style);
}

QStringList ListGameFiles(const QString& folder)
{
    return InListingOrder(ListFileNames(folder));
}

namespace {

// A name's sort key: its upper-cased UTF-16 units as big-endian bytes, so that byte order
// is the order of the units.
struct ListingKey {
    // Points into the one buffer InListingOrder fills, so a key is valid only while that buffer
    // lives.
    const unsigned char* bytes;
    // In bytes, twice the number of upper-cased UTF-16 units.
    size_t size;
    // The caller's name, handed back in sorted order and used to break ties.
    const QString* name;
};

// The qsort comparator: the keys' common bytes first, then the shorter key, then the names
// compared case-sensitively, so "ab" and "AB" (equal keys) still get one fixed order, "AB" first.
int CompareListingKeys(const void* left, const void* right)
{
    const auto* a = static_cast<const ListingKey*>(left);
    const auto* b = static_cast<const ListingKey*>(right);
    const size_t common = std::min(a->size, b->size);
    // An empty key's pointer may be the end of, or a null start of, the buffer, so memcmp is not
    // called for zero bytes.
    if (const int byBytes = common == 0 ? 0 : std::memcmp(a->bytes, b->bytes, common); byBytes != 0)
        return byBytes;
    // A key that is a prefix of the other sorts first: "A" before "AB".
    if (a->size != b->size)
        return a->size < b->size ? -1 : 1;
    return a->name->compare(*b->name);
}

} // namespace

QStringList InListingOrder(const QStringList& names)
{
    // NTFS keeps a folder in the order of its upper-cased names. The keys are made once,
    // into one buffer, and compared as bytes: a folder of thousands of files sorts quickly.
    // Plain ASCII names, the common case, are upper-cased as they are copied.
    const size_t count = size_t(names.size());
    // Each name's units: its own UTF-16 data when ASCII, else the data of its upper-cased copy in
    // `upper`, which must outlive the second loop.
    std::vector<const char16_t*> units(count);
    std::vector<size_t> lengths(count);
    std::vector<bool> ascii(count);
    QStringList upper; // of the other names, in their order
    size_t total = 0;
    for (size_t i = 0; i < count; ++i) {
        const QString& name = names[qsizetype(i)];
        const char16_t* data = reinterpret_cast<const char16_t*>(name.utf16());
        const size_t length = size_t(name.size());
        size_t plain = 0;
        // Counts the leading units below 0x80; the name is ASCII only when all of them are.
        while (plain < length && data[plain] < 0x80)
            ++plain;
        ascii[i] = plain == length;
        if (!ascii[i]) {
            // Upper-casing may change the length ("ß" becomes "SS"), so the length below is taken
            // from the copy, not from the name.
            upper << name.toUpper();
            data = reinterpret_cast<const char16_t*>(upper.last().utf16());
        }
        units[i] = data;
        lengths[i] = ascii[i] ? length : size_t(upper.last().size());
        total += lengths[i] * 2;
    }
    // Sized once from the total, so the key pointers into it stay valid.
    std::vector<unsigned char> buffer(total);
    std::vector<ListingKey> keys(count);
    unsigned char* at = buffer.data();
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = 0; j < lengths[i]; ++j) {
            char16_t unit = units[i][j];
            // Only a to z are shifted: 'e' (0x65) becomes 'E' (0x45); other ASCII units are kept.
            if (ascii[i] && unit >= u'a' && unit <= u'z')
                unit -= 0x20;
            // High byte first: unit 0x0100 gives 01 00 and sorts after 0x00FF's 00 FF, as the
            // units do.
            at[2 * j] = static_cast<unsigned char>(unit >> 8);
            at[2 * j + 1] = static_cast<unsigned char>(unit & 0xff);
        }
        keys[i] = ListingKey{at, lengths[i] * 2, &names[qsizetype(i)]};
        at += lengths[i] * 2;
    }
    // Zero or one name needs no sort.
    if (keys.size() > 1)
        std::qsort(keys.data(), keys.size(), sizeof(ListingKey), CompareListingKeys);
    QStringList sorted;
    sorted.reserve(names.size());
    for (const ListingKey& key : keys)
        sorted << *key.name;
    return sorted;
}

QStringList MatchingFiles(const QStringList& names, const QString& pattern)
{
    // "*.ext", the common case, needs no expression.
    const QString extension = pattern.mid(1);
    // The shortcut applies only when the rest holds no wildcard character; it is then a
    // case-insensitive suffix test, so "game.fdi" matches "*.FDI".
    if (pattern.startsWith(QLatin1String("*.")) && !extension.contains(QLatin1Char('*'))
        && !extension.contains(QLatin1Char('?')) && !extension.contains(QLatin1Char('['))) {
        QStringList matching;
        for (const QString& name : names) {
            if (name.endsWith(extension, Qt::CaseInsensitive))
                matching << name;
        }
        return InListingOrder(matching);
    }
    // Any other pattern goes through Qt's wildcard conversion, which matches the whole name.
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList matching;
    for (const QString& name : names) {
        if (re.match(name).hasMatch())
            matching << name;
    }
    return InListingOrder(matching);
}

QString FirstByPatterns(const QStringList& names, const QStringList& patterns)
{
    // Patterns are tried in the order given, and within one the first name in listing order wins:
    // with {"*.FDI", "*.HDI"} and files A.HDI and B.FDI, B.FDI is returned.
    for (const QString& pattern : patterns) {
        const QStringList matching = MatchingFiles(names, pattern);
        if (!matching.isEmpty())
            return matching.first();
    }
    return {};
}

bool HasNoControlCharacter(const QString& text)
{
    // Other_Control covers CR, LF, tab and the other C0 and C1 controls.
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QByteArray EmulatorFileBytes(const QString& text, const LegacyCodec& codec)
{
    return codec.encode(text, LegacyCodec::Reader::OtherPrograms);
}

QString CrLfLines(const QStringList& lines)
{
    // Every line gets its CR LF, the last too: {"a", "b"} gives "a\r\nb\r\n"; no lines give an
    // empty text.
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QString RewriteKeyedLine(const QString& line, const QList<KeyedValue>& keys, bool* rewritten)
{
    for (const KeyedValue& key : keys) {
        // The first key in list order wins, and the whole line becomes key plus value, so what
        // stood before or after the key is dropped.
        if (line.contains(key.key)) {
            if (rewritten)
                *rewritten = true;
            return key.key + key.value;
        }
    }
    if (rewritten)
        *rewritten = false;
    return line;
}

std::optional<QString> ReadConfigOrTemplate(const QString& config, const QString& templ, const LegacyCodec& codec)
{
    // The configuration wins over the template; a read error on an existing configuration gives
    // nothing, without falling back to the template.
    try {
        if (FileExists(config))
            return ReadTextFile(config, codec);
        if (FileExists(templ))
            return ReadTextFile(templ, codec);
    } catch (const FileSystemError&) {
    }
    return std::nullopt;
}

// The arguments stay a list, so no quoting is done here; afterMs keeps its default.
PlannedStart DirectStart(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    PlannedStart planned;
    planned.start.form = WindowsStart::Form::Direct;
    planned.start.file = program;
    planned.start.arguments = arguments;
    planned.start.workingFolder = workingFolder;
    return planned;
}

// The parameters are one text; afterMs is carried as given.
PlannedStart ShellOpen(const QString& file, const QString& parameters, const QString& workingFolder, int afterMs)
{
    PlannedStart planned;
    planned.start.form = WindowsStart::Form::ShellOpen;
    planned.start.file = file;
    planned.start.parameters = parameters;
    planned.start.workingFolder = workingFolder;
    planned.afterMs = afterMs;
    return planned;
}

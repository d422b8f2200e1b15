#include "platform/LegacyCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");
constexpr char16_t kReplacement = 0xFFFD;

// Stateless, so that a sequence cut off at the end counts as an error instead of waiting
// for more bytes.
constexpr auto kFlags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

QByteArray ConverterName(const QByteArray& codePage)
{
    // The converter answering to CP949 lacks the 8,822 extra Hangul syllables of Windows'
    // page; windows-949 is the page Windows uses and round-trips its bytes.
    const QByteArray lower = codePage.toLower();
    if (lower == "cp949" || lower == "949" || lower == "ms949")
        return "windows-949";
    return codePage;
}

std::optional<QString> DecodeUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, kFlags);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The text of bytes in the code page, or nothing when some bytes are no character there.
// Not every page's decoder reports an error for each such byte, but none of them yields
// the replacement character for a real one.
std::optional<QString> DecodeLegacyCleanly(const QByteArray& codePage, const QByteArray& bytes)
{
    QStringDecoder decoder(codePage.constData(), kFlags);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.contains(QChar(kReplacement)))
        return std::nullopt;
    return text;
}

// In valid UTF-8 only the first byte of a sequence of three or four bytes is E0 or above.
bool HoldsLongSequence(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<uchar>(c) >= 0xE0; });
}

// The text in the code page, or nothing when the page cannot hold all of it. The encoder's
// own error flag is not reliable for every page, so the bytes must decode back unchanged.
std::optional<QByteArray> EncodeExactly(const QByteArray& codePage, const QString& text)
{
    QStringEncoder encoder(codePage.constData(), QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    QStringDecoder decoder(codePage.constData(), QStringConverter::Flag::Stateless);
    if (decoder.decode(bytes) != text)
        return std::nullopt;
    return bytes;
}

} // namespace

LegacyCodec::LegacyCodec(QByteArray codePage) : m_codePage(ConverterName(codePage))
{
    if (!QStringDecoder(m_codePage.constData()).isValid())
        m_codePage = ConverterName("CP949");
}

LegacyCodec LegacyCodec::fromEnvironment()
{
    const QByteArray name = qgetenv("KELVORUNDA_CODEPAGE");
    return name.isEmpty() ? LegacyCodec() : LegacyCodec(name);
}

bool LegacyCodec::isValidUtf8(const QByteArray& bytes)
{
    return DecodeUtf8(bytes).has_value();
}

QString LegacyCodec::decode(const QByteArray& bytes) const
{
    if (bytes.startsWith(kUtf8Mark))
        return QString::fromUtf8(bytes.constData() + kUtf8Mark.size(), bytes.size() - kUtf8Mark.size());
    const std::optional<QString> utf8 = DecodeUtf8(bytes);
    if (utf8 && HoldsLongSequence(bytes))
        return *utf8;
    if (std::optional<QString> legacy = DecodeLegacyCleanly(m_codePage, bytes))
        return *legacy;
    if (utf8)
        return *utf8;
    // Neither reads cleanly: a damaged legacy file keeps most of its characters this way.
    return QStringDecoder(m_codePage.constData(), kFlags).decode(bytes);
}

bool LegacyCodec::canEncode(const QString& text) const
{
    return EncodeExactly(m_codePage, text).has_value();
}

QByteArray LegacyCodec::encode(const QString& text, Reader reader) const
{
    const std::optional<QByteArray> bytes = EncodeExactly(m_codePage, text);
    if (reader == Reader::OtherPrograms)
        return bytes ? *bytes : text.toUtf8();
    // Our own file must read back as written: some page text is valid UTF-8 holding a
    // long sequence (a Hanja before an extra syllable), which the reading rule takes as UTF-8.
    // Bytes without such a sequence always read back through the page, so only those are read.
    if (bytes && (!HoldsLongSequence(*bytes) || decode(*bytes) == text))
        return *bytes;
    return kUtf8Mark + text.toUtf8();
}

#include "platform/LegacyCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

LegacyCodec::LegacyCodec(QByteArray codePage)
    : m_codePage(std::move(codePage))
{
    if (!QStringDecoder(m_codePage.constData()).isValid())
        m_codePage = "CP949";
}

LegacyCodec LegacyCodec::fromEnvironment()
{
    const QByteArray name = qgetenv("KELVORUNDA_CODEPAGE");
    return name.isEmpty() ? LegacyCodec() : LegacyCodec(name);
}

bool LegacyCodec::isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    (void)utf8.decode(bytes);
    return !utf8.hasError();
}

QString LegacyCodec::decode(const QByteArray& bytes) const
{
    // Stateless, so that a sequence cut off at the end counts as an error instead of
    // waiting for more bytes; a UTF-8 mark is kept as a character.
    const auto flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    QStringDecoder utf8(QStringConverter::Utf8, flags);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder legacy(m_codePage.constData(), flags);
    return legacy.decode(bytes);
}

namespace {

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

bool LegacyCodec::canEncode(const QString& text) const
{
    return EncodeExactly(m_codePage, text).has_value();
}

QByteArray LegacyCodec::encode(const QString& text) const
{
    if (std::optional<QByteArray> bytes = EncodeExactly(m_codePage, text))
        return *bytes;
    return text.toUtf8();
}

#pragma once

#include <QByteArray>
#include <QString>

// "ANSI" text: the legacy code page of the collection (CP949 by default, since the
// collections come from Korean Windows). Reading takes valid UTF-8 as UTF-8 first;
// writing falls back to UTF-8 when the code page cannot hold every character.
class LegacyCodec {
public:
    explicit LegacyCodec(QByteArray codePage = "CP949");

    // The code page named by KELVORUNDA_CODEPAGE, else CP949.
    static LegacyCodec fromEnvironment();

    const QByteArray& codePage() const { return m_codePage; }

    QString decode(const QByteArray& bytes) const;
    QByteArray encode(const QString& text) const;
    // True when the code page holds every character of the text.
    bool canEncode(const QString& text) const;

    static bool isValidUtf8(const QByteArray& bytes);

private:
    QByteArray m_codePage;
};

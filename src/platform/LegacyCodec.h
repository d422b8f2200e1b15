#pragma once

#include <QByteArray>
#include <QString>

// "ANSI" text: the legacy code page of the collection (Windows' code page 949 by default,
// since the collections come from Korean Windows).
//
// Reading: a UTF-8 mark means UTF-8; valid UTF-8 holding a sequence of three or more bytes
// is UTF-8; anything else is the code page when it decodes there cleanly, else UTF-8. Short
// Korean in code page 949 is often valid UTF-8 made of two-byte sequences only ("캡틴" is
// C4 B8 C6 BE), so plain UTF-8 of two-byte sequences cannot win over the code page.
//
// Writing: the code page when it holds the text. Otherwise our own files get UTF-8 with a
// mark, so that the reading rule can never take them for the code page; files that
// emulators and other programs read get UTF-8 without a mark, which is what they expect.
class LegacyCodec {
public:
    enum class Reader {
        ThisProgram,   // files only this program reads back
        OtherPrograms, // emulator configurations, batch files, ...
    };

    // "CP949" (the default, also from KELVORUNDA_CODEPAGE) means Windows' own page 949:
    // the codec under that name lacks the 8,822 extra Hangul syllables of Windows (똠, 뷁).
    explicit LegacyCodec(QByteArray codePage = "CP949");

    // The code page named by KELVORUNDA_CODEPAGE, else CP949.
    static LegacyCodec fromEnvironment();

    // The name the converters know the code page by ("windows-949" for CP949).
    const QByteArray& codePage() const { return m_codePage; }

    // The text of the bytes by the reading rule above; a leading UTF-8 mark is dropped.
    QString decode(const QByteArray& bytes) const;
    // The bytes of a file holding the text, for the given reader (see above).
    QByteArray encode(const QString& text, Reader reader) const;
    // True when the code page holds every character of the text.
    bool canEncode(const QString& text) const;

    static bool isValidUtf8(const QByteArray& bytes);

private:
    QByteArray m_codePage;
};

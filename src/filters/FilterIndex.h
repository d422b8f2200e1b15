#pragma once

#include "core/UiTextIds.h"
#include "core/UiTextTable.h"
#include "library/GameLibrary.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// The initial class of a text (GetInitialClass): the Korean initial consonant of its
// first character (double consonants fall into their plain one), digits, Latin letters,
// or anything else. The empty text has the class Empty.
enum class InitialClass : quint8 {
    Empty,
    Giyeok, // ㄱ
    Nieun,  // ㄴ
    Digeut, // ㄷ
    Rieul,  // ㄹ
    Mieum,  // ㅁ
    Bieup,  // ㅂ
    Siot,   // ㅅ
    Ieung,  // ㅇ
    Jieut,  // ㅈ
    Chieut, // ㅊ
    Kieuk,  // ㅋ
    Tieut,  // ㅌ
    Pieup,  // ㅍ
    Hieut,  // ㅎ
    Digits, // "123"
    Latin,  // "ABC"
    Other,  // "기타"
};

InitialClass InitialClassOf(QStringView text);
// "ㄱ" to "ㅎ", "123", "ABC", "기타", or "" for Empty.
QString InitialClassText(InitialClass initialClass);
// The class of a text as its text.
QString GetInitialClass(const QString& text);

// The letter a title is filed under in the alphabet group: its first character
// upper-cased, 0 for "A" to 25 for "Z"; -1 when that is no letter A to Z.
int AlphabetLetterOf(QStringView title);

// What the search compares: the text without blanks, upper-cased. The search text and
// the titles go through the same function, so both sides ignore blanks and letter case.
QString SearchKey(const QString& text);

// What the filters read of one title.
struct TitleFilterKeys {
    QString searchKey;
    InitialClass initialClass = InitialClass::Empty;
    qint8 alphabetLetter = -1;
    bool packed = false; // the record's own fact, never read from the title
};

// What the filters read of one record, worked out once.
struct RecordFilterKeys {
    QString folder;
    TitleFilterKeys title[2]; // by title index: 0 Korean, 1 English (as listed, tags included)
    QString genreK;
    QString genreE;
    int executerIndex = -1; // -1 when the record's index names no executer
    QString publisher;
    QString releasePeriod;
    QString language;
    QString country;
};

// The filter keys of every record of a library, in library order. Built once per library
// load or rescan; one record is redone after it was re-read.
class FilterIndex {
public:
    FilterIndex() = default;
    FilterIndex(const GameLibrary& library, QStringList executerNames, const UiTextTable& texts);
    FilterIndex(const std::vector<GameRecord>& records, QStringList executerNames, const UiTextTable& texts);

    int size() const { return static_cast<int>(m_keys.size()); }
    const RecordFilterKeys& at(int record) const { return m_keys[static_cast<size_t>(record)]; }

    // Redoes one record; `record` equal to size() appends it. Out of range does nothing.
    void refresh(int record, const GameRecord& gameRecord);
    // Drops one record, the following ones moving up as they do in the library.
    void remove(int record);

    // The executer name of a record, empty when its executer index names none.
    QString executerName(int record) const;
    const QStringList& executerNames() const { return m_executerNames; }

private:
    RecordFilterKeys keysOf(const GameRecord& record) const;

    QStringList m_executerNames;
    UiTextTable m_texts; // the tags' words
    std::vector<RecordFilterKeys> m_keys;
};

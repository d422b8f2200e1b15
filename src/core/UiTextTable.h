#pragma once

#include <QString>
#include <QStringList>

// The UI texts by number: entry 0 is the credit word, entry n is line n of language.dat.
// A number past the end reads as an empty text, so a short file never stops the program.
class UiTextTable {
public:
    UiTextTable() = default;
    explicit UiTextTable(QStringList entries) : m_entries(std::move(entries)) {}

    QString text(int number) const { return number >= 0 && number < m_entries.size() ? m_entries[number] : QString(); }
    // The text with "<1>" (and "<2>") filled in.
    QString text(int number, const QString& first, const QString& second = {}) const
    {
        QString t = text(number);
        t.replace(QLatin1String("<1>"), first);
        t.replace(QLatin1String("<2>"), second);
        return t;
    }
    qsizetype size() const { return m_entries.size(); }
    const QStringList& entries() const { return m_entries; }

private:
    QStringList m_entries;
};

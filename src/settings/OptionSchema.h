#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Limits of the option schema and of every settings grid.
inline constexpr int kTabCount = 41;     // tabs 0-40
inline constexpr int kRowCount = 121;    // rows 0-120 per tab
inline constexpr int kChoiceCount = 101; // choices 0-100 per option
inline constexpr int kCellCount = kTabCount * kRowCount;

// Kind tags of options.
namespace OptionKind {
inline const QString Index = QStringLiteral("<INDEX>");
inline const QString Mapper = QStringLiteral("<MAPPER>");
inline const QString CpuCycle = QStringLiteral("<CPUCYCLE>");
inline const QString Text = QStringLiteral("<TEXT>");
inline const QString None = QStringLiteral("<NONE>");
inline const QString SavePath = QStringLiteral("<SAVEPATH>");
inline const QString Capture = QStringLiteral("<CAPTURE>");
inline const QString DocPath = QStringLiteral("<DOCPATH>");
inline const QString LogFile = QStringLiteral("<LOGFILE>");
inline const QString GusUltra = QStringLiteral("<GUSULTRA>");
} // namespace OptionKind

// One option of the schema: display title, configuration key, kind tag and choices.
// A row without an option has an empty key.
struct OptionCell {
    QString title;
    QString key;
    QString kind;
    QStringList choices; // choice c is choices[c]; missing choices are empty
};

// Every emulator setting the program knows, by (tab, row), read from option.dat.
// Read-only once loaded.
class OptionSchema {
public:
    OptionSchema() : m_cells(kCellCount) {}

    QStringList tabNames; // item position = tab index

    static bool inRange(int tab, int row) { return tab >= 0 && tab < kTabCount && row >= 0 && row < kRowCount; }

    const OptionCell& cell(int tab, int row) const { return m_cells[tab + row * kTabCount]; }
    OptionCell& cell(int tab, int row) { return m_cells[tab + row * kTabCount]; }

    QString tabName(int tab) const { return tab >= 0 && tab < tabNames.size() ? tabNames[tab] : QString(); }
    QString title(int tab, int row) const { return inRange(tab, row) ? cell(tab, row).title : QString(); }
    QString key(int tab, int row) const { return inRange(tab, row) ? cell(tab, row).key : QString(); }
    QString kind(int tab, int row) const { return inRange(tab, row) ? cell(tab, row).kind : QString(); }
    QString choice(int tab, int row, int c) const
    {
        if (!inRange(tab, row) || c < 0)
            return {};
        const QStringList& choices = cell(tab, row).choices;
        return c < choices.size() ? choices[c] : QString();
    }

private:
    std::vector<OptionCell> m_cells;
};

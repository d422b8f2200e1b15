#pragma once

#include "settings/OptionSchema.h"

#include <QString>
#include <vector>

// A settings grid: one text value per (tab, row) of the option schema.
class ConfigTable {
public:
    ConfigTable() : m_values(kCellCount) {}
    explicit ConfigTable(const QString& fill) : m_values(kCellCount, fill) {}

    const QString& value(int tab, int row) const { return m_values[tab + row * kTabCount]; }
    void setValue(int tab, int row, const QString& value) { m_values[tab + row * kTabCount] = value; }

    bool operator==(const ConfigTable& other) const = default;

private:
    std::vector<QString> m_values;
};

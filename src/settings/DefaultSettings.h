#pragma once

#include "settings/ConfigTable.h"
#include "settings/OptionSchema.h"

#include <QString>
#include <optional>

// A grid holding the built-in default of every option of the schema.
ConfigTable FillDefaultConfig(const OptionSchema& schema);
// Drive-controller options ("ide " or "fdc " in the title, exact case) start switched off
// ("0") in that grid.
bool StartsSwitchedOff(const QString& title);

// The CPU-cycle codes "0" to "17" and their texts.
inline constexpr int kCpuCycleCodeCount = 18;
QString CpuCycleCodeText(int code);

// The text of a "<CPUCYCLE>" value: the code's text for "0" to "17" (exact text), the value
// itself when its numeric reading is above 17, nothing otherwise.
std::optional<QString> CpuCycleText(const QString& value);

// What the settings lists show for a value of option (tab, row), by the option's kind:
// the choice text, the CPU-cycle text or the text itself. Nothing for kinds whose values
// are not shown.
std::optional<QString> ShownValueText(const OptionSchema& schema, int tab, int row, const QString& value);

// The choice index a value stands for: its numeric reading, rounded.
int ChoiceIndexOf(const QString& value);

// The executer names: the choices of option (0, 0) up to the first one that is blank.
QStringList ExecuterNames(const OptionSchema& schema);

// The executer name of a grid: the choice of option (0, 0) that its cell holds.
QString ExecuterName(const OptionSchema& schema, const ConfigTable& values);

#pragma once

// The options the program itself reads, by name instead of a bare (tab, row) pair. The
// positions are those of option.dat; ShippedData tests hold them to its keys.
#include "settings/ConfigTable.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchema.h"

#include <QString>

struct OptionRef {
    int tab;
    int row;
    bool operator==(const OptionRef&) const = default;
};

// [launcher]
inline constexpr OptionRef kExecuter{0, 0};   // version: the executer
inline constexpr OptionRef kDirectX{0, 1};    // DirectX display driver
inline constexpr OptionRef kMenu{0, 2};       // the emulator's menu bar
inline constexpr OptionRef kWidescreen{0, 4}; // screen proportion applied to the resolutions
// [sdl]
inline constexpr OptionRef kFullscreen{1, 0};
inline constexpr OptionRef kFullResolution{1, 2};
inline constexpr OptionRef kWindowResolution{1, 3};
inline constexpr OptionRef kOutput{1, 4};
inline constexpr OptionRef kWaitOnError{1, 7};
// [log]: the switch, then the log file, then one row per category from kFirstLogCategory on.
inline constexpr OptionRef kLogging{2, 0};
inline constexpr OptionRef kFirstLogCategory{2, 2};
// [dosbox]
inline constexpr OptionRef kMachine{3, 1};
// [glide]
inline constexpr OptionRef kGlideMode{19, 0};
inline constexpr OptionRef kGlideSplash{19, 3};
inline constexpr OptionRef kGlideResolution{19, 4};

// The (tab, row) names one of the log categories.
inline bool IsLogCategory(int tab, int row)
{
    return tab == kFirstLogCategory.tab && row >= kFirstLogCategory.row;
}

inline const QString& OptionValue(const ConfigTable& values, OptionRef option)
{
    return values.value(option.tab, option.row);
}

inline void SetOptionValue(ConfigTable& values, OptionRef option, const QString& value)
{
    values.setValue(option.tab, option.row, value);
}

// The text of the option's chosen choice; empty when its value names no choice.
inline QString ChoiceText(const OptionSchema& schema, const ConfigTable& values, OptionRef option)
{
    return schema.choice(option.tab, option.row, ChoiceIndexOf(OptionValue(values, option)));
}

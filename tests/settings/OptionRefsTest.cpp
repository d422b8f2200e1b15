// The named option references point at the options of the shipped option.dat they name.
#include "settings/OptionRefs.h"
#include "settings/OptionSchemaLoader.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionRefs, EachNamesItsKeyInTheShippedOptionDat)
{
    // The test reads the option.dat and SoundFont folder found under KELVORUNDA_DATA_DIR. An edit
    // there that moves a row out from under its reference fails here.
    const QString data = QStringLiteral(KELVORUNDA_DATA_DIR);
    const OptionSchema schema = LoadOptionSchema(data + QStringLiteral("/option.dat"), data + QStringLiteral("/SoundFont"));
    const struct {
        OptionRef option;
        const char* tab;
        const char* key;
    } cases[] = {
        {kExecuter, "launcher", "version"},
        {kDirectX, "launcher", "DirectX"},
        {kMenu, "launcher", "Menu"},
        {kWidescreen, "launcher", "widescreen"},
        {kFullscreen, "sdl", "fullscreen"},
        {kFullResolution, "sdl", "fullresolution"},
        {kWindowResolution, "sdl", "windowresolution"},
        {kOutput, "sdl", "output"},
        {kWaitOnError, "sdl", "waitonerror"},
        {kLogging, "log", "logging"},
        {kFirstLogCategory, "log", "vga"},
        {kMachine, "dosbox", "machine"},
        {kGlideMode, "glide", "glide"},
        {kGlideSplash, "glide", "splash"},
        {kGlideResolution, "glide", "glideres"},
    };
    // Each case checks both halves of an OptionRef. The tab index must name the expected tab, and
    // the tab and row together must hold the expected key. The key is streamed into each failure
    // message so the failing case can be found.
    for (const auto& c : cases) {
        EXPECT_EQ(schema.tabName(c.option.tab), QLatin1String(c.tab)) << c.key;
        EXPECT_EQ(schema.key(c.option.tab, c.option.row), QLatin1String(c.key)) << c.key;
    }
    // The row right after kLogging must hold logfile. Rows three past the first log category still
    // count as log categories, but the logging switch itself does not.
    EXPECT_EQ(schema.key(kLogging.tab, kLogging.row + 1), QStringLiteral("logfile"));
    EXPECT_TRUE(IsLogCategory(kFirstLogCategory.tab, kFirstLogCategory.row + 3));
    EXPECT_FALSE(IsLogCategory(kLogging.tab, kLogging.row));
}

} // namespace

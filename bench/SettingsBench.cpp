// The settings page and the settings files: showing a game's settings (Default.conf and
// its edit.conf read, the page filled), reading Default.conf, and converting an older
// game file to its change list, which should cost about what one reading does.
#include "core/FileHelpers.h"
#include "settings/DefaultSettings.h"
#include "settings/LegacyConversion.h"
#include "settings/OptionSchemaLoader.h"
#include "settings/SettingsFiles.h"
#include "settings/SettingsPage.h"
#include "support/ScriptedPrompter.h"
#include "support/ScriptedSettingsPageUi.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

OptionSchema ShippedSchema()
{
    return LoadOptionSchema(kData + QStringLiteral("/option.dat"), QString());
}

// A "ver.15.02.01" game grid: the defaults with a few options of its own.
QString OlderGameGrid(const OptionSchema& schema)
{
    const ConfigTable defaults = FillDefaultConfig(schema);
    QString text = kSettingsHeader150201 + QStringLiteral("\r\n");
    for (int tab = 0; tab < kTabCount; ++tab) {
        for (int row = 0; row <= 80; ++row)
            text += (tab == 5 && row == 2 ? QStringLiteral("4") : defaults.value(tab, row)) + QStringLiteral("\r\n");
    }
    return text;
}

void BM_ShowConfigPage(benchmark::State& state)
{
    QTemporaryDir home;
    const OptionSchema schema = ShippedSchema();
    const QString defaultConf = home.filePath(QStringLiteral("Default.conf"));
    SaveDefaultConf(defaultConf, FillDefaultConfig(schema));
    const QString game = home.filePath(QStringLiteral("Games/Doom"));
    QDir().mkpath(game + QStringLiteral("/DosBox"));
    WriteAnsiFile(QStringLiteral("ver.18.03.11\r\n0|0|6\r\n3|3|6\r\n5|2|4\r\n8|0|3"),
                  game + QStringLiteral("/DosBox/edit.conf"));
    ScriptedPrompter prompter;
    ScriptedSettingsPageUi ui;
    SettingsPage page;
    page.attach({&schema, defaultConf, LegacyCodec(), home.path()}, UiTextTable(), &prompter, &ui);
    for (auto _ : state) {
        page.ShowConfigPage(4, game);
        benchmark::DoNotOptimize(page.draft().changes.size());
    }
}
BENCHMARK(BM_ShowConfigPage)->Unit(benchmark::kMillisecond);

void BM_ParseDefaultConf(benchmark::State& state)
{
    const OptionSchema schema = ShippedSchema();
    const QString text = DefaultConfText(FillDefaultConfig(schema));
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseGridFile(text, schema));
}
BENCHMARK(BM_ParseDefaultConf)->Unit(benchmark::kMillisecond);

void BM_ConvertGameConfig(benchmark::State& state)
{
    const OptionSchema schema = ShippedSchema();
    const ConfigTable defaults = FillDefaultConfig(schema);
    const QString text = OlderGameGrid(schema);
    for (auto _ : state)
        benchmark::DoNotOptimize(ConvertedGameConfigText(text, defaults, schema));
}
BENCHMARK(BM_ConvertGameConfig)->Unit(benchmark::kMillisecond);

} // namespace

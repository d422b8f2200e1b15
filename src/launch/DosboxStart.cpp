/*
 * Works out the program file, switches and environment of one DOSBox start from the run's own
 * settings. PlanDosboxStart takes the build from ExecuterToBuild, feeds it to the other two, then
 * adds environment variables and checks the window position. Choice options are compared with the
 * exact texts "true" and "false", so any other value counts as neither.
 */
#include "launch/DosboxStart.h"

#include "core/BuiltInTexts.h"
#include "launch/ConfLineChecks.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionRefs.h"

#include <QRegularExpression>

namespace {

// Only the exact choice text "false" counts; an empty or other text is not false.
bool IsFalse(const OptionSchema& schema, const ConfigTable& settings, OptionRef option)
{
    return ChoiceText(schema, settings, option) == QLatin1String("false");
}

} // namespace

QString DosboxProgramFile(const QString& build, const OptionSchema& schema, const ConfigTable& settings,
                          bool debugProgramExists)
{
    // Only these two builds are given the debug program, and then only when it exists and logging
    // is exactly "true".
    const bool svnBuild = build == QLatin1String("0.74_SVN_new") || build == QLatin1String("0.74_SVN");
    if (svnBuild && debugProgramExists && ChoiceText(schema, settings, kLogging) == QLatin1String("true"))
        return QStringLiteral("dosbox_debug.exe");
    return QStringLiteral("dosbox.exe");
}

QStringList DosboxArguments(const QString& build, const OptionSchema& schema, const ConfigTable& settings)
{
    QStringList arguments{QStringLiteral("-nolog"), QStringLiteral("-disable_numlock_check")};
    // Both options must be "false" to close the console; wait-on-error "false" with logging "true"
    // keeps it.
    const bool consoleOff = IsFalse(schema, settings, kWaitOnError) && IsFalse(schema, settings, kLogging);
    // The console switches follow the executer the settings name: only DOSBox-x itself
    // takes "-console"; every other executer, its Windows images on DOSBox-x included,
    // the plain rule.
    Q_UNUSED(build);
    // The test is on the executer the settings name, which is why `build` goes unused: DOSBox-x
    // with logging "true" gets -console, another executer with both options "false" gets
    // -noconsole, and any other case gets no console switch.
    if (ExecuterName(schema, settings) == QLatin1String("DOSBox-x")) {
        if (!consoleOff)
            arguments << QStringLiteral("-console");
    } else if (consoleOff) {
        arguments << QStringLiteral("-noconsole");
    }
    if (IsFalse(schema, settings, kMenu))
        arguments << QStringLiteral("-nomenu");
    return arguments;
}

DosboxStart PlanDosboxStart(const QString& executer, const OptionSchema& schema, const ConfigTable& settings,
                            bool debugProgramExists, bool oldWindows, const DosboxWindowPosition& position, bool korean)
{
    DosboxStart start;
    start.build = ExecuterToBuild(executer);
    start.programFile = DosboxProgramFile(start.build, schema, settings, debugProgramExists);
    start.arguments = DosboxArguments(start.build, schema, settings);
    // DirectX video is asked for only on an old Windows host, with the option exactly "true", and
    // never for the DOSBox-x build.
    if (oldWindows && ChoiceText(schema, settings, kDirectX) == QLatin1String("true")
        && start.build != QLatin1String("DOSBox-x"))
        start.environment.append({QStringLiteral("SDL_VIDEODRIVER"), QStringLiteral("directx")});
    if (position.move) {
        // An optional minus and one to six digits: "-1280" passes, "12.5", "+5" or an empty text
        // are refused. It is compiled once and shared by every call.
        static const QRegularExpression coordinate(QStringLiteral("^-?\\d{1,6}$"));
        if (!coordinate.match(position.x).hasMatch() || !coordinate.match(position.y).hasMatch()) {
            start.error =
                BuiltInText(BuiltIn::WindowPositionNotNumbers, korean).arg(VisibleText(position.x), VisibleText(position.y));
            // The early return may leave SDL_VIDEODRIVER already in the environment, so callers
            // must test ok() before using anything else.
            return start;
        }
        // SDL reads the position as "x,y", e.g. "100,-20".
        start.environment.append({QStringLiteral("SDL_VIDEO_WINDOW_POS"), position.x + QLatin1Char(',') + position.y});
    }
    return start;
}

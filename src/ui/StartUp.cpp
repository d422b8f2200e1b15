#include "ui/StartUp.h"

#include "core/AppState.h"
#include "core/FileSystemError.h"
#include "core/UiTextLoader.h"
#include "settings/OptionSchemaLoader.h"
#include "settings/SettingsFiles.h"

std::optional<StartUpFailure> LoadLanguage(AppState& state)
{
    state.gDriveLetters = DriveLetters();
    state.gIdeSuffixes = IdeSuffixes();
    try {
        state.gOptionSchema = LoadOptionSchema(state.paths.file(QStringLiteral("option.dat")),
                                               state.paths.file(QStringLiteral("SoundFont")), state.codec);
        state.gUiText = LoadLanguageFile(state.paths.file(QStringLiteral("language.dat")), state.codec);
    } catch (const OptionSchemaError& e) {
        return StartUpFailure{kStepLoadLanguage, QString::fromStdString(e.what())};
    } catch (const FileSystemError& e) {
        return StartUpFailure{kStepLoadLanguage, e.message()};
    }
    state.gWindowCaption = BuildWindowCaption(state.gUiText);
    return std::nullopt;
}

std::optional<StartUpFailure> LoadDefaultSettings(AppState& state)
{
    try {
        state.gConfigValues =
            LoadDefaultConf(state.paths.file(QStringLiteral("Default.conf")), state.gOptionSchema, state.codec).values;
    } catch (const FileSystemError& e) {
        return StartUpFailure{kStepLoadDefaultConf, e.message()};
    }
    return std::nullopt;
}

QString StartUpErrorText(int step)
{
    return QStringLiteral("알 수 없는 오류가 있었습니다. 다시 실행해주세요\r\n"
                          "There was an unknown error. Please run it again\r\n\r\n"
                          "ErrorCode = ")
           + QString::number(step);
}

#include "core/BuiltInTexts.h"

#include "core/UiTextLoader.h"

namespace {

constexpr BuiltInTextPair kTexts[] = {
    {BuiltIn::NotSaved, "저장하지 못했습니다: ", "Not saved: "},
    {BuiltIn::ShowTitlesInEnglish, "게임 제목을 영문으로 봅니다", "Show Game Title in English"},
    {BuiltIn::ShowTitlesInKorean, "게임 제목을 한글로 봅니다", "Show Game Title in Korean"},
    {BuiltIn::GamesFolderMissing, "게임 폴더를 찾을 수 없습니다. 지난번 게임 목록을 그대로 보여줍니다.",
     "The games folder cannot be found. The game list of last time is shown as it was."},
    {BuiltIn::NoCdImageToSave, "사용할 CD 이미지가 없어 CD 설정을 저장하지 않았습니다.",
     "There is no CD image to use, so the CD settings were not saved."},
    {BuiltIn::NoCdImageToMount, "마운트할 CD 이미지가 없어 CD 없이 게임을 시작합니다.",
     "There is no CD image to mount, so the game starts without a CD."},
    {BuiltIn::CdSettingsNotSaved, "CD 설정을 저장하지 못했습니다.", "The CD settings could not be saved."},
    {BuiltIn::SettingsNotLoaded, "설정을 불러올 수 없어 게임을 시작하지 않았습니다.",
     "The settings could not be loaded, so the game was not started."},
    {BuiltIn::CannotStartHereYet, "실행기 %1 의 게임은 이 시스템에서 아직 실행할 수 없습니다.",
     "Games of the executer %1 cannot be started on this system yet."},
    {BuiltIn::PackNotInstalled, "%1 팩이 설치되어 있지 않습니다.", "The %1 pack is not installed."},
    {BuiltIn::NoDosbox,
     "이 게임을 실행할 DOSBox가 없습니다. dosbox 패키지를 설치하거나, 팩의 Windows용 빌드를 실행할 Wine을 "
     "설치하십시오.",
     "No DOSBox can run this game: install the dosbox package, or Wine for the Windows builds of its pack."},
    {BuiltIn::NoOwnBuild,
     "실행기 %1 의 게임은 팩에 든 DOSBox 빌드로만 실행할 수 있습니다(시스템의 DOSBox로는 실행되지 않습니다). %2 에 "
     "이 시스템용 dosbox 프로그램을 넣거나, 그 폴더의 dosbox.exe를 실행할 Wine을 설치하십시오.",
     "Games of the executer %1 run only on the DOSBox build of its pack; the system's DOSBox cannot run them. Put "
     "a dosbox program for this system into %2, or install Wine to run the dosbox.exe in that folder."},
};

static_assert(std::size(kTexts) == static_cast<std::size_t>(BuiltIn::Count), "one text pair for every BuiltIn");

} // namespace

std::span<const BuiltInTextPair> BuiltInTextTable()
{
    return kTexts;
}

QString BuiltInText(BuiltIn id, bool korean)
{
    const BuiltInTextPair& pair = kTexts[static_cast<std::size_t>(id)];
    return QString::fromUtf8(korean ? pair.korean : pair.english);
}

QString BuiltInText(BuiltIn id, const UiTextTable& texts)
{
    return BuiltInText(id, IsKoreanMode(texts));
}

/*
 * Holds the texts the program shows without a loaded text table, each in Korean and in English,
 * and hands them out by BuiltIn id. kTexts is indexed directly by the id's value, so its row order
 * is the enum's order, and a static_assert ties its row count to BuiltIn::Count. BuiltInText takes
 * the language from a flag, or from what IsKoreanMode says of a UiTextTable. BuiltInTextTable
 * exposes every row at once for code that needs the whole set.
 */
#include "core/BuiltInTexts.h"

#include "core/UiTextLoader.h"

namespace {

// Rows must stand in BuiltIn's order, since the lookup is by position: moving a row without its
// enum value gives every id in between the wrong text. %1 and %2 are left for the caller to fill
// and are numbered by meaning, not by place. CdDrivesFull's Korean names %2 before %1, the English
// the other way round, yet both receive the same two values. LeftBehind starts with a blank in
// both languages, so each " Cannot delete <path>." piece that RemoveLeftBehind produces can follow
// a finished sentence directly.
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
    {BuiltIn::NoArchiveTool, "7-Zip 명령줄 도구(7zz, 7za 또는 7z)를 프로그램 옆에서도 PATH에서도 찾지 못했습니다.",
     "No 7-Zip command-line tool (7zz, 7za or 7z) was found beside the program or on PATH."},
    {BuiltIn::ArchiveToolNotRun, "7-Zip(%1)을 실행하지 못했습니다.", "7-Zip (%1) could not be run."},
    {BuiltIn::ArchiveToolKilled, "7-Zip(%1)이 끝나기 전에 강제로 종료되었습니다.",
     "7-Zip (%1) was killed before it finished."},
    {BuiltIn::ArchiveToolEnded, "7-Zip이 끝났습니다: %1(코드 %2).", "7-Zip ended with %1 (code %2)."},
    {BuiltIn::ArchiveToolWarning, "경고, 처리하지 못한 파일이 있음", "a warning: some files were not processed"},
    {BuiltIn::ArchiveToolFatalError, "치명적인 오류", "a fatal error"},
    {BuiltIn::ArchiveToolCommandLineError, "명령줄 오류", "a command line error"},
    {BuiltIn::ArchiveToolOutOfMemory, "메모리 부족", "not enough memory"},
    {BuiltIn::ArchiveToolStopped, "중단됨", "stopped"},
    {BuiltIn::ArchiveToolOtherError, "오류", "an error"},
    {BuiltIn::NoGamesFolderSet, "게임 저장 폴더가 정해져 있지 않습니다.", "No games folder is set."},
    {BuiltIn::NotAGameFolderName, "\"%1\"은(는) 게임 폴더 이름이 될 수 없습니다.", "\"%1\" is not a game folder name."},
    {BuiltIn::GameFolderNotThere, "게임 폴더 %1이(가) 없습니다.", "The game folder %1 does not exist."},
    {BuiltIn::CannotDeleteFolder, "폴더 %1을(를) 지우지 못했습니다", "Cannot delete the folder %1"},
    {BuiltIn::ChangedWhilePacking,
     "%1이(가) 압축하는 동안 바뀌어서 지우지 않았습니다. %2에는 이전 내용이 들어 있을 수 있습니다",
     "%1 changed while the game was being packed and was kept; %2 may hold an older copy"},
    {BuiltIn::LeftByInterruptedUnpack, "게임 폴더에 중단된 압축 풀기가 남긴 %1이(가) 있습니다.",
     "The game folder holds %1, left by an interrupted unpack."},
    {BuiltIn::LinkPackingWouldFollow, "게임 폴더에 링크 %1이(가) 있습니다. 압축하면 링크가 가리키는 곳까지 담기게 됩니다.",
     "The game folder holds the link %1, which packing would follow."},
    {BuiltIn::NoFileInGameFolder, "게임 폴더의 %1은(는) 파일이 아닙니다.", "The game folder holds %1, which is no file."},
    {BuiltIn::CannotRemoveOld, "이전의 %1을(를) 지우지 못했습니다.", "Cannot remove the old %1."},
    {BuiltIn::PackingFailed, "압축하지 못했습니다: %1", "Packing failed: %1"},
    {BuiltIn::PackingWroteNoArchive, "압축하지 못했습니다: 7-Zip이 압축 파일을 만들지 않았습니다.",
     "Packing failed: 7-Zip wrote no archive."},
    {BuiltIn::NewArchiveTestFailed, "새 압축 파일의 검사에서 오류가 났습니다: %1", "The new archive did not test good: %1"},
    {BuiltIn::NewArchiveNotListed, "새 압축 파일의 목록을 읽지 못했습니다: %1", "The new archive could not be listed: %1"},
    {BuiltIn::NewArchiveNotTheGame, "새 압축 파일의 내용이 게임과 다릅니다: %1.", "The new archive is not the game: %1."},
    {BuiltIn::CannotRename, "%1의 이름을 %2(으)로 바꾸지 못했습니다.", "Cannot rename %1 to %2."},
    {BuiltIn::ArchiveNotRead, "%1을(를) 읽지 못했습니다: %2", "%1 could not be read: %2"},
    {BuiltIn::ArchiveRefused, "%1의 압축을 풀지 않았습니다. %2", "%1 was not unpacked. %2"},
    {BuiltIn::CannotMakeFolder, "폴더 %1을(를) 만들지 못했습니다.", "Cannot make the folder %1."},
    {BuiltIn::UnpackingFailed, "압축을 풀지 못했습니다: %1", "Unpacking failed: %1"},
    {BuiltIn::KindConflictsKept, "%1의 압축을 풀지 않았습니다: %2. 둘 다 그대로 두었습니다.",
     "%1 was not unpacked: %2. Both were kept as they are."},
    {BuiltIn::UnpackNotPutBack,
     "압축을 풀지 못했습니다: %1 모두 되돌려 놓지는 못했습니다. 바뀐 파일은 %2에, 풀린 파일은 %3에 있습니다.",
     "Unpacking failed: %1 Not everything could be put back; the replaced files are in %2, the unpacked ones in %3."},
    {BuiltIn::NewArchiveHoldsLink, "압축 파일에 링크 \"%1\"이(가) 들어 있습니다", "the archive holds the link \"%1\""},
    {BuiltIn::MissingFromArchive, "\"%1\"이(가) 압축 파일에 없습니다", "\"%1\" is missing from the archive"},
    {BuiltIn::OtherSizeInArchive, "압축 파일 속 \"%1\"의 크기가 다릅니다", "\"%1\" has another size in the archive"},
    {BuiltIn::NoFileOfTheGame, "압축 파일에 게임의 파일이 아닌 \"%1\"이(가) 들어 있습니다",
     "the archive holds \"%1\", which is no file of the game"},
    {BuiltIn::NoFolderOfTheGame, "압축 파일에 게임의 폴더가 아닌 폴더 \"%1\"이(가) 들어 있습니다",
     "the archive holds the folder \"%1\", which is no folder of the game"},
    {BuiltIn::EmptyFolderMissing, "빈 폴더 \"%1\"이(가) 압축 파일에 없습니다",
     "the empty folder \"%1\" is missing from the archive"},
    {BuiltIn::EntryWithoutName, "이름 없는 항목", "an entry without a name"},
    {BuiltIn::AbsolutePath, "절대 경로 \"%1\"", "the absolute path \"%1\""},
    {BuiltIn::PathWithDrive, "드라이브 문자나 ':'가 든 경로 \"%1\"", "the path \"%1\" with a drive letter or ':'"},
    {BuiltIn::PathClimbsOut, "\"..\"로 바깥으로 나가는 경로 \"%1\"", "the path \"%1\" that climbs out with \"..\""},
    {BuiltIn::LinkTargetUnknown, "가리키는 곳을 알 수 없는 링크 \"%1\"", "the link \"%1\" whose target is not known"},
    {BuiltIn::LinkLeadsOutside, "바깥의 \"%2\"을(를) 가리키는 링크 \"%1\"", "the link \"%1\" to \"%2\" outside"},
    {BuiltIn::ArchiveHolds, "압축 파일에 %1이(가) 들어 있습니다.", "The archive holds %1."},
    {BuiltIn::ArchiveHoldsReservedName, "압축 파일에 프로그램이 스스로 쓰는 이름 \"%1\"이(가) 들어 있습니다.",
     "The archive holds \"%1\", a name the program keeps for itself."},
    {BuiltIn::LeftBehind, " %1을(를) 지우지 못했습니다.", " Cannot delete %1."},
    {BuiltIn::EarlierUnpackInterrupted,
     "이전의 압축 풀기가 중단되었습니다. 그때 바뀐 파일이 %1에 있습니다. 제자리로 옮기거나 지운 뒤 다시 압축을 푸십시오.",
     "An earlier unpack was interrupted: the files it replaced are in %1. Move them back or delete them, then unpack "
     "again."},
    {BuiltIn::CannotRemoveOldStaging, "이전의 압축 풀기 폴더 %1을(를) 지우지 못했습니다.",
     "Cannot remove the old unpack folder %1."},
    {BuiltIn::NotExtractedWhole, "\"%1\"이(가) 온전히 풀리지 않았습니다", "\"%1\" was not extracted whole"},
    {BuiltIn::ExtractedLinkOutside, "풀린 링크 \"%1\"이(가) 바깥을 가리킵니다", "the extracted link \"%1\" leads outside"},
    {BuiltIn::HoldsAsFolder, "%1에는 \"%2\"이(가) 폴더로, 게임 폴더에는 파일로 있습니다",
     "%1 holds \"%2\" as a folder, the game folder as a file"},
    {BuiltIn::HoldsAsFile, "%1에는 \"%2\"이(가) 파일로, 게임 폴더에는 폴더로 있습니다",
     "%1 holds \"%2\" as a file, the game folder as a folder"},
    {BuiltIn::CannotMove, "%1을(를) %2(으)로 옮기지 못했습니다.", "Cannot move %1 to %2."},
    {BuiltIn::CannotMakeFolderFor, "%1을(를) 둘 폴더를 만들지 못했습니다.", "Cannot make a folder for %1."},
    {BuiltIn::NoGamesFolderToMount, "게임 저장 폴더가 정해져 있지 않아 마운트할 게임이 없습니다.",
     "No games folder is set, so there is no game to mount."},
    {BuiltIn::NameNotForDosbox,
     "%1 \"%2\"은(는) DOSBox 설정에 쓸 수 없습니다. 비어 있거나 경로 구분자, 큰따옴표, <, >, | 또는 제어 문자가 들어 "
     "있습니다.",
     "%1 \"%2\" cannot be used in a DOSBox configuration: it is empty, holds a path separator, a double quote, <, >, | or a "
     "control character."},
    {BuiltIn::GamesFolderForDosbox, "게임 저장 폴더", "The games folder"},
    {BuiltIn::GameFolderForDosbox, "게임 폴더", "The game folder"},
    {BuiltIn::DosboxFolderForDosbox, "게임의 DosBox 폴더", "The game's DosBox folder"},
    {BuiltIn::ProgramFolderForDosbox, "프로그램 폴더", "The program folder"},
    {BuiltIn::CdFolderForDosbox, "게임의 CD 폴더", "The game's CD folder"},
    {BuiltIn::CdImageForDosbox, "CD 이미지", "The CD image"},
    {BuiltIn::ExportFolderForDosbox, "내보내기 폴더", "The export folder"},
    {BuiltIn::TemplateWithoutAutoexec, "%1의 설정 틀이 [autoexec] 부분으로 끝나지 않습니다.",
     "The configuration template of %1 does not end with its [autoexec] section."},
    {BuiltIn::CdDrivesFull, "드라이브 문자는 R:까지여서 CD 이미지 %2개 중 %1개를 마운트하지 못했습니다.",
     "Drive letters end at R:; %1 of the %2 CD images were not mounted."},
    {BuiltIn::SettingNoChoice, "설정 \"%1\"의 값 \"%2\"은(는) 고를 수 있는 값이 아닙니다.",
     "The setting \"%1\" holds \"%2\", which is none of its choices."},
    {BuiltIn::SettingNotForDosbox,
     "설정 \"%1\"의 값 \"%2\"은(는) DOSBox 설정 줄에 쓸 수 없습니다(큰따옴표나 제어 문자가 들어 있습니다).",
     "The setting \"%1\" holds \"%2\", which cannot be written into a DOSBox configuration line (a double quote or a "
     "control character)."},
    {BuiltIn::EntryNotAnImage, "시작 항목 \"%1\"은(는) 게임 폴더 안의 이미지 파일이 아닙니다.",
     "The start entry \"%1\" does not name an image file inside the game folder."},
    {BuiltIn::EntryNotAGeometry, "시작 항목 \"%1\"은(는) 디스크 구조(섹터당 바이트, 섹터, 헤드, 실린더)가 아닙니다.",
     "The start entry \"%1\" is not a disk geometry (bytes per sector, sectors, heads, cylinders)."},
    {BuiltIn::EntryWithControlCharacter, "시작 항목 \"%1\"에 제어 문자가 들어 있습니다.",
     "The start entry \"%1\" holds a control character."},
    {BuiltIn::EntryOpensSection, "시작 항목 \"%1\"은(는) DOSBox 설정의 새 부분을 열게 됩니다.",
     "The start entry \"%1\" would open a DOSBox configuration section."},
    {BuiltIn::WindowPositionNotNumbers, "에뮬레이터 창 위치 \"%1\", \"%2\"이(가) 두 개의 정수가 아닙니다.",
     "The emulator window position \"%1\", \"%2\" is not two whole numbers."},
    {BuiltIn::UnknownEmulator, "\"%1\"은(는) 이 프로그램이 아는 에뮬레이터가 아닙니다.",
     "\"%1\" is not an emulator this program knows."},
    {BuiltIn::TemplateMissing, "설정 틀 %1이(가) 없습니다.", "The configuration template %1 is missing."},
    {BuiltIn::TemplateUnreadable, "설정 틀 %1을(를) 읽지 못했습니다: %2",
     "The configuration template %1 cannot be read: %2"},
    {BuiltIn::IpxAddressRefused, "IPX 서버 주소 \"%1\"은(는) 쓸 수 없습니다: %2.",
     "The IPX server address \"%1\" cannot be used: %2."},
    {BuiltIn::IpxBlankOrQuote, "빈칸, 따옴표 또는 제어 문자가 들어 있습니다",
     "it holds a blank, a quote or a control character"},
    {BuiltIn::IpxEmpty, "비어 있습니다", "it is empty"},
    {BuiltIn::IpxBadPort, "포트는 1부터 65535까지의 숫자여야 합니다", "the port must be a number from 1 to 65535"},
    {BuiltIn::IpxBadHost, "호스트 이름도 IPv4 주소도 아닙니다", "it is neither a host name nor an IPv4 address"},
    {BuiltIn::CannotCreate, "%1을(를) 만들지 못했습니다", "Cannot create %1"},
    {BuiltIn::CannotWrite, "%1을(를) 쓰지 못했습니다: %2", "Cannot write %1: %2"},
    {BuiltIn::NotStarted, "%1을(를) 시작하지 못했습니다.", "%1 could not be started."},
    {BuiltIn::NotAGameFile, "게임 폴더의 파일이 아닙니다: %1", "Not a file of the game folder: %1"},
    {BuiltIn::SettingsFileOutside, "설정 파일 \"%1\"은(는) 게임의 DosBox 폴더에 있는 파일이 아닙니다.",
     "The settings file \"%1\" is not a file of the game's DosBox folder."},
    {BuiltIn::NoSuchExecuter, "\"%1\"은(는) 이 프로그램의 실행기가 아닙니다.", "\"%1\" is no executer of this program."},
    {BuiltIn::RunGameBatCharacter,
     "프로그램 폴더 \"%1\"에 RunGame.bat에 쓸 수 없는 문자(큰따옴표, &, |, <, >, ^ 또는 제어 문자)가 들어 있습니다.",
     "The program folder \"%1\" holds a character that cannot stand in RunGame.bat (a double quote, &, |, <, >, ^ or a "
     "control character)."},
};

// Checks only that there is one row for each enum value below Count. With a row missing, the last
// id would read past the array. With one row too many, the last row could never be asked for. Two
// rows swapped in place still pass the check, so the order must be kept by hand.
static_assert(std::size(kTexts) == static_cast<std::size_t>(BuiltIn::Count), "one text pair for every BuiltIn");

} // namespace

// Every row, in enum order, as a view over the static array; the view stays valid for the whole
// run, and no row is copied.
std::span<const BuiltInTextPair> BuiltInTextTable()
{
    return kTexts;
}

QString BuiltInText(BuiltIn id, bool korean)
{
    // The id's value is used as the array index without a check, so it must be a real text id
    // below BuiltIn::Count. The id whose value is 3, for example, reads the fourth row.
    const BuiltInTextPair& pair = kTexts[static_cast<std::size_t>(id)];
    // The literals hold UTF-8 bytes, which the Korean texts need, so each is decoded with fromUtf8
    // into a new QString on every call. The English texts shown here are plain ASCII and come out
    // the same either way.
    return QString::fromUtf8(korean ? pair.korean : pair.english);
}

QString BuiltInText(BuiltIn id, const UiTextTable& texts)
{
    // The same lookup, with the language taken from the text table as IsKoreanMode judges it, so a
    // caller that holds the loaded table need not carry its own flag.
    return BuiltInText(id, IsKoreanMode(texts));
}

/*
 * Puts Qt's own dialog and widget texts into Korean in the Korean edition by installing
 * translators for as long as an object lives. A table pairs Qt's context and source text with a
 * UTF-8 Korean text. KoreanQtText looks a pair up, and KoreanQtTranslator answers Qt's translate
 * calls from that table. QtTextsInEdition installs only the table translator.
 * QtTranslationsInEdition first installs Qt's qtbase_ko catalogue, when it loads, and then the
 * table translator over it. Both do nothing in the English edition or without a QCoreApplication,
 * and both remove what they installed when destroyed.
 */
#include "widgets/QtTextsInEdition.h"

#include "core/UiTextLoader.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <cstring>

namespace {

// One table row. The context is the one Qt passes to translate, and the source is Qt's English
// text exactly, with its & marks, line breaks and trailing spaces, compared byte for byte.
struct QtText {
    const char* context;
    const char* source;
    const char* korean; // UTF-8
};

// Qt 6's texts of its file dialog and the boxes it opens, as Qt spells them.
constexpr QtText kKorean[] = {
    {"QFileDialog", "Look in:", "찾는 위치:"},
    {"QFileDialog", "Back", "뒤로"},
    {"QFileDialog", "Go back", "뒤로 가기"},
    {"QFileDialog", "Forward", "앞으로"},
    {"QFileDialog", "Go forward", "앞으로 가기"},
    {"QFileDialog", "Parent Directory", "상위 폴더"},
    {"QFileDialog", "Go to the parent directory", "상위 폴더로 가기"},
    {"QFileDialog", "Create New Folder", "새 폴더 만들기"},
    {"QFileDialog", "Create a New Folder", "새 폴더 만들기"},
    {"QFileDialog", "List View", "목록 보기"},
    {"QFileDialog", "Change to list view mode", "목록으로 보기"},
    {"QFileDialog", "Detail View", "자세히 보기"},
    {"QFileDialog", "Change to detail view mode", "자세히 보기"},
    {"QFileDialog", "Sidebar", "위치 목록"},
    {"QFileDialog", "List of places and bookmarks", "위치와 책갈피 목록"},
    {"QFileDialog", "Files", "파일"},
    {"QFileDialog", "Files of type:", "파일 형식:"},
    {"QFileDialog", "File &name:", "파일 이름(&N):"},
    {"QFileDialog", "Directory:", "폴더:"},
    {"QFileDialog", "&Open", "열기(&O)"},
    {"QFileDialog", "&Save", "저장(&S)"},
    {"QFileDialog", "&Choose", "선택(&C)"},
    {"QFileDialog", "Open", "열기"},
    {"QFileDialog", "Save As", "다른 이름으로 저장"},
    {"QFileDialog", "Find Directory", "폴더 찾기"},
    {"QFileDialog", "All Files (*)", "모든 파일 (*)"},
    {"QFileDialog", "All Files (*.*)", "모든 파일 (*.*)"},
    {"QFileDialog", "Show ", "보이기: "},
    {"QFileDialog", "&Rename", "이름 바꾸기(&R)"},
    {"QFileDialog", "&Delete", "삭제(&D)"},
    {"QFileDialog", "Show &hidden files", "숨김 파일 보기(&H)"},
    {"QFileDialog", "&New Folder", "새 폴더(&N)"},
    {"QFileDialog", "New Folder", "새 폴더"},
    {"QFileDialog", "Recent Places", "최근 위치"},
    {"QFileDialog", "Delete", "삭제"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1이(가) 이미 있습니다.\n바꾸시겠습니까?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\n파일을 찾을 수 없습니다.\n파일 이름이 맞는지 확인해 주세요."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\n폴더를 찾을 수 없습니다.\n폴더 이름이 맞는지 확인해 주세요."},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "'%1'은(는) 쓰기가 막혀 있습니다.\n그래도 삭제하시겠습니까?"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "'%1'을(를) 삭제하시겠습니까?"},
    {"QFileDialog", "Could not delete directory.", "폴더를 삭제하지 못했습니다."},
    {"QFileSystemModel", "Computer", "컴퓨터"},
    {"QFileSystemModel", "My Computer", "내 컴퓨터"},
    {"QFileSystemModel", "Name", "이름"},
    {"QFileSystemModel", "Size", "크기"},
    {"QFileSystemModel", "Type", "종류"},
    {"QFileSystemModel", "Kind", "종류"},
    {"QFileSystemModel", "Date Modified", "수정한 날짜"},
    {"QFileSystemModel",
     "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or no punctuation marks.",
     "<b>\"%1\"(이)라는 이름은 쓸 수 없습니다.</b><p>더 짧거나 문장 부호가 없는 다른 이름을 써 보세요."},
    {"QFileSystemModel", "Invalid filename", "쓸 수 없는 파일 이름"},
    {"QAbstractFileIconProvider", "Drive", "드라이브"},
    {"QAbstractFileIconProvider", "Folder", "폴더"},
    {"QAbstractFileIconProvider", "File", "파일"},
    {"QAbstractFileIconProvider", "%1 File", "%1 파일"},
    {"QAbstractFileIconProvider", "Alias", "바로 가기"},
    {"QAbstractFileIconProvider", "Shortcut", "바로 가기"},
    {"QPlatformTheme", "OK", "확인"},
    {"QPlatformTheme", "Cancel", "취소"},
    {"QPlatformTheme", "Open", "열기"},
    {"QPlatformTheme", "Save", "저장"},
    {"QPlatformTheme", "&Yes", "예(&Y)"},
    {"QPlatformTheme", "&No", "아니요(&N)"},
    {"QPlatformTheme", "Yes", "예"},
    {"QPlatformTheme", "No", "아니요"},
    // The menu of a text box, also where Qt's own translations are not installed.
    {"QLineEdit", "&Undo", "실행 취소(&U)"},
    {"QLineEdit", "&Redo", "다시 실행(&R)"},
    {"QLineEdit", "Cu&t", "잘라내기(&T)"},
    {"QLineEdit", "&Copy", "복사(&C)"},
    {"QLineEdit", "&Paste", "붙여넣기(&P)"},
    {"QLineEdit", "Delete", "삭제"},
    {"QLineEdit", "Select All", "모두 선택"},
    {"QWidgetTextControl", "&Undo", "실행 취소(&U)"},
    {"QWidgetTextControl", "&Redo", "다시 실행(&R)"},
    {"QWidgetTextControl", "Cu&t", "잘라내기(&T)"},
    {"QWidgetTextControl", "&Copy", "복사(&C)"},
    {"QWidgetTextControl", "Copy &Link Location", "링크 주소 복사(&L)"},
    {"QWidgetTextControl", "&Paste", "붙여넣기(&P)"},
    {"QWidgetTextControl", "Delete", "삭제"},
    {"QWidgetTextControl", "Select All", "모두 선택"},
};

// It never reports itself empty, so Qt keeps consulting it. A text missing from the table comes
// back as a null string, which Qt takes as no translation, falling through to the next translator
// or to the source text.
class KoreanQtTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    // The disambiguation and plural count are ignored, so one context and source always map to one
    // Korean text.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        return KoreanQtText(context, sourceText);
    }
};

} // namespace

// Linear search of the table. For example, ("QLineEdit", "&Copy") finds the row ending in (&C),
// while ("QLineEdit", "Copy") without the ampersand finds nothing and returns empty.
QString KoreanQtText(const char* context, const char* sourceText)
{
    // A null context or source returns empty before strcmp is reached.
    if (!context || !sourceText)
        return {};
    for (const QtText& text : kKorean) {
        if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, sourceText) == 0)
            return QString::fromUtf8(text.korean);
    }
    // Empty means no Korean text, both for direct callers and for the translator, which then lets
    // Qt go on.
    return {};
}

QtTextsInEdition::QtTextsInEdition(const UiTextTable& texts)
{
    // With no application there is nothing to install into; m_translator stays null, so the
    // destructor removes nothing.
    if (!IsKoreanMode(texts) || !QCoreApplication::instance())
        return;
    m_translator = std::make_unique<KoreanQtTranslator>();
    // The translator has to outlive its installation; the unique_ptr keeps it until the destructor
    // has removed it.
    QCoreApplication::installTranslator(m_translator.get());
}

QtTextsInEdition::~QtTextsInEdition()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QtTranslationsInEdition::QtTranslationsInEdition(const UiTextTable& texts)
{
    if (!IsKoreanMode(texts) || !QCoreApplication::instance())
        return;
    auto qt = std::make_unique<QTranslator>();
    // The catalogue is kept only if it loads from Qt's translations folder. Otherwise it is
    // dropped and m_qt stays null, which qtTranslationsLoaded reports, and the table translator is
    // still installed below.
    if (qt->load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        m_qt = std::move(qt);
        QCoreApplication::installTranslator(m_qt.get());
    }
    // Installed last, so asked first: the program's words where it has its own.
    m_own = std::make_unique<KoreanQtTranslator>();
    QCoreApplication::installTranslator(m_own.get());
}

QtTranslationsInEdition::~QtTranslationsInEdition()
{
    // The destructor body runs before the members are destroyed, so each translator is removed
    // from the application before its unique_ptr deletes it.
    if (m_own)
        QCoreApplication::removeTranslator(m_own.get());
    if (m_qt)
        QCoreApplication::removeTranslator(m_qt.get());
}

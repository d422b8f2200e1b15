// Qt's own texts in the edition's language: Qt's Korean translations and the program's own
// words over them while the Korean edition's object lives, Qt's source texts otherwise.
#include "core/UiTextLoader.h"
#include "widgets/QtTextsInEdition.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <algorithm>
#include <memory>
#include <gtest/gtest.h>

namespace {

// Collects the texts of all non-separator actions of a freshly made context menu, then deletes the
// menu, which createStandardContextMenu leaves to the caller.
QStringList MenuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0); // without its shortcut
    }
    delete menu;
    return texts;
}

// True only for a non-empty list in which every text holds at least one precomposed Hangul
// syllable (U+AC00 to U+D7A3); an empty menu counts as not Korean.
bool AllHangul(const QStringList& texts)
{
    return !texts.isEmpty() && std::all_of(texts.begin(), texts.end(), [](const QString& text) {
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; });
    });
}

TEST(QtTranslationsInEdition, TheTextBoxMenusSpeakTheEditionsLanguageWhileItLives)
{
    QLineEdit line;
    QPlainTextEdit text;
    // Read before any edition object exists: these source texts are what the English case and the
    // check after each scope compare against.
    const QStringList english = MenuTexts(line.createStandardContextMenu());
    ASSERT_TRUE(english.contains(QStringLiteral("Select All")));
    for (const char* edition : {"Korean", "English"}) {
        SCOPED_TRACE(edition);
        const UiTextTable texts =
            LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/%1/language.dat").arg(QLatin1String(edition)));
        const bool korean = std::string(edition) == "Korean";
        {
            // Scoped to this block, so that its destruction at the closing brace can be checked to
            // bring back Qt's source texts.
            const QtTranslationsInEdition qtTexts(texts);
            // Qt's own translations are installed with the program (tools/install-deps).
            EXPECT_EQ(qtTexts.qtTranslationsLoaded(), korean);
            const QStringList lineMenu = MenuTexts(line.createStandardContextMenu());
            const QStringList textMenu = MenuTexts(text.createStandardContextMenu());
            // Both the line box and the plain text box menus must switch, not just one of them.
            EXPECT_EQ(AllHangul(lineMenu), korean) << lineMenu.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(AllHangul(textMenu), korean) << textMenu.join(QLatin1Char('|')).toStdString();
            if (korean)
                EXPECT_TRUE(lineMenu.contains(QString::fromUtf8("모두 선택")));
            else
                EXPECT_EQ(lineMenu, english);
        }
        // Once the object is gone, either edition leaves the menu exactly as it was at the start.
        EXPECT_EQ(MenuTexts(line.createStandardContextMenu()), english);
    }
}

} // namespace

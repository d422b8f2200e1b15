// The tips as the start-up's daily tip shows them: the tips it read are the ones shown, with
// no file read again (there is no program folder here at all).
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "downloads/frmTipWindow.h"
#include "support/ModalWatcher.h"

#include <gtest/gtest.h>

namespace {

TEST(ShowTips, TheTipsGivenInTheKoreanEditionAndTheNoticeInTheEnglishOne)
{
    const UiTextTable korean = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
    const UiTextTable english = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"));
    const struct {
        const UiTextTable* texts;
        QStringList tips;
        QStringList shown; // what each modal window showed
    } cases[] = {
        {&korean, {QStringLiteral("only tip")}, {QStringLiteral("only tip")}},
        {&korean, {}, {}},
        {&english, {QStringLiteral("only tip")}, {QStringLiteral("for only Korean")}},
        {&english, {}, {QStringLiteral("for only Korean")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tips.join(QLatin1Char(',')).toStdString() + (c.texts == &korean ? " Korean" : " English"));
        ModalWatcher watcher;
        ShowTips(nullptr, *c.texts, c.tips);
        EXPECT_EQ(watcher.shown, c.shown);
        if (c.texts == &korean && !c.tips.isEmpty()) {
            EXPECT_EQ(watcher.titles, QStringList{korean.text(kTextTipCaption)});
        }
    }
}

} // namespace

// The question and message boxes of the program, shown for real (offscreen) and answered
// from inside their own event loop.
#include "core/UiTextLoader.h"
#include "ui/MessageBoxPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Runs `show` while the box it opens is read and then closed by its button `answer`.
QStringList ButtonTextsOf(const std::function<void()>& show, const QString& answer)
{
    QStringList texts;
    // The zero-delay timer fires only once `show()` has entered the box's own modal event loop.
    // Nothing else closes the box, so without it `show()` would not return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no message box modal when the timer fires, nothing is read or pressed.
        if (!box)
            return;
        QAbstractButton* pressed = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            // Ampersands mark access keys in button texts. Removing them lets a text such as
            // "&Yes" compare equal to "Yes".
            texts << QString(button->text()).remove(QLatin1Char('&'));
            if (texts.last() == answer)
                pressed = button;
        }
        // An answer that matches no button rejects the box. The call still returns, and the
        // returned texts show what was offered instead.
        if (pressed)
            pressed->click();
        else
            box->reject();
    });
    show();
    return texts;
}

TEST(MessageBoxPrompter, ButtonsSpeakTheEditionsLanguage)
{
    const struct {
        const char* edition;
        QStringList question; // Yes, No
        QStringList message;  // OK
    } cases[] = {
        {"Korean", {QString::fromUtf8("예"), QString::fromUtf8("아니요")}, {QString::fromUtf8("확인")}},
        {"English", {QStringLiteral("Yes"), QStringLiteral("No")}, {QStringLiteral("OK")}},
    };
    for (const auto& c : cases) {
        const UiTextTable texts =
            LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/%1/language.dat").arg(QString::fromLatin1(c.edition)));
        QWidget owner;
        MessageBoxPrompter prompter(&owner, texts);
        for (const bool yes : {true, false}) {
            // This starts at the opposite of the expected answer, so the check below passes only
            // if `confirm`'s return value replaced it.
            bool answered = !yes;
            const QStringList buttons =
                ButtonTextsOf([&] { answered = prompter.confirm(QStringLiteral("Title"), QStringLiteral("Sure?")); },
                              c.question[yes ? 0 : 1]);
            // The box must show exactly the edition's texts, in this order, with no other button.
            EXPECT_EQ(buttons, c.question) << c.edition;
            EXPECT_EQ(answered, yes) << c.edition;
        }
        EXPECT_EQ(ButtonTextsOf([&] { prompter.inform(QStringLiteral("Title"), QStringLiteral("Done")); }, c.message[0]),
                  c.message)
            << c.edition;
    }
}

} // namespace

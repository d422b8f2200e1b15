// The question and message boxes of the program, shown for real (offscreen) and answered
// from inside their own event loop.
#include "core/UiTextLoader.h"
#include "widgets/MessageBoxPrompter.h"
#include "widgets/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Runs `show` while the box it opens is read and then closed by its button `answer`.
QStringList ButtonTextsOf(const std::function<void()>& show, const QString& answer)
{
    QStringList texts;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        QAbstractButton* pressed = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            texts << QString(button->text()).remove(QLatin1Char('&'));
            if (texts.last() == answer)
                pressed = button;
        }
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
            bool answered = !yes;
            const QStringList buttons =
                ButtonTextsOf([&] { answered = prompter.confirm(QStringLiteral("Title"), QStringLiteral("Sure?")); },
                              c.question[yes ? 0 : 1]);
            EXPECT_EQ(buttons, c.question) << c.edition;
            EXPECT_EQ(answered, yes) << c.edition;
        }
        EXPECT_EQ(ButtonTextsOf([&] { prompter.inform(QStringLiteral("Title"), QStringLiteral("Done")); }, c.message[0]),
                  c.message)
            << c.edition;
        // Boxes shown without the prompter speak the edition's language too.
        QMessageBox::StandardButton answer = QMessageBox::NoButton;
        EXPECT_EQ(ButtonTextsOf(
                      [&] {
                          answer = ShowMessageBox(&owner, texts, QMessageBox::Question, QStringLiteral("Title"),
                                                  QStringLiteral("Sure?"), QMessageBox::Yes | QMessageBox::No);
                      },
                      c.question[0]),
                  c.question)
            << c.edition;
        EXPECT_EQ(answer, QMessageBox::Yes) << c.edition;
    }
}

} // namespace

namespace {

// The folder browser starts at the folder it is given, hands back the folder chosen in it,
// and nothing when cancelled.
TEST(MessageBoxPrompter, TheFolderBrowserStartsAtItsFolderAndCancelGivesNothing)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("게임 폴더")));
    const QString start = home.path() + QStringLiteral("/게임 폴더");
    const UiTextTable texts = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
    QWidget owner;
    MessageBoxPrompter prompter(&owner, texts);
    for (const bool accept : {true, false}) {
        QString shownAt;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shownAt = dialog->directory().absolutePath();
            if (accept)
                static_cast<QDialog*>(dialog)->accept(); // public in QDialog
            else
                dialog->reject();
        });
        const QString chosen = prompter.chooseFolder(QStringLiteral("Choose"), start);
        EXPECT_EQ(shownAt, start) << accept;
        EXPECT_EQ(chosen, accept ? start : QString()) << accept;
    }
}

} // namespace

namespace {

// The input box leaves its caption room in the title bar beside the frame's icon and
// buttons (the rename box was so narrow that its caption came out as "Renam… older"),
// leaves a name of some length room in the line, and hands back the text or nothing.
TEST(MessageBoxPrompter, TheInputBoxIsWideEnoughForItsCaptionAndANameAndAnswersOrCancels)
{
    const struct {
        const char* edition;
        QString title;
    } cases[] = {
        {"English", QStringLiteral("Rename Folder")},
        {"Korean", QString::fromUtf8("폴더 이름 바꾸기")},
        {"English", QStringLiteral("A caption far longer than any prompt line below it")},
    };
    for (const auto& c : cases) {
        const UiTextTable texts =
            LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/%1/language.dat").arg(QString::fromLatin1(c.edition)));
        QWidget owner;
        MessageBoxPrompter prompter(&owner, texts);
        for (const bool accept : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.title.toStdString() << (accept ? " accepted" : " cancelled"));
            int boxWidth = 0;
            int lineWidth = 0;
            QString title;
            QFont font;
            QStringList buttons;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                for (const QPushButton* button : box->findChildren<QPushButton*>())
                    buttons << button->text();
                boxWidth = box->width();
                title = box->windowTitle();
                font = box->font();
                if (auto* line = box->findChild<QLineEdit*>())
                    lineWidth = line->width();
                box->setTextValue(QStringLiteral("Game"));
                if (accept)
                    box->accept();
                else
                    box->reject();
            });
            const std::optional<QString> answer =
                prompter.askText(c.title, QStringLiteral("Enter the new folder name.\r\n\r\nNow: game"),
                                 QStringLiteral("game"));
            EXPECT_EQ(title, c.title);
            // Its buttons speak the edition's language.
            buttons.sort();
            EXPECT_EQ(buttons, QLatin1String(c.edition) == QLatin1String("Korean")
                                   ? (QStringList{QString::fromUtf8("취소"), QString::fromUtf8("확인")})
                                   : (QStringList{QStringLiteral("Cancel"), QStringLiteral("OK")}));
            QFont bold = font;
            bold.setBold(true);
            const QFontMetrics metrics(font);
            // The caption in bold, and at least three buttons and an icon a line and a half wide.
            EXPECT_GE(boxWidth, QFontMetrics(bold).horizontalAdvance(c.title) + 6 * metrics.height());
            EXPECT_GE(lineWidth, 30 * metrics.averageCharWidth());
            EXPECT_EQ(answer, accept ? std::optional<QString>(QStringLiteral("Game")) : std::nullopt);
        }
    }
}

} // namespace

namespace {

// A message or question of a few words still leaves its caption room in the title bar
// (the daily notice "for only Korean" came out captioned "Kel…nda").
TEST(MessageBoxPrompter, AShortMessageIsWideEnoughForItsCaption)
{
    const UiTextTable texts = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"));
    QWidget owner;
    MessageBoxPrompter prompter(&owner, texts);
    for (const QString& title : {QStringLiteral("Kelvorunda"), QStringLiteral("A caption far longer than its message")}) {
        for (const int kind : {0, 1, 2}) { // a message, a question, a box of the program's own
            const bool question = kind == 1;
            int boxWidth = 0;
            QFont font;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                boxWidth = box->width();
                font = box->font();
                box->button(question ? QMessageBox::No : QMessageBox::Ok)->click();
            });
            if (kind == 0)
                prompter.inform(title, QStringLiteral("for only Korean"));
            else if (kind == 1)
                EXPECT_FALSE(prompter.confirm(title, QStringLiteral("Sure?")));
            else
                EXPECT_EQ(ShowMessageBox(&owner, texts, QMessageBox::Information, title, QStringLiteral("for only Korean")),
                          QMessageBox::Ok);
            QFont bold = font;
            bold.setBold(true);
            EXPECT_GE(boxWidth, QFontMetrics(bold).horizontalAdvance(title) + 6 * QFontMetrics(font).height())
                << title.toStdString() << " box " << kind;
        }
    }
}

} // namespace

namespace {

// A question asked while a dialog of the owner's is open stands over that dialog; with none
// open, or with a modal window that is not the owner's, over the owner.
TEST(MessageBoxPrompter, AQuestionFromADialogOfTheOwnerStandsOverTheDialog)
{
    const UiTextTable texts = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
    QWidget owner;
    owner.show();
    MessageBoxPrompter prompter(&owner, texts);
    const auto ownerOfQuestion = [&](QDialog* open) {
        QWidget* parent = nullptr;
        QTimer::singleShot(0, [&] {
            if (open) {
                open->show();
                QCoreApplication::processEvents();
            }
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    parent = box->parentWidget();
                    box->button(QMessageBox::No)->click();
                }
            });
            prompter.confirm(QStringLiteral("t"), QStringLiteral("q"));
            if (open)
                open->reject();
        });
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return parent;
    };
    EXPECT_EQ(ownerOfQuestion(nullptr), &owner);
    QDialog own(&owner);
    own.setModal(true);
    EXPECT_EQ(ownerOfQuestion(&own), &own);
    QDialog stranger;
    stranger.setModal(true);
    EXPECT_EQ(ownerOfQuestion(&stranger), &owner);
}

} // namespace

namespace {

// A message not waited for: the call returns with the box open over its owner, which takes
// no input meanwhile; the box speaks the edition's language and goes once closed.
TEST(MessageBoxPrompter, AMessageNotWaitedForStaysOpenAfterTheCallAndGoesOnceClosed)
{
    const struct {
        const char* edition;
        const char* ok;
    } cases[] = {{"Korean", "확인"}, {"English", "OK"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        const UiTextTable texts =
            LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/%1/language.dat").arg(QString::fromLatin1(c.edition)));
        QWidget owner;
        owner.show();
        MessageBoxPrompter prompter(&owner, texts);
        prompter.tell(QStringLiteral("Title"), QStringLiteral("Still starting"));
        const QList<QMessageBox*> open = owner.findChildren<QMessageBox*>();
        ASSERT_EQ(open.size(), 1);
        QPointer<QMessageBox> box = open[0];
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Title"));
        EXPECT_EQ(box->text(), QStringLiteral("Still starting"));
        EXPECT_EQ(box->windowModality(), Qt::WindowModal);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(QString(box->buttons()[0]->text()).remove(QLatin1Char('&')), QString::fromUtf8(c.ok));
        box->buttons()[0]->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(box.isNull());
    }
}

} // namespace

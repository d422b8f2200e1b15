/*
 * Drives the two genre popup menus, Korean in slot 0 and English in slot 1, which open on a left
 * press on the pane's genre labels. The event filter checks that a game is current and the
 * controller is idle. It then calls prepare to rebuild the value entries from the filter tree
 * before popping the menu up. Picking entry 0 prompts for a typed genre, and picking a value hands
 * its stored text to the controller's setGenre. Either way the pane is shown again with
 * showGame(true).
 */
#include "ui/GenreMenus.h"

#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "ui/GameActionHandlers.h"
#include "ui/GameListPort.h"
#include "ui/MainController.h"
#include "ui/MenuEntries.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {

// The menu position of the first genre value; prepare keeps the entries before it, and
// mnuGenre_Click handles their indexes itself.
constexpr int kFirstGenreValue = 2;

} // namespace

GenreMenus::GenreMenus(QWidget* owner, AppState& state, GameActionContext& context) : m_state(state), m_context(context)
{
    // Korean comes first so it lands in slot 0, which is the slot menu() and the label array use
    // for Korean.
    for (const bool korean : {true, false}) {
        const QString side = korean ? QStringLiteral("K") : QStringLiteral("E");
        QMenu* menu =
            BuildNumberedMenu(owner, QStringLiteral("mnuGenre%1Root").arg(side), QStringLiteral("mnuGenre") + side, 2, {1});
        connect(menu, &QMenu::triggered, this, [this, menu, korean](QAction* action) {
            // The index is the action's position in the menu, so a value entry gets
            // kFirstGenreValue + i, matching prepare. indexOf gives -1 for an action not in the
            // menu, and mnuGenre_Click drops that.
            mnuGenre_Click(korean, static_cast<int>(menu->actions().indexOf(action)));
        });
        m_menu[korean ? 0 : 1] = menu;
    }
}

void GenreMenus::attachLabels(QLabel* genreK, QLabel* genreE)
{
    m_label[0] = genreK;
    m_label[1] = genreE;
    // Either label may be null; a null label gets no filter and its menu never opens from a press.
    for (QLabel* label : m_label) {
        if (label)
            label->installEventFilter(this);
    }
}

void GenreMenus::prepare(bool korean)
{
    QMenu* genres = menu(korean);
    const QList<QAction*> entries = genres->actions();
    // Deleting an action also removes it from its menu; dropping every value entry first keeps
    // repeated opens from piling up duplicates.
    for (qsizetype i = kFirstGenreValue; i < entries.size(); ++i)
        delete entries[i];
    // The values as the filter tree lists them now; as many as there are.
    const QStringList values =
        FilterGroupValues(m_context.list.filterTree(), korean ? FilterGroup::KoreanGenre : FilterGroup::EnglishGenre);
    for (qsizetype i = 0; i < values.size(); ++i) {
        QString caption = values[i];
        // Only the caption copy is escaped; the action data keeps the raw value, so a genre "X &
        // Y" both shows and is stored with one ampersand.
        QAction* action = genres->addAction(caption.replace(QLatin1Char('&'), QLatin1String("&&")));
        // The first value of the Korean menu is named mnuGenreK_2, continuing the numbering of the
        // kept entries.
        action->setObjectName(QStringLiteral("mnuGenre%1_%2").arg(QChar(korean ? u'K' : u'E')).arg(kFirstGenreValue + i));
        action->setData(values[i]);
    }
}

void GenreMenus::mnuGenre_Click(bool korean, int index)
{
    // A negative index, entry 1 or a busy controller returns before anything, including the redraw
    // at the end.
    if (index < 0 || index == 1 || m_context.controller.isBusy())
        return;
    QString genre;
    if (index == 0) {
        if (!m_state.prompter)
            return;
        const UiTextTable& texts = m_state.gUiText;
        const QString crlf = QStringLiteral("\r\n");
        const QLabel* label = m_label[korean ? 0 : 1];
        // The current label text is offered as the default answer; a cancelled prompt gives no
        // value, which becomes an empty genre below and sets nothing.
        const std::optional<QString> typed = m_state.prompter->askText(texts.text(kTextNewGenreTitle),
                                                                       crlf + texts.text(kTextNewGenrePrompt) + crlf + crlf
                                                                           + texts.text(kTextNewGenreAppliesToAll),
                                                                       label ? label->text() : QString());
        genre = typed.value_or(QString());
    } else if (QAction* entry = MenuEntry(menu(korean), index)) {
        genre = entry->data().toString();
    }
    // SetGenre stores the genre without line breaks; one left with nothing chooses nothing.
    if (!genre.trimmed().isEmpty()) {
        // setGenre returns the names that could not be saved; they are listed comma-separated in a
        // message that names the side's .dat file.
        const QStringList failed = m_context.controller.setGenre(korean, genre);
        if (!failed.isEmpty() && m_state.prompter)
            m_state.prompter->inform(m_state.gUiText.text(kTextProgramTitle),
                                     m_state.gUiText.text(kTextNotSaved,
                                                          korean ? QStringLiteral("GenreK.dat")
                                                                 : QStringLiteral("GenreE.dat"),
                                                          failed.join(QStringLiteral(", "))));
    }
    // This runs even when nothing was set, for example after a cancelled prompt.
    m_context.list.showGame(true);
}

bool GenreMenus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (const bool korean : {true, false}) {
            // A press on the other label, with no current game or while busy skips this side; if
            // neither side matches, the press goes on to the default handling.
            if (watched != m_label[korean ? 0 : 1] || m_state.gCurrentFolder.isEmpty() || m_context.controller.isBusy())
                continue;
            // Refilling just before the popup makes the values match the filter tree at the moment
            // of the press.
            prepare(korean);
            menu(korean)->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            // Returning true consumes the press so the label does nothing else with it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

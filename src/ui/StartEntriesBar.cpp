/*
 * A bar of buttons that edits the start entries shown in one list widget, with a second list of
 * the game folder's files as a source of lines. Every edit reads the widget into an EntryList with
 * list(), passes it through a StartEntryOps function and writes the result back with show(). Until
 * cmdSaveExec hands the lines to the editor, the widget holds the only copy of the edits. attach
 * supplies the AppState and the editor; before it, the actions that need texts, the prompter or
 * the editor return early. A combo box laid over a row chooses an executer, and an event filter
 * closes it when it loses focus and turns right-clicks on the file list into additions.
 */
#include "ui/StartEntriesBar.h"

#include "core/FileSystemError.h"
#include "core/UiTextIds.h"
#include "launch/RunSettings.h"
#include "library/AppState.h"
#include "platform/Prompter.h"
#include "settings/DefaultSettings.h"
#include "settings/SettingsDraft.h"
#include "widgets/ChoiceCombo.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace {

QPushButton* Button(const QString& name, const QString& caption = QString())
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    return button;
}

} // namespace

StartEntriesBar::StartEntriesBar(QListWidget* entries, QListWidget* programs, QWidget* parent)
    : QWidget(parent), m_entries(entries), m_programs(programs)
{
    setObjectName(QStringLiteral("picStartEntryButtons"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // The captions are fixed literals, not UI texts, and an index into this array is the index
    // cmdCommands_Click receives.
    const char* const captions[] = {"[SELECT]", "[NEW]", "[WIN::]", "Dummy"};
    for (int i = 0; i < 4; ++i) {
        m_commands[i] = Button(QStringLiteral("cmdCommands_%1").arg(i), QString::fromLatin1(captions[i]));
        connect(m_commands[i], &QPushButton::clicked, this, [this, i] { cmdCommands_Click(i); });
        // Only the first three buttons go into row 0 of the grid.
        if (i < 3)
            grid->addWidget(m_commands[i], 0, i);
    }
    // The fourth takes no place in the grid and does nothing, hidden.
    m_commands[3]->setParent(this);
    m_commands[3]->hide();
    QPushButton* const buttons[] = {Button(QStringLiteral("cmdAddEmpty")), Button(QStringLiteral("cmdUp")),
                                    Button(QStringLiteral("cmdDown")),     Button(QStringLiteral("cmdDelete")),
                                    Button(QStringLiteral("cmdSaveExec")), Button(QStringLiteral("cmdAddExec"))};
    // The handlers line up with the buttons by index, so changing one array without the other
    // connects the wrong handler.
    void (StartEntriesBar::*const handlers[])() = {&StartEntriesBar::cmdAddEmpty_Click, &StartEntriesBar::cmdUp_Click,
                                                   &StartEntriesBar::cmdDown_Click,     &StartEntriesBar::cmdDelete_Click,
                                                   &StartEntriesBar::cmdSaveExec_Click, &StartEntriesBar::cmdAddExec_Click};
    for (int i = 0; i < 6; ++i) {
        connect(buttons[i], &QPushButton::clicked, this, handlers[i]);
        // The six buttons fill rows 1 and 2, three per row: i = 4 lands at row 2, column 1.
        grid->addWidget(buttons[i], 1 + i / 3, i % 3);
    }

    // The chooser opens over the line it edits and goes away unchanged when it loses the focus.
    m_executer = new QComboBox(m_entries->viewport());
    m_executer->setObjectName(QStringLiteral("cmbExecuter"));
    m_executer->hide();
    m_executer->installEventFilter(this);
    connect(m_executer, &QComboBox::activated, this, [this](int choice) { cmbExecuter_Click(choice); });
    connect(m_entries, &QListWidget::itemDoubleClicked, this, [this] { lstAutoexec_DblClick(); });
    // Another game's entries (or the list an operation leaves) close an open chooser.
    connect(m_entries->model(), &QAbstractItemModel::modelReset, m_executer, &QWidget::hide);
    // The right button on a file adds it, as cmdAddExec does.
    m_programs->viewport()->installEventFilter(this);
}

StartEntriesBar::~StartEntriesBar() = default;

void StartEntriesBar::attach(AppState& state, std::unique_ptr<StartEntriesEditor> editor)
{
    m_state = &state;
    m_editor = std::move(editor);
}

EntryList StartEntriesBar::list() const
{
    EntryList list;
    for (int i = 0; i < m_entries->count(); ++i)
        list.lines << m_entries->item(i)->text();
    // A current line that is not selected (the list was just filled) still counts: the
    // list shows it as the editing position.
    list.selection = m_entries->currentRow();
    return list;
}

void StartEntriesBar::show(const EntryList& list)
{
    m_entries->clear();
    m_entries->addItems(list.lines);
    // A selection out of range is not applied, and the freshly cleared list is left with no chosen
    // row.
    if (list.selection >= 0 && list.selection < m_entries->count())
        m_entries->setCurrentRow(list.selection);
}

void StartEntriesBar::tell(const QString& message)
{
    // An empty message shows nothing, as does any call before attach or with no prompter.
    if (!message.isEmpty() && m_state && m_state->prompter)
        m_state->prompter->inform(m_state->gUiText.text(kTextProgramTitle), message);
}

void StartEntriesBar::cmdCommands_Click(int index)
{
    // Indexes other than 0 to 2 change nothing; that includes the hidden fourth button.
    if (index == 0)
        show(StartEntryOps::InsertSelectMarker(list()));
    else if (index == 1)
        show(StartEntryOps::InsertNewBlock(list()));
    else if (index == 2)
        show(StartEntryOps::ToggleWinPrefix(list()));
}

void StartEntriesBar::cmdAddEmpty_Click()
{
    if (m_state)
        show(StartEntryOps::InsertLine(list(), m_state->gUiText.text(kTextNewEntry)));
}

void StartEntriesBar::cmdUp_Click()
{
    show(StartEntryOps::MoveUp(list()));
}

void StartEntriesBar::cmdDown_Click()
{
    show(StartEntryOps::MoveDown(list()));
}

void StartEntriesBar::cmdDelete_Click()
{
    show(StartEntryOps::DeleteSelected(list()));
}

void StartEntriesBar::cmdSaveExec_Click()
{
    // Saving needs an attached editor and a current game folder. A file error is shown as a
    // message and goes no further.
    if (!m_editor || !m_state || m_state->gCurrentFolder.isEmpty())
        return;
    try {
        m_editor->save(list().lines);
    } catch (const FileSystemError& e) {
        tell(e.message());
    }
}

void StartEntriesBar::cmdAddExec_Click()
{
    const QListWidgetItem* file = m_programs->currentItem();
    if (file)
        show(StartEntryOps::InsertLine(list(), file->text()));
}

void StartEntriesBar::lstAutoexec_DblClick()
{
    if (!m_state)
        return;
    const EntryList entries = list();
    // With no current row, or a row index past the end, the double-click does nothing.
    if (entries.selection < 0 || entries.selection >= entries.lines.size())
        return;
    const QString line = entries.lines[entries.selection];
    // Lines that are not executer lines are edited as plain text. EditSelected receives the
    // optional answer, so a cancelled prompt reaches it as nullopt.
    if (!IsExecuterLine(line)) {
        if (!m_state->prompter)
            return;
        const std::optional<QString> answer = m_state->prompter->askText(m_state->gUiText.text(kTextEditEntryTitle),
                                                                         m_state->gUiText.text(kTextEditEntryPrompt), line);
        show(StartEntryOps::EditSelected(entries, answer));
        return;
    }
    // The chooser starts on the line's own executer, else the game's; the line changes only
    // when a choice is made.
    QString gameExecuter;
    try {
        // If reading the game's run settings fails, the error is shown and the chooser stays
        // closed.
        gameExecuter = LoadRunSettings(*m_state, m_state->gCurrentFolder).executer;
    } catch (const FileSystemError& e) {
        tell(e.message());
        return;
    }
    const QString start = ExecuterChooserStart(line, gameExecuter);
    // When the start name is not among the executer names, indexOf gives -1 and that index goes to
    // FillChoiceCombo as it is.
    const qsizetype choice = ExecuterNames(m_state->gOptionSchema).indexOf(start);
    FillChoiceCombo(m_executer, OptionChoices(m_state->gOptionSchema, 0, 0), static_cast<int>(choice));
    const QRect row = m_entries->visualItemRect(m_entries->item(entries.selection));
    // The combo takes the row's left edge and width, one pixel above the row's top, at its own
    // preferred height.
    m_executer->setGeometry(row.left(), row.top() - 1, row.width(), m_executer->sizeHint().height());
    m_executer->show();
    m_executer->setFocus();
}

void StartEntriesBar::cmbExecuter_Click(int choice)
{
    // The combo is hidden first, so even an out-of-range choice closes it.
    m_executer->hide();
    if (choice < 0 || choice >= m_executer->count())
        return;
    show(StartEntryOps::SetExecuter(list(), m_executer->itemText(choice)));
}

void StartEntriesBar::fileEXE_DblClick(const QString& fileName)
{
    // tell skips an empty string, so openFile's result reaches the user only when it carries a
    // message.
    if (m_editor)
        tell(m_editor->openFile(fileName));
}

bool StartEntriesBar::eventFilter(QObject* watched, QEvent* event)
{
    // The chooser's own list takes the focus while it is open: that is no leaving.
    if (watched == m_executer && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        m_executer->hide();
    // A right press on the file list is swallowed even over empty space, so the view never sees
    // it. A press on an item first makes that item current, because cmdAddExec_Click reads the
    // current item.
    if (watched == m_programs->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            if (QListWidgetItem* file = m_programs->itemAt(mouse->position().toPoint())) {
                m_programs->setCurrentItem(file);
                cmdAddExec_Click();
            }
            return true;
        }
    }
    // Every other event goes on to the default handling.
    return QWidget::eventFilter(watched, event);
}

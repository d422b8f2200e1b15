/*
 * A settings page widget that shows Default.conf or a game's edit.conf and edits a draft of it. A
 * stacked widget holds the views: a category's option list, a message panel, an empty panel or the
 * game's list of changes, picked by `m_state.view` in `render`. `attach` hands over the files
 * context, texts, prompter and dialogs, and `ShowConfigPage` then sets tab and game folder and
 * calls `enterState`, which builds the state, loads `m_draft` and refills every view. Edits go
 * into `m_draft.values` through prompts in `lstConfig_Click` or through the choice delegate's
 * `takeChoice`. The save, delete and preset buttons call the file functions, show any
 * `FileSystemError` through the prompter, and mostly end in `ShowConfigPage`, which reloads the
 * draft and drops anything unsaved.
 */
#include "settings/SettingsPage.h"

#include "core/BuiltInTexts.h"
#include "core/FileErrorText.h"
#include "core/FileSystemError.h"
#include "core/UiTextIds.h"
#include "platform/Prompter.h"
#include "settings/CdPanel.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionDescriptions.h"
#include "settings/PresetFiles.h"
#include "settings/SettingsPageUi.h"
#include "widgets/ChoiceCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Indexes of the stacked widget's pages. The constructor inserts them in this order, so each
// widget's index equals its enum value, and `render` maps a `PageView` onto them.
enum ViewPage { ListsPage, MessagePage, UnsetPage, ChangesPage };

// The value column of lstConfig edits a choice option in a drop-down over its cell; the
// pick goes to the page, which owns the draft.
class ChoiceDelegate : public QStyledItemDelegate {
public:
    // Keeps a pointer to the page's own `m_files` member rather than a copy, so it sees the
    // context that a later `attach` assigns. Its parent is the page, which owns it.
    ChoiceDelegate(SettingsPage* page, const SettingsFilesContext* files)
        : QStyledItemDelegate(page), m_page(page), m_files(files)
    {
    }

    // The combo is created empty and filled by `setEditorData`. The captured line is the model
    // row, which matches the index into `m_lines` because `fillOptions` appends one row per line
    // in order.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("cmbConfig"));
        // A pick from the list is taken at once, as Enter takes the shown choice.
        const int line = index.row();
        // `activated` fires on every pick by the user, even of the item already shown. The pick
        // goes to the page, and `closeEditor` then ends the edit. The `const_cast` is needed
        // because `createEditor` is const while emitting a signal is not.
        connect(combo, &QComboBox::activated, this, [this, combo, line](int choice) {
            if (choice >= 0)
                m_page->takeChoice(line, choice);
            emit const_cast<ChoiceDelegate*>(this)->closeEditor(combo);
        });
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The tab comes from the category combo and the schema row from the value cell's
        // `UserRole` set in `fillOptions`. The combo preselects the entry that `ChoiceIndexOf`
        // gives for the draft's current value of that cell.
        const int tab = m_page->cmbConfigSub()->currentIndex();
        const int row = index.data(Qt::UserRole).toInt();
        FillChoiceCombo(static_cast<QComboBox*>(editor), OptionChoices(*m_files->schema, tab, row),
                        ChoiceIndexOf(m_page->draft().values.value(tab, row)));
    }
    // Nothing is written into the model here. The page stores the pick in the draft and updates
    // the cell text itself. An index of -1 (an empty combo) is ignored.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const int choice = static_cast<QComboBox*>(editor)->currentIndex();
        if (choice >= 0)
            m_page->takeChoice(index.row(), choice);
    }

private:
    SettingsPage* m_page;
    const SettingsFilesContext* m_files;
};

// A read-only table with single-row selection and hidden headers. With `NoEditTriggers` the view
// never opens an editor by itself; only the explicit `edit()` call in `lstConfig_Click` opens the
// choice delegate.
QTableView* MakeTable(const QString& name, QStandardItemModel* model)
{
    auto* table = new QTableView;
    table->setObjectName(name);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    // The last column takes the spare width. The fill functions size the first column to its
    // contents.
    table->horizontalHeader()->setStretchLastSection(true);
    table->setWordWrap(false);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    return table;
}

} // namespace

// Each widget gets an object name, and the message panel's stylesheet selects by these names.
// `m_files` is still unattached here, so the closing `render` shows the default state.
SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picInfo_2"));

    m_categories = new QComboBox;
    m_categories->setObjectName(QStringLiteral("cmbConfigSub"));
    m_edit = new QCheckBox;
    m_edit->setObjectName(QStringLiteral("chkEditConfig"));

    // The page owns both models. The tables made by `MakeTable` get their parent once the stacked
    // widget takes them.
    m_optionModel = new QStandardItemModel(this);
    m_options = MakeTable(QStringLiteral("lstConfig"), m_optionModel);
    // Only column 1, the value, uses the choice delegate; the titles in column 0 keep the default
    // one.
    m_options->setItemDelegateForColumn(1, new ChoiceDelegate(this, &m_files));
    // The page sees keys on the table before the table does: Ctrl+Tab, Ctrl+Shift+Tab, Enter and
    // F2 (see `eventFilter`).
    m_options->installEventFilter(this);

    m_message = new QLabel;
    m_message->setObjectName(QStringLiteral("lblConfigMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    auto* messagePanel = new QWidget;
    messagePanel->setObjectName(QStringLiteral("picConfigMessage"));
    messagePanel->setAutoFillBackground(true);
    // The panel draws a black background and its label bold yellow text.
    messagePanel->setStyleSheet(QStringLiteral("#picConfigMessage { background: black; }"
                                               "#lblConfigMessage { color: yellow; font-weight: bold; }"));
    (new QVBoxLayout(messagePanel))->addWidget(m_message);

    m_changeModel = new QStandardItemModel(this);
    m_changes = MakeTable(QStringLiteral("lstEdit"), m_changeModel);
    // The changes list is drawn in the system's fixed-width font.
    m_changes->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* changesPanel = new QWidget;
    changesPanel->setObjectName(QStringLiteral("picEdit"));
    (new QVBoxLayout(changesPanel))->addWidget(m_changes);

    m_views = new QStackedWidget;
    m_views->setObjectName(QStringLiteral("picConfigViews"));
    m_views->insertWidget(ListsPage, m_options);
    m_views->insertWidget(MessagePage, messagePanel);
    // The empty widget is the view shown for `GameUnset`.
    m_views->insertWidget(UnsetPage, new QWidget);
    m_views->insertWidget(ChangesPage, changesPanel);

    m_desc = new QPlainTextEdit;
    m_desc->setObjectName(QStringLiteral("txtDesc"));
    // Filtered for Ctrl+S (store the description) and Ctrl+A (select all).
    m_desc->installEventFilter(this);
    // Holds the CD panel that `setCdPanel` adds later, without margins around it.
    m_cdSlot = new QWidget;
    (new QVBoxLayout(m_cdSlot))->setContentsMargins(0, 0, 0, 0);

    m_save = new QPushButton;
    m_save->setObjectName(QStringLiteral("cmdSaveConfig"));
    m_delete = new QPushButton;
    m_delete->setObjectName(QStringLiteral("cmdDeleteConfig"));
    m_openPreset = new QPushButton;
    m_openPreset->setObjectName(QStringLiteral("cmdOpenPreset"));
    m_savePreset = new QPushButton;
    m_savePreset->setObjectName(QStringLiteral("cmdSavePreset"));
    // The two preset buttons carry only the standard open and save icons. `setTexts` gives them
    // tooltips, not captions.
    for (QPushButton* preset : {m_openPreset, m_savePreset})
        preset->setIcon(
            style()->standardIcon(preset == m_openPreset ? QStyle::SP_DialogOpenButton : QStyle::SP_DialogSaveButton));

    auto* layout = new QVBoxLayout(this);
    m_caption = new QLabel;
    m_caption->setObjectName(QStringLiteral("lblConfig"));
    layout->addWidget(m_caption);
    layout->addWidget(m_categories);
    layout->addWidget(m_edit);
    // The stretch factors 3 and 1 give the views three quarters of the spare height and the
    // description one quarter.
    layout->addWidget(m_views, 3);
    layout->addWidget(m_desc, 1);
    layout->addWidget(m_cdSlot);
    auto* buttons = new QHBoxLayout;
    // Save and delete share the spare width; the preset buttons keep their natural size.
    buttons->addWidget(m_save, 1);
    buttons->addWidget(m_delete, 1);
    buttons->addWidget(m_openPreset);
    buttons->addWidget(m_savePreset);
    layout->addLayout(buttons);

    // A change of category refills the option list. `attach` blocks this signal while it refills
    // the combo.
    connect(m_categories, &QComboBox::currentIndexChanged, this, [this] { cmbConfigSub_Click(); });
    connect(m_edit, &QCheckBox::clicked, this, [this] { chkEditConfig_Click(); });
    connect(m_options, &QTableView::clicked, this, [this](const QModelIndex& index) { lstConfig_Click(index.row()); });
    connect(m_save, &QPushButton::clicked, this, [this] { cmdSaveConfig_Click(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { cmdDeleteConfig_Click(); });
    connect(m_openPreset, &QPushButton::clicked, this, [this] { cmdOpenPreset_Click(); });
    connect(m_savePreset, &QPushButton::clicked, this, [this] { cmdSavePreset_Click(); });
    // Moving the current row in either list refreshes the description below.
    connect(m_options->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showSelectedDesc(); });
    connect(m_changes->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showSelectedDesc(); });
    render();
}

// `m_files` is a copy of `files`, and the delegate reads that copy. `prompter` and `ui` are kept
// as plain pointers, not owned. The blocker keeps `clear`, `addItems` and `setCurrentIndex` from
// running `cmbConfigSub_Click` before any draft is loaded. `files.schema` is dereferenced, so the
// context must carry a schema.
void SettingsPage::attach(const SettingsFilesContext& files, const UiTextTable& texts, Prompter* prompter,
                          SettingsPageUi* ui)
{
    m_files = files;
    m_prompter = prompter;
    m_ui = ui;
    setTexts(texts);
    const QSignalBlocker quiet(m_categories);
    m_categories->clear();
    m_categories->addItems(files.schema->tabNames);
    // The drop-down opens showing every category: there are too many for a tab strip.
    m_categories->setMaxVisibleItems(std::max(1, m_categories->count()));
    m_categories->setCurrentIndex(m_categories->count() > 0 ? 0 : -1);
}

// `render` re-applies the captions chosen by the state (check box, delete button) in the new
// language.
void SettingsPage::setTexts(const UiTextTable& texts)
{
    m_texts = texts;
    m_message->setText(text(kTextGlobalPageMessage));
    m_caption->setText(text(kTextEmulatorSettings));
    m_save->setText(text(kTextSaveSettings));
    m_openPreset->setToolTip(text(kTextLoadPreset));
    m_savePreset->setToolTip(text(kTextSaveAsPreset));
    render();
}

QString SettingsPage::text(int number) const
{
    return m_texts.text(number);
}

// The slot's layout takes the panel and reparents it to `m_cdSlot`.
void SettingsPage::setCdPanel(CdPanel* panel)
{
    m_cdSlot->layout()->addWidget(panel);
}

// Both helpers work from `m_game`, the game folder last given to `ShowConfigPage`.
QString SettingsPage::editConfPath() const
{
    return GameEditConfPath(m_game);
}

bool SettingsPage::ownFile() const
{
    return HasOwnSettings(m_game);
}

// Tab and game are stored even when nothing else happens, so later calls use them. Nothing loads
// until attached, and only for the global or game settings tab. `enterState(false)` starts every
// showing with the edit box cleared.
void SettingsPage::ShowConfigPage(int tab, const QString& gameFolderPath)
{
    m_tab = tab;
    m_game = gameFolderPath;
    if (!attached() || (tab != kGlobalSettingsTab && tab != kGameSettingsTab))
        return;
    enterState(false);
}

// The state is built from the tab, whether a game folder is set, whether that game has its own
// settings, and the box state. Building a new draft here drops any unsaved edits.
void SettingsPage::enterState(bool ticked)
{
    // A fresh draft of the state's files: whatever was not saved is dropped.
    m_state = SettingsPageState(m_tab, !m_game.isEmpty(), ownFile(), ticked);
    try {
        m_draft = LoadSettingsDraft(m_files, m_state, editConfPath());
    } catch (const FileSystemError& e) {
        // Nothing was read, so there is nothing to save: an empty draft written out would
        // wipe the file it points at.
        m_draft = SettingsDraft{};
        // The empty draft still names its target and edit.conf path, while `saveEnabled` is
        // cleared so that save cannot write it out.
        m_draft.target = m_state.target;
        m_draft.editConfPath = editConfPath();
        m_state.saveEnabled = false;
        reportFailure(e);
    }
    // The order matters. `render` first picks the view, then the changes list and the option list
    // are filled, and the description follows the list now shown.
    render();
    fillChanges();
    cmbConfigSub_Click();
    showSelectedDesc();
}

void SettingsPage::showTab(int tab)
{
    ShowConfigPage(tab, m_game);
}

// `GlobalLists` and `GameEditing` show the option list with the category combo. `GlobalMessage`
// shows the message panel, `GameUnset` the empty panel, and any other view the changes list. A
// caption number of 0 gives empty text.
void SettingsPage::render()
{
    const PageView view = m_state.view;
    const bool lists = view == PageView::GlobalLists || view == PageView::GameEditing;
    m_views->setCurrentIndex(lists                             ? ListsPage
                             : view == PageView::GlobalMessage ? MessagePage
                             : view == PageView::GameUnset     ? UnsetPage
                                                               : ChangesPage);
    m_categories->setVisible(lists);
    m_edit->setVisible(m_state.checkShown);
    m_edit->setChecked(view == PageView::GameEditing);
    m_edit->setText(m_state.checkCaption ? text(m_state.checkCaption) : QString());
    m_delete->setText(m_state.deleteCaption ? text(m_state.deleteCaption) : QString());
    for (QPushButton* button : {m_save, m_delete, m_openPreset, m_savePreset})
        button->setVisible(m_state.buttonsShown);
    m_save->setEnabled(m_state.saveEnabled);
    m_openPreset->setEnabled(m_state.presetsEnabled);
    m_savePreset->setEnabled(m_state.presetsEnabled);
}

// One row per change in `m_draft.changes`, in the same order, so `showSelectedDesc` can index the
// changes by row. Selecting row 0 emits `currentRowChanged`, which shows that row's description.
void SettingsPage::fillChanges()
{
    m_changeModel->clear();
    m_changeModel->setColumnCount(3);
    for (const ChangedOption& change : m_draft.changes) {
        QList<QStandardItem*> items{new QStandardItem(change.tabName), new QStandardItem(change.title),
                                    new QStandardItem(change.shownValue)};
        m_changeModel->appendRow(items);
    }
    m_changes->resizeColumnToContents(0);
    m_changes->resizeColumnToContents(1);
    if (m_changeModel->rowCount() > 0)
        m_changes->selectRow(0);
}

// `m_lines` and the model rows stay one-to-one, which `takeChoice`, `lineOfRow` and the delegate
// rely on. The schema row goes into `UserRole` because a line's position in the list need not
// equal its schema row. Without a schema the list is empty.
void SettingsPage::fillOptions()
{
    const int tab = m_categories->currentIndex();
    m_lines = m_files.schema ? CategoryLines(*m_files.schema, m_draft.values, tab) : QList<OptionLine>{};
    // `clear()` also resets the column count, so it is set again afterwards.
    m_optionModel->clear();
    m_optionModel->setColumnCount(2);
    for (const OptionLine& line : m_lines) {
        auto* title = new QStandardItem(line.title);
        auto* value = new QStandardItem(line.shown);
        value->setData(line.row, Qt::UserRole);
        m_optionModel->appendRow({title, value});
    }
    m_options->resizeColumnToContents(0);
}

// Selecting the first line gives a category its first description. An empty list leaves no row
// current, and the description is cleared.
void SettingsPage::cmbConfigSub_Click()
{
    fillOptions();
    if (!m_lines.isEmpty())
        m_options->selectRow(0);
    showSelectedDesc();
}

// The current row indexes `m_lines` or `m_draft.changes` by position. With no current row (row -1)
// the title stays empty, which blanks the text.
void SettingsPage::showSelectedDesc()
{
    // The description of the option the shown list selects; none on the message page.
    QString title;
    if (m_state.view == PageView::GlobalLists || m_state.view == PageView::GameEditing) {
        const int line = m_options->currentIndex().row();
        if (line >= 0 && line < m_lines.size())
            title = m_lines[line].title;
    } else if (m_state.view == PageView::GameView) {
        const int line = m_changes->currentIndex().row();
        if (line >= 0 && line < m_draft.changes.size())
            title = m_draft.changes[line].title;
    }
    ShowOptionDesc(title);
}

// The title is remembered for Ctrl+S. An empty title or an empty program folder gives an empty
// text instead of a file read.
void SettingsPage::ShowOptionDesc(const QString& title)
{
    m_descTitle = title;
    const bool known = !title.isEmpty() && !m_files.programFolder.isEmpty();
    m_desc->setPlainText(known ? ReadOptionDesc(m_files.programFolder, title, m_files.codec) : QString());
}

// Acts only when Control is the sole modifier held among Ctrl, Shift and Alt, so Ctrl+Shift+S does
// nothing. When `SaveOptionDesc` returns false, the text is left unselected, so no success is
// shown.
void SettingsPage::txtDesc_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) != Qt::ControlModifier)
        return;
    if (key == Qt::Key_S && !m_descTitle.isEmpty() && !m_files.programFolder.isEmpty()) {
        try {
            if (!SaveOptionDesc(m_files.programFolder, m_descTitle, m_desc->toPlainText(), m_files.codec))
                return;
        } catch (const FileSystemError& e) {
            reportFailure(e);
            return;
        }
        m_desc->selectAll(); // shows that it was stored
    } else if (key == Qt::Key_A) {
        m_desc->selectAll();
    }
}

// A linear search from schema row to list position; -1 when the current category does not list
// that row.
int SettingsPage::lineOfRow(int row) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].row == row)
            return static_cast<int>(i);
    }
    return -1;
}

// Ticking or clearing the box reloads the draft for the new state, so unsaved edits are dropped.
void SettingsPage::chkEditConfig_Click()
{
    if (attached())
        enterState(m_edit->isChecked());
}

// A negative result from `NextCategory` leaves the category as it is. Setting the index runs
// `cmbConfigSub_Click` through the combo's signal.
void SettingsPage::switchCategory(bool backwards)
{
    const int next = NextCategory(m_categories->currentIndex(), m_categories->count(), backwards);
    if (next >= 0)
        m_categories->setCurrentIndex(next);
}

// Without a prompter nothing is edited. A choice option opens the delegate on its value cell, and
// its pick reaches the draft through `takeChoice`. The CPU cycle prompt joins four consecutive
// text numbers, starting at `kTextCpuCyclePrompt`, with CR LF.
void SettingsPage::lstConfig_Click(int line)
{
    if (line < 0 || line >= m_lines.size() || !m_prompter)
        return;
    const int tab = m_categories->currentIndex();
    const OptionLine& option = m_lines[line];
    switch (EditorOf(option.kind)) {
    case OptionEditor::Choice:
        m_options->setCurrentIndex(m_optionModel->index(line, 1));
        m_options->edit(m_optionModel->index(line, 1));
        break;
    case OptionEditor::CpuCycle: {
        const QString prompt = QStringList{text(kTextCpuCyclePrompt), text(kTextCpuCyclePrompt + 1),
                                           text(kTextCpuCyclePrompt + 2), text(kTextCpuCyclePrompt + 3)}
                                   .join(QStringLiteral("\r\n"));
        // The box suggests the clicked option's own value.
        const std::optional<QString> answer = m_prompter->askText(text(kTextCpuCycleTitle), prompt, option.shown);
        // A count is kept as typed, so what cannot stand in a settings line is refused.
        if (answer && !IsStorableText(*answer)) {
            // A typed answer that cannot be stored is refused before `CpuCycleAnswer` sees it. A
            // cancelled box passes on to `CpuCycleAnswer` as an empty optional.
            m_prompter->inform(text(kTextProgramTitle), text(kTextValueRefused));
            return;
        }
        const std::optional<QString> value = CpuCycleAnswer(answer);
        if (!value)
            return;
        // The value is stored under the category combo's tab and the option's schema row, not its
        // list position.
        m_draft.values.setValue(tab, option.row, *value);
        break;
    }
    case OptionEditor::Text: {
        const std::optional<QString> answer =
            m_prompter->askText(text(kTextValueTitle), text(kTextValuePrompt), option.shown);
        if (!answer)
            return;
        if (!IsStorableText(*answer)) {
            m_prompter->inform(text(kTextProgramTitle), text(kTextValueRefused));
            return;
        }
        m_draft.values.setValue(tab, option.row, *answer);
        break;
    }
    // An option with no editor returns before the list is refilled.
    case OptionEditor::None: return;
    }
    // After a prompted edit the list is rebuilt from the draft to show the new value, and the same
    // line is selected again. A choice edit updates its own cell in `takeChoice`.
    if (EditorOf(option.kind) != OptionEditor::Choice) {
        fillOptions();
        m_options->selectRow(line);
    }
}

// The choice index is stored as decimal text; for example choice 2 stores "2", and
// `ShownOptionValue` turns it into the text the cell shows. The line and its cell are updated in
// place rather than through `fillOptions`. A line outside `m_lines` is ignored.
void SettingsPage::takeChoice(int line, int choice)
{
    if (line < 0 || line >= m_lines.size())
        return;
    const int tab = m_categories->currentIndex();
    m_draft.values.setValue(tab, m_lines[line].row, QString::number(choice));
    m_lines[line].shown = ShownOptionValue(*m_files.schema, tab, m_lines[line].row, QString::number(choice));
    m_optionModel->item(line, 1)->setText(m_lines[line].shown);
}

// Without a prompter a failure is dropped silently.
void SettingsPage::reportFailure(const FileSystemError& error)
{
    if (m_prompter)
        m_prompter->inform(text(kTextProgramTitle), FileErrorText(error, m_texts));
}

// A file replaced that did not read cleanly: where it is kept, and the lines the new one lacks.
void SettingsPage::tellKept(const KeptSettingsFile& kept, const QString& file)
{
    // Nothing is shown when no copy was made. Otherwise the text names the file and its copy with
    // native separators, and any dropped lines follow one per line after a blank line and a
    // heading.
    if (kept.copyPath.isEmpty() || !m_prompter)
        return;
    QString told = BuiltInText(BuiltIn::SettingsFileKeptAs, m_texts)
                       .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(kept.copyPath));
    if (!kept.droppedLines.isEmpty())
        told += QStringLiteral("\r\n\r\n") + BuiltInText(BuiltIn::SettingsLinesDropped, m_texts) + QStringLiteral("\r\n")
                + kept.droppedLines.join(QStringLiteral("\r\n"));
    m_prompter->inform(text(kTextProgramTitle), told);
}

// `Refused` returns before any reload, so the edits stay on the page. On success the kept copy is
// reported, the executer change and the save are signalled, and `ShowConfigPage` reloads the page
// with the edit box cleared.
void SettingsPage::cmdSaveConfig_Click()
{
    if (!attached() || !m_state.saveEnabled)
        return;
    DraftSaved saved = DraftSaved::Refused;
    KeptSettingsFile kept;
    try {
        saved = SaveSettingsDraft(m_files, m_state, m_draft, &kept);
    } catch (const FileSystemError& e) {
        // The edits stay on the page, so the user can save again once the file can be written.
        reportFailure(e);
        return;
    }
    if (saved == DraftSaved::Refused)
        return;
    // The file named is the game's edit.conf or Default.conf, by the draft's target.
    tellKept(kept, m_draft.target == DraftTarget::Game ? m_draft.editConfPath : m_files.defaultConfPath);
    if (saved == DraftSaved::ExecuterChanged)
        emit globalExecuterChanged();
    emit settingsSaved(m_game);
    ShowConfigPage(m_tab, m_game);
}

// The delete button's caption chooses the action: any caption other than `kTextDeleteSettings`
// restores Default.conf. After a failure `kept` stays empty, so `tellKept` shows nothing.
void SettingsPage::cmdDeleteConfig_Click()
{
    if (!attached())
        return;
    const bool restore = m_state.deleteCaption != kTextDeleteSettings;
    if (m_prompter->confirm(text(kTextProgramTitle), text(restore ? kTextRestoreQuestion : kTextDeleteQuestion))) {
        KeptSettingsFile kept;
        try {
            if (!restore)
                DeleteGameSettings(editConfPath());
            else if (RestoreDefaultConf(m_files, &kept))
                emit globalExecuterChanged();
        } catch (const FileSystemError& e) {
            reportFailure(e);
        }
        tellKept(kept, m_files.defaultConfPath);
    }
    // This runs whether or not the question was confirmed, so a declined question also reloads the
    // page.
    emit settingsSaved(m_game);
    // A restore keeps the current tab; a deleted game file is shown on the game tab.
    ShowConfigPage(restore ? m_tab : kGameSettingsTab, m_game);
}

// The chosen preset goes straight to its target file. The executer change and any kept copy come
// back through the two out-parameters. A false return is reported as refused, and the page is not
// reloaded.
void SettingsPage::cmdOpenPreset_Click()
{
    if (!attached() || !m_state.presetsEnabled)
        return;
    const QString chosen =
        m_ui->openFileName(text(kTextOpenPresetTitle), PresetFolder(m_files.programFolder), text(kTextOpenPresetFilter));
    if (chosen.isEmpty())
        return;
    // The game tab gives the preset to the game; the global tab to Default.conf.
    const PresetTarget target = m_tab == kGameSettingsTab ? PresetTarget::Game : PresetTarget::Global;
    bool executerChanged = false;
    KeptSettingsFile kept;
    try {
        if (!OpenPresetFile(m_files, chosen, target, editConfPath(), &executerChanged, &kept)) {
            m_prompter->inform(text(kTextProgramTitle), text(kTextPresetRefused));
            return;
        }
    } catch (const FileSystemError& e) {
        reportFailure(e);
        return;
    }
    tellKept(kept, target == PresetTarget::Game ? editConfPath() : m_files.defaultConfPath);
    if (executerChanged)
        emit globalExecuterChanged();
    emit settingsSaved(m_game);
    ShowConfigPage(m_tab, m_game);
}

// Hands `SavePresetFile` the settings file that `PresetSourceFile` picks for this tab, together
// with the chosen path. The page's draft and views are left as they are.
void SettingsPage::cmdSavePreset_Click()
{
    if (!attached() || !m_state.presetsEnabled)
        return;
    const QString chosen =
        m_ui->saveFileName(text(kTextSavePresetTitle), PresetFolder(m_files.programFolder), text(kTextSavePresetFilter));
    if (chosen.isEmpty())
        return;
    try {
        SavePresetFile(PresetSourceFile(m_files, m_tab, editConfPath()), chosen);
    } catch (const FileSystemError& e) {
        reportFailure(e);
    }
}

// Ctrl+S and Ctrl+A on the description, with Control as the only modifier, are consumed so the
// text edit does not act on them too. On the option table, Ctrl+Tab moves to the next category,
// and Ctrl+Shift+Tab, which Qt delivers as `Key_Backtab`, to the previous one. Enter, Return and
// F2 act like a click on the current row; a row of -1 is ignored by `lstConfig_Click`.
bool SettingsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_desc && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_S || key->key() == Qt::Key_A)
            && (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier) {
            txtDesc_KeyDown(key->key(), key->modifiers());
            return true;
        }
    }
    if (watched == m_options && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        if (key->key() == Qt::Key_Tab && mods == Qt::ControlModifier) {
            switchCategory(false);
            return true;
        }
        if (key->key() == Qt::Key_Backtab && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
            switchCategory(true);
            return true;
        }
        // Keys reach the table only while no editor is open (an open one has the focus).
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_F2) {
            lstConfig_Click(m_options->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

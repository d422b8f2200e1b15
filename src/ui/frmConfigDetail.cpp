/*
 * Builds and runs the details dialog for one game. The constructor fills four editable combo boxes
 * from the offered value lists and the game's stored ExtraInfo.txt lines, and an event filter
 * turns Enter into a move to the next box. save and remove go through the library-change functions
 * on LibraryChangesOf(state) and close the dialog only when those succeed. OpenDetails shows the
 * dialog for the current folder, and only when the dialog's JobScope has started.
 */
#include "ui/frmConfigDetail.h"

#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/UiTextIds.h"
#include "filters/FilterTreeModel.h"
#include "library/AppState.h"
#include "platform/CaseInsensitiveLookup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The four lines of the game's ExtraInfo.txt; a missing file or line is empty.
QStringList StoredDetails(const QString& gamePath, const LegacyCodec& codec)
{
    QStringList lines;
    const QString file = ResolvePathCaseInsensitive(gamePath, QStringLiteral("DosBox/ExtraInfo.txt"));
    if (FileExists(file)) {
        try {
            // A read error is swallowed, so the dialog then opens with the same empty fields it
            // shows for a missing file.
            lines = SplitLines(ReadTextFile(file, codec));
        } catch (const FileSystemError&) {
        }
    }
    // Padding and then truncating always gives exactly four lines: a two-line file gets two empty
    // ones, and a six-line file loses its last two. The constructor indexes stored[0] to stored[3]
    // and depends on this.
    while (lines.size() < 4)
        lines << QString();
    return lines.mid(0, 4);
}

} // namespace

frmConfigDetail::Captions frmConfigDetail::KeyCaptions(const UiTextTable& texts, const QString& title)
{
    return Captions{texts.text(kTextMenuDetails, title), texts.text(kTextOk), texts.text(kTextCancel),
                    texts.text(kTextDeleteEntry)};
}

frmConfigDetail::Captions frmConfigDetail::MenuCaptions(const QString& title)
{
    return Captions{QStringLiteral("[") + title + QStringLiteral("]의 세부설정"), QStringLiteral("확인"),
                    QStringLiteral("취소"), QStringLiteral("삭제")};
}

frmConfigDetail::frmConfigDetail(AppState& state, MainController& controller, const QString& folder,
                                 const Captions& captions, const DetailValueLists& values, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_state(state), m_job(controller),
      m_folder(folder)
{
    setObjectName(QStringLiteral("frmConfigDetail"));
    setWindowTitle(captions.window);
    // lists[i] pairs with the label text kTextPublisher + i. Those four text numbers must
    // therefore run consecutively in the same order: publisher, release period, language, country.
    const QStringList* lists[4] = {&values.publishers, &values.releasePeriods, &values.languages, &values.countries};
    const QStringList stored = StoredDetails(ChildPath(state.gGamesFolder, folder), state.codec);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(state.gUiText.text(kTextPublisher + i) + QStringLiteral(" : "));
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_fields[i] = new QComboBox;
        m_fields[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        m_fields[i]->setEditable(true);
        // Enter moves on to the next box; it must not add the text to the list.
        m_fields[i]->setInsertPolicy(QComboBox::NoInsert);
        m_fields[i]->addItems(*lists[i]);
        m_fields[i]->setEditText(stored[i]);
        m_fields[i]->setMinimumWidth(360);
        // Both the box and its line edit are filtered, because in an editable box key presses and
        // focus reach the line edit.
        m_fields[i]->installEventFilter(this);
        m_fields[i]->lineEdit()->installEventFilter(this);
        grid->addWidget(label, i, 0);
        grid->addWidget(m_fields[i], i, 1);
    }
    m_ok = new QPushButton(captions.ok);
    m_ok->setObjectName(QStringLiteral("Command1"));
    auto* remove = new QPushButton(captions.remove);
    remove->setObjectName(QStringLiteral("Command3"));
    auto* cancel = new QPushButton(captions.cancel);
    cancel->setObjectName(QStringLiteral("Command2"));
    // Enter in the boxes only moves the focus: no button presses itself for Enter but the
    // focused one.
    for (QPushButton* button : {m_ok, remove, cancel}) {
        button->setAutoDefault(true);
        button->setDefault(false);
    }
    // save and remove close the dialog themselves, and only on success. Cancel goes straight to
    // reject, which Esc also reaches.
    connect(m_ok, &QPushButton::clicked, this, [this] { save(); });
    connect(remove, &QPushButton::clicked, this, [this] { this->remove(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(remove);
    buttons->addSpacing(24);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The dialog opens with the publisher box's text selected, so typing replaces the stored
    // value.
    m_fields[0]->setFocus();
    m_fields[0]->lineEdit()->selectAll();
}

bool frmConfigDetail::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 4; ++i) {
        // Events from any other object fall through to QDialog's filter.
        if (watched != m_fields[i] && watched != m_fields[i]->lineEdit())
            continue;
        // Focus arriving in a box selects all its text; the event is not consumed, so the box
        // still takes the focus normally.
        if (event->type() == QEvent::FocusIn)
            m_fields[i]->lineEdit()->selectAll();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The country box hands over to OK, which a second Enter presses.
                if (i < 3)
                    m_fields[i + 1]->setFocus();
                else
                    m_ok->setFocus();
                // Returning true consumes Enter, so neither the combo box nor the dialog's button
                // handling sees it.
                return true;
            }
        }
        // A watched object belongs to at most one box, so the loop stops at the first match.
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmConfigDetail::save()
{
    GameDetails details;
    for (int i = 0; i < 4; ++i)
        details.fields[i] = m_fields[i]->currentText();
    QString error;
    // On failure the dialog stays open with the typed values, for another OK or a Cancel. Without
    // a prompter in the state, no message is shown.
    if (!SaveGameDetails(LibraryChangesOf(m_state), m_folder, details, &error)) {
        if (m_state.prompter)
            m_state.prompter->inform(m_state.gUiText.text(kTextProgramTitle),
                                     m_state.gUiText.text(kTextNotSaved, QStringLiteral("ExtraInfo.txt"), error));
        return;
    }
    accept();
}

void frmConfigDetail::remove()
{
    // The same Korean question in both editions.
    if (!m_state.prompter || !m_state.prompter->confirm(QStringLiteral("삭제 확인"), QStringLiteral("내용을 삭제합니다.")))
        return;
    // The boxes keep what they show until the file is gone: a failed delete leaves the
    // details for another try.
    QString error;
    if (!DeleteGameDetails(LibraryChangesOf(m_state), m_folder, &error)) {
        m_state.prompter->inform(m_state.gUiText.text(kTextProgramTitle),
                                 BuiltInText(BuiltIn::FileNotDeleted, m_state.gUiText).arg(error));
        return;
    }
    // The boxes are emptied before accept, so a caller reading field() afterwards sees empty
    // values.
    for (QComboBox* field : m_fields)
        field->setEditText(QString());
    accept();
}

void OpenDetails(AppState& state, MainController& controller, const frmConfigDetail::Captions& captions,
                 const DetailValueLists& values, QWidget* parent)
{
    // With no current game, the dialog is not built at all.
    if (state.gCurrentFolder.isEmpty())
        return;
    frmConfigDetail dialog(state, controller, state.gCurrentFolder, captions, values, parent);
    // The dialog has to be built first, because its JobScope is what claims the busy state. When
    // another job holds that state, the dialog is destroyed without being shown.
    if (!dialog.holdsBusyState())
        return;
    // Aligns the dialog's centre with the centre of the parent's geometry. For a top-level parent,
    // that geometry is in screen coordinates, which a top-level dialog's move also uses.
    if (parent)
        dialog.move(parent->geometry().center() - dialog.rect().center());
    // exec runs a local event loop until OK, Delete, Cancel or Esc ends it. Its result is not
    // used.
    dialog.exec();
}

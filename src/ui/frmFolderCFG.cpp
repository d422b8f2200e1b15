/*
 * A dialog for two folders: games at index 0 and export at index 1, each with a line edit and
 * three buttons. Every typed or chosen text passes through TypedFolder before it is checked or
 * shown. The constructor sets both m_start and m_accepted to the folders it is given. m_start only
 * sets where the browser opens. m_accepted changes only when ok() has passed both boxes through
 * usableFolder, so Cancel, the close button or a refused OK all leave the given folders to be read
 * back.
 */
#include "ui/frmFolderCFG.h"

#include "core/BuiltInTexts.h"
#include "core/GamesFolderCheck.h"
#include "core/UiTextIds.h"
#include "core/UiTextTable.h"
#include "platform/DesktopShell.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both tables are indexed by box, 0 for games and 1 for export. The columns of kButtonNames follow
// the order of the captions and of the `b` dispatch in the constructor: browse, default, open.
const char* const kBoxNames[2] = {"Text1", "Text2"};
const char* const kButtonNames[2][3] = {{"cmdGamesPath", "cmdGamesDefault", "cmdGamesOpen"},
                                        {"cmdExportPath", "cmdExportDefault", "cmdExportOpen"}};

// A folder as typed: blanks around it and control characters are no part of a path.
QString TypedFolder(const QString& text)
{
    // For example, "  /home/me/games\n" becomes "/home/me/games", and text of only blanks or
    // control characters becomes empty.
    QString folder = text.trimmed();
    folder.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    // Cleaned before any check: "/tmp/.." is the root it names.
    return folder.isEmpty() ? folder : QDir::cleanPath(QDir::fromNativeSeparators(folder));
}

} // namespace

// Because m_accepted starts as the given folders, gamesFolder() and exportFolder() return them
// unchanged unless OK succeeds.
frmFolderCFG::frmFolderCFG(const UiTextTable& texts, Prompter& prompter, DesktopShell& shell, QString programFolder,
                           const QString& gamesFolder, const QString& exportFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_texts(texts), m_prompter(prompter),
      m_shell(shell),
      m_programFolder(std::move(programFolder)), m_start{gamesFolder, exportFolder}, m_accepted{gamesFolder, exportFolder}
{
    setObjectName(QStringLiteral("frmFolderCFG"));
    setWindowTitle(texts.text(kTextFolderSettingsTitle));
    auto* layout = new QVBoxLayout(this);
    const int frames[2] = {kTextGamesFolderFrame, kTextExportFolderFrame};
    for (int which = 0; which < 2; ++which) {
        auto* frame = new QGroupBox(texts.text(frames[which]));
        frame->setObjectName(which == 0 ? QStringLiteral("fraGames") : QStringLiteral("fraExport"));
        auto* inner = new QVBoxLayout(frame);
        // The box shows native separators; TypedFolder turns them back into '/' before any check.
        m_paths[which] = new QLineEdit(QDir::toNativeSeparators(m_start[which]));
        m_paths[which]->setObjectName(QString::fromLatin1(kBoxNames[which]));
        m_paths[which]->setMinimumWidth(500);
        inner->addWidget(m_paths[which]);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        const int captions[3] = {kTextBrowse, kTextDefaultFolder, kTextOpenInShell};
        for (int b = 0; b < 3; ++b) {
            auto* button = new QPushButton(texts.text(captions[b]));
            button->setObjectName(QString::fromLatin1(kButtonNames[which][b]));
            // Without this, a button in a dialog would become the default whenever it took focus,
            // and Enter would press it.
            button->setAutoDefault(false);
            row->addWidget(button);
            // `which` and `b` are captured by value, so each of the six buttons keeps its own box
            // and its own action.
            connect(button, &QPushButton::clicked, this, [this, which, b] {
                if (b == 0)
                    browse(which);
                else if (b == 1)
                    setDefault(which);
                else
                    openInShell(which);
            });
        }
        inner->addLayout(row);
        layout->addWidget(frame);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* okButton = new QPushButton(texts.text(kTextOk));
    okButton->setObjectName(QStringLiteral("cmdOk"));
    auto* cancel = new QPushButton(texts.text(kTextCancel));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(okButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // OK goes through ok(), which may refuse and keep the dialog open. Cancel rejects at once and
    // leaves m_accepted untouched.
    connect(okButton, &QPushButton::clicked, this, [this] { ok(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFolderCFG::browse(int which)
{
    // The browser starts where the folder was when the dialog opened.
    const QString chosen =
        TypedFolder(m_prompter.chooseFolder(m_texts.text(which == 0 ? kTextChooseGamesFolder : kTextChooseExportFolder),
                                            m_start[which]));
    // An empty choice leaves the box as it was.
    if (chosen.isEmpty())
        return;
    // Only the games box gets the drive-root check. A typed path is checked again by usableFolder
    // when OK is pressed.
    if (which == 0 && NamesADriveRoot(chosen)) {
        m_prompter.inform(m_texts.text(kTextInvalidFolderTitle), m_texts.text(kTextRootFolderRefused));
        return;
    }
    m_paths[which]->setText(QDir::toNativeSeparators(chosen));
}

void frmFolderCFG::setDefault(int which)
{
    // For example, a program folder of "/opt/dg" gives "/opt/dg/Games" or "/opt/dg/Export".
    // Nothing is checked or created until OK.
    m_paths[which]->setText(
        QDir::toNativeSeparators(m_programFolder + (which == 0 ? QStringLiteral("/Games") : QStringLiteral("/Export"))));
}

void frmFolderCFG::openInShell(int which)
{
    // This uses the box's current text, not the accepted folder. Empty or relative text opens
    // nothing and says nothing.
    const QString folder = TypedFolder(m_paths[which]->text());
    if (QDir::isAbsolutePath(folder))
        m_shell.openLocalPath(folder);
}

QString frmFolderCFG::usableFolder(int which)
{
    // The checks run in a fixed order, and the first failure informs the user and returns empty:
    // absolute path, drive root (games only), not an existing file, then exists or is made after a
    // Yes. For example, "games" fails the first check, while a missing "/data/games" is offered
    // for creation.
    const QString folder = TypedFolder(m_paths[which]->text());
    const QString shown = QDir::toNativeSeparators(folder);
    // A relative path would name a different folder for every working folder the program
    // is started from.
    if (!QDir::isAbsolutePath(folder)) {
        m_prompter.inform(m_texts.text(kTextInvalidFolderTitle), m_texts.text(kTextFolderNotAbsolute, shown));
        return {};
    }
    if (which == 0 && NamesADriveRoot(folder)) {
        m_prompter.inform(m_texts.text(kTextInvalidFolderTitle), m_texts.text(kTextRootFolderRefused));
        return {};
    }
    // A file of that name is no folder to make.
    if (const QFileInfo info(folder); info.exists() && !info.isDir()) {
        m_prompter.inform(m_texts.text(kTextInvalidFolderTitle), BuiltInText(BuiltIn::PathIsAFile, m_texts).arg(shown));
        return {};
    }
    if (!QDir(folder).exists()) {
        if (!m_prompter.confirm(m_texts.text(kTextFolderSettingsTitle), m_texts.text(kTextCreateMissingFolder, shown)))
            return {};
        // mkpath also makes every missing parent, so "/data/new/games" can be created in one step.
        if (!QDir().mkpath(folder)) {
            m_prompter.inform(m_texts.text(kTextInvalidFolderTitle), m_texts.text(kTextFolderNotCreated, shown));
            return {};
        }
    }
    return QDir::cleanPath(folder);
}

void frmFolderCFG::ok()
{
    // The games box is checked first. If it fails, the export box is never checked, so no question
    // is asked about it. A games folder made during the check stays made even if the export box
    // fails next.
    QString folders[2];
    for (int which = 0; which < 2; ++which) {
        folders[which] = usableFolder(which);
        if (folders[which].isEmpty()) {
            m_paths[which]->setFocus();
            return;
        }
    }
    // Both folders are stored only after both have passed, so a failure never stores just one of
    // them.
    m_accepted[0] = folders[0];
    m_accepted[1] = folders[1];
    accept();
}

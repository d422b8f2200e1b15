#pragma once

#include <QDialog>
#include <QString>

class DesktopShell;
class Prompter;
class QLineEdit;
class UiTextTable;

// The folder settings: the games folder and the export folder, each typed, browsed, reset
// to its place beside the program or opened in the file manager. OK checks both (a full
// path, no drive root nor a link to one as the games folder, no file, a missing folder made
// after a Yes) and hands them back; Cancel keeps the old ones. The caller decides what a
// changed games folder means.
class frmFolderCFG : public QDialog {
    Q_OBJECT
public:
    frmFolderCFG(const UiTextTable& texts, Prompter& prompter, DesktopShell& shell, QString programFolder,
                 const QString& gamesFolder, const QString& exportFolder, QWidget* parent = nullptr);

    // The two folders as accepted by OK.
    QString gamesFolder() const { return m_accepted[0]; }
    QString exportFolder() const { return m_accepted[1]; }

    QLineEdit* pathBox(int which) const { return m_paths[which]; }
    // The buttons' work, by box (0 games, 1 export).
    void browse(int which);
    void setDefault(int which);
    void openInShell(int which);
    void ok();

private:
    // The folder a box holds, checked and made; empty (the user told) when it cannot be used.
    QString usableFolder(int which);

    const UiTextTable& m_texts;
    Prompter& m_prompter;
    DesktopShell& m_shell;
    QString m_programFolder;
    QString m_start[2];
    QString m_accepted[2];
    QLineEdit* m_paths[2] = {};
};

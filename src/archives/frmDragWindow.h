#pragma once

#include <QListWidget>
#include <QString>
#include <QWidget>
#include <functional>

class Prompter;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class UiTextTable;

// The list of the drag window: its selected entries leave as local file URLs, as a copy.
class DragOutList : public QListWidget {
    Q_OBJECT
public:
    explicit DragOutList(QWidget* parent = nullptr) : QListWidget(parent) {}
    // The folder the entries are in.
    QString folder;
    // The data a drag of the selected entries carries, in list order; ".." is left out.
    QMimeData* selectionData() const;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

// "Drag Window": a small file browser to drag files and folders out of the program into
// others (an emulator's window, a file manager). Modeless; the main window's folder button
// with Shift, and the game menu's folder entries with Shift, show it.
class frmDragWindow : public QWidget {
    Q_OBJECT
public:
    // `programFolder` is listed when CurPath is empty; `open` opens a file with its
    // program (the desktop's association in the program, a recorder in tests).
    frmDragWindow(const UiTextTable& texts, Prompter* prompter, QString programFolder,
                  std::function<void(const QString&)> open = {}, QWidget* parent = nullptr);

    // The folder shown; with SelectItem the path of an entry whose folder is listed and
    // which is selected, once.
    QString CurPath;
    QString SelectItem;

    // Lists CurPath again (also each time the window becomes active, keeping the selection).
    // A folder that is gone gives way to the nearest folder above it that exists; one that
    // cannot be read is told about and what was listed stays.
    void ListCurPath();
    // Enter or a double-click on the current entry: opens a file, enters a folder.
    void openCurrent();
    // Enter in the path box: an existing folder becomes CurPath.
    void takeTypedPath();

    DragOutList* list() const { return m_list; }
    QLineEdit* pathBox() const { return m_path; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // `quiet`: a listing the user did not ask for (the window became active) tells
    // nothing; a message box would make the window active again, and so on.
    void listFolder(bool quiet);

    const UiTextTable& m_texts;
    Prompter* m_prompter;
    QString m_programFolder;
    std::function<void(const QString&)> m_open;
    QComboBox* m_drives = nullptr;    // Drive1
    QToolButton* m_refresh = nullptr; // cmdRefresh
    QLineEdit* m_path = nullptr;      // Text1
    DragOutList* m_list = nullptr;    // ListView1
    QLabel* m_dropBox = nullptr;      // Picture1
};

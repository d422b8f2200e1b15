#pragma once

#include "library/Picture.h"

#include <QDialog>
#include <array>

struct AppState;
class QLabel;
class QListWidget;

// The icons of a game folder's programs and icon files: Dir1 walks the folders from the
// game's own, File1 lists the *.exe, *.ico and *.dll files of the folder picked there, and
// the 28 boxes Picture1 show the first 28 icons of the file picked in File1.
class frmIconEXE : public QDialog {
    Q_OBJECT
public:
    static constexpr int kBoxes = 28;

    frmIconEXE(AppState& state, const QString& folder, QWidget* parent = nullptr);

    // The folder Dir1 lists, and the file File1 shows the icons of (empty when none).
    const QString& folderShown() const { return m_folder; }
    QString fileShown() const;
    // Box i's icon; null when the file has no icon number i.
    const Picture& icon(int box) const { return m_icons[size_t(box)]; }

    // Dir1 lists `path`: the folder itself, its parent and its subfolders; File1 shows it.
    void openFolder(const QString& path);
    // A click on a box: Yes saves its icon and closes the window.
    void Picture1_Click(int box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Dir1_Click();
    void File1_Click();

    AppState& m_state;
    QString m_game;
    QString m_folder;
    QListWidget* m_dirs = nullptr;  // Dir1
    QListWidget* m_files = nullptr; // File1
    std::array<QLabel*, kBoxes> m_boxes{};
    std::array<Picture, kBoxes> m_icons;
};

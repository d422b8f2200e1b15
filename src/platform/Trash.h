#pragma once

#include <QString>

// Moves a file or folder into the user's trash (the XDG trash on Linux, the Recycle Bin on
// Windows), creating the trash folders first where they are missing. False on failure.
bool MoveToTrash(const QString& path);

// The XDG home trash folder: $XDG_DATA_HOME/Trash, else ~/.local/share/Trash.
QString HomeTrashFolder();

// The trash as the library's deletes see it: the user's own in the program, a recorder in
// tests. A failed move is the caller's to report; nothing here ever deletes for good.
class Trash {
public:
    virtual ~Trash() = default;
    virtual bool moveToTrash(const QString& path) = 0;
};

class DesktopTrash : public Trash {
public:
    bool moveToTrash(const QString& path) override { return MoveToTrash(path); }
};

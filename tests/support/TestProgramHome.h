#pragma once

#include <QTemporaryDir>

// The home of one test program: HOME, the X authority file, the XDG configuration, data,
// cache, state and runtime folders, TMPDIR and, when the run names none, WINEPREFIX point
// into one fresh temporary folder from before the application object is made until the
// program ends, when it goes with all it holds. What Qt, the program's own code and the programs a test starts
// (DOSBox, Wine, the helpers) keep in a user's home stays out of the real one, and a test
// that forgets a file in the temporary folder leaves nothing behind.
class TestProgramHome {
public:
    TestProgramHome();
    // Removed by the file system's own names (RemoveFolderByBytes): one that is no UTF-8
    // would keep the whole home with Qt's removal.
    ~TestProgramHome();
    TestProgramHome(const TestProgramHome&) = delete;
    TestProgramHome& operator=(const TestProgramHome&) = delete;

private:
    QTemporaryDir m_dir;
};

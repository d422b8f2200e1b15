// Feeds files to the fuzz harness without libFuzzer, so a corpus can be replayed under
// valgrind: the picture library is not built with sanitizers, and valgrind sees its own
// writes past a buffer, which the sanitizers of our code do not.

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    int files = 0;
    for (int n = 1; n < argc; ++n) {
        const QString start = QString::fromLocal8Bit(argv[n]);
        QStringList paths;
        if (QFileInfo(start).isDir()) {
            QDirIterator it(start, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                paths << it.next();
        } else {
            paths << start;
        }
        for (const QString& path : paths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
            ++files;
        }
    }
    std::printf("replayed %d files\n", files);
    return 0;
}

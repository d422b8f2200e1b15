// A stand-in for a file manager in drag-and-drop tests: it speaks the same X drag protocol
// as any other program. Every line it prints is one event, so a test can follow it.
//
//   kelvorunda_dndprobe source [--at X,Y] PATH...
//       a window that starts dragging the PATHs as local file URLs (copy or move offered)
//       when pressed; prints "result <action>" with what the target took, and ends a few
//       seconds later (the target reads the dragged data after the drop).
//   kelvorunda_dndprobe target [--at X,Y]
//       a window that takes any drop of URLs; prints "url <url>" for each in order, then
//       "action <action>" and ends.
// Both print "ready <x> <y> <width> <height>" (screen coordinates) once they are on screen.
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

const char* ActionName(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return "copy";
    case Qt::MoveAction: return "move";
    case Qt::LinkAction: return "link";
    default: return "ignore";
    }
}

void Say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

class ProbeWindow : public QWidget {
public:
    explicit ProbeWindow(QStringList paths) : m_paths(std::move(paths))
    {
        setAcceptDrops(m_paths.isEmpty());
        setWindowTitle(m_paths.isEmpty() ? QStringLiteral("dndprobe target") : QStringLiteral("dndprobe source"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_told)
            return;
        m_told = true;
        const QPoint at = mapToGlobal(QPoint(0, 0));
        Say(QStringLiteral("ready %1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(width()).arg(height()));
    }

    void mousePressEvent(QMouseEvent*) override
    {
        if (m_paths.isEmpty())
            return;
        auto* mime = new QMimeData;
        QList<QUrl> urls;
        for (const QString& path : m_paths)
            urls << QUrl::fromLocalFile(path);
        mime->setUrls(urls);
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        const Qt::DropAction taken = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        Say(QStringLiteral("result %1").arg(QLatin1String(ActionName(taken))));
        // The target fetches the data after the drop message: the source must stay a while.
        QTimer::singleShot(5000, qApp, &QApplication::quit);
    }

    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }

    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }

    void dropEvent(QDropEvent* event) override
    {
        for (const QUrl& url : event->mimeData()->urls())
            Say(QStringLiteral("url %1").arg(url.toString(QUrl::FullyEncoded)));
        event->acceptProposedAction();
        Say(QStringLiteral("action %1").arg(QLatin1String(ActionName(event->dropAction()))));
        // The source waits for the end of the drop: leave after it was answered.
        QTimer::singleShot(200, qApp, &QApplication::quit);
    }

private:
    QStringList m_paths;
    bool m_told = false;
};

} // namespace

// The X libraries keep an allocation of theirs for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString mode = args.isEmpty() ? QString() : args.takeFirst();
    QPoint at(0, 0);
    if (args.size() >= 2 && args.first() == QLatin1String("--at")) {
        const QStringList xy = args.at(1).split(QLatin1Char(','));
        at = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
        args = args.mid(2);
    }
    if ((mode != QLatin1String("source") || args.isEmpty()) && (mode != QLatin1String("target") || !args.isEmpty())) {
        std::fprintf(stderr, "usage: kelvorunda_dndprobe source [--at X,Y] PATH... | target [--at X,Y]\n");
        return 2;
    }
    ProbeWindow window(mode == QLatin1String("source") ? args : QStringList());
    window.setGeometry(at.x(), at.y(), 200, 200);
    window.show();
    return app.exec();
}

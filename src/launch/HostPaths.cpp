#include "launch/HostPaths.h"

namespace {

QString WithBackslashes(QString path)
{
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

bool FitsWindowsNames(const QString& path, bool backslashSeparates)
{
    // The drive of "C:/..." or "Z:\...".
    const bool drive = path.size() >= 2 && path[0].isLetter() && path[0].unicode() < 128 && path[1] == QLatin1Char(':')
                       && (path.size() == 2 || path[2] == QLatin1Char('/') || path[2] == QLatin1Char('\\'));
    static const QString unfit = QStringLiteral(":*?\"<>|");
    for (qsizetype i = drive ? 2 : 0; i < path.size(); ++i) {
        const QChar c = path[i];
        if (c.category() == QChar::Other_Control || unfit.contains(c) || (!backslashSeparates && c == QLatin1Char('\\')))
            return false;
    }
    return true;
}

} // namespace

QString HostPath(const QString& path, PathStyle style)
{
    switch (style) {
    case PathStyle::Native: return path;
    case PathStyle::Windows: return WithBackslashes(path);
    case PathStyle::Wine:
        if (path.startsWith(QLatin1Char('/')) && !path.startsWith(QLatin1String("//")))
            return QStringLiteral("Z:") + WithBackslashes(path);
        return WithBackslashes(path);
    }
    return path;
}

QString HostRelativePath(const QString& relative, PathStyle style)
{
    QString result = relative;
    if (style == PathStyle::Native)
        return result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return WithBackslashes(result);
}

QString HostJoin(const QString& base, const QString& relative, PathStyle style)
{
    const QChar separator = style == PathStyle::Native ? QLatin1Char('/') : QLatin1Char('\\');
    QString joined = HostPath(base, style);
    if (!joined.endsWith(separator))
        joined += separator;
    return joined + HostRelativePath(relative, style);
}

bool WindowsCanOpen(const QString& hostPath)
{
    return FitsWindowsNames(hostPath, false);
}

bool WindowsCanOpenSpelt(const QString& windowsPath)
{
    return FitsWindowsNames(windowsPath, true);
}

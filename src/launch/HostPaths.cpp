/*
 * Respells Qt-form paths for the style in which the emulator reads host paths, and checks each
 * name of a path against what Windows can hold. HostPath, HostRelativePath and HostJoin do the
 * respelling; both fault checks go through FirstFaultyName, differing only in whether a backslash
 * separates names.
 */
#include "launch/HostPaths.h"

namespace {

QString WithBackslashes(QString path)
{
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

WindowsNameAtFault FirstFaultyName(const QString& path, bool backslashSeparates)
{
    // The drive of "C:/..." or "Z:\...".
    const bool drive = path.size() >= 2 && path[0].isLetter() && path[0].unicode() < 128 && path[1] == QLatin1Char(':')
                       && (path.size() == 2 || path[2] == QLatin1Char('/') || path[2] == QLatin1Char('\\'));
    const QString names = drive ? path.mid(2) : path;
    const QString separators = backslashSeparates ? QStringLiteral("/\\") : QStringLiteral("/");
    qsizetype begin = 0;
    // The pass one past the end closes the last name; the empty name before a leading separator or
    // after a trailing one is checked like any other.
    for (qsizetype i = 0; i <= names.size(); ++i) {
        if (i < names.size() && !separators.contains(names[i]))
            continue;
        const QString name = names.mid(begin, i - begin);
        if (const WindowsNameFault fault = WindowsNameFaultOf(name); fault != WindowsNameFault::None)
            return {name, fault};
        begin = i + 1;
    }
    return {};
}

} // namespace

QString HostPath(const QString& path, PathStyle style)
{
    switch (style) {
    case PathStyle::Native: return path;
    case PathStyle::Windows: return WithBackslashes(path);
    case PathStyle::Wine:
        // "/home/me" becomes "Z:\home\me"; "//server/share" gets no drive and becomes
        // "\\server\share".
        if (path.startsWith(QLatin1Char('/')) && !path.startsWith(QLatin1String("//")))
            return QStringLiteral("Z:") + WithBackslashes(path);
        return WithBackslashes(path);
    }
    // Reached only for a style value outside the enumeration.
    return path;
}

QString HostRelativePath(const QString& relative, PathStyle style)
{
    QString result = relative;
    // Native turns backslashes into slashes ("..\..\Dos" into "../../Dos"); every other style does
    // the reverse.
    if (style == PathStyle::Native)
        return result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return WithBackslashes(result);
}

QString HostJoin(const QString& base, const QString& relative, PathStyle style)
{
    const QChar separator = style == PathStyle::Native ? QLatin1Char('/') : QLatin1Char('\\');
    QString joined = HostPath(base, style);
    // A base that already ends in the separator gets none added: the Wine base "/" gives "Z:\" and
    // then the relative part.
    if (!joined.endsWith(separator))
        joined += separator;
    return joined + HostRelativePath(relative, style);
}

WindowsNameAtFault WindowsNameFaultIn(const QString& hostPath)
{
    return FirstFaultyName(hostPath, false);
}

WindowsNameAtFault WindowsNameFaultInSpelt(const QString& windowsPath)
{
    return FirstFaultyName(windowsPath, true);
}

bool WindowsCanOpen(const QString& hostPath)
{
    return WindowsNameFaultIn(hostPath).fault == WindowsNameFault::None;
}

bool WindowsCanOpenSpelt(const QString& windowsPath)
{
    return WindowsNameFaultInSpelt(windowsPath).fault == WindowsNameFault::None;
}

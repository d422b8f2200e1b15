#include "launch/HostPaths.h"

namespace {

QString WithBackslashes(QString path)
{
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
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

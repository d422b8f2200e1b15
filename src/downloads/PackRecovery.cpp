#include "downloads/PackRecovery.h"

#include "archives/RenameSwap.h"
#include "archives/StagedExtraction.h"
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "downloads/PackTable.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {

QFileInfoList EntriesOf(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The downloaded files of `archive` in `folder`: the archive or its numbered volumes, and
// what a download still under way writes (".part").
QStringList DownloadedFilesOf(const QString& folder, const QString& archive)
{
    const QRegularExpression own(QStringLiteral("^%1(\\.[0-9]{3})?(\\.part)?$").arg(QRegularExpression::escape(archive)),
                                 QRegularExpression::CaseInsensitiveOption);
    QStringList files;
    for (const QFileInfo& entry : EntriesOf(folder)) {
        if (own.match(entry.fileName()).hasMatch())
            files << entry.filePath();
    }
    return files;
}

} // namespace

std::optional<PackPlaces> PackPlacesOf(const AppPaths& paths, const QString& name)
{
    const std::optional<PackArchive> archive = GetPackArchive(name);
    if (!archive)
        return std::nullopt;
    const QString top = PackFolder(name).section(QLatin1Char('/'), -1);
    const QString destination =
        archive->destination == QStringLiteral(".") ? paths.programFolder() : paths.file(archive->destination);
    PackPlaces places;
    places.target = ChildPath(destination, top);
    places.staging = ChildPath(destination, QStringLiteral(".%1.staging").arg(top));
    places.setAside = ChildPath(destination, QStringLiteral(".%1.old").arg(top));
    places.archive = archive->archive;
    if (places.archive.endsWith(QStringLiteral(".001")))
        places.archive.chop(4);
    return places;
}

bool CarryOver(const QString& from, const QString& into)
{
    QHash<QString, QFileInfo> present;
    for (const QFileInfo& entry : EntriesOf(into))
        present.insert(entry.fileName().toCaseFolded(), entry);
    bool whole = true;
    for (const QFileInfo& entry : EntriesOf(from)) {
        const auto there = present.constFind(entry.fileName().toCaseFolded());
        if (there == present.constEnd()) {
            whole = RenameWithoutReplacing(entry.filePath(), ChildPath(into, entry.fileName())) && whole;
        } else if (IsRealFolder(entry) && IsRealFolder(*there)) {
            whole = CarryOver(entry.filePath(), there->filePath()) && whole;
        }
    }
    return whole;
}

QString SettlePackInstall(const AppPaths& paths, const QString& name)
{
    const std::optional<PackPlaces> places = PackPlacesOf(paths, name);
    if (!places)
        return {};
    QString said;
    if (PathPresent(places->setAside)) {
        const auto cannotMove = [&] {
            said += QLatin1Char(' ') + BuiltInText(BuiltIn::CannotMove, false).arg(places->setAside, places->target);
        };
        if (!PathPresent(places->target)) {
            // Whatever stood there, a link to a folder elsewhere too, goes back as it was.
            if (!PutBackSetAside(places->setAside, places->target))
                cannotMove();
        } else if (!IsRealFolder(QFileInfo(places->setAside))) {
            said += RemoveLeftBehind({places->setAside}); // a link goes alone, never followed
        } else if (IsRealFolder(QFileInfo(places->target)) && CarryOver(places->setAside, places->target)) {
            said += RemoveLeftBehind({places->setAside});
        } else {
            cannotMove();
        }
    }
    if (PathPresent(places->staging)) {
        said += RemoveLeftBehind(QStringList{places->staging} + DownloadedFilesOf(paths.downloadFolder(), places->archive));
    }
    return said;
}

QString SettleInterruptedPackInstalls(const AppPaths& paths)
{
    QString said;
    for (const PackRow& row : PackTable())
        said += SettlePackInstall(paths, QLatin1String(row.name));
    return said;
}

#include "downloads/DownloadVerbs.h"

#include "core/HelperVerbs.h"

void RegisterDownloadVerbs(HelperVerbTable& table)
{
    const auto notAvailable = [](const AppPaths&, const QStringList&) {
        return VerbResult{kHelperNotAvailable, QStringLiteral("Downloads are not available yet in this build.")};
    };
    table.add({QStringLiteral("downloadbarinet"), 4, notAvailable});
    table.add({QStringLiteral("downloadbarasync"), 4, notAvailable});
}

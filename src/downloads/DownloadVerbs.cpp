#include "downloads/DownloadVerbs.h"

#include "core/HelperVerbs.h"
#include "downloads/DownloadHelper.h"

void RegisterDownloadVerbs(HelperVerbTable& table)
{
    // The helper checks its own arguments, so a short list ends with its own code 3.
    for (const DownloadMode mode : {DownloadMode::Inet, DownloadMode::Async})
        table.add({DownloadVerb(mode), 0, [mode](const AppPaths& paths, const QStringList& arguments) {
                       return RunDownloadHelper(paths, mode, arguments);
                   }});
}

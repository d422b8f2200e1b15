#pragma once

#include <QStringList>

struct AppState;
class QWidget;
class UrlOpener;

// The refresh of the game list reports the games whose older settings it could not
// convert. The refresh calls this once the rescanned records are in place, with the
// folders of ScanOutcome::convertFailures: gConvertErrors is set afresh to their titles
// (the list's language, without tags) in that order, and when there are any frmErrOutput
// is shown modally over `mainWindow`. A null `opener` opens addresses on the desktop.
void ReportConvertErrors(QWidget* mainWindow, AppState& state, const QStringList& convertFailures,
                         UrlOpener* opener = nullptr);

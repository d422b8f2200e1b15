#pragma once

#include "core/UiTextTable.h"
#include "platform/LegacyCodec.h"

#include <QString>
#include <QStringList>

// The product title that opens the Korean language.dat, and the credit words of entry 0.
inline const QString kProductTitleKorean = QStringLiteral("켈보룬다");
inline const QString kCreditWordKorean = QStringLiteral("자넬닷컴");
inline const QString kCreditWordEnglish = QStringLiteral("qeli415");

// The version stamp YYMMDDNN of this program.
inline const QString kVersionStamp = QStringLiteral("19030929");

// The UI text table from the text of language.dat: the credit word of the language mode
// as entry 0, line n as entry n; "\n" and "\t" escapes turned into CR LF and tabs.
// LF line ends are read as well as CR LF.
UiTextTable ParseLanguageText(const QString& text);

// Reads language.dat (UTF-16LE with mark, UTF-8 or the legacy code page). Throws
// FileSystemError when it cannot be read.
UiTextTable LoadLanguageFile(const QString& path, const LegacyCodec& codec = LegacyCodec());

// Korean mode: the file began with the Korean product title.
bool IsKoreanMode(const UiTextTable& texts);
// Text 1 is exactly the Korean title: the Korean-only filter groups are shown.
bool HasKoreanTitle(const UiTextTable& texts);

// "[<text 1> Ver.YY.MM.DD.NN] by <text 0>".
QString BuildWindowCaption(const UiTextTable& texts, const QString& versionStamp = kVersionStamp);

// The DOS drive letters "C" to "R" and the IDE suffixes " -ide 1m" to " -ide 8s" used
// for mounted drives, by position 0-15.
QStringList DriveLetters();
QStringList IdeSuffixes();

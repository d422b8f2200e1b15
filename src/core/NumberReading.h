#pragma once

#include <QString>
#include <QtGlobal>

// Numbers in the settings and list files are read leniently, the way the program always
// read them: whatever follows the number is ignored, and whole numbers round half to even.

// The numeric reading of a text: the number it begins with (after blanks), with an
// optional sign, fraction and exponent; 0 when it begins with none. "10MB" reads 10.
double NumericReading(const QString& text);

// Rounds to the nearest whole number, ties to the even one (1.5 -> 2, 2.5 -> 2).
qint64 RoundHalfEven(double value);

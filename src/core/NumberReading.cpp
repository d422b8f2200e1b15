#include "core/NumberReading.h"

#include <cfenv>
#include <cmath>
#include <limits>

double NumericReading(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    bool digits = false;
    // Only ASCII digits count, since isDigit alone also accepts other Unicode digits.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    // The exponent joins the number only when at least one digit follows it: "5e" and "5e+" read
    // 5, while "5e3" reads 5000.
    qsizetype end = i;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        const qsizetype expDigits = j;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128)
            ++j;
        if (j > expDigits)
            end = j;
    }
    bool ok = false;
    const double value = text.mid(start, end - start).toDouble(&ok);
    // A value out of range, such as "1e999", reads 0 rather than infinity.
    return ok && std::isfinite(value) ? value : 0.0;
}

qint64 RoundHalfEven(double value)
{
    // The caller's rounding mode is put back afterwards, so only this call rounds to nearest.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(previous);
    // A NaN fails this comparison and yields the smallest qint64.
    if (!(rounded > -9.2e18))
        return std::numeric_limits<qint64>::min();
    if (!(rounded < 9.2e18))
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(rounded);
}

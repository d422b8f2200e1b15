// Numbers in our files are read the lenient way the settings files were always read: the
// number a text begins with, and whole numbers rounded half to even.
#include "core/NumberReading.h"

#include <gtest/gtest.h>
#include <cfenv>
#include <limits>

namespace {

TEST(NumberReading, ATextReadsAsTheNumberItBeginsWith)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"10", 10.0},
        {"10MB", 10.0},
        {"  \t42 rest", 42.0}, // blanks and tabs before the number
        {"+7", 7.0},
        {"-3.5x", -3.5},
        {"0.25", 0.25},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"2.5E-1", 0.25},
        {"1e+2|x", 100.0},
        {"1e", 1.0}, // an exponent without digits is not part of the number
        {"1e+", 1.0},
        {"3ex", 3.0},
        {"", 0.0},
        {"abc", 0.0},
        {"-", 0.0},
        {".", 0.0},
        {"+.e5", 0.0},
        {"\n5", 0.0},          // a line break is not a blank
        {"- 5", 0.0},          // nor may one stand between sign and digits
        {"1e999", 0.0},        // too large to hold
        {"\xEF\xBC\x95", 0.0}, // a full-width digit is no digit here
        {"1\xEF\xBC\x95", 1.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumericReading(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

TEST(NumberReading, WholeNumbersRoundHalfToEvenAndClampAtTheEnds)
{
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    const struct {
        double value;
        qint64 rounded;
    } cases[] = {
        {0.0, 0},
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {2.4999, 2},
        {2.5001, 3},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {-2.6, -3},
        {1e19, kMax},
        {-1e19, kMin},
        {std::numeric_limits<double>::infinity(), kMax},
        {-std::numeric_limits<double>::infinity(), kMin},
        {std::numeric_limits<double>::quiet_NaN(), kMin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(NumberReading, TheRoundingModeOfTheCallerIsKept)
{
    const int previous = std::fegetround();
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    std::fesetround(previous);
}

} // namespace

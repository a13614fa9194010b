// Locale-independent number reading and writing: the C runtime's "%d", "%f", atof and
// "%g"/"%.4f" results on the "C" locale, whatever the process locale is.
#include "platform/Numbers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

// Runs the Numbers parsers and formatters against tables of text and results. The parsers return
// whether a number was read and write their output argument only on success, so each table test
// starts from a known value and checks that a refusal leaves it alone. Reading stops at the first
// character that cannot belong to the number, while formatting is compared as exact strings. The
// last test repeats a few of these calls under a process locale with a decimal comma, and has to
// put the locale back because it is shared by the whole process.
TEST(Numbers, ParseIntReadsLikePercentD)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"42", true, 42},
        {"  -7", true, -7},
        {"+15", true, 15},
        {"12abc", true, 12},
        {"0x10", true, 0},  // the digits stop at the x
        {"3.9", true, 3},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483648", false, 0},  // out of range: not read
        {"-99999999999999999999", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"+-5", false, 0},
        {"abc", false, 0},
        {"true", false, 0},
    };
    for (const Case& c : cases) {
        // 1234 is not a result in the table, so it shows whether ParseInt wrote anything. "0x10"
        // must replace it with 0, while "abc" must leave it at 1234.
        int value = 1234;
        EXPECT_EQ(Numbers::ParseInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 1234) << c.text;
    }
}

TEST(Numbers, ParseFloatReadsLikePercentF)
{
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const Case cases[] = {
        {"0.1", true, 0.1f},
        {" -2.5", true, -2.5f},
        {"+3", true, 3.0f},
        {".5", true, 0.5f},
        {"-.25", true, -0.25f},
        {"5.", true, 5.0f},
        {"1e3", true, 1000.0f},
        {"1.5E-2", true, 0.015f},
        {"1e", true, 1.0f},   // an incomplete exponent is not part of the number
        {"1,5", true, 1.0f},  // the comma is no decimal point
        {"7.25abc", true, 7.25f},
        {"0x10", true, 0.0f},   // no hexadecimal forms
        {"1e-60", true, 0.0f},  // below the smallest float: zero
        {"0.0000000000000000000000000000000000000000000000000000001", true, 0.0f},
        {"1e39", false, 0.0f},  // beyond the float range
        {"1e999", false, 0.0f},
        {"inf", false, 0.0f},
        {"nan", false, 0.0f},
        {"", false, 0.0f},
        {".", false, 0.0f},
        {"-", false, 0.0f},
        {"--1", false, 0.0f},
        {"word", false, 0.0f},
    };
    for (const Case& c : cases) {
        // 99 plays the same part here: "1e-60" succeeds and writes 0, but "1e39" fails and must
        // leave 99 behind.
        float value = 99.0f;
        EXPECT_EQ(Numbers::ParseFloat(c.text, value), c.ok) << c.text;
        // Exact comparison is intended, since a parsed value has to be the same float the compiler
        // makes of the literal.
        EXPECT_EQ(value, c.ok ? c.value : 99.0f) << c.text;
    }
}

TEST(Numbers, ToFloatGivesZeroForNoNumber)
{
    // ToFloat has no success flag, so its caller cannot tell "word" from a real "0". Trailing text
    // is still ignored, as "1," shows.
    EXPECT_EQ(Numbers::ToFloat("word"), 0.0f);
    EXPECT_EQ(Numbers::ToFloat(""), 0.0f);
    EXPECT_EQ(Numbers::ToFloat("1,"), 1.0f);
    EXPECT_EQ(Numbers::ToFloat("-4.5"), -4.5f);
}

TEST(Numbers, ParseBoolTakesAnIntegerOrExactlyTrueOrFalse)
{
    struct Case {
        const char* text;
        bool ok;
        bool value;
    };
    const Case cases[] = {
        {"1", true, true},       {"0", true, false},    {"-3", true, true},    {"true", true, true},
        {"false", true, false},  {" 2", true, true},    {"0x10", true, false}, {"True", false, false},
        {"FALSE", false, false}, {"yes", false, false}, {"", false, false},    {"true ", false, false},
    };
    for (const Case& c : cases) {
        // A bool has no spare value to mark "not written", so each text is parsed twice, starting
        // from true and then from false. "yes" must keep both starting values, whereas "0x10"
        // reads as the integer 0 and must give false both times.
        bool value = true;
        EXPECT_EQ(Numbers::ParseBool(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : true) << c.text;
        value = false;
        Numbers::ParseBool(c.text, value);
        EXPECT_EQ(value, c.ok ? c.value : false) << c.text;
    }
}

TEST(Numbers, FormatsLikePrintf)
{
    EXPECT_EQ(Numbers::FormatInt(0), "0");
    // Written as a subtraction because 2147483648 does not fit in an int, so negating that literal
    // would not be an int expression.
    EXPECT_EQ(Numbers::FormatInt(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(Numbers::FormatFloat(0.1f), "0.1");
    // Six significant digits are kept, so the seven digits of 1234567 are rounded and the exponent
    // form is used.
    EXPECT_EQ(Numbers::FormatFloat(1234567.0f), "1.23457e+06");
    EXPECT_EQ(Numbers::FormatFloat(100.0), "100");
    EXPECT_EQ(Numbers::FormatFloat(-0.5), "-0.5");
    // The smallest power of ten still written plainly: exponent -4 stays fixed, and -5 on the next
    // line switches to the exponent form.
    EXPECT_EQ(Numbers::FormatFloat(0.0001), "0.0001");
    EXPECT_EQ(Numbers::FormatFloat(0.00001), "1e-05");
    EXPECT_EQ(Numbers::FormatFloat(3.0e38), "3e+38");
    EXPECT_EQ(Numbers::FormatFixed(1.0, 4), "1.0000");
    // Not a true tie: the nearest double to 0.12345 is slightly larger, so it rounds away from
    // zero to 0.1235. An exact tie would have gone to the even 0.1234.
    EXPECT_EQ(Numbers::FormatFixed(-0.12345, 4), "-0.1235");
    EXPECT_EQ(Numbers::FormatFixed(2.5, 0), "2");  // rounds half to even, as printf does
    // Prints the exact value of the double nearest 1e30. With 31 digits before the point, the
    // result takes 36 characters, so room for a usual number is not enough.
    EXPECT_EQ(Numbers::FormatFixed(1e30, 4), "1000000000000000019884624838656.0000");
    EXPECT_EQ(Numbers::FormatFixedList({1.0f, -0.5f, 2.0f}, 4), "1.0000, -0.5000, 2.0000");
    EXPECT_EQ(Numbers::FormatFixedList({}, 4), "");
}

TEST(Numbers, IgnoreTheProcessLocale)
{
    // Build a locale with a decimal comma (the machine ships only C and POSIX) and make it
    // the process locale: sscanf would then read "0.5" as 0 and printf write "0,5".
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("starwake_locale_" + std::to_string(::getpid()));
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    std::filesystem::create_directories(dir);
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.utf8").string() + "' >/dev/null 2>&1";
    // GTEST_SKIP returns from the test, so the folder has to be removed before it.
    if (std::system(command.c_str()) != 0) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "localedef could not build de_DE";
    }
    ::setenv("LOCPATH", dir.c_str(), 1);
    // Copied into a string because the pointer from setlocale may be overwritten by the next
    // setlocale call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 0.5);
    EXPECT_STREQ(printed, "0,5");  // the locale is really in force

    float value = 0.0f;
    EXPECT_TRUE(Numbers::ParseFloat("0.5", value));
    EXPECT_EQ(value, 0.5f);
    // A locale-aware reader would take the comma as the decimal point here and give 1.5.
    EXPECT_EQ(Numbers::ToFloat("1,5"), 1.0f);
    EXPECT_EQ(Numbers::FormatFloat(0.5), "0.5");
    EXPECT_EQ(Numbers::FormatFixed(-1.25, 4), "-1.2500");

    // The EXPECT checks above do not return on failure, so this clean-up still runs after one of
    // them and later tests get the earlier locale back.
    std::setlocale(LC_ALL, previous.c_str());
    ::unsetenv("LOCPATH");
    std::filesystem::remove_all(dir);
}

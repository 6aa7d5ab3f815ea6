// Reading the problem-number box and writing numbers back into it.
#include "game/problem_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

namespace irodorin {
namespace {

// Each row is text that must read as a number, with the exact double it must give. EXPECT_EQ
// treats minus zero as equal to 0, so the "minus zero" and "too small, negative" rows do not check
// the sign. Four hundred nines lie far beyond DBL_MAX, about 1.8 times ten to the 308, so those
// rows pin the reading to the largest finite double rather than infinity. The underflow rows put
// their 1 at the 401st decimal place, past the smallest denormal, so they read as zero.
TEST(ProblemValue, ReadableTexts) {
    struct Case {
        const char* name;
        std::string text;
        double value;
    };
    const Case cases[] = {
        {"digits", "3", 3},
        {"point at the end", "3.", 3},
        {"point at the start", ".5", 0.5},
        {"blanks and zeros around", " 03.50 ", 3.5},
        {"integral with a fraction", "1.0", 1},
        {"plus", "+2", 2},
        {"minus", "-1.5", -1.5},
        {"minus zero", "-0", 0},
        {"tabs", "\t8\t", 8},
        {"full-width digit", "３", 3},
        {"full-width plus", "＋２", 2},
        {"full-width minus and point", "－１．５", -1.5},
        {"full-width and ASCII digits mixed", "１2", 12},
        {"ideographic spaces", "　７　", 7},
        {"every blank", " \t　12　\t ", 12},
        {"too large for a double", std::string(400, '9'), DBL_MAX},
        {"too large, negative", "-" + std::string(400, '9'), -DBL_MAX},
        {"too small for a double", "0." + std::string(400, '0') + "1", 0},
        {"too small, negative", "-." + std::string(400, '0') + "1", 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto value = parseProblemValue(row.text);
        // ASSERT_TRUE ends the test at the first row that gives nothing, so the next line never
        // dereferences an empty optional.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, row.value);
    }
}

// The null-character row builds its string with an explicit length of 2, because a plain "5\0"
// literal would stop at the null and test only "5".
TEST(ProblemValue, UnreadableTexts) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"blanks only", "  "},
        {"ideographic space only", "　"},
        {"letters", "abc"},
        {"exponent", "1e3"},
        {"capital exponent", "1E3"},
        {"inf", "inf"},
        {"infinity", "-infinity"},
        {"nan", "nan"},
        {"hex", "0x10"},
        {"grouping", "1,000"},
        {"decimal comma", "2,5"},
        {"two points", "1.2.3"},
        {"plus alone", "+"},
        {"minus alone", "-"},
        {"point alone", "."},
        {"sign and point", "+."},
        {"two signs", "+-5"},
        {"blank after the sign", "- 5"},
        {"blank inside", "5 5"},
        {"sign at the end", "5-"},
        {"full-width letter after digits", "５番"},
        {"full-width colon", "５："},
        {"cut-off full-width digit", "\xEF\xBC"},
        {"null character", std::string("5\0", 2)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(parseProblemValue(row.text), std::nullopt);
    }
}

// Sets the global locale for one test and restores the C one after it.
class GlobalLocale {
public:
    // std::locale::global returns the locale it replaces, so keeping that return value lets the
    // destructor put it back even when an assertion ends the test early.
    explicit GlobalLocale(const std::locale& locale) : m_earlier(std::locale::global(locale)) {}
    ~GlobalLocale() { std::locale::global(m_earlier); }
    // Copying is deleted so that exactly one object restores the earlier locale.
    GlobalLocale(const GlobalLocale&) = delete;
    GlobalLocale& operator=(const GlobalLocale&) = delete;

private:
    std::locale m_earlier;
};

// A locale that writes numbers with a decimal comma, if the machine has one.
std::optional<std::locale> decimalCommaLocale() {
    // The std::locale constructor throws runtime_error for a name the system does not know, so the
    // names are tried in turn and the first installed one is returned. Systems spell these names
    // differently, hence the several variants.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        try {
            return std::locale(name);
        } catch (const std::runtime_error&) {
        }
    }
    return std::nullopt;
}

TEST(ProblemValue, SameUnderADecimalCommaLocale) {
    const auto locale = decimalCommaLocale();
    if (!locale) GTEST_SKIP() << "no German or French locale installed";
    const GlobalLocale global(*locale);
    // std::locale::global on a named locale also sets the C locale that localeconv() reports. This
    // check confirms a decimal comma is really in force; without it, the test would prove nothing
    // about locale independence.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");

    EXPECT_EQ(parseProblemValue("2.5"), 2.5);
    EXPECT_EQ(parseProblemValue(" 03.50 "), 3.5);
    // A reading that followed the locale would accept "2,5" here, so it must still give nothing.
    EXPECT_EQ(parseProblemValue("2,5"), std::nullopt);
    EXPECT_EQ(plainText(3.5), "3.5");
    EXPECT_EQ(plainText(1234567), "1234567");
}

// 0.1 + 0.2 is stored a little above 0.3, and cutting it to 15 significant digits gives "0.3".
// 1e14 + 0.5 needs 16 significant digits, so cutting it to 15 drops the half.
TEST(PlainText, Table) {
    struct Case {
        const char* name;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"small integer", 3, "3"},
        {"hundred", 100, "100"},
        {"negative", -2, "-2"},
        {"zero", 0.0, "0"},
        {"minus zero", -0.0, "0"},
        {"half", 3.5, "3.5"},
        {"negative fraction", -2.5, "-2.5"},
        {"tenth", 0.1, "0.1"},
        {"1.1 from 0.1 + 1.0", 0.1 + 1.0, "1.1"},
        {"0.3 from 0.1 + 0.2", 0.1 + 0.2, "0.3"},
        {"above 100 with a fraction", 99.5 + 1, "100.5"},
        {"a third", 1.0 / 3.0, "0.333333333333333"},
        {"two thirds, rounded", 2.0 / 3.0, "0.666666666666667"},
        {"ten to the minus seven", 1e-7, "0.0000001"},
        {"fifteen digits and a half", 1e14 + 0.5, "100000000000000"},
        {"ten to the fifteen", 1e15, "1000000000000000"},
        {"ten to the twenty", 1e20, "100000000000000000000"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(plainText(row.value), row.text);
    }
}

// Infinity must come out as text that reads back as ±DBL_MAX, and NaN as text that reads back as
// 0.
TEST(PlainText, ExtremesReadBack) {
    // Whatever the box is given must read back as a number: no exponent, inf or nan.
    struct Case {
        const char* name;
        double value;
        double readBack;
    };
    const Case cases[] = {
        {"largest", DBL_MAX, DBL_MAX},
        {"largest negative", -DBL_MAX, -DBL_MAX},
        {"smallest", std::numeric_limits<double>::denorm_min(),
         std::numeric_limits<double>::denorm_min()},
        {"infinity", std::numeric_limits<double>::infinity(), DBL_MAX},
        {"minus infinity", -std::numeric_limits<double>::infinity(), -DBL_MAX},
        {"nan", std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const std::string text = plainText(row.value);
        // These letters catch any exponent, as well as the letters of "inf" and "nan".
        EXPECT_EQ(text.find_first_of("eEinfa"), std::string::npos) << text;
        EXPECT_EQ(parseProblemValue(text), row.readBack) << text;
    }
    // DBL_MAX is an integer of 309 digits, so it is written in full rather than cut to 15
    // significant digits. Its first 17 digits are enough for it to read back as the same double.
    EXPECT_EQ(plainText(DBL_MAX).size(), 309u);
    EXPECT_EQ(plainText(DBL_MAX).substr(0, 17), "17976931348623157");
}

}  // namespace
}  // namespace irodorin

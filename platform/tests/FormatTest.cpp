/*
 * Tests Format, which fills a template's % placeholders from a list of mixed integers, doubles and
 * text. It follows its own rules: its rounding, exponent form and thousands grouping, widths and
 * precisions counted in characters, indexed placeholders, and placeholders it cannot fill left as
 * written. The separators come from the process-wide FormatSettings(), which a test may assign but
 * must restore. UseSystemFormatSettings fills them from the C library's locale, and
 * StoredFormatSettings gives the point form used for stored values.
 */
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/tests/TestEnvironment.h"

using zeth::Format;

TEST(Format, FillsTheClassicPlaceholders) {
    const std::string Name = "Wandhalter";
    // 2.675 gives 2.67 because the stored double lies just below 2.675, while 0.125 is exact and
    // its half goes up. A result that rounds to zero drops its minus sign. A bare %f takes two
    // decimals, %e takes fifteen significant digits and a signed three-digit exponent, and %g uses
    // the exponent form below 0.0001 and for 1E20.
    const std::vector<std::pair<std::string, std::string>> Cases = {
        {Format("%.2f %%", {12.345}), "12.35 %"},
        {Format("%.2f", {0.125}), "0.13"},
        {Format("%.2f", {2.675}), "2.67"},
        {Format("%.2f", {-0.001}), "0.00"},
        {Format("%f", {1.0}), "1.00"},
        {Format("%.0f", {0.5}), "1"},
        {Format("%.1f", {-2.25}), "-2.3"},
        {Format("%.3f", {1234567.0}), "1234567.000"},
        {Format("%n", {1234567.891}), "1,234,567.89"},
        {Format("%e", {1234.5}), "1.23450000000000E+003"},
        {Format("%.3e", {-0.000123456}), "-1.23E-004"},
        {Format("%g", {0.1}), "0.1"},
        {Format("%g", {12.5}), "12.5"},
        {Format("%g", {100.0}), "100"},
        {Format("%g", {1e20}), "1E20"},
        {Format("%g", {0.00001}), "1E-5"},
        {Format("%g", {0.0001}), "0.0001"},
        {Format("%d mm", {240}), "240 mm"},
        {Format("%.3d", {-5}), "-005"},
        {Format("%u", {-1}), "4294967295"},
        {Format("%x", {255}), "FF"},
        {Format("%5d|%-5d|", {42, 42}), "   42|42   |"},
        {Format("%s: %s", {Name, "ü"}), "Wandhalter: ü"},
        {Format("%.3s", {"Füße"}), "Füß"},
        {Format("%4s|", {"ä"}), "   ä|"},
        {Format("%1:s %0:s %s", {"a", "b"}), "b a b"},
        {Format("%*d", {4, 7}), "   7"},
        {Format("%S %D", {"x", 3}), "x 3"},
    };
    // %u shows -1 as its 32-bit unsigned value, and %.3s and %4s count characters rather than
    // bytes. After %1:s and %0:s a plain %s takes the argument following the last one used, index
    // 1 here, and %* takes the width from the next argument.
    for (const auto& [Got, Expected] : Cases) EXPECT_EQ(Got, Expected);
}

TEST(Format, FewerArgumentsLeaveThePlaceholdersAsWritten) {
    EXPECT_EQ(Format("%s of %s", {"one"}), "one of %s");
    EXPECT_EQ(Format("%d and %.2f", {}), "%d and %.2f");
    // An index past the end of the list leaves its placeholder as well.
    EXPECT_EQ(Format("%2:s", {"a"}), "%2:s");
}

TEST(Format, MoreArgumentsAreIgnored) {
    EXPECT_EQ(Format("Load case %d", {3, "extra", 1.5}), "Load case 3");
    EXPECT_EQ(Format("no placeholders", {1}), "no placeholders");
}

TEST(Format, UnknownOrBrokenPlaceholdersStayAsWritten) {
    // %p is unknown and takes no argument, so %n gets the 1 and prints 1.00. A width from "x" is
    // no number, so %*d stays whole. In the last case %n shows "ab" as it is, and %s stays because
    // no argument is left.
    const std::vector<std::pair<std::string, std::string>> Cases = {
        {Format("%p %n", {1, 2.0}), "%p 1.00"},
        {Format("100%", {1}), "100%"},
        {Format("%-", {1}), "%-"},
        {Format("%.", {1}), "%."},
        {Format("%*d", {"x", 1}), "%*d"},
        {Format("%ls", {"x"}), "%ls"},
        {Format("%n%s", {"ab"}), "ab%s"},
    };
    for (const auto& [Got, Expected] : Cases) EXPECT_EQ(Got, Expected);
}

TEST(Format, ArgumentsOfAnotherKindKeepTheirValue) {
    EXPECT_EQ(Format("%d", {2.0}), "2");
    // A double given to %d is shown as a number, 2.5 unrounded and 2.0 as 2.
    EXPECT_EQ(Format("%d", {2.5}), "2.5");
    EXPECT_EQ(Format("%.2f", {3}), "3.00");
    EXPECT_EQ(Format("%f", {"text"}), "text");
    EXPECT_EQ(Format("%s|%s", {7, 0.25}), "7|0.25");
    // NaN and the infinities print as NAN and -INF, whatever the conversion.
    EXPECT_EQ(Format("%.2f|%g", {std::nan(""), -INFINITY}), "NAN|-INF");
}

TEST(Format, UsesTheDecimalAndThousandsSeparatorsOfTheSettings) {
    const zeth::TFormatSettings Saved = zeth::FormatSettings();
    // FormatSettings() returns the settings by reference, so this assignment changes every later
    // call until Saved is put back.
    zeth::FormatSettings() = {',', '.'};
    EXPECT_EQ(Format("%.2f %%|%n|%g", {45.678, 1234.5, 0.5}), "45,68 %|1.234,50|0,5");
    // What is stored keeps the point whatever the user's separators, also in a plain %s.
    EXPECT_EQ(Format(zeth::StoredFormatSettings, "%.2f|%n|%s", {45.678, 1234.5, 0.5}), "45.68|1,234.50|0.5");
    zeth::FormatSettings() = Saved;
}

TEST(Format, StartUpTakesTheSeparatorsOfTheUsersLocaleAndKeepsTheCLibraryOnThePoint) {
    struct Case {
        const char* Locale;
        char Decimal;
        char Thousands;
    };
    const Case Cases[] = {
        {"C", '.', ','},
        {"xx_NOWHERE.UTF-8", '.', ','},  // not installed: the defaults
        {zeth::test::GermanLocale, ',', '.'},
    };
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.Locale);
        // A missing locale is skipped only when it has separators other than the defaults, since
        // the unknown locale is expected to fall back to '.' and ','. GTEST_SKIP ends the whole
        // test, which can only happen at the last case.
        if (!zeth::test::LocaleInstalled(c.Locale) && c.Decimal != '.')
            GTEST_SKIP() << zeth::test::MissingLocale(c.Locale);
        const zeth::test::ScopedProcessLocale Started(c.Locale);
        zeth::UseSystemFormatSettings();
        EXPECT_EQ(zeth::FormatSettings().DecimalSeparator, c.Decimal);
        EXPECT_EQ(zeth::FormatSettings().ThousandSeparator, c.Thousands);
        EXPECT_EQ(Format("%.1f", {2.5}), std::string("2") + c.Decimal + "5");
        // snprintf and strtod still use the point after start-up, even while Format uses the
        // locale's comma.
        char Printed[16];
        std::snprintf(Printed, sizeof Printed, "%.1f", 2.5);
        EXPECT_STREQ(Printed, "2.5");
        EXPECT_EQ(std::strtod("2.5", nullptr), 2.5);
    }
}

TEST(Format, TemplatePercentSequencesAreNeverInterpretedByPrintf) {
    EXPECT_EQ(Format("%n%n%s%s%x", {}), "%n%n%s%s%x");
    // FloatToStr shows 15 significant digits of one third.
    EXPECT_EQ(zeth::FloatToStr(1.0 / 3.0), "0.333333333333333");
}

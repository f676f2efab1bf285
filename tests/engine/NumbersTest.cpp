// Whole-text numbers: the same answers from from_chars and from the strtod
// reading that builds without a floating-point from_chars use.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Numbers.hpp"

namespace {

// The value counts only when valid is true; the rows to be refused just hold 0.
struct Case {
    std::string_view text;
    bool valid;
    double value;
};

const Case kDecimals[] = {
    {"0.5", true, 0.5}, {"12", true, 12},    {"-3.25", true, -3.25}, {"1e3", true, 1000}, {".5", true, 0.5},
    {"0", true, 0},     {"", false, 0},      {"+1", false, 0},       {" 1", false, 0},    {"1 ", false, 0},
    {"1.5s", false, 0}, {"0x10", false, 0},  {"abc", false, 0},      {"1,5", false, 0},   {"-", false, 0},
    {"\t2", false, 0},  {"1e400", false, 0}, {"1e", false, 0},
};

TEST(NumbersTest, DecimalsAreWholeTextNumbers) {
    for (const Case& c : kDecimals) {
        // No row expects -99, so an output that was never written can't pass for a result.
        double parsed = -99;
        EXPECT_EQ(engine::parseNumber(c.text, parsed), c.valid) << c.text;
        if (c.valid) {
            EXPECT_DOUBLE_EQ(parsed, c.value) << c.text;
        }
    }
}

TEST(NumbersTest, TheStrtodReadingAgreesWithFromChars) {
    for (const Case& c : kDecimals) {
        double viaStrtod = -99, viaFromChars = -99;
        const bool strtodValid = engine::detail::parseDoubleWithStrtod(c.text, viaStrtod);
        EXPECT_EQ(strtodValid, c.valid) << c.text;
        // The values are compared only where both ways accept the text; the check above already
        // reports a wrong verdict from strtod.
        if (engine::parseNumber(c.text, viaFromChars) && strtodValid) {
            EXPECT_DOUBLE_EQ(viaStrtod, viaFromChars) << c.text;
        }
    }
}

TEST(NumbersTest, WholeNumbersRefuseSignsAndRanges) {
    std::uint64_t seed = 0;
    EXPECT_TRUE(engine::parseNumber("18446744073709551615", seed));
    EXPECT_EQ(seed, UINT64_MAX);
    // One more than the largest 64-bit value, so it must be refused, not wrapped round to 0.
    EXPECT_FALSE(engine::parseNumber("18446744073709551616", seed));
    EXPECT_FALSE(engine::parseNumber("-1", seed));
    int index = 0;
    EXPECT_TRUE(engine::parseNumber("-2", index));
    EXPECT_EQ(index, -2);
    EXPECT_FALSE(engine::parseNumber("2.0", index));
}

TEST(NumbersTest, ShortestDecimalsReadBackTheSameEitherWay) {
    for (const double value : {5.0, 2.5, 0.1, -3.25, 1e21, 1.0 / 3.0, 0.0}) {
        const std::string text = engine::shortestDecimal(value);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
        EXPECT_EQ(engine::detail::shortestDecimalByDigits(value), text)
            << "the browser build's way gives the same text";
    }
    EXPECT_EQ(engine::shortestDecimal(5), "5");
}

}  // namespace

// Number lines, Str$, Val, digit formats and colour numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "runtime/Convert.h"

namespace {

// Pins down how text becomes numbers and numbers become text, by passing literal inputs to free
// functions in rt and comparing exact results. The larger sets of cases sit in local tables walked
// by a loop that streams the input into the failure message, so a bad row is named and the
// remaining rows still run. Reading a number line is strict and answers with a result code, while
// Val takes what it can from the start of the text and gives 0 when no number is there. The tests
// share no state and can run in any order.
struct ParseCase {
    const char* text;
    rt::Width width;
    rt::ParseResult result;
    int32_t value;
};

TEST(ConvertTest, NumberLinesTellOverflowFromMismatch)
{
    using rt::ParseResult;
    using rt::Width;
    // The rows sit on both sides of each limit, as with 32767 and 32768. Digits that form a number
    // but do not fit are Overflow, even when too long for 64 bits; text that is not one whole
    // number, such as "3x" or "1.5", is Mismatch.
    const ParseCase cases[] = {
        {" 3 ", Width::Int16, ParseResult::Ok, 3},
        {"-1 ", Width::Int16, ParseResult::Ok, -1},
        {"\t7\t", Width::Int16, ParseResult::Ok, 7},
        {"+5", Width::Int16, ParseResult::Ok, 5},
        {"007", Width::Int16, ParseResult::Ok, 7},
        {"32767", Width::Int16, ParseResult::Ok, 32767},
        {"-32768", Width::Int16, ParseResult::Ok, -32768},
        {"32768", Width::Int16, ParseResult::Overflow, 0},
        {"-32769", Width::Int16, ParseResult::Overflow, 0},
        {"99999999999999999999999999", Width::Int16, ParseResult::Overflow, 0},
        {" 2147483647 ", Width::Int32, ParseResult::Ok, 2147483647},
        {"-2147483648", Width::Int32, ParseResult::Ok, INT32_MIN},
        {"2147483648", Width::Int32, ParseResult::Overflow, 0},
        {" 255 ", Width::Byte, ParseResult::Ok, 255},
        {"256", Width::Byte, ParseResult::Overflow, 0},
        {"-1", Width::Byte, ParseResult::Overflow, 0},
        {"", Width::Int16, ParseResult::Mismatch, 0},
        {"   ", Width::Int16, ParseResult::Mismatch, 0},
        {"abc", Width::Int16, ParseResult::Mismatch, 0},
        {"3x", Width::Int16, ParseResult::Mismatch, 0},
        {"- 5", Width::Int16, ParseResult::Mismatch, 0},
        {"1.5", Width::Int32, ParseResult::Mismatch, 0},
        {"1 2", Width::Int32, ParseResult::Mismatch, 0},
    };
    for (const ParseCase& c : cases) {
        // No row expects 12345, so a failed read that still wrote something, even 0, is caught by
        // the second check.
        int32_t out = 12345;
        EXPECT_EQ(rt::ParseNumber(c.text, c.width, out), c.result) << '"' << c.text << '"';
        EXPECT_EQ(out, c.result == ParseResult::Ok ? c.value : 12345) << '"' << c.text << "\" changes the value only when read";
    }
    // Without a width argument the variable's type sets the range.
    int16_t small = 9;
    EXPECT_EQ(rt::ParseNumber("40000", small), rt::ParseResult::Overflow);
    EXPECT_EQ(small, 9);
    uint8_t byte = 0;
    EXPECT_EQ(rt::ParseNumber(" 255 ", byte), rt::ParseResult::Ok);
    EXPECT_EQ(byte, 255);
}

TEST(ConvertTest, WritesNumbersAsTheOldRuntime)
{
    EXPECT_EQ(rt::NumberLine(3), " 3 ");
    EXPECT_EQ(rt::NumberLine(-1), "-1 ");
    EXPECT_EQ(rt::NumberLine(0), " 0 ");
    // The lowest value has no positive counterpart in 64 bits, so code that negates first to get
    // the digits would overflow here.
    EXPECT_EQ(rt::NumberLine(INT64_MIN), "-9223372036854775808 ");
    EXPECT_EQ(rt::Str(int64_t{42}), " 42");
    EXPECT_EQ(rt::Str(int64_t{-42}), "-42");
    EXPECT_EQ(rt::Str(0.5), " .5");
    EXPECT_EQ(rt::Str(-3.25), "-3.25");
    EXPECT_EQ(rt::Str(2.0), " 2");
}

TEST(ConvertTest, ValReadsTheNumberAtTheStart)
{
    // Blanks between digits are skipped, D marks an exponent as E does, and an exponent without
    // digits is dropped. Four hex digits are read as a signed 16-bit value, which makes &HFFFF -1.
    const std::pair<const char*, double> cases[] = {
        {"12abc", 12}, {" 1 2 3", 123}, {"-3.5", -3.5}, {".5", 0.5}, {"1e3", 1000}, {"2D2", 200},
        {"1,5", 1}, {"&H1F", 31}, {"&HFFFF", -1}, {"&O17", 15}, {"abc", 0}, {"", 0}, {"--1", 0}, {"1e", 1},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(rt::Val(text), value) << '"' << text << '"';
}

TEST(ConvertTest, CIntRoundsHalvesToEvenAndRefusesWhatLeaves16Bits)
{
    // The range applies to the rounded value: 32767.5 goes to the even 32768 and is refused, while
    // -32768.5 goes to -32768 and fits.
    const std::pair<double, std::optional<int16_t>> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {11.75, 12}, {10.5, 10}, {9.75, 10}, {2.4999, 2}, {-2.5001, -3}, {7, 7},
        {32767, 32767}, {32767.4, 32767}, {32767.5, std::nullopt}, {32768, std::nullopt},
        {-32768, -32768}, {-32768.5, -32768}, {-32768.6, std::nullopt}, {-32769, std::nullopt},
        {1e300, std::nullopt}, {std::numeric_limits<double>::infinity(), std::nullopt},
        {-std::numeric_limits<double>::infinity(), std::nullopt}, {std::nan(""), std::nullopt},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(rt::CInt(value), expected) << value;
    EXPECT_EQ(rt::CInt(rt::Val("2.5")), 2) << "as a typed number is rounded";
}

TEST(ConvertTest, DigitFormatsPadWithZerosAndShowLongerNumbersInFull)
{
    EXPECT_EQ(rt::FormatDigits(1, "0"), "1");
    EXPECT_EQ(rt::FormatDigits(1, "00"), "01");
    EXPECT_EQ(rt::FormatDigits(1, "000"), "001");
    EXPECT_EQ(rt::FormatDigits(42, "0000"), "0042");
    EXPECT_EQ(rt::FormatDigits(12345, "00"), "12345");
    // The sign does not count towards the digits.
    EXPECT_EQ(rt::FormatDigits(-5, "000"), "-005");
    EXPECT_EQ(rt::FormatDigits(12, ""), "12");
}

TEST(ConvertTest, ColourNumbersHaveRedInTheLowestByte)
{
    EXPECT_EQ(rt::RGB(255, 0, 0), 255);
    EXPECT_EQ(rt::RGB(0, 255, 0), 65280);
    EXPECT_EQ(rt::RGB(0, 0, 255), 16711680);
    EXPECT_EQ(rt::RGB(255, 255, 255), 16777215);
    // Being constexpr, this also requires RGB to work at compile time. Three different parts, 1 +
    // 2 * 256 + 3 * 65536, would reveal swapped channels.
    constexpr int32_t c = rt::RGB(1, 2, 3);
    EXPECT_EQ(rt::RedOf(c), 1);
    EXPECT_EQ(rt::GreenOf(c), 2);
    EXPECT_EQ(rt::BlueOf(c), 3);
}

} // namespace

// The string functions count characters of UTF-8 text, not bytes.
#include <gtest/gtest.h>

#include "runtime/Strings.h"

namespace {

const std::string Cafe = "Caf\xC3\xA9 \xE2\x82\xAC"; // "Café €": 6 characters, 9 bytes

TEST(StringsTest, CountCharactersNotBytes)
{
    EXPECT_EQ(rt::Len(Cafe), 6);
    EXPECT_EQ(rt::Left(Cafe, 4), "Caf\xC3\xA9");
    EXPECT_EQ(rt::Right(Cafe, 1), "\xE2\x82\xAC");
    EXPECT_EQ(rt::Mid(Cafe, 4, 1), "\xC3\xA9");
    EXPECT_EQ(rt::Mid(Cafe, 5), " \xE2\x82\xAC");
    // Positions count characters from 1: the euro sign is character 6, though its first byte is
    // the seventh.
    EXPECT_EQ(rt::InStr(Cafe, "\xE2\x82\xAC"), 6);
    EXPECT_EQ(rt::InStr(5, "a,b,c", ","), 0);
    // The search starts at character 3, past the comma at 2, yet the result, 4, counts from the
    // start of the text.
    EXPECT_EQ(rt::InStr(3, "a,b,c", ","), 4);
    EXPECT_EQ(rt::InStr("abc", "x"), 0);
    EXPECT_EQ(rt::InStr("abc", ""), 1);
}

TEST(StringsTest, OutOfRangeCountsAreClamped)
{
    EXPECT_EQ(rt::Left("abc", 10), "abc");
    EXPECT_EQ(rt::Left("abc", -1), "");
    EXPECT_EQ(rt::Right("abc", 10), "abc");
    EXPECT_EQ(rt::Mid("abc", 10), "");
    // A start of 0 is taken as 1 and the length stays 2, hence "ab".
    EXPECT_EQ(rt::Mid("abc", 0, 2), "ab");
    EXPECT_EQ(rt::Mid("abc", 2, 100), "bc");
    EXPECT_EQ(rt::InStr(0, "abc", "a"), 1);
}

TEST(StringsTest, StrayBytesCountAsOneCharacterEachAndSurvive)
{
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \xE9 escape.
    const std::string broken = "a\xE9" "b"; // a Windows-1252 é that was never decoded
    EXPECT_EQ(rt::Len(broken), 3);
    EXPECT_EQ(rt::Mid(broken, 2, 1), "\xE9");
    EXPECT_EQ(rt::UCase(broken), "A\xE9" "B");
}

TEST(StringsTest, TrimAndCase)
{
    EXPECT_EQ(rt::Trim("  a b  "), "a b");
    EXPECT_EQ(rt::LTrim("  a "), "a ");
    EXPECT_EQ(rt::RTrim(" a  "), " a");
    EXPECT_EQ(rt::Trim("   "), "");
    EXPECT_EQ(rt::UCase(Cafe), "CAF\xC3\x89 \xE2\x82\xAC");
    EXPECT_EQ(rt::LCase("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
}

} // namespace

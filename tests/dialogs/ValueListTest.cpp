// Value-list files: the reading rule as the callers use it (every value, the first non-empty one),
// and what an unreadable or damaged list gives.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

#include "dialogs/ValueList.h"
#include "runtime/TextFile.h"

namespace {

class ValueListTest : public ::testing::Test {
protected:
    std::string Make(const std::string& bytes)
    {
        const std::string path = QDir(dir_.path()).filePath("list.txt").toStdString();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }
    QTemporaryDir dir_;
};

TEST_F(ValueListTest, ReadsValuesByTheListRule)
{
    std::vector<std::string> values;
    ASSERT_TRUE(ValueList::ReadAll(Make("one\r\ntwo\r\nthree\r\n"), values));
    EXPECT_EQ(values, (std::vector<std::string>{"one", "two", "three"})) << "no empty value after the last line end";
    ASSERT_TRUE(ValueList::ReadAll(Make("Rock, Pop\r\n\"Smith, John\"\r\n\r\n  007\r\n"), values));
    EXPECT_EQ(values, (std::vector<std::string>{"Rock", "Pop", "Smith, John", "", "007"}));
    ASSERT_TRUE(ValueList::ReadAll(Make("\r\n"), values));
    EXPECT_EQ(values, std::vector<std::string>{""}) << "an empty list as the field dialog writes it";

    std::string first;
    ASSERT_TRUE(ValueList::FirstNonEmpty(Make("\r\n   \r\n,second\r\n"), first));
    EXPECT_EQ(first, "second");
    ASSERT_TRUE(ValueList::FirstNonEmpty(Make(""), first));
    EXPECT_EQ(first, "");
}

TEST_F(ValueListTest, UnreadableOrDamagedListsSayWhyAndNameTheFile)
{
    std::vector<std::string> values{"stale"};
    std::string why;
    const std::string missing = QDir(dir_.path()).filePath("none.txt").toStdString();
    EXPECT_FALSE(ValueList::ReadAll(missing, values, &why));
    EXPECT_TRUE(values.empty());
    EXPECT_NE(why.find(missing), std::string::npos);

    EXPECT_FALSE(ValueList::ReadAll(dir_.path().toStdString(), values, &why)) << "a folder is not a list";

    // A value past the length bound ends the read; the values before it stay read.
    const std::string path = Make("a\r\nb\r\n" + std::string(rt::MaxReadLength + 1, 'x') + "\r\nc\r\n");
    EXPECT_FALSE(ValueList::ReadAll(path, values, &why));
    EXPECT_EQ(values, (std::vector<std::string>{"a", "b"}));
    EXPECT_NE(why.find(path), std::string::npos);
}

// A list too large for anyone to keep is damaged: refused at once, before a byte is read. Up to the
// bound a list is read, and only as far as the value wanted.
TEST_F(ValueListTest, ListsLargerThan64MiBAreRefusedAsDamaged)
{
    const size_t bound = static_cast<size_t>(ValueList::MaxListBytes);
    std::string lines = "\r\n";
    while (lines.size() * 2 <= bound - 6)
        lines += lines;
    lines += std::string_view(lines).substr(0, (bound - 6 - lines.size()) & ~size_t(1));
    const std::string atBound = Make(lines + std::string(bound - lines.size(), 'v'));
    std::string first, why;
    ASSERT_TRUE(ValueList::FirstNonEmpty(atBound, first, &why)) << why;
    EXPECT_EQ(first.size(), bound - lines.size());

    const std::string over = Make("first\r\n" + lines + "\r\n\r\n\r\n\r\n");
    std::vector<std::string> values{"stale"};
    EXPECT_FALSE(ValueList::FirstNonEmpty(over, first, &why));
    EXPECT_EQ(first, "");
    EXPECT_NE(why.find("damaged"), std::string::npos) << why;
    EXPECT_NE(why.find(over), std::string::npos) << why;
    EXPECT_FALSE(ValueList::ReadAll(over, values, &why));
    EXPECT_TRUE(values.empty());

    // The first value found ends the read: what follows it is never looked at.
    int taken = 0;
    EXPECT_TRUE(ValueList::ForEachValue(Make("one\r\ntwo\r\n" + std::string(rt::MaxReadLength + 1, 'x')),
                                        [&](const std::string&) { ++taken; return false; }, &why));
    EXPECT_EQ(taken, 1);
}

} // namespace

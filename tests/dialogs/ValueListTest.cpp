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

} // namespace

// Whole files as bytes: what is there comes back exactly; a missing file is told apart from one
// that cannot be read, and a pipe or a folder at the path never holds the reader up.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <string>
#include <sys/stat.h>

#include "runtime/FileBytes.h"
#include "support/Files.h"

namespace {

TEST(FileBytes, ReadsTheBytesAsTheyAre)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("odd.ini").toStdString();
    const std::string bytes = std::string("a\nb\r\n\xE9\0z", 8);
    WriteBytes(path, bytes);
    std::string read = "stale";
    EXPECT_EQ(rt::ReadFileBytes(path, read), rt::ReadBytesResult::Ok);
    EXPECT_EQ(read, bytes);

    WriteBytes(path, "");
    EXPECT_EQ(rt::ReadFileBytes(path, read), rt::ReadBytesResult::Ok);
    EXPECT_EQ(read, "");
}

TEST(FileBytes, MissingAndUnreadable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string read, error;
    EXPECT_EQ(rt::ReadFileBytes(dir.filePath("none").toStdString(), read, &error), rt::ReadBytesResult::Missing);

    const std::string fifo = dir.filePath("pipe").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string big = dir.filePath("big").toStdString();
    WriteBytes(big, std::string(100, 'x'));
    struct { std::string path; int64_t max; } cases[] = {
        {fifo, 1 << 20}, {dir.path().toStdString(), 1 << 20}, {big, 99}, {"", 1 << 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        error.clear();
        EXPECT_EQ(rt::ReadFileBytes(c.path, read, &error, c.max), rt::ReadBytesResult::Failed);
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(read.empty());
    }
}

}  // namespace

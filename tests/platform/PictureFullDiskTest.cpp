// Saving a picture on a full disk: the old file stays as it was, nothing is left beside it, and the
// reason is the system's own.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <string>

#include "PictureTestFixtures.h"
#include "platform/PictureFile.h"
#include "support/FullDisk.h"

using namespace picture_test;

namespace {

struct FullCase {
    const char* name;
    size_t freeBytes;
    int side;   // the picture's width and height; the bitmap takes about 3 bytes a pixel
};

void PrintTo(const FullCase& c, std::ostream* os) { *os << c.name; }

class PictureFullDisk : public ::testing::TestWithParam<FullCase> {};

TEST_P(PictureFullDisk, KeepsTheOldPictureAndGivesTheSystemText)
{
    UseBuildProgramFolder();
    const FullCase& c = GetParam();
    FullDisk disk(c.freeBytes);
    SCOPED_TRACE(disk.Kind());
    const std::string path = disk.Folder() + "/export.bmp";
    WriteBytes(QString::fromStdString(path), "the old export");
    const QImage picture = Gradient(c.side, c.side);

    const std::string report = disk.Run([&] {
        std::string error;
        return plat::WritePictureFile(picture, path, plat::SaveFormat::Bmp, 0, &error) ? std::string("saved")
                                                                                      : "failed: " + error;
    });
    EXPECT_EQ(report, "failed: " + disk.ExpectedError());
    EXPECT_EQ(ReadBytes(QString::fromStdString(path)), QByteArray("the old export"));
    EXPECT_EQ(QDir(QString::fromStdString(disk.Folder())).entryList(QDir::Files | QDir::Hidden),
              QStringList{"export.bmp"});
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureFullDisk,
                         ::testing::Values(FullCase{"SmallPictureNothingFree", 0, 8},
                                           FullCase{"LargerPictureEightKiBFree", 8192, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Saving pictures: a 256-colour bitmap with a colour table, every format saved reading back,
// whole-file replacement, a damaged picture library module, and the control's
// Overwrite, ReduceTo and SaveAs in the format asked for.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/ImageMan.h"
#include "platform/PictureFile.h"
#include "runtime/FormsQt.h"
#include "support/FreshProcess.h"
#include "PictureTestFixtures.h"

using namespace picture_test;

namespace {

// Exercises the picture writer and reader through real files in a temporary folder that each
// fixture test gets for itself. Most checks write a generated picture, then look at the raw header
// bytes, decode the file again, or list the folder to see what is left in it. The same writer is
// reached in two ways: directly through the plat functions, and through a picture control on a
// form, which adds its own overwrite rule and choice of format. The fixture points the program at
// the build's folder before each test body, since the picture library must be set up before it is
// used.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Reads the little-endian 16-bit depth at offset 28: 14 bytes of file header plus 14 into the info
// header. Data under 30 bytes or without the BM mark gives -1, which matches no depth a test
// expects.
int BitsPerPixel(const QByteArray& bmp)
{
    return bmp.size() < 30 || !bmp.startsWith("BM") ? -1 : qFromLittleEndian<quint16>(bmp.constData() + 28);
}

class PictureSave : public ::testing::Test {
protected:
    void SetUp() override { UseBuildProgramFolder(); }
    void TearDown() override { rt::ResetForms(); }
    std::string Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)).toStdString(); }
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also be
    // noticed.
    QStringList Entries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }
    // The test framework builds a new fixture object for each test, so the folder starts empty and
    // goes away with the object.
    QTemporaryDir dir_;
};

TEST_F(PictureSave, ReducedBitmapHasAnEightBitColourTable)
{
    const QImage gradient = Gradient(256, 128);
    // Guards the test itself: with 256 colours or fewer in the source, the reduction checks below
    // would pass without any reduction. Here red equals x and green differs on each row, giving
    // 256 * 128 = 32768 colours.
    ASSERT_GT(DistinctColours(gradient), 256);
    std::string error;
    ASSERT_TRUE(plat::WritePictureFile(gradient, Path("g.bmp"), plat::SaveFormat::Bmp, 256, &error)) << error;

    const QByteArray bytes = ReadBytes(QString::fromStdString(Path("g.bmp")));
    EXPECT_EQ(BitsPerPixel(bytes), 8);
    // Offset 46 is 32 bytes into the info header. Zero passes as well; in an 8-bit bitmap it means
    // a full table of 256.
    EXPECT_LE(qFromLittleEndian<quint32>(bytes.constData() + 46), 256u);   // colours in the table
    const plat::DecodedPicture back = plat::ReadPictureFile(Path("g.bmp"));
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.image.size(), QSize(256, 128));
    EXPECT_LE(DistinctColours(back.image), 256);

    // Without a reduction the bitmap keeps its full colour.
    ASSERT_TRUE(plat::WritePictureFile(gradient, Path("full.bmp"), plat::SaveFormat::Bmp, 0, &error)) << error;
    EXPECT_EQ(BitsPerPixel(ReadBytes(QString::fromStdString(Path("full.bmp")))), 24);
}

// One row of the read-back table. The name becomes part of the test's name, so it must be unique
// and use only letters, digits and underscores.
struct ReadBackCase {
    const char* name;
    const char* file;
    plat::SaveFormat format;
    // 0 saves without a reduction; 256 asks for one.
    int colours;
    // Largest difference allowed in each of red, green and blue; 0 demands the exact colour.
    int tolerance;
    bool needsGhostscript;
};

// Found by the test framework through the argument's namespace, so a failing case is shown by name
// instead of as raw bytes.
void PrintTo(const ReadBackCase& c, std::ostream* os) { *os << c.name; }

class PictureReadBack : public PictureSave, public ::testing::WithParamInterface<ReadBackCase> {};

TEST_P(PictureReadBack, SavedPictureReadsBackWithItsSizeAndColours)
{
    const ReadBackCase& c = GetParam();
    // Skips before anything is written, so a machine without the program reports the EPS cases as
    // skipped, not failed.
    if (c.needsGhostscript && !HaveGhostscript())
        GTEST_SKIP() << "Ghostscript (gs) is not installed";
    std::string error;
    ASSERT_TRUE(plat::WritePictureFile(TwoColours(64, 48), Path(c.file), c.format, c.colours, &error)) << error;
    const plat::DecodedPicture back = plat::ReadPictureFile(Path(c.file));
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_NEAR(back.image.width(), 64, 1);
    EXPECT_NEAR(back.image.height(), 48, 1);
    // In a picture 64 wide, red covers x 0 to 31 and blue 32 to 63. Columns 16 and 48 lie
    // mid-half, away from the edge where lossy compression blends the two.
    EXPECT_TRUE(Near(back.image.pixel(16, 24), kRed, c.tolerance));
    EXPECT_TRUE(Near(back.image.pixel(48, 24), kBlue, c.tolerance));
    EXPECT_EQ(Entries(), QStringList{QString::fromLatin1(c.file)}) << "a temporary file was left behind";
}

// Lossless formats must match exactly, even when reduced or limited to a palette, because two
// colours fit in any table of 256. JPEG and EPS get some slack.
INSTANTIATE_TEST_SUITE_P(
    Formats, PictureReadBack,
    ::testing::Values(ReadBackCase{"bmp", "p.bmp", plat::SaveFormat::Bmp, 0, 0, false},
                      ReadBackCase{"jpeg", "p.jpg", plat::SaveFormat::Jpeg, 0, 40, false},
                      ReadBackCase{"jpeg_reduced", "p.jpeg", plat::SaveFormat::Jpeg, 256, 40, false},
                      ReadBackCase{"eps", "p.eps", plat::SaveFormat::Eps, 0, 8, true},
                      ReadBackCase{"eps_reduced", "p.eps", plat::SaveFormat::Eps, 256, 8, true},
                      ReadBackCase{"tiff", "p.tif", plat::SaveFormat::Tiff, 0, 0, false},
                      ReadBackCase{"png", "p.png", plat::SaveFormat::Png, 0, 0, false},
                      ReadBackCase{"png_reduced", "p.png", plat::SaveFormat::Png, 256, 0, false},
                      ReadBackCase{"pcx", "p.pcx", plat::SaveFormat::Pcx, 0, 0, false},
                      ReadBackCase{"gif", "p.gif", plat::SaveFormat::Gif, 0, 0, false}),
    [](const ::testing::TestParamInfo<ReadBackCase>& info) { return std::string(info.param.name); });

TEST_F(PictureSave, ReplacesAnExistingFileWholeAndReportsFailures)
{
    WriteBytes(QString::fromStdString(Path("out.bmp")), "old contents");
    std::string error;
    ASSERT_TRUE(plat::WritePictureFile(TwoColours(8, 8), Path("out.bmp"), plat::SaveFormat::Bmp, 0, &error)) << error;
    // The 12 old bytes alone would give -1, so 24 shows that a real bitmap took their place.
    EXPECT_EQ(BitsPerPixel(ReadBytes(QString::fromStdString(Path("out.bmp")))), 24);
    EXPECT_EQ(Entries(), QStringList{"out.bmp"});

    // Failures say why and leave the existing file as it was.
    const QByteArray before = ReadBytes(QString::fromStdString(Path("out.bmp")));
    EXPECT_FALSE(plat::WritePictureFile(QImage(), Path("out.bmp"), plat::SaveFormat::Bmp, 0, &error));
    EXPECT_FALSE(error.empty());
    // Cleared before each further attempt, so a message left from the previous failure cannot
    // satisfy the next check.
    error.clear();
    // The picture and path are good here; only the colour count of 1000 is refused.
    EXPECT_FALSE(plat::WritePictureFile(TwoColours(8, 8), Path("out.bmp"), plat::SaveFormat::Bmp, 1000, &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(plat::WritePictureFile(TwoColours(8, 8), Path("no/such/folder/x.bmp"), plat::SaveFormat::Bmp, 0,
                                        &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(QString::fromStdString(Path("out.bmp"))), before);
    EXPECT_EQ(Entries(), QStringList{"out.bmp"});
}

// The picture library module is opened at the first save, once for the process, from the program
// folder first; a damaged one there makes saving fail with the reason and leaves the file alone.
TEST_F(PictureSave, ADamagedPictureLibraryModuleFailsTheSaveAndKeepsTheFile)
{
    // The parent run plants the bad module and starts this test again in a new process, because a
    // library already opened in this one would hide the damage. The child skips this block and
    // does the checks.
    if (!InFreshProcess()) {
        QTemporaryDir folder;
        WriteBytes(folder.filePath("kestrova-magick.so"), "not a shared library");
        RunInFreshProcess({{"KESTROVA_TEST_MODULE_FOLDER", folder.path().toStdString()}});
        return;
    }
    // Replaces the folder chosen in SetUp, and must come before the first save, when the module is
    // looked up.
    plat::SetProgramFolderForTests(std::getenv("KESTROVA_TEST_MODULE_FOLDER"));
    WriteBytes(QString::fromStdString(Path("keep.bmp")), "old contents");

    std::string error;
    EXPECT_FALSE(plat::WritePictureFile(TwoColours(8, 8), Path("keep.bmp"), plat::SaveFormat::Bmp, 0, &error));
    EXPECT_NE(error.find("the picture library could not be loaded"), std::string::npos) << error;
    // There is no error argument in this call, so a null image is the sign of failure.
    EXPECT_TRUE(plat::ReduceColours(TwoColours(8, 8), 16, false).isNull());
    EXPECT_EQ(ReadBytes(QString::fromStdString(Path("keep.bmp"))), QByteArray("old contents"));
    EXPECT_EQ(Entries(), QStringList{"keep.bmp"});
}

TEST_F(PictureSave, ControlReducesAndSavesHonouringOverwrite)
{
    plat::ImageMan& control = rt::Default<PictureWindow>().Pic;
    EXPECT_FALSE(control.SaveAs(Path("nothing.bmp")));   // no picture yet
    EXPECT_FALSE(control.LastError().empty());

    control.SetImage(rt::FromQImage(Gradient(128, 64)));
    ASSERT_TRUE(control.ReduceTo(256, true)) << control.LastError();
    EXPECT_LE(DistinctColours(rt::ToQImage(control.Image())), 256);

    WriteBytes(QString::fromStdString(Path("sheet.bmp")), "keep me");
    EXPECT_FALSE(control.SaveAs(Path("sheet.bmp")));   // Overwrite is 0 by default
    EXPECT_EQ(ReadBytes(QString::fromStdString(Path("sheet.bmp"))), QByteArray("keep me"));

    // Stays on for the rest of the test; the PNG save below needs it to replace sheet.bmp again.
    control.SetOverwrite(1);
    ASSERT_TRUE(control.SaveAs(Path("sheet.bmp"))) << control.LastError();
    // No colour count is passed to SaveAs: the depth of 8 comes from the picture that ReduceTo
    // left in the control.
    EXPECT_EQ(BitsPerPixel(ReadBytes(QString::fromStdString(Path("sheet.bmp")))), 8);

    ASSERT_TRUE(control.SaveAs(Path("sheet.jpg"))) << control.LastError();
    EXPECT_TRUE(plat::ReadPictureFile(Path("sheet.jpg")).ok());

    // The type asked for, whatever the name ends in.
    ASSERT_TRUE(control.SaveAs(Path("sheet.bmp"), "png")) << control.LastError();
    // The eight-byte PNG signature, checked on the raw bytes because the name still ends in .bmp.
    EXPECT_TRUE(ReadBytes(QString::fromStdString(Path("sheet.bmp"))).startsWith("\x89PNG\r\n\x1a\n"));

    EXPECT_FALSE(control.SaveAs(Path("sheet.wmf")));   // not a format the control saves
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("sheet.wmf"))));
}

TEST(SaveFormatOf, TheExtensionNamesTheFormat)
{
    // Covers upper-case extensions, formats that are not saved, and names without an extension. In
    // "/x.png/a" the dot belongs to the folder, so it must not count.
    const std::pair<const char*, std::optional<plat::SaveFormat>> cases[] = {
        {"a.bmp", plat::SaveFormat::Bmp}, {"/x/a.JPG", plat::SaveFormat::Jpeg}, {"a.jpeg", plat::SaveFormat::Jpeg},
        {"a.eps", plat::SaveFormat::Eps}, {"a.tif", plat::SaveFormat::Tiff}, {"a.TIFF", plat::SaveFormat::Tiff},
        {"a.png", plat::SaveFormat::Png}, {"a.pcx", plat::SaveFormat::Pcx}, {"a.gif", plat::SaveFormat::Gif},
        {"a.wmf", std::nullopt}, {"a.pcd", std::nullopt}, {"a", std::nullopt}, {"/x.png/a", std::nullopt},
    };
    for (const auto& [name, format] : cases)
        EXPECT_EQ(plat::SaveFormatOf(name), format) << name;
    EXPECT_EQ(plat::SaveFormatOfExtension("png"), plat::SaveFormat::Png);
    // A bare extension is accepted with or without its dot and in either case, but a path such as
    // "x/png" is not an extension.
    EXPECT_EQ(plat::SaveFormatOfExtension(".GIF"), plat::SaveFormat::Gif);
    EXPECT_EQ(plat::SaveFormatOfExtension("x/png"), std::nullopt);
}

}  // namespace

// Exporting the active sheet as the export command leaves it to do (ExportFile, ExportTitle and the
// default extension of the filter picked): the type written for each filter and name, the box
// image's size and colours, the double cover's two files beside the chosen one, the CD label's
// face alone, and a file that cannot be written.
#include <gtest/gtest.h>

#include <QDir>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/PictureFile.h"
#include "printing/PrintFixture.h"
#include "support/UnwritableFolder.h"

namespace {

using namespace print_test;
namespace fs = std::filesystem;

const QColor Blue(0, 0, 255), Green(0, 255, 0);

std::string TypeOfBytes(const std::string& bytes)
{
    if (bytes.rfind("BM", 0) == 0)
        return "bmp";
    if (bytes.rfind("\xFF\xD8", 0) == 0)
        return "jpg";
    if (bytes.rfind("%!PS-Adobe-3.0 EPSF", 0) == 0)
        return "eps";
    if (bytes.rfind(std::string("II*\0", 4), 0) == 0 || bytes.rfind(std::string("MM\0*", 4), 0) == 0)
        return "tif";
    return "?";
}

QStringList Files(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name); }

class Export : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        // The pictures written are read back through the program's own decoder.
        plat::SetProgramFolderForTests(KESTROVA_PROGRAM_DIR);
        ASSERT_TRUE(out_.mkpath(QStringLiteral("out")));
        out_.cd(QStringLiteral("out"));
    }

    std::string Out(const std::string& name) const { return out_.filePath(QString::fromStdString(name)).toStdString(); }

    // Export as the command leaves it: the chosen path and name, the picked filter's extension.
    void Run(const std::string& name, const std::string& filterExtension)
    {
        G.ExportFile = Out(name);
        G.ExportTitle = name;
        G.Dialogue1.DefaultExt = filterExtension;
        rt::Default<PictFold>().Export(TheMDIForm1());
    }

    // The file read back as the type its bytes are, whatever its name.
    plat::DecodedPicture Decoded(const std::string& path)
    {
        const std::string copy = dir_.filePath(QStringLiteral("check.")).toStdString() + TypeOfBytes(ReadBytes(path));
        WriteBytes(copy, ReadBytes(path));
        plat::DecodedPicture decoded = plat::ReadPictureFile(copy);
        EXPECT_TRUE(decoded.ok()) << path << ": " << decoded.error;
        return decoded;
    }

    QDir out_{dir_.path()};
};

struct FormatCase {
    const char* name;
    const char* filter;    // the picked filter's default extension
    const char* chosen;    // the name chosen
    const char* written;   // the file that results
    const char* type;      // what its bytes are
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class ExportFormat : public Export, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ExportFormat, WritesTheTypeTheUserChose)
{
    const FormatCase& c = GetParam();
    AddPicture(SimpleCover, NoisePicture("blue.png", Blue, 150, 150), 1500, 1500, 2250, 2250);
    ColouredSheet(SimpleCover, 0x0000FF);
    Run(c.chosen, c.filter);
    EXPECT_EQ(boxes_->Count(), 0u) << boxes_->Last().Text;
    EXPECT_EQ(Files(out_.path()), QStringList{QString::fromLatin1(c.written)});
    const std::string bytes = ReadBytes(Out(c.written));
    const std::string type = c.type;
    ASSERT_EQ(TypeOfBytes(bytes), type);
    const plat::DecodedPicture back = Decoded(Out(c.written));
    EXPECT_EQ(back.natural, (plat::PixelSize{465, 452})) << "the box image, the surface's size";
    // Bitmaps and TIFF keep every colour, as 24-bit pictures; JPEG and EPS were reduced to 256.
    if (type == "bmp") {
        EXPECT_EQ(uint8_t(bytes[28]), 24);
        EXPECT_GT(DistinctColours(back.image), 256);
    } else if (type == "tif") {
        EXPECT_GT(DistinctColours(back.image), 256);
    } else if (type == "eps") {
        EXPECT_LE(DistinctColours(back.image), 256);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Filters, ExportFormat,
    ::testing::Values(FormatCase{"bmp", "bmp", "x.bmp", "x.bmp", "bmp"},
                      FormatCase{"jpeg", "jpg", "x.jpg", "x.jpg", "jpg"},
                      FormatCase{"eps", "eps", "x.eps", "x.eps", "eps"},
                      FormatCase{"tiff", ".tif", "x.tif", "x.tif", "tif"},
                      FormatCase{"tif_name_under_bitmap", "bmp", "x.tif", "x.tif", "tif"},
                      FormatCase{"jpeg_name_in_capitals", ".bmp", "x.JPEG", "x.JPEG", "jpg"},
                      FormatCase{"bmp_name_under_eps", "eps", "x.bmp", "x.bmp", "bmp"},
                      FormatCase{"tiff_name_under_jpeg", "jpg", "x.tiff", "x.tiff", "tif"},
                      FormatCase{"bare_name_under_jpeg", "jpg", "x", "x.jpg", "jpg"},
                      FormatCase{"bare_name_under_tiff", "tif", "x", "x.tif", "tif"},
                      FormatCase{"other_name_under_eps", "eps", "x.pic", "x.pic", "eps"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// The two layers go beside the chosen file, named from it, never into the current folder; the
// chosen name itself is not written.
TEST_F(Export, ADoubleCoverGivesTwoFilesBesideTheChosenOne)
{
    AddPicture(DoubleCover, NoisePicture("blue.png", Blue, 150, 150), 1500, 1500, 1500, 1500);
    AddText(DoubleCover, "Inner layer", 300, 600, true);
    PictFold& sheet = ColouredSheet(DoubleCover, 0x0000FF);
    const QDir elsewhere(dir_.path());
    const fs::path before = fs::current_path();
    fs::current_path(dir_.path().toStdString());
    const QStringList alreadyThere = Files(elsewhere.path());

    Run("Cover.bmp", "bmp");
    EXPECT_EQ(boxes_->Count(), 0u);
    EXPECT_EQ(Files(out_.path()), (QStringList{"1over.bmp", "2over.bmp"}));
    EXPECT_EQ(Files(elsewhere.path()), alreadyThere);
    const plat::DecodedPicture first = Decoded(Out("1over.bmp"));
    const plat::DecodedPicture second = Decoded(Out("2over.bmp"));
    EXPECT_EQ(first.natural, (plat::PixelSize{465, 452}));
    EXPECT_EQ(second.natural, (plat::PixelSize{465, 452}));
    EXPECT_TRUE(sheet_test::DarkBox(first.image.copy(5, 30, 200, 30)).isValid()) << "the Pictext text";
    EXPECT_FALSE(ColourBox(first.image, Blue, 100).isValid()) << "no picture on the text layer";
    EXPECT_EQ(ColourBox(second.image, Blue, 100), QRect(100, 100, 100, 100)) << "the picture on the sheet layer";
    EXPECT_EQ(sheet.Pictext.Visible(), 0);
    EXPECT_EQ(sheet.WindowState(), rt::vbMaximized);

    Run("Cover.jpg", "jpg");
    EXPECT_EQ(TypeOfBytes(ReadBytes(Out("1over.jpg"))), "jpg");
    EXPECT_EQ(TypeOfBytes(ReadBytes(Out("2over.jpg"))), "jpg");
    Run("A", "bmp");
    EXPECT_EQ(Files(out_.path()), (QStringList{"1", "1over.bmp", "1over.jpg", "2", "2over.bmp", "2over.jpg"}));
    fs::current_path(before);
}

// The label's face alone: no background picture, no ring mask, no border; the surface gets them
// back afterwards.
TEST_F(Export, ACdLabelIsWrittenWithoutItsBackgroundOrRings)
{
    const std::string background = PictureFile("green.png", Green);
    G.BackgroundTable[CdRomLabel] = BackRec{CdRomLabel, background};
    AddPicture(CdRomLabel, NoisePicture("blue.png", Blue, 100, 100), 2700, 2700, 1500, 1500);   // over the middle
    PictFold& sheet = Build(CdRomLabel, 1);
    Run("label.bmp", "bmp");
    const plat::DecodedPicture file = Decoded(Out("label.bmp"));
    EXPECT_EQ(file.natural, (plat::PixelSize{454, 454}));
    EXPECT_FALSE(ColourBox(file.image, Green, 60).isValid()) << "no background picture";
    EXPECT_TRUE(Near(file.image.pixel(227, 227), Blue, 100)) << "no hole in the middle";
    EXPECT_TRUE(Near(file.image.pixel(0, 0), QColor(255, 255, 255), 10)) << "no border";
    EXPECT_EQ(sheet.CSPicture1.BorderStyle(), 1);
    EXPECT_EQ(sheet.CSPicture1.Picture(), background);
}

// Written whole beside its target or not at all: nothing goes through the temporary folder, where
// a file named as the old program's temporary file stays as it was.
TEST_F(Export, LeavesTheTemporaryFolderAlone)
{
    ColouredSheet(SimpleCover, 0x0000FF);
    QDir temp(dir_.path());
    ASSERT_TRUE(temp.mkpath(QStringLiteral("tmp")));
    temp.cd(QStringLiteral("tmp"));
    const std::string old = temp.filePath(QStringLiteral("Temp.bmp")).toStdString();
    WriteBytes(old, "not a picture");
    const char* saved = std::getenv("TMPDIR");
    const std::string savedValue = saved ? saved : "";
    ::setenv("TMPDIR", temp.path().toStdString().c_str(), 1);
    Run("x.jpg", "jpg");
    Run("x.eps", "eps");
    saved ? ::setenv("TMPDIR", savedValue.c_str(), 1) : ::unsetenv("TMPDIR");
    EXPECT_EQ(Files(temp.path()), QStringList{"Temp.bmp"});
    EXPECT_EQ(ReadBytes(old), "not a picture");
    EXPECT_EQ(Files(out_.path()), (QStringList{"x.eps", "x.jpg"}));
}

TEST_F(Export, AFileThatCannotBeWrittenIsReportedOnceAndTheOldOneStays)
{
    ColouredSheet(DoubleCover, 0x0000FF);
    WriteBytes(Out("1over.bmp"), "old picture");
    {
        UnwritableFolder locked(dir_.path().toStdString(), out_.path().toStdString());
        Run("Cover.bmp", "bmp");
    }
    ASSERT_EQ(boxes_->Count(), 1u);
    EXPECT_EQ(boxes_->Last().Title, "Kestrova messages");
    EXPECT_NE(boxes_->Last().Text.find(Out("1over.bmp")), std::string::npos);
    EXPECT_EQ(ReadBytes(Out("1over.bmp")), "old picture");
    EXPECT_EQ(Files(out_.path()), QStringList{"1over.bmp"});
}

}  // namespace

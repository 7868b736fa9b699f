// Reading picture files: every accepted format this machine can decode, and the names and files
// that must fail without doing anything else.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

#include "platform/PictureFile.h"
#include "PictureTestFixtures.h"

using namespace picture_test;
using plat::ReadPictureFile;

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Makes a bitmap with a colour table. The colour limit must be set before quantize(), which
// applies it, and the palette type is chosen once the colours are few enough.
QByteArray PaletteBmp(const QImage& image)
{
    Magick::Image picture = plat::FromQImage(image);
    picture.matte(false);
    picture.quantizeColors(16);
    picture.quantize();
    picture.type(Magick::PaletteType);
    Magick::Blob blob;
    picture.write(&blob, "BMP3");   // 8-bit, run-length encoded
    // Copies the bytes, since the blob is gone when the function returns.
    return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
}

struct FormatCase {
    const char* name;
    const char* file;
    // A function and not the bytes themselves, so a fixture is encoded when its test runs, not
    // when the cases are registered, and a skipped case encodes nothing.
    std::function<QByteArray()> make;
    int width, height;    // expected size; within one pixel for the vector formats
    bool redBlue;         // left half red, right half blue; else red at the top left corner
    int tolerance;        // colour difference allowed (lossy formats)
    bool needsGhostscript;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

const QImage& Source()
{
    // Made once, on first use, and shared by the cases.
    static const QImage image = TwoColours(64, 48);
    return image;
}

class PictureFormats : public ::testing::TestWithParam<FormatCase> {
protected:
    void SetUp() override { UseBuildProgramFolder(); }
    QTemporaryDir dir_;
};

TEST_P(PictureFormats, LoadsWithItsSizeAndColours)
{
    const FormatCase& c = GetParam();
    // The EPS cases need an outside program, so a machine without it skips them instead of
    // failing.
    if (c.needsGhostscript && !HaveGhostscript())
        GTEST_SKIP() << "Ghostscript (gs) is not installed";
    const QByteArray bytes = c.make();
    // An encoder that is missing or fails shows up here as a fixture problem, not as a decoding
    // error.
    ASSERT_FALSE(bytes.isEmpty()) << "fixture not written";
    const QString path = dir_.filePath(QString::fromLatin1(c.file));
    ASSERT_TRUE(WriteBytes(path, bytes));

    const plat::DecodedPicture decoded = ReadPictureFile(path.toStdString());
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    const QImage& image = decoded.image;
    // The margin of one pixel covers the rounding of sizes given in other units: 64 points are 64
    // x 96 / 72 = 85.33 pixels, and 1000 metafile units are 1000 x 96 / 1440 = 66.67.
    EXPECT_NEAR(image.width(), c.width, 1);
    EXPECT_NEAR(image.height(), c.height, 1);
    if (c.redBlue) {
        // Looks at the middle of each half, for a 64 x 48 picture at columns 16 and 48 of row 24.
        // That is well away from the boundary at column 32, where lossy formats blend the two
        // colours.
        EXPECT_TRUE(Near(image.pixel(image.width() / 4, image.height() / 2), kRed, c.tolerance));
        EXPECT_TRUE(Near(image.pixel(image.width() * 3 / 4, image.height() / 2), kBlue, c.tolerance));
    } else {
        EXPECT_TRUE(Near(image.pixel(2, 2), kRed, c.tolerance));
    }
}

// The file name carries the extension that selects the format, while the encoder may be Qt or the
// Magick library. The tolerance follows the format: 0 for PNG, 2 for other bitmaps kept without
// loss, up to 40 for JPEG.
INSTANTIATE_TEST_SUITE_P(
    EachFormat, PictureFormats,
    ::testing::Values(
        FormatCase{"bmp_24bit", "p.bmp", [] { return EncodeWithMagick(Source(), "BMP3"); }, 64, 48, true, 2, false},
        FormatCase{"bmp_palette_rle8", "p.bmp", [] { return PaletteBmp(Source()); }, 64, 48, true, 2, false},
        FormatCase{"pcx", "p.pcx", [] { return EncodeWithMagick(Source(), "PCX"); }, 64, 48, true, 2, false},
        FormatCase{"jpg", "p.jpg", [] { return EncodeWithQt(Source(), "jpeg"); }, 64, 48, true, 40, false},
        FormatCase{"jpeg_upper_case_name", "P.JPEG", [] { return EncodeWithMagick(Source(), "JPEG"); }, 64, 48,
                   true, 40, false},
        // Rasterised at 96 dpi: 64 x 48 points come out as 85 x 64 pixels.
        FormatCase{"eps", "p.eps", [] { return EncodeWithMagick(Source(), "EPS"); }, 85, 64, true, 8, true},
        FormatCase{"eps_with_dos_preview", "p.eps", [] { return EncodeWithMagick(Source(), "EPT"); }, 85, 64,
                   true, 8, true},
        FormatCase{"tif", "p.tif", [] { return EncodeWithQt(Source(), "tiff"); }, 64, 48, true, 2, false},
        FormatCase{"tiff", "p.tiff", [] { return EncodeWithMagick(Source(), "TIFF"); }, 64, 48, true, 2, false},
        // 1000 x 700 units at 1440 per inch, at 96 dpi.
        FormatCase{"wmf_with_text", "p.wmf", [] { return RedMetafileWithText(); }, 67, 47, false, 8, false},
        // Photo CD: the 768 x 512 base picture, not the thumbnail the library reads by default.
        FormatCase{"pcd_base_size", "p.pcd", [] { return EncodeWithMagick(TwoColours(768, 512), "PCD"); }, 768,
                   512, true, 30, false},
        FormatCase{"gif", "p.gif", [] { return EncodeWithMagick(Source(), "GIF"); }, 64, 48, true, 2, false},
        FormatCase{"wpg_bitmap", "p.wpg", [] { return RedBlueBitmapWpg(); }, 8, 4, true, 2, false},
        FormatCase{"png", "p.png", [] { return EncodeWithQt(Source(), "png"); }, 64, 48, true, 0, false}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// WMF text is drawn with the shipped font map; without it the library fails the whole picture.
TEST(PictureWmf, TextIsDrawnWithTheShippedFontMap)
{
    UseBuildProgramFolder();
    QTemporaryDir dir;
    const QString path = dir.filePath("text.wmf");
    ASSERT_TRUE(WriteBytes(path, RedMetafileWithText()));
    const plat::DecodedPicture decoded = ReadPictureFile(path.toStdString());
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    int dark = 0;
    // Both the rectangle and a white background have full red, so only the text can bring the red
    // channel under 100. A small minimum count keeps the test independent of the exact shape of
    // the letters.
    for (int y = 0; y < decoded.image.height(); ++y)
        for (int x = 0; x < decoded.image.width(); ++x)
            dark += qRed(decoded.image.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 10) << "no text drawn on the red rectangle";
}

// ---- what must fail, with no side effect ----

struct RefusalCase {
    const char* name;
    // Makes whatever the case needs inside the (current) folder and returns the path to load.
    std::function<std::string(const QDir&)> prepare;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class PictureRefusals : public ::testing::TestWithParam<RefusalCase> {
protected:
    void SetUp() override
    {
        // The refusals use relative names, so the test moves into its own empty folder.
        UseBuildProgramFolder();
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));   // a relative "x" would land here
    }
    // Runs before dir_ is destroyed, so the process is not left standing in a removed folder.
    void TearDown() override { QDir::setCurrent(previous_); }

    QTemporaryDir dir_;
    QString previous_;
};

TEST_P(PictureRefusals, FailsWithAReasonAndTouchesNothing)
{
    const QDir here(dir_.path());
    // The case makes its files before the first listing, so only what the load itself adds or
    // removes can make the two listings differ.
    const std::string path = GetParam().prepare(here);
    // QDir::System is needed for the FIFO, which the listing would otherwise leave out.
    const QStringList before = here.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    const plat::DecodedPicture decoded = ReadPictureFile(path);
    // A refusal has three parts that go together: not ok, a reason, and no image, not even a
    // partly decoded one.
    EXPECT_FALSE(decoded.ok());
    EXPECT_FALSE(decoded.error.empty());
    EXPECT_TRUE(decoded.image.isNull());
    EXPECT_EQ(here.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
    EXPECT_FALSE(QFileInfo::exists(here.filePath("x")));
}

// Returns the bare name, not the full path. It is found because SetUp made this folder the current
// one.
std::string Put(const QDir& dir, const char* name, const QByteArray& bytes)
{
    WriteBytes(dir.filePath(name), bytes);
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    NamesAndFiles, PictureRefusals,
    ::testing::Values(
        RefusalCase{"pipe_command", [](const QDir&) { return std::string("|touch x"); }},
        RefusalCase{"pipe_command_with_picture_extension", [](const QDir&) { return std::string("|touch x;.pcx"); }},
        RefusalCase{"script_prefix", [](const QDir&) { return std::string("msl:x"); }},
        RefusalCase{"script_prefix_with_picture_extension", [](const QDir&) { return std::string("msl:x.bmp"); }},
        RefusalCase{"list_file", [](const QDir& d) {
                        // The library takes a leading @ as a file of further names, so this tries
                        // to reach the command through a list.
                        Put(d, "list", "|touch x\n");
                        return std::string("@list");
                    }},
        RefusalCase{"unaccepted_extension", [](const QDir& d) { return Put(d, "p.svg", EncodeWithQt(Source(), "png")); }},
        RefusalCase{"no_extension", [](const QDir& d) { return Put(d, "picture", EncodeWithQt(Source(), "png")); }},
        RefusalCase{"missing_file", [](const QDir&) { return std::string("missing.png"); }},
        RefusalCase{"folder", [](const QDir& d) {
                        // The extension is an accepted one, so the refusal has to come from what
                        // the path is, not from its name.
                        d.mkdir("folder.png");
                        return std::string("folder.png");
                    }},
        RefusalCase{"fifo", [](const QDir& d) {
                        ::mkfifo(d.filePath("pipe.bmp").toLocal8Bit().constData(), 0600);
                        // Opening a FIFO to read waits for a writer, and none comes: a reader that
                        // did not check the file type first would hang the test.
                        return std::string("pipe.bmp");
                    }},
        RefusalCase{"empty_file", [](const QDir& d) { return Put(d, "empty.jpg", QByteArray()); }},
        RefusalCase{"damaged_bmp", [](const QDir& d) { return Put(d, "damaged.bmp", "BM" + QByteArray(100, '\x7f')); }},
        RefusalCase{"truncated_png", [](const QDir& d) {
                        // 40 bytes hold the 8-byte signature and the 25-byte header chunk, so the
                        // size can still be read but the picture data is missing.
                        return Put(d, "cut.png", EncodeWithQt(Source(), "png").left(40));
                    }},
        RefusalCase{"png_named_bmp", [](const QDir& d) { return Put(d, "png.bmp", EncodeWithQt(Source(), "png")); }},
        RefusalCase{"drawing_script_named_bmp", [](const QDir& d) {
                        // The drawing commands would run "touch x" if the library chose its reader
                        // by content instead of by the extension.
                        return Put(d, "draw.bmp",
                                   "push graphic-context\nviewbox 0 0 10 10\n"
                                   "image over 0,0 0,0 '|touch x'\npop graphic-context\n");
                    }},
        RefusalCase{"svg_named_wpg", [](const QDir& d) {
                        return Put(d, "svg.wpg",
                                   "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" "
                                   "height=\"9\"><image href=\"msl:x\" width=\"9\" height=\"9\"/></svg>");
                    }},
        RefusalCase{"one_pixel_picture", [](const QDir& d) {
                        // A valid PNG, refused for its size of 1 x 1.
                        return Put(d, "dot.png", EncodeWithQt(TwoColours(1, 1), "png"));
                    }},
        RefusalCase{"vector_wpg", [](const QDir& d) { return Put(d, "clipart.wpg", VectorWpg()); }},
        RefusalCase{"oversized_file", [](const QDir& d) {
                        QFile big(d.filePath("big.bmp"));
                        big.open(QIODevice::WriteOnly);
                        // One byte over the limit, the smallest size that must be refused. The
                        // file object closes it when the function returns.
                        big.resize(plat::kMaxPictureFileBytes + 1);   // sparse: nothing is written
                        return std::string("big.bmp");
                    }},
        RefusalCase{"null_character_in_name", [](const QDir& d) {
                        Put(d, "p.png", EncodeWithQt(Source(), "png"));
                        // The length is given because a plain literal would end at the null and
                        // become "p.png", which exists and is a good picture. The 10 characters
                        // are 5 for p.png, 1 for the null and 4 for .png.
                        return std::string("p.png\0.png", 10);
                    }}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(PictureFormatOf, FollowsTheExtensionOnly)
{
    using plat::PictureFormat;
    // None of these files exists: the answer comes from the name alone, and upper or lower case
    // makes no difference.
    EXPECT_EQ(plat::PictureFormatOf("/a/b/Cover.JPG"), PictureFormat::Jpeg);
    EXPECT_EQ(plat::PictureFormatOf("scan.tiff"), PictureFormat::Tiff);
    EXPECT_EQ(plat::PictureFormatOf("photo.pcd"), PictureFormat::Pcd);
    // Only the last extension counts.
    EXPECT_EQ(plat::PictureFormatOf("a.bmp.svg"), std::nullopt);
    // A dot in a folder's name is not the file's extension, and in the next check a bare word
    // without a dot has none.
    EXPECT_EQ(plat::PictureFormatOf("folder.bmp/picture"), std::nullopt);
    EXPECT_EQ(plat::PictureFormatOf("bmp"), std::nullopt);
}

}  // namespace

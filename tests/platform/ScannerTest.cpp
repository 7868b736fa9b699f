// The scanner layer against SANE's test backend (the build's private sane.d, or a configuration
// of the test's own in a fresh process): the devices and their count, the choice Select source
// keeps, what a device offers, real scans of every kind of frame, the frames made into pictures,
// and the scanner windows themselves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/PictureFormat.h"
#include "platform/Scanner.h"
#include "platform/ScannerSane.h"
#include "runtime/FormsQt.h"
#include "support/Modal.h"
#include "support/NoScanners.h"
#include "support/UnwritableFolder.h"

namespace {

// The test backend's whole area is 200 mm square; it makes (int)(dpi * mm / 25.4) pixels of it.
int TestBackendPixels(int dpi, double mm = 200) { return int(dpi * mm / 25.4); }

bool HaveTestBackend() { return std::getenv("SANE_CONFIG_DIR") != nullptr; }
#define NEED_TEST_BACKEND()                                                                                \
    if (!HaveTestBackend())                                                                                \
    GTEST_SKIP() << "SANE_CONFIG_DIR is not set (ctest sets it to the build's sane.d)"

std::vector<std::string> Names(const std::vector<plat::ScannerDevice>& devices)
{
    std::vector<std::string> names;
    for (const auto& d : devices)
        names.push_back(d.name);
    return names;
}

} // namespace

TEST(ScannerCount, TestBackendGivesAtLeastOne)
{
    NEED_TEST_BACKEND();
    EXPECT_GE(plat::CountLocalScanners(), 1);
}

// SANE reads its configuration once per process: the one without backends goes to a fresh process.
TEST(ScannerCount, NoBackendGivesZero)
{
    if (!InFreshProcess()) {
        RunWithoutScanners();
        return;
    }
    EXPECT_EQ(plat::CountLocalScanners(), 0);
    EXPECT_TRUE(plat::LocalScanners().empty());
    EXPECT_EQ(plat::ScannerToUse(plat::LocalScanners()), "");
}

TEST(ScannerDevices, TestBackendListsItsTwoDevices)
{
    NEED_TEST_BACKEND();
    const std::vector<plat::ScannerDevice> devices = plat::LocalScanners();
    EXPECT_EQ(Names(devices), (std::vector<std::string>{"test:0", "test:1"}));
    ASSERT_FALSE(devices.empty());
    EXPECT_EQ(plat::DeviceLabel(devices[0]), "Noname frontend-tester (test:0)");
    EXPECT_EQ(plat::DeviceLabel({"x:1", "", "", ""}), "x:1");
}

class ScannerChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        plat::SetUserFolderRootForTests(dir_.path().toStdString());
    }
    void TearDown() override { plat::SetUserFolderRootForTests(""); }
    std::string File() const { return plat::JoinPath(plat::ConfigFolder(), "scanner"); }
    void Write(const QByteArray& bytes) const
    {
        QFile f(QString::fromStdString(File()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir_;
};

// What the file holds decides the choice; anything but a name on its first line is no choice, and
// a choice no longer connected gives way to the first device listed.
TEST_F(ScannerChoice, TheFileGivesTheDeviceScansUse)
{
    const std::vector<plat::ScannerDevice> devices = {{"test:0", "", "", ""}, {"test:1", "", "", ""}};
    EXPECT_EQ(plat::ChosenScanner(), "");
    EXPECT_EQ(plat::ScannerToUse(devices), "test:0");

    struct Case {
        const char* name;
        QByteArray bytes;
        std::string chosen, used;
    };
    const Case cases[] = {
        {"one line", "test:1\n", "test:1", "test:1"},
        {"CR LF, no end", "test:1\r\n", "test:1", "test:1"},
        {"unterminated", "test:1", "test:1", "test:1"},
        {"gone", "epson2:libusb:001:004\n", "epson2:libusb:001:004", "test:0"},
        {"empty", "", "", "test:0"},
        {"binary", QByteArray("te\0st:1\n", 8), "", "test:0"},
        {"too long", QByteArray(5000, 'x'), "", "test:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.bytes);
        EXPECT_EQ(plat::ChosenScanner(), c.chosen);
        EXPECT_EQ(plat::ScannerToUse(devices), c.used);
    }
}

TEST_F(ScannerChoice, KeepingIsWholeOrNothing)
{
    std::string error;
    ASSERT_TRUE(plat::KeepChosenScanner("test:1", &error)) << error;
    EXPECT_EQ(plat::ChosenScanner(), "test:1");
    EXPECT_FALSE(plat::KeepChosenScanner("two\nlines", &error));
    {
        UnwritableFolder readOnly(dir_.path().toStdString(), plat::ConfigFolder());
        error.clear();
        EXPECT_FALSE(plat::KeepChosenScanner("test:0", &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(plat::ChosenScanner(), "test:1");
    EXPECT_EQ(QDir(QString::fromStdString(plat::ConfigFolder())).entryList(QDir::Files | QDir::Hidden),
              QStringList{"scanner"});
}

TEST(ScannerSetup, OffersTheModesAndOnlyResolutionsWhoseWholeAreaFits)
{
    NEED_TEST_BACKEND();
    const plat::ScannerSetup setup = plat::ReadScannerSetup({"test:0", "", "", ""});
    ASSERT_TRUE(setup.ok()) << setup.error;
    EXPECT_EQ(setup.modes, (std::vector<plat::ScanMode>{plat::ScanMode::Colour, plat::ScanMode::Grey}));
    EXPECT_EQ(setup.mode, plat::ScanMode::Grey);   // as its configuration sets it
    EXPECT_EQ(setup.resolution, 50);
    ASSERT_FALSE(setup.resolutions.empty());
    EXPECT_TRUE(std::is_sorted(setup.resolutions.begin(), setup.resolutions.end()));
    for (int dpi : {75, 100, 150, 200, 300})
        EXPECT_NE(std::find(setup.resolutions.begin(), setup.resolutions.end(), dpi), setup.resolutions.end()) << dpi;
    // The device goes to 1200 dpi; its 200 mm square would then be 89 megapixels.
    for (int dpi : setup.resolutions)
        EXPECT_TRUE(plat::WithinLimits({TestBackendPixels(dpi), TestBackendPixels(dpi)})) << dpi;
    EXPECT_LT(setup.resolutions.back(), 1200);

    const plat::ScannerSetup missing = plat::ReadScannerSetup({"test:7", "", "", ""});
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("test:7"), std::string::npos) << missing.error;
}

// Real scans of the kinds of frame a device may send, each with the test backend set for it.
struct FrameCase {
    const char* name;
    std::vector<std::string> settings;
    plat::ScanMode mode;
    int dpi;
    int width, height;
    QRgb pixel;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class ScannerFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ScannerFrames, ScanComesWholeAtEightBits)
{
    const FrameCase& c = GetParam();
    if (!InFreshProcess()) {
        RunWithTestBackend(c.settings);
        return;
    }
    plat::ScanJob job({"test:0", c.mode, c.dpi});
    const plat::ScanJob::Result result = job.Outcome();
    ASSERT_TRUE(result.ok()) << result.error;
    const QImage image = rt::ToQImage(result.image);
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
    EXPECT_EQ(image.pixel(c.width / 2, c.height / 2) | 0xFF000000u, c.pixel);
    EXPECT_EQ(image.format() == QImage::Format_Grayscale8, c.mode == plat::ScanMode::Grey);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ScannerFrames,
    ::testing::Values(
        FrameCase{"grey_1_bit", {"depth 1"}, plat::ScanMode::Grey, 50, TestBackendPixels(50), TestBackendPixels(50),
                  qRgb(0, 0, 0)},
        FrameCase{"grey_16_bit", {"depth 16", "test-picture \"Solid white\""}, plat::ScanMode::Grey, 50,
                  TestBackendPixels(50), TestBackendPixels(50), qRgb(255, 255, 255)},
        FrameCase{"colour_16_bit", {"depth 16", "test-picture \"Solid white\""}, plat::ScanMode::Colour, 50,
                  TestBackendPixels(50), TestBackendPixels(50), qRgb(255, 255, 255)},
        FrameCase{"three_pass", {"three-pass true", "test-picture \"Solid white\""}, plat::ScanMode::Colour, 50,
                  TestBackendPixels(50), TestBackendPixels(50), qRgb(255, 255, 255)},
        // A hand scanner does not say how many lines it sends: they are read to the end.
        FrameCase{"hand_scanner", {"hand-scanner true"}, plat::ScanMode::Grey, 50, TestBackendPixels(50, 110),
                  TestBackendPixels(50, 170), qRgb(0, 0, 0)}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// The conversion itself, on frames made here, where each sample can be told apart.
TEST(ScannerFrames, SamplesOfEveryDepthComeToEightBits)
{
    using plat::detail::FrameKind;
    using plat::detail::ScanFrame;
    auto frame = [](FrameKind kind, int depth, int ppl, int bpl, int lines, std::vector<uint8_t> bytes) {
        return ScanFrame{kind, depth, ppl, bpl, lines, std::move(bytes)};
    };
    auto words = [](std::vector<uint16_t> samples) {   // 16-bit samples in the machine's order
        std::vector<uint8_t> bytes(samples.size() * 2);
        std::memcpy(bytes.data(), samples.data(), bytes.size());
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<ScanFrame> frames;
        std::vector<QRgb> firstLine;   // empty: no picture
        int lines;
    };
    const Case cases[] = {
        {"grey 8", {frame(FrameKind::Grey, 8, 3, 4, 1, {0, 128, 255, 9})}, {qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(255, 255, 255)}, 1},
        // In grey a set bit is black.
        {"grey 1", {frame(FrameKind::Grey, 1, 3, 1, 1, {0b10100000})}, {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0)}, 1},
        {"grey 16", {frame(FrameKind::Grey, 16, 2, 4, 1, words({0x1234, 0xFF00}))}, {qRgb(0x12, 0x12, 0x12), qRgb(255, 255, 255)}, 1},
        {"rgb 8", {frame(FrameKind::Rgb, 8, 2, 6, 1, {255, 0, 0, 0, 0, 255})}, {qRgb(255, 0, 0), qRgb(0, 0, 255)}, 1},
        {"rgb 16", {frame(FrameKind::Rgb, 16, 1, 6, 1, words({0xFFFF, 0x8000, 0x00FF}))}, {qRgb(255, 128, 0)}, 1},
        // In colour a set bit is the channel at full strength.
        {"rgb 1", {frame(FrameKind::Rgb, 1, 2, 1, 1, {0b10001100})}, {qRgb(255, 0, 0), qRgb(0, 255, 255)}, 1},
        {"three frames, any order",
         {frame(FrameKind::Blue, 8, 1, 1, 2, {30, 31}), frame(FrameKind::Red, 8, 1, 1, 2, {10, 11}),
          frame(FrameKind::Green, 8, 1, 1, 2, {20, 21})},
         {qRgb(10, 20, 30)}, 2},
        {"unknown length", {frame(FrameKind::Grey, 8, 2, 2, -1, {1, 2, 3, 4, 5})}, {qRgb(1, 1, 1), qRgb(2, 2, 2)}, 2},
        {"short of its lines", {frame(FrameKind::Grey, 8, 1, 1, 10, {7, 8, 9})}, {qRgb(7, 7, 7)}, 3},
        {"no whole line", {frame(FrameKind::Grey, 8, 4, 4, -1, {1, 2})}, {}, 0},
        {"lines too short for their pixels", {frame(FrameKind::Rgb, 8, 4, 4, 1, {1, 2, 3, 4})}, {}, 0},
        {"two greens", {frame(FrameKind::Green, 8, 1, 1, 1, {1}), frame(FrameKind::Green, 8, 1, 1, 1, {2}),
                        frame(FrameKind::Blue, 8, 1, 1, 1, {3})}, {}, 0},
        {"red alone", {frame(FrameKind::Red, 8, 1, 1, 1, {1})}, {}, 0},
        {"nothing", {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const QImage image = plat::detail::ImageFromFrames(c.frames, &error);
        if (c.firstLine.empty()) {
            EXPECT_TRUE(image.isNull());
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_FALSE(image.isNull()) << error;
        EXPECT_EQ(image.size(), QSize(int(c.firstLine.size()), c.lines));
        for (size_t x = 0; x < c.firstLine.size(); ++x)
            EXPECT_EQ(image.pixel(int(x), 0) | 0xFF000000u, c.firstLine[x]) << x;
    }
}

// The windows of this layer, answered as a person would: Select source chooses the second device;
// the scan window takes grey at 75 dpi and scans, or is cancelled.
TEST(ScannerWindows, SourceWindowChoosesAndScanWindowScans)
{
    NEED_TEST_BACKEND();
    const std::vector<plat::ScannerDevice> devices = plat::LocalScanners();
    ASSERT_EQ(devices.size(), 2u);

    when_modal<QDialog>([](QDialog* d) {
        auto* list = d->findChild<QListWidget*>();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->currentRow(), 0);   // the current choice
        list->setCurrentRow(1);
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text() == "Select")
                b->click();
    });
    const plat::SourceChoice choice = plat::ScannerDialogs().ChooseSource(devices, "test:0");
    EXPECT_TRUE(choice.accepted);
    EXPECT_EQ(choice.device, "test:1");

    const plat::ScannerSetup setup = plat::ReadScannerSetup(devices[1]);
    ASSERT_TRUE(setup.ok()) << setup.error;
    when_modal<QDialog>([](QDialog* d) {
        for (QComboBox* box : d->findChildren<QComboBox*>()) {
            if (box->accessibleName() == "Mode")
                box->setCurrentText("Grey");
            if (box->accessibleName() == "Resolution")
                box->setCurrentText("75 dpi");
        }
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text() == "&Scan")
                b->click();
    });
    const plat::ScanOutcome scanned = plat::ScannerDialogs().Scan(setup);
    ASSERT_TRUE(scanned.accepted);
    const QImage image = rt::ToQImage(scanned.image);
    EXPECT_EQ(image.size(), QSize(TestBackendPixels(75), TestBackendPixels(75)));
    EXPECT_EQ(image.format(), QImage::Format_Grayscale8);

    when_modal<QDialog>([](QDialog* d) { d->reject(); });
    EXPECT_FALSE(plat::ScannerDialogs().Scan(setup).accepted);
}

// The program can end while SANE is still asking its drivers: it waits for them to answer instead
// of ending beneath them, where a network driver's TLS library, shut down by the exit, crashes it.
// Ends at a few moments into the question, each in a process of its own.
TEST(ScannerCount, EndingWhileSaneAsksEveryDriverEndsCleanly)
{
    if (!InFreshProcess()) {
        if (!QFile::exists("/etc/sane.d/dll.conf"))
            GTEST_SKIP() << "no system SANE configuration";
        for (const char* ms : {"0", "10", "20", "30", "40", "60"})
            RunInFreshProcess({{"SANE_CONFIG_DIR", "/etc/sane.d"}, {"KESTROVA_END_AFTER_MS", ms}});
        return;
    }
    plat::StartScannerProbe();
    QThread::msleep(static_cast<unsigned long>(std::atoi(std::getenv("KESTROVA_END_AFTER_MS"))));
}

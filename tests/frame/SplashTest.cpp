// The splash window and start-up loader: what its load leaves behind (tables, captions handed on,
// the Scanner caption on the picture selector, the note file, the window centred and on top), the
// progress line while the fonts list is written or found up to date, and the two-second wait
// counted from just before the show, on an injected clock.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/Shared.h"
#include "dialogs/PICSELECT.h"
#include "frame/FontsList.h"
#include "frame/Form2.h"
#include "platform/Paths.h"
#include "runtime/Clock.h"
#include "runtime/Convert.h"
#include "runtime/Form.h"
#include "support/FakeClock.h"
#include "support/FakeScreen.h"
#include "support/FixedPrinters.h"

namespace {

struct RecordingSink : MessageSink {
    std::map<std::string, std::string> captions, tips;
    void SetCaption(std::string_view entry, const std::string& text) override { captions[std::string(entry)] = text; }
    void SetToolTip(std::string_view button, const std::string& text) override { tips[std::string(button)] = text; }
};

// Records what the progress line shows each time it is painted while the splash window is up.
class ProgressRecorder : public QObject {
public:
    std::vector<std::string> shown;
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        Form2& splash = rt::Default<Form2>();
        if (e->type() == QEvent::Paint && splash.IsLoaded() && obj == static_cast<QObject*>(splash.LoadFont.WidgetIfLoaded())) {
            const std::string text = splash.LoadFont.Caption();
            if (text != " " && (shown.empty() || shown.back() != text))
                shown.push_back(text);
        }
        return false;
    }
};

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        ResetShared();
        QDir(tmp_.path()).mkdir("program");
        program_ = tmp_.filePath("program");
        plat::SetProgramFolderForTests(program_.toStdString());
        plat::SetUserFolderRootForTests(tmp_.filePath("user").toStdString());
        G.FontsListFile = FontsListFilePath();
    }
    void TearDown() override
    {
        rt::ResetForms();
        plat::SetProgramFolderForTests({});
        plat::SetUserFolderRootForTests({});
        ResetShared();
    }

    // A message file whose item n reads "I<n>".
    void WriteMessageFile()
    {
        QFile f(program_ + "/Default.msg");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int n = 1; n <= MessageFileItems; ++n)
            f.write("\"I" + QByteArray::number(n) + "\"\r\n");
    }

    QTemporaryDir tmp_;
    QString program_;
    FakeScreenGuard screen_;
    testsupport::FixedPrintersGuard printers_;
    RecordingSink sink_;
};

TEST_F(SplashTest, LoadFillsTheTablesHandsOnTheCaptionsAndStaysUpCentredOnTop)
{
    WriteMessageFile();
    printers_->fonts = {"Liberation Sans", "DejaVu Sans"};
    // A note left by an earlier start is replaced, not extended.
    const QString note = QString::fromStdString(StartupNoteFilePath());
    {
        QFile old(note);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old line 1\r\nold line 2\r\n");
    }

    Form2& splash = rt::Default<Form2>();
    splash.Sink = &sink_;
    splash.Show();

    EXPECT_TRUE(splash.IsLoaded());
    EXPECT_EQ(splash.Visible(), -1);
    EXPECT_EQ(splash.TopMost(), -1);
    // Centred, give or take the pixel the window system may add around it once shown.
    EXPECT_NEAR(splash.Left(), (19200 - splash.Width()) / 2, 30);
    EXPECT_NEAR(splash.Top(), (14400 - splash.Height()) / 2, 30);

    EXPECT_EQ(G.Messages[1], "I95");
    EXPECT_EQ(G.Messages[86], "I185");
    EXPECT_EQ(G.SheetKindNames[1], "I5");
    EXPECT_EQ(G.ToolTips[26], "I94");
    EXPECT_EQ(sink_.captions["MFile"], "I10");
    EXPECT_EQ(sink_.captions["FMSP"], "I171");
    EXPECT_EQ(sink_.tips["newprj"], "I69");
    EXPECT_EQ(sink_.tips["FDA"], "I94");

    // The Scanner caption lands on the picture selector, which its touch left loaded and hidden.
    EXPECT_EQ(sink_.captions.count("PICSELECT.Scanner"), 0u);
    PICSELECT& selector = rt::Default<PICSELECT>();
    EXPECT_TRUE(selector.IsLoaded());
    EXPECT_EQ(selector.Visible(), 0);
    EXPECT_EQ(selector.Scanner.Caption(), "I175");

    EXPECT_EQ(G.CdPlayerIni, plat::JoinPath(plat::DataFolder(), "cdplayer.ini"));
    EXPECT_EQ(ReadAll(note), QByteArray::fromStdString(G.CdPlayerIni + "\r\n"));
    EXPECT_EQ(ReadAll(QString::fromStdString(G.FontsListFile)), " 1 \r\nDejaVu Sans\r\nLiberation Sans\r\n");
}

TEST_F(SplashTest, MissingMessageFileStillLoadsWithEmptyTexts)
{
    printers_->fonts = {"A", "B", "C"};
    sink_.captions["MFile"] = "design caption";
    sink_.tips["newprj"] = "design tip";

    Form2& splash = rt::Default<Form2>();
    splash.Sink = &sink_;
    splash.Show();

    EXPECT_TRUE(splash.IsLoaded());
    EXPECT_EQ(G.Messages[1], "");
    EXPECT_EQ(G.SheetKindNames[6], "]");
    EXPECT_EQ(sink_.captions["MFile"], "");
    EXPECT_EQ(sink_.tips["newprj"], "");
    EXPECT_EQ(rt::Default<PICSELECT>().Scanner.Caption(), "");
    EXPECT_EQ(splash.LoadFont.Caption(), " 3 ");   // the count, a blank and an empty splash text 4
}

struct ProgressCase {
    const char* name;
    int fonts;
    bool upToDate;                       // Fonts.lst already records this count
    std::vector<std::string> painted;    // the progress line at each explicit repaint, in order
    std::string last;                    // what it shows when the load is over
};

void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class SplashProgressTest : public SplashTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(SplashProgressTest, ProgressLineFollowsTheLoad)
{
    const ProgressCase& c = GetParam();
    WriteMessageFile();
    for (int i = 0; i < c.fonts; ++i)
        printers_->fonts.push_back("Font " + std::to_string(1000 + i));
    if (c.upToDate) {
        QFile f(QString::fromStdString(G.FontsListFile));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(rt::Str(static_cast<int64_t>(c.fonts - 1)) + " \r\nwhatever\r\n"));
    }

    ProgressRecorder recorder;
    qApp->installEventFilter(&recorder);
    Form2& splash = rt::Default<Form2>();
    splash.Sink = &sink_;
    splash.Show();
    qApp->removeEventFilter(&recorder);

    if (c.painted.size() == 2 || c.fonts < 10) {
        EXPECT_EQ(recorder.shown, c.painted);
    } else {
        // Many fonts: the texts around the one of the examples, index 5 of last index 120.
        ASSERT_EQ(recorder.shown.size(), size_t(2 + c.fonts));
        EXPECT_EQ(std::vector<std::string>(recorder.shown.begin(), recorder.shown.begin() + 2),
                  std::vector<std::string>(c.painted.begin(), c.painted.begin() + 2));
        EXPECT_EQ(recorder.shown[2 + 5], c.painted[2]);
        EXPECT_EQ(recorder.shown.back(), c.painted[3]);
    }
    EXPECT_EQ(splash.LoadFont.Caption(), c.last);
    const QByteArray list = ReadAll(QString::fromStdString(G.FontsListFile));
    EXPECT_EQ(list.contains("whatever"), c.upToDate);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplashProgressTest,
    ::testing::Values(
        ProgressCase{"Rewritten", 3, false, {"I1", "I2", "I3  0/ 2", "I3  1/ 2", "I3  2/ 2"}, " 3 I4"},
        ProgressCase{"UpToDate", 3, true, {"I1", "I2"}, " 3 I4"},
        ProgressCase{"ManyFonts", 121, false, {"I1", "I2", "I3  5/ 120", "I3  120/ 120"}, " 121 I4"},
        ProgressCase{"NoFonts", 0, false, {"I1", "I2"}, " 0 I4"}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

// A printer whose font list takes a given time to read, on the fake clock.
class SlowPrinters : public testsupport::FixedPrinterService {
public:
    FakeClock* clock = nullptr;
    int64_t takesMs = 0;
    bool asked = false;
    std::vector<std::string> FontNames() override
    {
        clock->AdvanceMonotonic(takesMs);
        asked = true;
        return {};
    }
};

struct WaitCase {
    const char* name;
    int64_t loadMs;
    bool waits;   // a wait follows the load
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class SplashWaitTest : public SplashTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SplashWaitTest, UpForTwoSecondsFromJustBeforeTheShow)
{
    const WaitCase& c = GetParam();
    WriteMessageFile();
    FakeClockGuard clock;
    // Just before midnight: the wall clock has no say in the wait.
    clock.clock().SetNow({2026, 12, 31, 23, 59, 59});
    auto slow = std::make_unique<SlowPrinters>();
    SlowPrinters* printer = slow.get();
    printer->clock = &clock.clock();
    printer->takesMs = c.loadMs;
    auto previous = plat::SetPrinterService(std::move(slow));

    // Once the fonts have been read nothing in the load lets events run, so every tick after that
    // falls into the wait. Each tick moves the fake clock on by 100 ms.
    int ticksInWait = 0;
    bool hiddenDuringWait = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!printer->asked)
            return;
        Form2& splash = rt::Default<Form2>();
        if (!splash.IsLoaded() || !splash.Visible())
            hiddenDuringWait = true;
        ++ticksInWait;
        clock.clock().AdvanceMonotonic(100);
    });
    ticker.start(5);

    QElapsedTimer real;
    real.start();
    const int64_t start = rt::Clock().MonotonicMs();
    ShowSplash(sink_);
    const int64_t elapsed = rt::Clock().MonotonicMs() - start;
    const int64_t realMs = real.elapsed();
    ticker.stop();
    plat::SetPrinterService(std::move(previous));

    EXPECT_FALSE(rt::Default<Form2>().IsLoaded());
    EXPECT_FALSE(hiddenDuringWait);
    EXPECT_EQ(sink_.captions["MFile"], "I10");
    if (c.waits) {
        EXPECT_GT(ticksInWait, 0);
        EXPECT_GE(elapsed, SplashMilliseconds);
        // Ended within one tick of the two seconds, not after a fresh two seconds.
        EXPECT_LT(elapsed, SplashMilliseconds + 100 + realMs + 1);
    } else {
        EXPECT_EQ(ticksInWait, 0);
        EXPECT_GE(elapsed, c.loadMs);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashWaitTest,
                         ::testing::Values(WaitCase{"QuickLoad", 0, true}, WaitCase{"SlowLoad", 1500, true},
                                           WaitCase{"LoadLongerThanTheWait", 2500, false},
                                           WaitCase{"LoadOfExactlyTwoSeconds", 2000, false}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

} // namespace

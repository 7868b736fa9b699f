// The text dialog's disc scanner on the real dialog: folders whose sizes and times the tests set,
// and audio discs from BIN/CUE images the tests write, offered as optical drives. The person's side
// is scripted (message boxes, input boxes, the date formats of the locale); the listing is read
// from the text box and the CD Player title file from the disk.
#include <QByteArray>
#include <QDir>
#include <QListWidget>

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <sys/time.h>
#include <vector>

#include "app/Shared.h"
#include "dialogs/TXTFORM.h"
#include "dialogs/TextDialogFixture.h"
#include "platform/AudioDisc.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "support/DiscImage.h"
#include "support/FakeDateFormats.h"
#include "support/FakeInputBox.h"
#include "support/Files.h"
#include "support/UnwritableFolder.h"

namespace {

using namespace text_dialog_test;

// A disc of twelve tracks of 10, 20, ... 120 seconds: starts at 0, 10, 30, 60, 100, 150, 210, 280,
// 360, 450, 550 and 660 seconds, the lead-out at 780.
std::vector<int32_t> TwelveTrackStarts()
{
    std::vector<int32_t> starts;
    int32_t at = 0;
    for (int k = 1; k <= 12; ++k) {
        starts.push_back(at * 75);
        at += 10 * k;
    }
    return starts;
}
constexpr int32_t TwelveTrackFrames = 780 * 75;

// Its serial: each start plus the 2-second lead-in, as minutes * 65536 + seconds * 256 (no frames):
// 0:02 0:12 0:32 1:02 1:42 2:32 3:32 4:42 6:02 7:32 9:12 11:02, summed 2946048 = 0x002CF400.
constexpr const char* TwelveTrackDiscId = "2CF400";

std::string TrackLines(bool withSize)
{
    std::string lines;
    for (int k = 1; k <= 12; ++k) {
        char line[64];
        const int seconds = 10 * k;
        if (withSize)   // 29 characters of name and size column, then 11 blanks
            std::snprintf(line, sizeof line, "Track%02d.cda          44 Bytes           %02d:%02d\r\n", k, seconds / 60,
                          seconds % 60);
        else            // 10 blanks after the name
            std::snprintf(line, sizeof line, "Track%02d.cda          %02d:%02d\r\n", k, seconds / 60, seconds % 60);
        lines += line;
    }
    return lines;
}

// Sets an entry's last change to a local date and time.
void SetTime(const std::string& path, int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
}

class DiscScanner : public TextDialog {
protected:
    void SetUp() override
    {
        TextDialog::SetUp();
        G.CdPlayerIni = Path("cdplayer.ini");
    }
    void TearDown() override
    {
        TextDialog::TearDown();
        plat::OfferDiscImagesForTests({});
    }

    // A new text on the sheet, as the text insertion opens the dialog.
    static TXTFORM& NewText() { return Editing(Layer::Sheet, 1); }

    // The twelve-track image, offered as an optical drive; its CUE names the drive.
    std::string TwelveTrackDrive()
    {
        const std::string folder = Path("disc");
        QDir().mkpath(QString::fromStdString(folder));
        const std::string cue = MakeDiscImage(folder, TwelveTrackStarts(), TwelveTrackFrames).Cue;
        plat::OfferDiscImagesForTests({cue});
        return cue;
    }

    // Chooses Scan drive, then the drive, as a person does; the listing is in the text box after.
    static void ScanDrive(TXTFORM& d, const std::string& drive)
    {
        ASSERT_TRUE(d.SCANCD.Choose());
        ASSERT_TRUE(d.Drive1.Drive(drive)) << drive;
    }

    int16_t Pointer() { return screen_.screen().MousePointer(); }

    FakeDateFormatsGuard dates_;
    FakeInputBoxGuard inputs_;
};

TEST_F(DiscScanner, ScanDriveShowsThePanelAndEachColumnFollowsItsBox)
{
    const std::string folder = Path("files");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    WriteBytes(folder + "/A.TXT", std::string(500, 'a'));
    SetTime(folder + "/A.TXT", 1999, 6, 3);
    const std::string bare = "A.TXT\r\n";
    const std::string dated = "A.TXT            03/06/99 12:00:00 AM\r\n";
    const std::string sized = "A.TXT               500 Bytes\r\n";
    const std::string both = "A.TXT               500 Bytes            03/06/99 12:00:00 AM\r\n";

    NewText();
    Run([&](TXTFORM& d) {
        d.Textinput.Text("typed");
        ASSERT_TRUE(d.SCANCD.Choose());
        EXPECT_EQ(d.Frame1.Visible(), -1);
        EXPECT_EQ(d.Frame4.Visible(), 0);
        EXPECT_EQ(d.Frame5.Visible(), 0);
        EXPECT_EQ(G.ScanFontFlag, -1);
        EXPECT_EQ(d.Textinput.FontName(), "Fixedsys");
        EXPECT_EQ(d.Textinput.Text(), "typed") << "Scan drive alone lists nothing";
        const auto* folders = qobject_cast<QListWidget*>(d.Dir1.Widget());
        ASSERT_TRUE(folders);
        EXPECT_GT(folders->count(), 0) << "the folder list shows where it starts";
        EXPECT_EQ(d.File1.Path(), d.Dir1.Path());

        ASSERT_TRUE(d.Dir1.Path(folder));
        EXPECT_EQ(d.Textinput.Text(), bare);
        click_mark(d.DATETIME);
        EXPECT_EQ(d.Textinput.Text(), dated);

        // Through the File menu and back: the ticked box still lists its column.
        ASSERT_TRUE(d.TXTFILE.Choose());
        EXPECT_EQ(d.Frame1.Visible(), 0);
        ASSERT_TRUE(d.SCANCD.Choose());
        click_mark(d.FILESIZE);
        EXPECT_EQ(d.Textinput.Text(), both);
        click_mark(d.DATETIME);
        EXPECT_EQ(d.Textinput.Text(), sized);

        // File size belongs to the Files mode.
        click_mark(d.Option3);
        EXPECT_EQ(d.FILESIZE.Enabled(), 0);
        EXPECT_EQ(d.Textinput.Text(), "");
        click_mark(d.Option4);
        EXPECT_EQ(d.FILESIZE.Enabled(), -1);
        EXPECT_EQ(d.Textinput.Text(), sized);
        EXPECT_EQ(Pointer(), rt::vbDefault);
        d.Command1.Press();
    });
    EXPECT_EQ(Rec(Layer::Sheet, 1).FontName, "Fixedsys");
}

TEST_F(DiscScanner, ListsFilesAndFoldersWithTheirSizesAndDates)
{
    // The home folder is a drive: the volume root of the folders listed below it.
    const QByteArray home = qgetenv("HOME");
    const std::string root = Path("volume");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + "/WINDOWS/SYSTEM")));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + "/WINDOWS/fonts")));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + "/WINDOWS/.cache")));
    qputenv("HOME", QByteArray::fromStdString(root));
    const std::string windows = root + "/WINDOWS";
    WriteBytes(windows + "/A.TXT", std::string(500, 'a'));
    SetTime(windows + "/A.TXT", 1999, 6, 3, 14, 5, 9);
    const std::string longName = "abcdefghijklmnopqrstuvwxy";   // 25 characters
    WriteBytes(windows + "/" + longName, "1234567");
    SetTime(windows + "/" + longName, 1999, 6, 3);
    WriteBytes(windows + "/b.txt", "");
    SetTime(windows + "/b.txt", 2000, 1, 1, 0, 0, 1);
    WriteBytes(windows + "/.profile", "dot entries are not listed");
    SetTime(windows + "/SYSTEM", 1999, 6, 3);
    SetTime(windows + "/fonts", 2001, 12, 24, 9, 30, 0);

    NewText();
    Run([&](TXTFORM& d) {
        ScanDrive(d, root);
        ASSERT_TRUE(d.Dir1.Path(windows));
        click_mark(d.FILESIZE);
        click_mark(d.DATETIME);
        EXPECT_EQ(d.Textinput.Text(),
                  "A.TXT               500 Bytes  03/06/99 02:05:09 PM\r\n"
                  "abcdefghijklmnopqrstuvwxy 7 Bytes            03/06/99 12:00:00 AM\r\n"
                  "b.txt                 0 Bytes  01/01/00 12:00:01 AM\r\n");

        // An entry gone since the list was read: no size, no date.
        ASSERT_EQ(::remove((windows + "/b.txt").c_str()), 0);
        click_mark(d.FILESIZE);
        click_mark(d.FILESIZE);
        EXPECT_EQ(d.Textinput.Text(),
                  "A.TXT               500 Bytes  03/06/99 02:05:09 PM\r\n"
                  "abcdefghijklmnopqrstuvwxy 7 Bytes            03/06/99 12:00:00 AM\r\n"
                  "b.txt                 0 Bytes\r\n");

        // Sub-folders from the volume root, the date starting in column 24.
        click_mark(d.Option3);
        EXPECT_EQ(d.Textinput.Text(),
                  "WINDOWS/fonts          24/12/01 09:30:00 AM\r\n"
                  "WINDOWS/SYSTEM         03/06/99 12:00:00 AM\r\n");
        click_mark(d.DATETIME);
        EXPECT_EQ(d.Textinput.Text(), "WINDOWS/fonts\r\nWINDOWS/SYSTEM\r\n");
        d.Command2.Press();
    });
    qputenv("HOME", home);
}

TEST_F(DiscScanner, AnAudioDiscListsItsTracksWithTheirLengths)
{
    const std::string drive = TwelveTrackDrive();
    const std::string folder = Path("files");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder + "/sub")));
    NewText();
    Run([&](TXTFORM& d) {
        ASSERT_TRUE(d.SCANCD.Choose());
        ASSERT_TRUE(d.Dir1.Path(folder));
        click_mark(d.Option3);
        ASSERT_EQ(d.Option3.Value(), -1);

        // Choosing the disc lists its tracks, in the Files mode whatever was selected.
        ASSERT_TRUE(d.Drive1.Drive(drive));
        EXPECT_EQ(d.Option4.Value(), -1);
        EXPECT_EQ(d.Option3.Enabled(), 0);
        EXPECT_EQ(d.Option4.Enabled(), 0);
        EXPECT_EQ(d.File1.ListCount(), 12);
        EXPECT_EQ(G.NumTracks, 12);
        std::string names;
        for (int k = 1; k <= 12; ++k)
            names += "Track" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".cda\r\n";
        EXPECT_EQ(d.Textinput.Text(), names);
        EXPECT_FALSE(d.Mci.IsOpen()) << "the device is closed after the listing";

        click_mark(d.DATETIME);
        EXPECT_EQ(d.Textinput.Text(), TrackLines(false));
        click_mark(d.FILESIZE);
        EXPECT_EQ(d.Textinput.Text(), TrackLines(true));
        EXPECT_FALSE(d.Mci.IsOpen());
        EXPECT_EQ(G.VolumeSerial, " 002C-F400");
        EXPECT_EQ(Pointer(), rt::vbDefault);
        EXPECT_EQ(boxes_->Count(), 0u);

        // Another drive makes both modes available again.
        ASSERT_TRUE(d.Drive1.Drive(folder));
        EXPECT_EQ(d.Option3.Enabled(), -1);
        EXPECT_EQ(d.Option4.Enabled(), -1);
        d.Command2.Press();
    });
}

// The disc taken out once its tracks are listed: each open fails with the device's error, then the
// question Retry or Cancel; Cancel leaves an empty box. The next OK records nothing under the old
// disc's serial.
TEST_F(DiscScanner, ADiscThatCannotBeOpenedAsksRetryOrCancel)
{
    const std::string drive = TwelveTrackDrive();
    boxes_->Answer(rt::vbOK);
    boxes_->Answer(rt::vbRetry);
    boxes_->Answer(rt::vbOK);
    boxes_->Answer(rt::vbCancel);
    boxes_->Answer(rt::vbYes);   // OK: record the disc
    inputs_->Answer("artist");
    inputs_->Answer("title");
    NewText();
    Run([&](TXTFORM& d) {
        ScanDrive(d, drive);
        ASSERT_EQ(G.VolumeSerial, " 002C-F400");
        ASSERT_EQ(::remove(drive.c_str()), 0);
        ASSERT_EQ(boxes_->Count(), 0u);
        click_mark(d.FILESIZE);   // without Date/Time too the device is opened
        ASSERT_EQ(boxes_->Count(), 4u);
        for (size_t i : {0u, 2u}) {
            EXPECT_EQ(boxes_->Boxes()[i].Text, plat::MediaControl::ErrorText(plat::MciNoAudioDisc));
            EXPECT_EQ(boxes_->Boxes()[i].Buttons, rt::vbOKOnly);
        }
        for (size_t i : {1u, 3u}) {
            EXPECT_EQ(boxes_->Boxes()[i].Text, "M77");
            EXPECT_EQ(boxes_->Boxes()[i].Title, "M28");
            EXPECT_EQ(boxes_->Boxes()[i].Buttons, rt::vbRetryCancel);
            EXPECT_EQ(boxes_->Boxes()[i].Icon, rt::vbInformation);
        }
        EXPECT_EQ(d.Textinput.Text(), "");
        EXPECT_EQ(Pointer(), rt::vbDefault);
        EXPECT_FALSE(d.Mci.IsOpen());
        EXPECT_EQ(G.VolumeSerial, "");
        d.Textinput.Text("one\r\ntwo\r\n");
        d.Command1.Press();
    });
    ASSERT_EQ(boxes_->Count(), 5u);
    EXPECT_EQ(boxes_->Last().Text, "M78");
    EXPECT_EQ(ReadBytes(G.CdPlayerIni).substr(0, 4), "[]\r\n");
}

struct RecordCase {
    const char* name;
    std::vector<int> answers;                      // the message boxes: the question, then any failure
    std::vector<std::optional<std::string>> inputs; // artist, title
    std::string extraLines;                        // typed after the listing
    bool locked = false;                           // the title file cannot be written
    std::string written;                           // what the title file holds after OK (old: "old\r\n")
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

std::string ExpectedSection(const std::string& artist, const std::string& title)
{
    std::string s = "[" + std::string(TwelveTrackDiscId) + "]\r\nArtist=" + artist + "\r\nTitle=" + title +
                    "\r\nnumtracks=12\r\n";
    const std::string lines = TrackLines(false);
    size_t at = 0;
    for (int k = 0; k < 12; ++k) {
        const size_t end = lines.find("\r\n", at);
        s += std::to_string(k) + "=" + lines.substr(at, end - at) + "\r\n";
        at = end + 2;
    }
    return s + "order=0 1 2 3 4 5 6 7 8 9 10 11 \r\nnumplay= 12\r\n";
}

class RecordDisc : public DiscScanner, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordDisc, OkRecordsTheDiscInTheTitleFile)
{
    const RecordCase& c = GetParam();
    const std::string drive = TwelveTrackDrive();
    WriteBytes(G.CdPlayerIni, "old\r\n");
    for (int a : c.answers)
        boxes_->Answer(a);
    for (const std::optional<std::string>& i : c.inputs) {
        if (i)
            inputs_->Answer(*i);
        else
            inputs_->Cancel();
    }
    NewText();
    Run([&](TXTFORM& d) {
        ScanDrive(d, drive);
        click_mark(d.DATETIME);
        d.Textinput.Text(d.Textinput.Text() + c.extraLines);
        if (c.locked) {
            UnwritableFolder locked(dir_.path().toStdString(), dir_.path().toStdString());
            d.Command1.Press();
        } else {
            d.Command1.Press();
        }
    });
    EXPECT_EQ(G.DialogAccepted, -1);
    ASSERT_GE(boxes_->Count(), 1u);
    const FakeMsgBox::Shown& question = boxes_->Boxes()[0];
    EXPECT_EQ(question.Text, "M78");
    EXPECT_EQ(question.Title, "M79");
    EXPECT_EQ(question.Flags, rt::vbYesNo | rt::vbQuestion | rt::vbDefaultButton2);
    if (c.answers[0] == rt::vbYes) {
        ASSERT_EQ(inputs_->Boxes().size(), 2u);
        EXPECT_EQ(inputs_->Boxes()[0].Prompt, "M84");
        EXPECT_EQ(inputs_->Boxes()[1].Prompt, "M83");
        EXPECT_EQ(inputs_->Boxes()[0].Title, "");   // the program's name
        EXPECT_EQ(inputs_->Boxes()[0].Default, "");
    }
    EXPECT_EQ(boxes_->Count(), c.locked ? 2u : 1u);
    if (c.locked) {
        EXPECT_EQ(boxes_->Last().Title, "M28");
        EXPECT_NE(boxes_->Last().Text.find("Permission denied"), std::string::npos) << boxes_->Last().Text;
    }
    EXPECT_EQ(ReadBytes(G.CdPlayerIni), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RecordDisc,
    ::testing::Values(
        RecordCase{"yes", {rt::vbYes}, {"The Artist", "The Title"}, "", false, "old\r\n" + ExpectedSection("The Artist", "The Title")},
        RecordCase{"artist_cancelled", {rt::vbYes}, {std::nullopt, "T"}, "", false, "old\r\n" + ExpectedSection("", "T")},
        RecordCase{"lines_beyond_the_tracks", {rt::vbYes}, {"A", "T"}, "x\r\ny\r\nz\r\n0\r\n1\r\n2\r\n3\r\n4\r\n",
                   false, "old\r\n" + ExpectedSection("A", "T")},
        RecordCase{"no", {rt::vbNo}, {}, "", false, "old\r\n"},
        RecordCase{"unwritable", {rt::vbYes}, {"A", "T"}, "", true, "old\r\n"}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST_F(DiscScanner, EachRecordAddsASectionAndAMissingFileIsMade)
{
    const std::string drive = TwelveTrackDrive();
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        boxes_->Answer(rt::vbYes);
        inputs_->Answer("A");
        inputs_->Answer("T");
        NewText();
        Run([&](TXTFORM& d) {
            ScanDrive(d, drive);
            click_mark(d.DATETIME);
            d.Command1.Press();
        });
    }
    EXPECT_EQ(ReadBytes(G.CdPlayerIni), ExpectedSection("A", "T") + ExpectedSection("A", "T"));

    // A disc of fewer than two tracks is not recorded: no question for its artist, nothing written.
    G.NumTracks = 1;
    G.TextBuffer = "Track01.cda\r\n";
    NewText().UpdateIniFile();
    EXPECT_EQ(inputs_->Boxes().size(), 4u);
    EXPECT_EQ(ReadBytes(G.CdPlayerIni), ExpectedSection("A", "T") + ExpectedSection("A", "T"));
}

} // namespace

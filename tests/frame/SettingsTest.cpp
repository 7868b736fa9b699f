// The settings file: what is written, what comes back, and what a missing, short, old or
// unwritable file does to the four path settings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QFileInfo>

#include <optional>

#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "frame/Settings.h"
#include "platform/Paths.h"
#include "runtime/MsgBox.h"
#include "support/Windows.h"

namespace {

// Records every message box and answers OK.
struct RecordedBox {
    std::string text, title;
    int32_t flags;
};
class RecordingMsgBoxes : public rt::MsgBoxService {
public:
    // The log is held by reference because the service itself is handed over to the runtime, while
    // the test still has to read the boxes. The vector must therefore outlive the service.
    explicit RecordingMsgBoxes(std::vector<RecordedBox>& log) : log_(log) {}
    int Show(const std::string& text, int32_t flags, const std::string& title) override
    {
        // The fields are filled in the struct's order, with title before flags, which differs from
        // the parameter order of Show.
        log_.push_back({text, title, flags});
        return rt::vbOK;
    }

private:
    std::vector<RecordedBox>& log_;
};

class SettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        ResetShared();
        // The root is redirected before SettingsFilePath() is asked, so the path it gives lies in
        // the temporary folder and not among the user's real settings.
        plat::SetUserFolderRootForTests(tmp_.path().toStdString());
        G.SettingsFile = SettingsFilePath();
        G.Messages[28] = "Kestrova";
        previousBoxes_ = rt::SetMsgBoxService(std::make_unique<RecordingMsgBoxes>(boxes_));
    }
    void TearDown() override
    {
        // The recording service refers to boxes_, so the earlier service goes back in before the
        // fixture and its vector are destroyed.
        rt::SetMsgBoxService(std::move(previousBoxes_));
        UnloadEveryWindow(rt::LoadedDefault<MDIForm1>());
        plat::SetUserFolderRootForTests({});
    }

    void WriteSettings(const QByteArray& bytes)
    {
        QFile f(QString::fromStdString(G.SettingsFile));
        // A failed ASSERT_TRUE returns from this helper only; the calling test runs on. The file
        // is closed when f goes out of scope, so it is complete before a load reads it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray ReadSettings()
    {
        QFile f(QString::fromStdString(G.SettingsFile));
        // The marker keeps a missing file apart from one that exists but is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Takes the four values in the order of their lines in the file. Paths() returns them in the
    // same order, so the two can be compared directly.
    void SetPaths(const std::string& editor, const std::string& pictures, const std::string& backgrounds,
                  const std::string& projects)
    {
        G.PicEditorPath = editor;
        G.PicturesPath = pictures;
        G.BackgroundPath = backgrounds;
        G.ProjectPath = projects;
    }
    std::vector<std::string> Paths() const
    {
        return {G.PicEditorPath, G.PicturesPath, G.BackgroundPath, G.ProjectPath};
    }

    QTemporaryDir tmp_;
    std::vector<RecordedBox> boxes_;
    std::unique_ptr<rt::MsgBoxService> previousBoxes_;
};

}  // namespace

TEST_F(SettingsTest, LivesInTheUserConfigFolder)
{
    EXPECT_EQ(G.SettingsFile, tmp_.filePath("config/KESTROV.INI").toStdString());
}

TEST_F(SettingsTest, RoundTripKeepsEveryValueAsItWas)
{
    // The projects value is never empty in these rows, since an empty one would come back as the
    // documents folder and not as it was.
    const std::vector<std::vector<std::string>> cases = {
        {"/usr/bin/gimp", "/home/a/Pictures", "/home/a/Backgrounds", "/home/a/CD projects"},
        {"/opt/edit, the tool", "  two leading blanks", "trailing blanks  ", "\"quoted\" and 'single'"},
        {"", "", "", "/projects"},
        {"/opt/ünïcødé/éditeur", "C:\\Bilder", ",", "\""},
    };
    for (const auto& values : cases) {
        SetPaths(values[0], values[1], values[2], values[3]);
        ASSERT_TRUE(SavePreferences());
        // Compared as raw bytes: a header and one line per value, each ended by CR LF, with
        // nothing quoted or escaped. The third row gives the header, three empty lines and
        // /projects.
        EXPECT_EQ(ReadSettings().toStdString(),
                  "[Preferences]\r\n" + values[0] + "\r\n" + values[1] + "\r\n" + values[2] + "\r\n" + values[3] + "\r\n");
        SetPaths("x", "x", "x", "x");
        // Loading over other values: every line of the file wins.
        LoadPreferences();
        EXPECT_EQ(Paths(), values);
    }
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(SettingsTest, SavedEmptyProjectsFolderComesBackAsDocuments)
{
    SetPaths("", "/p", "/b", "");
    ASSERT_TRUE(SavePreferences());
    // Saving writes the empty values as empty lines; the documents folder is put in only when the
    // file is loaded.
    EXPECT_EQ(ReadSettings(), QByteArray("[Preferences]\r\n\r\n/p\r\n/b\r\n\r\n"));
    SetPaths("", "", "", "");
    LoadPreferences();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"", "/p", "/b", plat::DocumentsFolder()}));
    EXPECT_EQ(plat::DocumentsFolder(), tmp_.filePath("documents").toStdString());
}

// What a file with fewer than five lines (or none) leaves of the values held before.
TEST_F(SettingsTest, MissingAndShortFilesKeepWhatTheyDoNotGive)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> file;   // none: no file at all
        std::vector<std::string> before, after;
    };
    const std::string docs = plat::DocumentsFolder();
    // A line the file has replaces the value, a line it lacks leaves it: "two paths" changes the
    // editor and pictures but keeps /b and /j. Projects becomes the documents folder if it is
    // still empty after that. In the ANSI row the byte DC is not valid UTF-8 and comes back as C3
    // 9C; its literal is split because the following b would be read as another hex digit.
    const Case cases[] = {
        {"no file", std::nullopt, {"", "", "", ""}, {"", "", "", docs}},
        {"no file, values kept", std::nullopt, {"/e", "/p", "/b", "/j"}, {"/e", "/p", "/b", "/j"}},
        {"empty file", QByteArray(""), {"/e", "/p", "/b", ""}, {"/e", "/p", "/b", docs}},
        {"header only", QByteArray("[Preferences]\r\n"), {"", "", "", ""}, {"", "", "", docs}},
        {"two paths", QByteArray("[Preferences]\r\n/new/e\r\n/new/p\r\n"), {"/e", "/p", "/b", "/j"},
         {"/new/e", "/new/p", "/b", "/j"}},
        {"LF line ends, other header", QByteArray("whatever\n/e\n/p\n/b\n/j\n"), {"", "", "", ""},
         {"/e", "/p", "/b", "/j"}},
        {"extra lines ignored", QByteArray("[Preferences]\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n"), {"", "", "", ""},
         {"1", "2", "3", "4"}},
        {"old ANSI file", QByteArray("[Preferences]\r\nC:\\Programme\\Zeichnen.exe\r\nC:\\\xDC" "bersicht\r\n\r\n\r\n"),
         {"", "", "", ""}, {"C:\\Programme\\Zeichnen.exe", "C:\\\xC3\x9C" "bersicht", "", docs}},
    };
    for (const Case& c : cases) {
        // Clears away the file of the previous case, so that a case without one really starts with
        // none.
        QFile::remove(QString::fromStdString(G.SettingsFile));
        if (c.file)
            WriteSettings(*c.file);
        SetPaths(c.before[0], c.before[1], c.before[2], c.before[3]);
        LoadPreferences();
        EXPECT_EQ(Paths(), c.after) << c.name;
    }
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(SettingsTest, EditEntryFollowsTheEditorAndIsNeverDisabled)
{
    rt::Menu& edit = TheMDIForm1().Picedit;   // loads the main window: disabled as designed
    LoadPreferences();   // no file, no editor
    EXPECT_EQ(edit.Enabled(), 0);
    WriteSettings("[Preferences]\r\n/usr/bin/gimp\r\n");
    LoadPreferences();
    EXPECT_EQ(edit.Enabled(), -1);

    G.PicEditorPath.clear();
    ASSERT_TRUE(SavePreferences());
    EXPECT_EQ(edit.Enabled(), -1) << "an editor no longer set does not disable the entry";
    // Disabled by hand to tell two behaviours apart: saving without an editor leaves the entry as
    // it is, and does not switch it on either.
    edit.Enabled(false);
    ASSERT_TRUE(SavePreferences());
    EXPECT_EQ(edit.Enabled(), 0);
    G.PicEditorPath = "/usr/bin/krita";
    ASSERT_TRUE(SavePreferences());
    EXPECT_EQ(edit.Enabled(), -1);
}

// Places a settings file cannot be written: one message with the system's text under Messages(28),
// false, and the values stay in memory.
TEST_F(SettingsTest, UnwritableLocationIsReportedAndKeepsTheValues)
{
    QFile plain(tmp_.filePath("a file"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir().mkpath(tmp_.filePath("a folder")));
    // The parent is missing, the parent is a plain file, or the target is itself a folder. None of
    // these depends on permissions, so they fail for a privileged user too.
    const std::string places[] = {
        tmp_.filePath("no such folder/KESTROV.INI").toStdString(),
        tmp_.filePath("a file/KESTROV.INI").toStdString(),
        tmp_.filePath("a folder").toStdString(),
    };
    for (const std::string& place : places) {
        boxes_.clear();
        G.SettingsFile = place;
        SetPaths("/e", "/p", "/b", "/j");
        EXPECT_FALSE(SavePreferences()) << place;
        ASSERT_EQ(boxes_.size(), 1u) << place;
        EXPECT_EQ(boxes_[0].title, "Kestrova");
        // Finding the prefix at position 0 means the text starts with the path and a blank line.
        // The size check below adds 2 for those two line feeds, so something must follow them.
        EXPECT_EQ(boxes_[0].text.rfind(place + "\n\n", 0), 0u) << boxes_[0].text;
        EXPECT_GT(boxes_[0].text.size(), place.size() + 2) << "no system text";
        EXPECT_EQ(Paths(), (std::vector<std::string>{"/e", "/p", "/b", "/j"}));
    }
    // A failed save neither creates the missing folder nor puts a file in place of the existing
    // one.
    EXPECT_FALSE(QFile::exists(tmp_.filePath("no such folder")));
    EXPECT_TRUE(QFileInfo(tmp_.filePath("a folder")).isDir());
}

TEST_F(SettingsTest, PathWithALineBreakIsNotWritten)
{
    SetPaths("/e", "/p", "/b", "/j");
    ASSERT_TRUE(SavePreferences());
    const QByteArray before = ReadSettings();
    // Values are told apart by line alone. Written out, "/p\n/injected" would make /injected the
    // backgrounds path and push /b into projects. A lone CR is refused as well.
    for (const std::string bad : {"/p\n/injected", "/p\r", "\r\n"}) {
        boxes_.clear();
        G.PicturesPath = bad;
        EXPECT_FALSE(SavePreferences());
        EXPECT_EQ(boxes_.size(), 1u);
        // The refusal leaves the earlier file byte for byte as it was, while the refused value
        // stays in memory.
        EXPECT_EQ(ReadSettings(), before);
        EXPECT_EQ(G.PicturesPath, bad);
    }
    // Commas, quotes and trailing blanks are allowed, as they survive the round trip.
    EXPECT_TRUE(IsStorablePath("/a, \"b\"  "));
    EXPECT_FALSE(IsStorablePath("a\nb"));
    EXPECT_FALSE(IsStorablePath("a\rb"));
}

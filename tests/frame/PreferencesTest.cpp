// The Preferences dialog, shown by Files > Preferences: what it shows, the row a click chooses, the
// paths the browse frame takes over (the editor as folder, "/" and program), what OK, Cancel and
// the close button write; a name with a line break refused; a settings folder that cannot be
// written.
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "MainWindowFixture.h"
#include "frame/Preferences.h"
#include "frame/Settings.h"
#include "sheet/SheetFixture.h"
#include "support/Modal.h"
#include "support/UnwritableFolder.h"

using namespace mainwindow_test;

namespace {

class PreferencesTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("config"))));
        G.SettingsFile = Path("config/KESTROV.INI");
        Main().Show();
    }

    // Opens the dialog from its menu entry; `person` acts on it and must close it.
    void Use(std::function<void(Preferences&)> person)
    {
        when_modal<QWidget>([person](QWidget*) { person(rt::Default<Preferences>()); });
        Main().PREFERENCE_Click();
        EXPECT_EQ(rt::LoadedDefault<Preferences>(), nullptr) << "each showing ends unloaded";
    }

    // A folder of the test with files in it; `programs` may be run.
    std::string Folder(const std::string& name, const std::vector<std::string>& programs = {},
                       const std::vector<std::string>& others = {})
    {
        const std::string folder = Path(name);
        EXPECT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
        for (const std::string& f : programs) {
            QFile(QString::fromStdString(folder + "/" + f)).open(QIODevice::WriteOnly);
            ::chmod((folder + "/" + f).c_str(), 0755);
        }
        for (const std::string& f : others)
            QFile(QString::fromStdString(folder + "/" + f)).open(QIODevice::WriteOnly);
        return folder;
    }

    void WriteSettings()
    {
        ASSERT_TRUE(SavePreferences());
        written_ = Contents(G.SettingsFile);
    }

    // Browses for `row`'s path: its box clicked, the folder opened, the file chosen ("" none), OK.
    static void TakeOver(Preferences& d, int row, const std::string& folder, const std::string& file = "")
    {
        rt::TextBox* boxes[] = {&d.Text1, &d.Text2, &d.Text3, &d.Text4};
        sheet_test::WindowClick(boxes[row - 1]->Widget());
        d.Bbrowse.Press();
        d.Dir1.Path(folder);
        for (int i = 0; i < d.File1.ListCount(); ++i)
            if (d.File1.List(i) == file)
                d.File1.ListIndex(i);
        d.CsCmdbtn2.Press();
    }

    std::string written_;
};

TEST_F(PreferencesTest, WithNoSettingsFileItOffersNoCancelAndTheCloseButtonWritesNothing)
{
    G.ProjectPath = Path("projects");
    Use([&](Preferences& d) {
        EXPECT_EQ(d.BCancel.Visible(), 0);
        EXPECT_EQ(d.BOK.Visible(), -1);
        EXPECT_EQ(d.Text1.Text(), "");
        EXPECT_EQ(d.Text2.Text(), " ");
        EXPECT_EQ(d.Text3.Text(), " ");
        EXPECT_EQ(d.Text4.Text(), Path("projects"));
        EXPECT_EQ(d.Caption(), "KESTROV ");
        EXPECT_EQ(d.BOK.Caption(), G.Messages[Msg::Ok]);
        TakeOver(d, 3, Path("projects"));
        EXPECT_EQ(d.BCancel.Visible(), 0) << "still the way out is OK";
        d.Window()->close();
    });
    EXPECT_FALSE(QFile::exists(QString::fromStdString(G.SettingsFile)));
    EXPECT_EQ(G.BackgroundPath, Path("projects")) << "taken over, in use until the program ends";
}

// Browsing without a click on a box browses for the editor, among the files the user may run.
TEST_F(PreferencesTest, TheEditorRowIsBrowsedAmongThePrograms)
{
    const std::string tools = Folder("tools", {"paint", "run.sh"}, {"notes.txt", "tool.exe"});
    Use([&](Preferences& d) {
        EXPECT_EQ(G.BrowseTarget, 1);
        d.Bbrowse.Press();
        EXPECT_EQ(d.Frame1.Visible(), -1);
        EXPECT_EQ(d.BOK.Visible(), 0);
        EXPECT_EQ(d.Bbrowse.Visible(), 0);
        EXPECT_EQ(d.File1.Enabled(), -1);
        d.Dir1.Path(tools);
        std::vector<std::string> listed;
        for (int i = 0; i < d.File1.ListCount(); ++i)
            listed.push_back(d.File1.List(i));
        EXPECT_EQ(listed, (std::vector<std::string>{"paint", "run.sh"}));
        d.Cscmdbtn1.Press();
        EXPECT_EQ(d.Frame1.Visible(), 0);
        EXPECT_EQ(d.BOK.Visible(), -1);
        d.BOK.Press();
    });
    EXPECT_EQ(G.PicEditorPath, "") << "the frame's Cancel takes nothing over";
}

TEST_F(PreferencesTest, TheEditorIsTheFolderASlashAndTheProgram)
{
    const std::string tools = Folder("tools", {"paint"});
    struct Case {
        std::string folder, file, editor;
    };
    const Case cases[] = {{tools, "paint", tools + "/paint"}, {tools, "", tools + "/"}, {"/", "", "//"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor);
        Use([&](Preferences& d) {
            TakeOver(d, 1, c.folder, c.file);
            EXPECT_EQ(d.Text1.Text(), c.editor);
            EXPECT_EQ(d.Frame1.Visible(), 0);
            d.BOK.Press();
        });
        EXPECT_EQ(G.PicEditorPath, c.editor);
        EXPECT_EQ(Main().Picedit.Enabled(), -1);
    }
}

// A click into the backgrounds box chooses its row: the file list greys, and the folder alone is
// taken over. What is typed into a box is not what OK saves.
TEST_F(PreferencesTest, AFolderRowTakesTheFolderAndOKSavesTheValuesNotTheBoxes)
{
    const std::string backgrounds = Folder("backgrounds", {"paint"});
    G.PicturesPath = Path("pictures");
    WriteSettings();
    Use([&](Preferences& d) {
        EXPECT_EQ(d.BCancel.Visible(), -1);
        sheet_test::WindowClick(d.Text3.Widget());
        EXPECT_EQ(G.BrowseTarget, 3);
        EXPECT_EQ(d.File1.Enabled(), 0);
        d.Bbrowse.Press();
        EXPECT_EQ(d.File1.Enabled(), 0);
        d.Dir1.Path(backgrounds);
        d.File1.ListIndex(0);
        d.CsCmdbtn2.Press();
        EXPECT_EQ(d.Text3.Text(), backgrounds);
        d.Text2.SetFocus();
        QTest::keyClicks(d.Text2.Widget(), "typed");
        EXPECT_EQ(d.Text2.Text(), Path("pictures")) << "the boxes take no typing";
        d.BOK.Press();
    });
    EXPECT_EQ(G.BackgroundPath, backgrounds);
    EXPECT_EQ(Contents(G.SettingsFile), "[Preferences]\r\n\r\n" + Path("pictures") + "\r\n" + backgrounds + "\r\n" +
                                            G.ProjectPath + "\r\n");
}

TEST_F(PreferencesTest, CancelWritesNothingButKeepsWhatWasTakenOver)
{
    WriteSettings();
    const std::string other = Folder("other");
    Use([&](Preferences& d) {
        TakeOver(d, 4, other);
        d.BCancel.Press();
    });
    EXPECT_EQ(Contents(G.SettingsFile), written_);
    EXPECT_EQ(G.ProjectPath, other);
}

// The settings file holds one path per line: a folder whose name holds a line break is refused
// where it would be taken over, with a message naming it.
TEST_F(PreferencesTest, AFolderNameWithALineBreakIsRefused)
{
    const std::string bad = Folder("two\nlines");
    const std::string before = G.ProjectPath;
    Use([&](Preferences& d) {
        TakeOver(d, 4, bad);
        EXPECT_EQ(d.Frame1.Visible(), -1) << "the frame stays for another choice";
        EXPECT_EQ(d.Text4.Text(), before);
        d.Cscmdbtn1.Press();
        d.BOK.Press();
    });
    EXPECT_EQ(G.ProjectPath, before);
    ASSERT_EQ(boxes_->Count(), 1u);
    EXPECT_NE(boxes_->Last().Text.find(bad), std::string::npos);
    EXPECT_EQ(boxes_->Last().Title, G.Messages[Msg::ProgramTitle]);
    EXPECT_EQ(Contents(G.SettingsFile).find("two"), std::string::npos);
}

// OK closes also when the settings cannot be written: the failure has been told, the old file is
// whole, and the new values are in use.
TEST_F(PreferencesTest, OKClosesWhenTheSettingsFolderCannotBeWritten)
{
    WriteSettings();
    const std::string other = Folder("other");
    Use([&](Preferences& d) {
        TakeOver(d, 2, other);
        UnwritableFolder locked(dir_.path().toStdString(), Path("config"));
        d.BOK.Press();
    });
    EXPECT_EQ(boxes_->Count(), 1u);
    EXPECT_EQ(Contents(G.SettingsFile), written_);
    EXPECT_EQ(G.PicturesPath, other);
}

} // namespace

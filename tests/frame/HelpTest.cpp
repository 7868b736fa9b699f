// Help: every menu's help context opens its page at its anchor, the help and tutorial commands
// open their pages in the help window, links between the pages work (and every link of the shipped
// pages leads somewhere), CloseHelp closes the window; the about box, the web page and the
// companion tools started by their exact names, and a tool that cannot be started.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Help.h"
#include "app/Shared.h"
#include "app/Version.h"
#include "frame/CompanionTools.h"
#include "frame/HelpWindow.h"
#include "frame/MDIForm1.h"
#include "platform/Paths.h"
#include "runtime/Form.h"
#include "runtime/FormsImpl.h"
#include "runtime/Menu.h"
#include "runtime/MsgBox.h"
#include "sheet/Wait.h"
#include "support/FakeMsgBox.h"
#include "support/FakePrograms.h"

namespace {

// Drives the help window, the about box and the companion tools through the commands a user would
// give, then reads the state they leave. ShowHelp, ShowHelpContext, F1 and the menu commands all
// end in the one default HelpWindow, whose view reports the page and anchor shown. Outside
// programs go through a replaceable service, so most tests put a recording fake there and check
// its calls; one test runs a real shell script instead. The fixture points the program folder at
// the source tree's data, and a test that needs other contents redirects it again after SetUp.
const QString shippedHelp = QStringLiteral(KESTROVA_SOURCE_DIR "/data/help");

// A file that cannot be opened gives an empty text, so a missing page shows up as a failed search
// for its anchor or title.
QString Text(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The anchors a page defines.
QSet<QString> AnchorsOf(const QString& html)
{
    QSet<QString> names;
    // Matches name as the first attribute in double quotes: <a name="210"> yields 210. Being
    // static, the pattern is compiled once for all calls.
    static const QRegularExpression re(QStringLiteral("<a\\s+name=\"([^\"]+)\""));
    for (auto m = re.globalMatch(html); m.hasNext();)
        names << m.next().captured(1);
    return names;
}

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetShared();
        plat::SetProgramFolderForTests(KESTROVA_SOURCE_DIR "/data");
    }
    void TearDown() override
    {
        // The forms go first, while the program folder and the shared state they were opened with
        // are still in place.
        rt::ResetForms();
        plat::SetProgramFolderForTests({});
        ResetShared();
    }
    // The same instance that ShowHelp opens. Asking for it does not load the window, so IsLoaded
    // can be tested through it after a close.
    HelpWindow& help() { return rt::Default<HelpWindow>(); }
    // The source carries a folder, so it is cut down to the file name before comparison.
    std::string PageShown() { return QFileInfo(QString::fromStdString(help().View.Source())).fileName().toStdString(); }
};

TEST_F(HelpTest, EachHelpContextOpensItsMenusPageAtItsAnchor)
{
    struct Case {
        int32_t context;
        const char* page;
    };
    // The four contexts from 260 to 290 share popups.html, so there the anchor alone tells one
    // menu's help from another's.
    const Case cases[] = {{210, "files.html"},  {220, "edit.html"},   {230, "tools.html"},
                          {240, "windows.html"}, {250, "help.html"},   {260, "popups.html"},
                          {270, "popups.html"}, {280, "popups.html"}, {290, "popups.html"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        ASSERT_TRUE(ShowHelpContext(c.context));
        EXPECT_EQ(help().Visible(), -1);
        EXPECT_EQ(PageShown(), c.page);
        EXPECT_EQ(help().View.Anchor(), std::to_string(c.context));
        // The view reports the anchor it was asked for; this looks in the page's own text to see
        // that the anchor is really defined there.
        EXPECT_TRUE(AnchorsOf(Text(shippedHelp + "/" + c.page)).contains(QString::number(c.context)));
    }
    ASSERT_TRUE(ShowHelpContext(0));   // no menu carries it: the contents
    EXPECT_EQ(PageShown(), "index.html");
    EXPECT_EQ(help().View.Anchor(), "");
}

// F1 inside an open menu: the highlighted entry's context, or the menu's own with none highlighted.
TEST_F(HelpTest, F1InAnOpenMenuShowsItsPageAndClosesTheMenus)
{
    MDIForm1& main = rt::Default<MDIForm1>();
    main.Load();
    main.Show();
    struct Case {
        rt::Menu* menu;
        rt::Menu* entry;   // highlighted; null for none
        const char* page;
        const char* anchor;
    };
    const Case cases[] = {{&main.Medit, &main.ClipCopy, "edit.html", "220"},
                          {&main.MFile, nullptr, "files.html", "210"},
                          {&main.Faction, &main.TAddCDR, "popups.html", "290"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu->Name());
        // Closes the window of the previous case, so that finding it loaded below is the work of
        // this F1.
        CloseHelp();
        QMenu* menu = rt::detail::QMenuOf(*c.menu);
        ASSERT_NE(menu, nullptr);
        // popup() returns at once, where exec() would block until the menu closed and leave no
        // chance to send the key.
        menu->popup(QPoint(10, 10));
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        // With no entry given nothing is highlighted, and F1 has to fall back on the menu's own
        // context, 210 for MFile.
        if (c.entry)
            for (QAction* a : menu->actions())
                if (rt::detail::MenuOfAction(a) == c.entry)
                    menu->setActiveAction(a);
        QTest::keyClick(menu, Qt::Key_F1);
        EXPECT_FALSE(menu->isVisible());
        ASSERT_TRUE(help().IsLoaded());
        EXPECT_EQ(PageShown(), c.page);
        EXPECT_EQ(help().View.Anchor(), c.anchor);
    }
}

TEST_F(HelpTest, HelpAndTutorialCommandsOpenTheirPagesInTheHelpWindow)
{
    // Records any attempt to start a program or open an address, which the empty call list below
    // relies on.
    testsupport::FakeProgramsGuard programs;
    MDIForm1& main = rt::Default<MDIForm1>();
    main.Tutorial_Click();
    EXPECT_EQ(PageShown(), "tutorial.html");
    // The page's text and the caption are checked as well as the file name, since the name alone
    // would not show that the content arrived.
    EXPECT_NE(help().View.PlainText().find("Tutorial"), std::string::npos);
    EXPECT_NE(help().Caption().find("Tutorial"), std::string::npos);
    main.Helpprog_Click();
    EXPECT_EQ(PageShown(), "index.html");
    EXPECT_EQ(help().Visible(), -1);
    EXPECT_TRUE(programs->calls.empty()) << "no outside viewer is started";
    // The commands run on a form that was never loaded, and opening help must not load it as a
    // side effect.
    EXPECT_FALSE(main.IsLoaded());
}

TEST_F(HelpTest, LinksMoveBetweenPagesWithHistoryAndWebLinksGoToTheBrowser)
{
    testsupport::FakeProgramsGuard programs;
    ASSERT_TRUE(ShowHelp(HelpContentsPage));
    EXPECT_EQ(help().Back.Enabled(), 0);

    // A click on a link of the contents, as the user makes it.
    auto* browser = qobject_cast<QTextBrowser*>(help().View.Widget());
    ASSERT_NE(browser, nullptr);
    // find() returns a cursor with the match selected, or a null cursor when the text is not
    // there.
    const QTextCursor link = browser->document()->find(QStringLiteral("The File menu"));
    ASSERT_FALSE(link.isNull());
    QTextCursor middle(browser->document());
    // Aims at the middle of the link text, away from its edges: a match from 40 to 53 gives
    // position 46.
    middle.setPosition((link.selectionStart() + link.selectionEnd()) / 2);
    // cursorRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // browser widget around it.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(middle).center());
    EXPECT_EQ(PageShown(), "files.html");
    EXPECT_EQ(help().Back.Enabled(), -1);
    // A link with nothing before the # stays on the current page and changes just the anchor.
    help().View.FollowLink("#quit");
    EXPECT_EQ(PageShown(), "files.html");
    EXPECT_EQ(help().View.Anchor(), "quit");
    help().View.FollowLink("popups.html#280");
    EXPECT_EQ(PageShown(), "popups.html");
    EXPECT_EQ(help().View.Anchor(), "280");

    // The history now holds index, files, files#quit and popups#280. The first step back reaches
    // files#quit and the second files, so the page name is the same after either, and Forward has
    // two steps to go.
    help().Back.Press();
    help().Back.Press();
    EXPECT_EQ(PageShown(), "files.html");
    EXPECT_EQ(help().Forward.Enabled(), -1);
    help().Contents.Press();
    EXPECT_EQ(PageShown(), "index.html");

    // A page that does not exist and a file that is no page leave the view where it is.
    help().View.FollowLink("missing.html");
    help().View.FollowLink("../Default.msg");
    EXPECT_EQ(PageShown(), "index.html");
    // Neither of the two refused links is handed to the desktop instead.
    EXPECT_TRUE(programs->calls.empty());

    help().View.FollowLink("https://example.org/more");
    // The count covers the whole test, so it also shows that moving between pages started nothing
    // outside.
    ASSERT_EQ(programs->calls.size(), 1u);
    EXPECT_EQ(programs->calls[0].kind, "url");
    EXPECT_EQ(programs->calls[0].program, "https://example.org/more");
    EXPECT_EQ(PageShown(), "index.html");
}

TEST_F(HelpTest, EveryLinkOfTheShippedPagesLeadsToAPageAndAnchor)
{
    const QStringList pages = QDir(shippedHelp).entryList({"*.html"}, QDir::Files);
    // Guards against an empty or wrong folder, with which the loop below would pass without
    // checking a page.
    ASSERT_GE(pages.size(), 8);
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    int links = 0;
    for (const QString& page : pages) {
        const QString html = Text(shippedHelp + "/" + page);
        EXPECT_TRUE(html.contains("<title>")) << page.toStdString();
        for (auto m = href.globalMatch(html); m.hasNext();) {
            const QString link = m.next().captured(1);
            SCOPED_TRACE(page.toStdString() + " -> " + link.toStdString());
            ++links;
            // A link such as "#quit" has no file part and means the page it stands on;
            // "popups.html#280" gives popups.html and anchor 280. A web address would not be among
            // the pages and would fail the check below.
            const QString file = link.section('#', 0, 0).isEmpty() ? page : link.section('#', 0, 0);
            const QString anchor = link.section('#', 1);
            ASSERT_TRUE(pages.contains(file));
            // A link without an anchor needs just its page to exist.
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(AnchorsOf(Text(shippedHelp + "/" + file)).contains(anchor));
            }
        }
    }
    EXPECT_GT(links, 20);   // the pattern did find the links
}

TEST_F(HelpTest, CloseHelpClosesAnOpenWindowAndTouchesNothingOtherwise)
{
    // Nothing is open yet, and closing must not load the window in order to close it.
    CloseHelp();
    EXPECT_FALSE(help().IsLoaded());
    ASSERT_TRUE(ShowHelp(HelpTutorialPage));
    ASSERT_TRUE(help().IsLoaded());
    CloseHelp();
    EXPECT_FALSE(help().IsLoaded());
}

TEST_F(HelpTest, MissingHelpLeavesNoEmptyWindow)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // Replaces the folder set by SetUp with one that holds no pages; TearDown clears it again.
    plat::SetProgramFolderForTests(empty.path().toStdString());
    EXPECT_FALSE(ShowHelp(HelpContentsPage));
    EXPECT_FALSE(help().IsLoaded());
}

TEST_F(HelpTest, AboutShowsTheProgramsIconItsNameAndVersion)
{
    // Catches the message box, which would otherwise wait for a person to press its button.
    FakeMsgBoxGuard boxes;
    rt::Default<MDIForm1>().about_Click();
    ASSERT_EQ(boxes->Count(), 1u);
    EXPECT_EQ(boxes->Last().Text, std::string("KESTROV\n\nVersion V.04.00 ") + ProductMaker + " " + ProductWebAddress);
    EXPECT_EQ(boxes->Last().IconFile, plat::ProgramIconFile());
    // A QIcon made from a file name is not null even if the file cannot be read, so the test asks
    // for a pixmap.
    EXPECT_FALSE(QIcon(QString::fromStdString(boxes->Last().IconFile)).pixmap(64, 64).isNull());
}

// The task bar shows the program's icon for its two top-level windows.
TEST_F(HelpTest, MainAndHelpWindowsCarryTheProgramsIcon)
{
    MDIForm1& main = rt::Default<MDIForm1>();
    main.Show();
    ASSERT_TRUE(ShowHelp(HelpContentsPage));
    // The braces need a single element type, hence the casts of both windows to their common base.
    for (rt::Form* form : {static_cast<rt::Form*>(&main), static_cast<rt::Form*>(&help())}) {
        SCOPED_TRACE(form->Name());
        EXPECT_EQ(form->Icon(), plat::ProgramIconFile());
        EXPECT_FALSE(form->Window()->windowIcon().pixmap(32, 32).isNull());
    }
}

// Opened maximised within the free area, with the focus; Escape, Close and the window's own close
// button each close it.
TEST_F(HelpTest, HelpWindowOpensMaximisedWithTheFocusAndClosesEveryWay)
{
    MDIForm1& main = rt::Default<MDIForm1>();
    main.Show();
    // Each way looks up help() when it is called, not when the array is built, because the window
    // is opened anew for each round.
    const std::function<void()> ways[] = {
        [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
        [&] { QTest::mouseClick(help().Close.Widget(), Qt::LeftButton); },
        [&] { help().Window()->close(); },
    };
    int way = 0;
    for (const auto& close : ways) {
        SCOPED_TRACE(way++);
        ASSERT_TRUE(ShowHelp(HelpContentsPage));
        QWidget* w = help().Window();
        // Without an active window QApplication::focusWidget() can be null, and the Escape key is
        // sent to that widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(help().WindowState(), rt::vbMaximized);
        // The available geometry leaves out task bars and the like, while frameGeometry() includes
        // the window's own border and title.
        const QRect free = w->screen()->availableGeometry();
        EXPECT_TRUE(free.contains(w->frameGeometry())) << "within the screen's free area";
        // Nine tenths allows for the width of the window frame: a free width of 1920 asks for at
        // least 1728.
        EXPECT_GE(w->width(), free.width() * 9 / 10);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->window(), w);
        close();
        // Lets events already queued be handled, so that a close finished through the event loop
        // is complete before the check.
        QTest::qWait(0);
        EXPECT_FALSE(help().IsLoaded());
    }
}

// F1 outside the menus: the contents, from the main window as from the help window itself.
TEST_F(HelpTest, F1OutsideTheMenusOpensTheContents)
{
    MDIForm1& main = rt::Default<MDIForm1>();
    main.Load();
    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.Window()));
    QTest::keyClick(main.Window(), Qt::Key_F1);
    ASSERT_TRUE(help().IsLoaded());
    EXPECT_EQ(PageShown(), "index.html");
    // Moves off the contents first; otherwise the next check would pass even if F1 did nothing.
    ASSERT_TRUE(ShowHelp(HelpTutorialPage));
    QTest::keyClick(help().View.Widget(), Qt::Key_F1);
    EXPECT_EQ(PageShown(), "index.html");
}

TEST_F(HelpTest, WebOpensTheMakersPageWithTheDesktopsHandler)
{
    testsupport::FakeProgramsGuard programs;
    rt::Default<MDIForm1>().WEB_Click();
    ASSERT_EQ(programs->calls.size(), 1u);
    // An address is recorded as "url", apart from the tools, which are recorded as "start" or
    // "wait".
    EXPECT_EQ(programs->calls[0].kind, "url");
    EXPECT_EQ(programs->calls[0].program, "https://kestrova.example/");
}

TEST_F(HelpTest, CataloguesStartTheirToolsByExactNameWithoutWaiting)
{
    struct Case {
        void (MDIForm1::*command)();
        const char* tool;
        bool starts;
    };
    // The third row repeats the first command with a start that fails: the attempt is still made,
    // once and with the same name.
    const Case cases[] = {{&MDIForm1::PRTFNTCAT_Click, "glifaro", true},
                          {&MDIForm1::PRTPICCAT_Click, "movartik", true},
                          {&MDIForm1::PRTFNTCAT_Click, "glifaro", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + (c.starts ? " starts" : " cannot start"));
        // A fresh fake for each case, so the count of one call does not include earlier cases.
        testsupport::FakeProgramsGuard programs;
        programs->startSucceeds = c.starts;
        (rt::Default<MDIForm1>().*c.command)();
        ASSERT_EQ(programs->calls.size(), 1u);
        EXPECT_EQ(programs->calls[0].kind, "start");
        EXPECT_EQ(programs->calls[0].program, plat::JoinPath(plat::ProgramFolder(), c.tool));
        EXPECT_TRUE(programs->calls[0].args.empty());
    }
}

// A plain window standing in for the main window while the capture tool runs.
struct StandIn : rt::Form {
    StandIn() : rt::Form("StandIn") {}
};

// Records the window's state at the moment the tool is run.
class StateRecordingPrograms : public testsupport::FakeProgramService {
public:
    // Not owned, and read without a null check, so it must be set before a tool is run.
    rt::Form* window = nullptr;
    // Begins at -1, which is no window state, so a tool that never ran cannot pass for a minimised
    // window.
    int16_t stateWhileRunning = -1;
    bool RunAndWait(const std::string& program, const std::vector<std::string>& args, int* code,
                    std::string* error) override
    {
        // Read before the call is passed on to the base, which records it and gives the scripted
        // answer.
        stateWhileRunning = window->WindowState();
        return FakeProgramService::RunAndWait(program, args, code, error);
    }
};

TEST_F(HelpTest, CaptureMinimisesRunsTheToolByExactNameAndComesBackMaximised)
{
    const int32_t savedWait = TwoSecondWaitLength();
    // Shortens the pause for the test; the saved length is put back at the end, as the setting
    // outlives this test.
    SetTwoSecondWaitLength(50);
    for (bool starts : {true, false}) {
        SCOPED_TRACE(starts ? "tool runs" : "tool cannot be started");
        StandIn& window = rt::Default<StandIn>();
        window.Show();
        auto fake = std::make_unique<StateRecordingPrograms>();
        // The service takes ownership of the fake two steps on, so a plain pointer is kept to read
        // the results. It is valid until the previous service is put back.
        StateRecordingPrograms* programs = fake.get();
        programs->window = &window;
        programs->startSucceeds = starts;
        auto previous = plat::SetProgramService(std::move(fake));

        RunCaptureTool(window);

        ASSERT_EQ(programs->calls.size(), 1u);
        EXPECT_EQ(programs->calls[0].kind, "wait");
        EXPECT_EQ(programs->calls[0].program, plat::JoinPath(plat::ProgramFolder(), "vizora"));
        // The window is out of the way while the tool runs and maximised afterwards, whether or
        // not the tool could be started.
        EXPECT_EQ(programs->stateWhileRunning, rt::vbMinimized);
        EXPECT_EQ(window.WindowState(), rt::vbMaximized);
        plat::SetProgramService(std::move(previous));
        // Gives the next round a window that has not already been maximised by this one.
        rt::Unload(window);
    }
    SetTwoSecondWaitLength(savedWait);
}

TEST_F(HelpTest, CaptureWaitsForARealToolToEndAndReturnsWhenThereIsNone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    plat::SetProgramFolderForTests(folder.path().toStdString());
    const int32_t savedWait = TwoSecondWaitLength();
    SetTwoSecondWaitLength(50);
    StandIn& window = rt::Default<StandIn>();
    window.Show();

    // No tool at all: the command still comes back.
    EXPECT_FALSE(CompanionToolExists("vizora"));
    RunCaptureTool(window);
    EXPECT_EQ(window.WindowState(), rt::vbMaximized);

    // A tool that takes a moment and leaves a mark as it ends; an upper-case twin does not count.
    const QString tool = folder.filePath("vizora");
    {
        // The inner block closes the file before the script is run; a file still open for writing
        // may not be executable, and its text may not yet be on disk.
        QFile f(tool);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // $0 is the path the script was started by, so the mark appears beside it as vizora.ended.
        // The sleep makes a return without waiting visible, because the mark would not be there
        // yet.
        f.write("#!/bin/sh\nsleep 0.3\necho ended > \"$0.ended\"\n");
    }
    // Adds the owner's execute right to those the file has; without it the script could not be
    // started.
    QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
    // The copy takes over the permissions too, so the twin differs from the tool in name alone.
    QFile::copy(tool, folder.filePath("VIZORA"));
    EXPECT_TRUE(CompanionToolExists("vizora"));
    // Neither file is spelt this way, so finding one would mean that case was ignored.
    EXPECT_FALSE(CompanionToolExists("Vizora"));
    RunCaptureTool(window);
    EXPECT_TRUE(QFile::exists(tool + ".ended")) << "returned before the tool had ended";
    EXPECT_EQ(window.WindowState(), rt::vbMaximized);
    SetTwoSecondWaitLength(savedWait);
}

} // namespace

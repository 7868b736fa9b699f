// The message box and the common dialog: the Qt windows behind them (answered by the test as a
// user would), the control's memory of its last folder and name, and the fakes the other tests
// rely on.
#include <gtest/gtest.h>

#include <ostream>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <functional>

#include "runtime/CommonDialog.h"
#include "runtime/InputBox.h"
#include "runtime/MsgBox.h"
#include "support/FakeCommonDialog.h"
#include "support/FakeMsgBox.h"

namespace {

// Answers the next modal window of type W with `answer`; a window that never comes fails the test
// and is closed, so the test cannot hang.
template <class W>
void WhenModal(std::function<void(W*)> answer, int timeoutMs = 5000)
{
    // Timer and clock live on the heap because WhenModal returns at once, while the polling goes
    // on inside the event loop of the window the test opens afterwards. The handler copies both
    // pointers and `answer`, and frees the two objects itself when it is finished.
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        // The type alone is not enough: a window counts only once it is the active modal one and
        // is visible, so `answer` never gets a dialog that is still being set up.
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            // Stop before answering, because `answer` may run an event loop of its own, as
            // accepting a dialog that then shows a message box does. A timer still running would
            // fire in there and answer a second time.
            timer->stop();
            answer(w);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            ADD_FAILURE() << "no modal window came";
            // Whatever dialog is in the way is rejected, even one of another type, so that the
            // blocked call in the test returns. Without this the failure would be recorded but the
            // test would stay stuck.
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        } else {
            // Neither found nor timed out: leave before the cleanup below, so that the next tick
            // looks again.
            return;
        }
        // The timer is still emitting the signal that runs this handler, so it is deleted later,
        // from the event loop. The clock takes no part in the signal and can go at once.
        timer->deleteLater();
        delete clock;
    });
    // A look every 10 ms. Nothing has been answered when this returns, so WhenModal has to come
    // before the call that opens the window; called after it, it would never be reached.
    timer->start(10);
}

// One box: the flags passed in, the button the test presses, and the answer and icon that must
// come out. `press` must be one of the buttons that `flags` asks for, or NoButton.
struct BoxCase {
    const char* name;
    int32_t flags;
    QMessageBox::StandardButton press; // NoButton: press Escape
    int answer;
    QMessageBox::Icon icon;
};

// GoogleTest finds this by its name and the argument's namespace, and shows the case's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class QtMsgBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QtMsgBoxTest, ShowsTheFlagsButtonsAndIconAndReturnsTheButtonPressed)
{
    const BoxCase& c = GetParam();
    // With no service set, MsgBox brings up the real Qt window, which is what WhenModal waits for.
    rt::SetMsgBoxService(nullptr);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    // Capturing by reference is sound here because MsgBox does not return before the window
    // closes, so the locals outlive the handler. The properties are copied out now, while the box
    // still exists.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        icon = box->icon();
        title = box->windowTitle();
        text = box->text();
        // The box has no button to click for NoButton, so that case goes through reject(). For the
        // others button() must find the button, since it gives null for one the box does not have.
        if (c.press == QMessageBox::NoButton)
            box->reject(); // Escape, or the window's close button
        else
            box->button(c.press)->click();
    });
    // Blocks until the handler has closed the box; only then do `icon`, `title` and `text` hold
    // what was shown, so their checks follow.
    EXPECT_EQ(rt::MsgBox("Save the changes?", c.flags, "Kestrova message"), c.answer);
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(title, "Kestrova message");
    EXPECT_EQ(text, "Save the changes?");
}

// Flags are a button set plus an icon. YesNoCancelEscape, for example, shows three buttons,
// presses none of them, and must still answer vbCancel with the question icon. AbortRetryIgnore
// adds no icon flag and expects NoIcon.
INSTANTIATE_TEST_SUITE_P(
    Cases, QtMsgBoxTest,
    ::testing::Values(
        BoxCase{"OkInformation", rt::vbOKOnly + rt::vbInformation, QMessageBox::Ok, rt::vbOK, QMessageBox::Information},
        BoxCase{"YesNoCancelNo", rt::vbYesNoCancel + rt::vbExclamation, QMessageBox::No, rt::vbNo, QMessageBox::Warning},
        BoxCase{"YesNoCancelEscape", rt::vbYesNoCancel + rt::vbQuestion, QMessageBox::NoButton, rt::vbCancel,
                QMessageBox::Question},
        BoxCase{"RetryCancelRetry", rt::vbRetryCancel + rt::vbCritical, QMessageBox::Retry, rt::vbRetry,
                QMessageBox::Critical},
        BoxCase{"AbortRetryIgnore", rt::vbAbortRetryIgnore, QMessageBox::Ignore, rt::vbIgnore, QMessageBox::NoIcon}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FakeMsgBoxTest, RecordsEveryBoxAnswersFromItsScriptThenWithTheDefaultButton)
{
    // Two guards are nested so that the end of the inner one can be seen to bring the outer fake
    // back, not merely to remove a fake.
    FakeMsgBoxGuard outer;
    {
        FakeMsgBoxGuard inner;
        // One scripted answer for three boxes. "first" uses it up and gets vbCancel; "second"
        // falls back on its default button, the second of Yes, No and Cancel, hence vbNo; "third"
        // has only OK.
        inner->Answer(rt::vbCancel);
        EXPECT_EQ(rt::MsgBox("first", rt::vbYesNoCancel + rt::vbExclamation, "T"), rt::vbCancel);
        EXPECT_EQ(rt::MsgBox("second", rt::vbYesNoCancel + rt::vbDefaultButton2), rt::vbNo);
        EXPECT_EQ(rt::MsgBox("third"), rt::vbOK);
        // An assertion that ends the test, because the lines below index the first box.
        ASSERT_EQ(inner->Count(), 3u);
        EXPECT_EQ(inner->Boxes()[0].Text, "first");
        // The fake takes the sum of flags apart again: the icon and the button set are recorded
        // separately.
        EXPECT_EQ(inner->Boxes()[0].Icon, rt::vbExclamation);
        EXPECT_EQ(inner->Boxes()[0].Buttons, rt::vbYesNoCancel);
        EXPECT_EQ(inner->Boxes()[0].Title, "T");
    }
    // This box goes to the outer fake. A count of exactly 1 also shows that the three inner boxes
    // never reached it.
    rt::MsgBox("after");
    EXPECT_EQ(outer->Count(), 1u) << "the guard puts the previous service back";
}

TEST(QtInputBoxTest, ShowsThePromptAndGivesTheAnswerTypedOrNothingAfterCancel)
{
    rt::SetInputBoxService(nullptr);
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        QString title, label, shown;
        WhenModal<QInputDialog>([&](QInputDialog* box) {
            title = box->windowTitle();
            label = box->labelText();
            shown = box->textValue();
            // The text is typed in both passes, also before Cancel, so the second pass shows that
            // typed text is thrown away and that neither it nor "old" comes back.
            box->setTextValue(QStringLiteral("Les Négresses Vertes"));
            if (accept)
                box->accept();
            else
                box->reject();
        });
        // The first pass gives an empty title and expects the application's name in its place; the
        // second gives its own. The answer comes back as UTF-8, so the é is expected as the two
        // bytes C3 A9.
        EXPECT_EQ(rt::InputBox("Artist?", accept ? "" : "Kestrova question", "old"),
                  accept ? "Les N\xC3\xA9gresses Vertes" : "");
        EXPECT_EQ(title, accept ? QApplication::applicationName() : QStringLiteral("Kestrova question"));
        EXPECT_EQ(label, "Artist?");
        EXPECT_EQ(shown, "old");
    }
}

class CommonDialogTest : public ::testing::Test {
protected:
    // Creates a one-byte file, with its parent folders, and gives its full path. The folders come
    // first because ofstream does not create them; the unnamed stream is closed at the end of its
    // statement, so the file is complete on return.
    std::string Make(const char* relative)
    {
        const QString path = QDir(dir_.path()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        std::ofstream(path.toStdString()) << "x";
        return path.toStdString();
    }
    std::string Folder(const char* relative)
    {
        const QString path = QDir(dir_.path()).filePath(relative);
        QDir().mkpath(path);
        return path.toStdString();
    }
    // GoogleTest builds a new fixture for each test, so each starts with an empty folder, which is
    // removed with the fixture.
    QTemporaryDir dir_;
};

TEST_F(CommonDialogTest, RemembersItsLastFolderAndNameAndTreatsCancelAsAResult)
{
    FakeCommonDialogGuard dialogs;
    const std::string a = Folder("a"), b = Folder("b");
    const std::string chosen = Make("a/one.prj");

    rt::CommonDialog dlg;
    dlg.Filter = "Project (*.prj)|*.prj|All Files (*.*)|*.*";
    dlg.DefaultExt = ".prj";
    dlg.InitDir = a;
    dlg.Flags = 3180546;
    // Answers are queued before the dialog is asked for, since ShowOpen takes its answer from the
    // fake during the call.
    dialogs->Choose(chosen);
    ASSERT_TRUE(dlg.ShowOpen());
    EXPECT_EQ(dlg.FileName, chosen);
    EXPECT_EQ(dlg.FileTitle, "one.prj");
    // A reference, not a copy, so all checks on it come before the next dialog is shown.
    const rt::FileDialogRequest& first = dialogs->LastRequest();
    EXPECT_EQ(first.Folder, a);
    // The dot of ".prj" is dropped on the way to the service.
    EXPECT_EQ(first.DefaultExt, "prj");
    EXPECT_TRUE(first.ConfirmOverwrite);
    EXPECT_FALSE(first.ResolveLinks);
    // The filter string is read in pairs parted by bars, description then pattern, so its four
    // parts make two filters.
    ASSERT_EQ(first.Filters.size(), 2u);
    EXPECT_EQ(first.Filters[0].Description, "Project (*.prj)");
    EXPECT_EQ(first.Filters[1].Patterns, std::vector<std::string>{"*.*"});

    // Next time it opens where the last file was, proposing its name, whatever the initial folder.
    dlg.InitDir = b;
    // FileName still holds the full path of a/one.prj. Its folder wins over InitDir, now b, and
    // the request carries folder and bare name apart.
    dialogs->Cancel();
    EXPECT_FALSE(dlg.ShowOpen());
    EXPECT_EQ(dialogs->LastRequest().Folder, a);
    EXPECT_EQ(dialogs->LastRequest().FileName, "one.prj");
    EXPECT_EQ(dlg.FileName, chosen) << "Cancel changes nothing";

    // With a bare name it starts in the initial folder, and with neither in the last folder used.
    dlg.FileName = "new.prj";
    // The answer has neither folder nor extension: b comes from InitDir, as "new.prj" names no
    // folder, and ".prj" from DefaultExt, giving b/new.prj.
    dialogs->Choose("new");
    ASSERT_TRUE(dlg.ShowSave());
    EXPECT_EQ(dialogs->LastRequest().Folder, b);
    EXPECT_EQ(dlg.FileName, b + "/new.prj") << "Save adds the default extension";
    // With name and initial folder both empty, only the folder remembered from the save, b, is
    // left to start in.
    dlg.FileName.clear();
    dlg.InitDir.clear();
    dialogs->Cancel();
    dlg.ShowSave();
    EXPECT_EQ(dialogs->LastRequest().Folder, b);
}

TEST_F(CommonDialogTest, OpenGivesOnlyAnExistingFile)
{
    FakeCommonDialogGuard dialogs;
    const std::string real = Make("real.prj");
    rt::CommonDialog dlg;
    dlg.InitDir = dir_.path().toStdString();
    // Both answers serve the single ShowOpen below: the missing file is refused and counted in
    // Refused(), then the existing one is taken.
    dialogs->Choose("ghost.prj");
    dialogs->Choose(real);
    ASSERT_TRUE(dlg.ShowOpen());
    EXPECT_EQ(dlg.FileName, real);
    EXPECT_EQ(dialogs->Refused().size(), 1u);
}

TEST_F(CommonDialogTest, QtWindowShowsTheFiltersFolderAndNameAndReturnsTheChoice)
{
    rt::SetCommonDialogService(nullptr);
    const std::string folder = Folder("projects");
    const std::string chosen = Make("projects/disc.prj");
    rt::CommonDialog dlg;
    dlg.Filter = "Project (*.prj)|*.prj|All Files (*.*)|*.*";
    // Counts from 1, so 2 picks "All Files", as the selected filter shows further down.
    dlg.FilterIndex = 2;
    dlg.DefaultExt = ".prj";
    dlg.InitDir = folder;
    dlg.FileName = "disc.prj";

    QStringList filters;
    QString selectedFilter, directory;
    bool existingOnly = false;
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        filters = d->nameFilters();
        selectedFilter = d->selectedNameFilter();
        directory = d->directory().absolutePath();
        existingOnly = d->fileMode() == QFileDialog::ExistingFile;
        d->selectFile(QString::fromStdString(chosen));
        // QFileDialog declares accept() protected, while in QDialog it is public and virtual. The
        // call through the base compiles and still runs the file dialog's own version.
        static_cast<QDialog*>(d)->accept();
    });
    ASSERT_TRUE(dlg.ShowOpen());
    EXPECT_EQ(dlg.FileName, chosen);
    // The pattern *.* is handed to Qt as *, since as a plain wildcard it would leave out names
    // without a dot.
    EXPECT_EQ(filters, (QStringList{"Project (*.prj)", "All Files (*)"}));
    EXPECT_EQ(selectedFilter, "All Files (*)");
    EXPECT_EQ(directory.toStdString(), folder);
    EXPECT_TRUE(existingOnly);

    WhenModal<QFileDialog>([](QFileDialog* d) { static_cast<QDialog*>(d)->reject(); });
    EXPECT_FALSE(dlg.ShowSave());
    EXPECT_EQ(dlg.FileName, chosen);
}

// Asked for an existing folder, the Qt save window says a missing one does not exist and stays
// open for another name; the control gives back only the name it then takes, a bare name with the
// extension of the type picked.
TEST_F(CommonDialogTest, QtSaveWindowWantingAnExistingFolderRefusesAMissingOne)
{
    rt::SetCommonDialogService(nullptr);
    const std::string folder = Folder("exports");
    rt::CommonDialog dlg;
    dlg.Filter = "Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg";
    dlg.DefaultExt = "bmp";
    dlg.InitDir = folder;
    dlg.Flags = rt::cdlOFNPathMustExist;

    QString told;
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        // This has to be armed before accept() below, which shows the refusal in a nested event
        // loop and does not return until the box is answered.
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            told = box->text();
            box->accept();
            // Armed only now: a watcher for a file dialog started earlier could catch this same
            // window before the refusal had been shown.
            WhenModal<QFileDialog>([&](QFileDialog* again) {
                // Index 1 here is the second filter, JPEG, which the control reports as
                // FilterIndex 2. The bare name "sheet" therefore becomes sheet.jpg, although
                // DefaultExt is bmp.
                again->selectNameFilter(again->nameFilters()[1]);
                again->selectFile(QString::fromStdString(folder + "/sheet"));
                static_cast<QDialog*>(again)->accept();
            });
        });
        d->selectFile(QString::fromStdString(folder + "/missing/sheet.bmp"));
        static_cast<QDialog*>(d)->accept();
    });
    ASSERT_TRUE(dlg.ShowSave());
    EXPECT_EQ(dlg.FileName, folder + "/sheet.jpg");
    EXPECT_EQ(dlg.FilterIndex, 2);
    EXPECT_TRUE(told.contains(QString::fromStdString(folder + "/missing"))) << told.toStdString();

    // A service that lets such a name through still gives nothing.
    struct Careless : rt::CommonDialogService {
        rt::FileDialogAnswer ShowFileDialog(const rt::FileDialogRequest&) override { return {true, path, 1}; }
        std::string path;
    };
    auto careless = std::make_unique<Careless>();
    careless->path = folder + "/missing/other.bmp";
    // The path is set before the move gives the object away. The service that was there is kept
    // and put back at the end, so that later tests do not meet this one.
    auto previous = rt::SetCommonDialogService(std::move(careless));
    // Flags still asks for an existing folder, so the control must check the answer itself, and
    // the name from the earlier save stays.
    EXPECT_FALSE(dlg.ShowSave());
    EXPECT_EQ(dlg.FileName, folder + "/sheet.jpg");
    rt::SetCommonDialogService(std::move(previous));
}

} // namespace

// What the project and start-up tests stand on: the real main window captioned from the shipped
// message file, the user's folders under a temporary root, the person's side scripted (message
// boxes, file dialogs, the screen), a printer list fixed by the test, and project files written
// by the program's own writer.
#pragma once
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "frame/MessageFile.h"
#include "platform/Paths.h"
#include "runtime/Events.h"
#include "runtime/Form.h"
#include "sheet/PictFold.h"
#include "sheet/ProjectFile.h"
#include "sheet/Records.h"
#include "support/FakeCommonDialog.h"
#include "support/FakeMsgBox.h"
#include "support/FakeScreen.h"
#include "support/Windows.h"
#include "support/FixedPrinters.h"

namespace mainwindow_test {

// The sheets open in the main window, as a list of kind codes in the order they were built.
inline std::vector<int> OpenKinds()
{
    std::vector<int> kinds;
    for (PictFold* sheet : PictFold::OpenSheets())
        kinds.push_back(sheet->Kind());
    return kinds;
}

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ResetShared();
        plat::SetUserFolderRootForTests(Path("user"));
        plat::SetProgramFolderForTests(KESTROVA_PROGRAM_DIR);
        QDir().mkpath(QString::fromStdString(Path("projects")));
        main_ = &TheMDIForm1();
        // The real texts: the save question's title and texts, the sheets' captions.
        ASSERT_EQ(ReadMessageFile(MessageFilePath(KESTROVA_PROGRAM_DIR), *main_), MessageFileItems);
        G.ProjectPath = Path("projects");
    }

    void TearDown() override
    {
        UnloadEveryWindow(main_);
        MDIForm1::RunStartupOnLoad = false;
        MDIForm1::SetCommandLine(0, nullptr);
        plat::SetProgramFolderForTests("");
        plat::SetUserFolderRootForTests("");
    }

    MDIForm1& Main() { return *main_; }

    std::string Path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }

    // A project file holding sheets of `kinds`, each with one text object, written by the
    // program's writer. The shared state is left as it was.
    std::string ProjectWith(const std::vector<int16_t>& kinds, const std::string& name)
    {
        const SharedState saved = G;
        G.SheetMask = 0;
        G.ObjRecs.Resize(0);
        G.ObjCount = 0;
        for (int16_t kind : kinds) {
            G.SheetMask = static_cast<int16_t>(G.SheetMask + kind);
            TextRec* text = G.ObjRecs.Grow(++G.ObjCount);
            text->SheetCode = kind;
            text->Caption = "Text on " + std::to_string(kind);
            text->Top = 100;
            text->Left = 100;
            text->Width = 1200;
            text->Height = 300;
        }
        G.FolderText = "Spine";
        const std::string path = Path("projects/" + name);
        std::string error;
        EXPECT_TRUE(MDIForm1::WriteProjectFile(path, &error)) << error;
        G = saved;
        return path;
    }

    // The file's bytes, or "" when there is none.
    static std::string Contents(const std::string& path)
    {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }

    QTemporaryDir dir_;
    FakeMsgBoxGuard boxes_;
    FakeCommonDialogGuard dialogs_;
    FakeScreenGuard screen_;
    testsupport::FixedPrintersGuard printers_{{"Office"}, "Office"};
    MDIForm1* main_ = nullptr;
};

} // namespace mainwindow_test

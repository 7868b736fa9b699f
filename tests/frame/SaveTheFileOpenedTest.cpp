// Save writes the file that was opened, under its own name, or leaves it as it was: on a full disk
// the project file stays whole, the user is told why in the system's own words, and the project
// stays marked as modified.
#include <gtest/gtest.h>

#include <string>

#include "frame/MainWindowFixture.h"
#include "support/Files.h"
#include "support/FullDisk.h"

using namespace mainwindow_test;

namespace {

struct FullCase {
    const char* name;
    size_t freeBytes;
};

void PrintTo(const FullCase& c, std::ostream* os) { *os << c.name; }

class FullDiskSave : public MainWindowFixture, public ::testing::WithParamInterface<FullCase> {};

TEST_P(FullDiskSave, KeepsTheFileSaysWhyAndStaysModified)
{
    FullDisk disk(GetParam().freeBytes);
    SCOPED_TRACE(disk.Kind());
    const std::string path = disk.Folder() + "/album.prj";
    const std::string old = ReadBytes(ProjectWith({SimpleCover}, "album.prj"));
    WriteBytes(path, old);
    Main().Show();
    G.OpenRequestFile = path;
    Main().Ouvrir_Fichier();
    ASSERT_EQ(G.ProjectFile, path);

    // Grown to about 17 KiB: more than the room that is left.
    for (int i = 0; i < 50; ++i) {
        TextRec* text = G.ObjRecs.Grow(++G.ObjCount);
        text->SheetCode = SimpleCover;
        text->Caption = "Track " + std::to_string(i) + " " + std::string(300, 'x');
    }
    G.ProjectModified = -1;
    boxes_->Clear();

    const std::string report = disk.Run([&] {
        Main().Sauver_Prj();
        std::string r = "boxes " + std::to_string(boxes_->Count()) + "\nmodified " + std::to_string(G.ProjectModified);
        if (boxes_->Count() > 0)
            r += "\ntitle " + boxes_->Last().Title + "\ntext " + boxes_->Last().Text;
        return r;
    });
    EXPECT_EQ(report, "boxes 1\nmodified -1\ntitle " + G.Messages[28] + "\ntext " + disk.ExpectedError() + "\n" + path);
    EXPECT_TRUE(ReadBytes(path) == old) << "the project file now has " << ReadBytes(path).size() << " bytes";
    EXPECT_EQ(RawNames(disk.Folder()), std::vector<std::string>{"album.prj"});
}

INSTANTIATE_TEST_SUITE_P(Cases, FullDiskSave,
                         ::testing::Values(FullCase{"NothingFree", 0}, FullCase{"EightKiBFree", 8192}),
                         [](const auto& info) { return std::string(info.param.name); });

// A name that is not UTF-8 (Latin-1 "café", from an older system or a USB stick) names the file
// that is read and the file that is written.
TEST_F(MainWindowFixture, SaveWritesTheFileOpenedUnderItsOwnBytes)
{
    const std::string folder = Path("projects");
    const std::string latin1 = folder + "/caf\xe9.prj";
    WriteBytes(latin1, ReadBytes(ProjectWith({CdRomLabel}, "source.prj")));
    Main().Show();
    G.OpenRequestFile = latin1;
    Main().Ouvrir_Fichier();
    ASSERT_EQ(G.ProjectFile, latin1);
    ASSERT_EQ(OpenKinds(), std::vector<int>{CdRomLabel});

    G.FolderText = "Changed before saving";
    G.ProjectModified = -1;
    Main().Sauver_Prj();
    EXPECT_EQ(boxes_->Count(), 0u);
    EXPECT_EQ(G.ProjectModified, 0);
    EXPECT_NE(ReadBytes(latin1).find("Changed before saving"), std::string::npos);
    EXPECT_EQ(RawNames(folder), (std::vector<std::string>{"caf\xe9.prj", "source.prj"}));
}

} // namespace

// The project file as the main window reads and saves it: the writer byte for byte, write-read-write
// round trips, the older layout, the kind sums, renumbering on reading, and what a damaged or
// unreachable file leaves behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "app/Shared.h"
#include "app/SharedProcs.h"
#include "runtime/Convert.h"
#include "runtime/TextFile.h"
#include "sheet/ProjectFile.h"
#include "frame/MDIForm1.h"
#include "support/FakeCommonDialog.h"
#include "support/FakeMsgBox.h"
#include "support/Files.h"
#include "support/UnwritableFolder.h"
#include "support/Windows.h"

namespace {


// Cuts only at CR LF and drops whatever follows the last one: "a\r\nb\r\n" gives {"a", "b"}, while
// "a\r\nb" gives just {"a"}. For files that end in CR LF, JoinLines restores the same bytes, which
// the tests that damage a single line rely on.
std::vector<std::string> SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = bytes.find("\r\n", start)) != std::string::npos; start = nl + 2)
        lines.push_back(bytes.substr(start, nl - start));
    return lines;
}

// Ends the last line with CR LF as well, so no lines at all give an empty file, and one empty
// string gives a file holding only a line break.
std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

// Sets the font name, size and position only. The style flags, colours and alignment keep the
// defaults of TextFormat, and a test sets those it needs afterwards.
TextFormat Format(const char* font, int16_t size, int16_t top, int16_t left, int16_t width, int16_t height)
{
    TextFormat f;
    f.FontName = font;
    f.FontSize = size;
    f.Top = top;
    f.Left = left;
    f.Width = width;
    f.Height = height;
    return f;
}

// Builds a record of any type derived from TextFormat. The shared format is moved into the base
// part through a base reference, and the fields the derived type adds, such as Caption or
// ListFile, keep their defaults until the test fills them.
template <class Rec>
Rec With(TextFormat f, int16_t sheet)
{
    Rec r;
    static_cast<TextFormat&>(r) = std::move(f);
    r.SheetCode = sheet;
    return r;
}

// Common ground for the tests that go through the main window. They work on the global state G, so
// a test arranges G, calls the form's SaveFile or ReadFile, and then looks at G, at the file's
// bytes and at what the fake message box recorded. Files live in a temporary folder of the test.
class ProjectFileTest : public ::testing::Test {
protected:
    // A program just started, with the message texts the reader and writer use.
    static void FreshSession()
    {
        ResetShared();
        // Message 28 is the title the tests expect on message boxes, so a box raised with another
        // title is noticed.
        G.Messages[28] = "Kestrova message";
        // Caption 1 is what the spine menu entry shows after reading a project whose spine is
        // visible, where the command offers to hide it.
        G.SplineCaptions[1] = "Hide spine";
        G.SplineCaptions[2] = "Show spine";
    }

    void SetUp() override
    {
        FreshSession();
        main_ = &TheMDIForm1();
    }
    void TearDown() override { UnloadEveryWindow(main_); }

    MDIForm1& Main() { return *main_; }

    std::string Path(const std::string& name) const { return QDir(dir_.path()).filePath(QString::fromStdString(name)).toStdString(); }

    // Returns the full path, because that is what a field's ListFile must hold for the reader to
    // find the list again when the project is opened.
    std::string MakeList(const std::string& name, const std::string& bytes)
    {
        WriteBytes(Path(name), bytes);
        return Path(name);
    }

    // Saves the current project as `name` and returns the file's bytes.
    std::string Save(const std::string& name)
    {
        // SaveFile takes its target from G.ProjectFile, so the path must be set first. It stays
        // set afterwards, and Open clears it again through PrepareOpen.
        G.ProjectFile = Path(name);
        EXPECT_TRUE(Main().SaveFile());
        return ReadBytes(Path(name));
    }

    // What the Open project command does before it calls the reader.
    static void PrepareOpen()
    {
        // These values are the state the reader starts from. An older project carries no spine
        // colours or font size, so the defaults set here are what remains after reading it, and
        // ProjectLoaded at 0 lets a test see that the reader itself raised it to -1.
        G.ProjectFile.clear();
        G.ProjectModified = 0;
        SetSpineDefaults();
        // Numbering starts again at 1: a field saved while it showed 7 comes back with the value
        // 1.
        G.NumValue = 1;
        G.ProjectLoaded = 0;
    }

    // Opens a project as the Open project command does; like it, rebuilds SheetMask from the sheets
    // it would build.
    void Open(const std::string& path)
    {
        PrepareOpen();
        // With a path here ReadFile opens that file directly; with an empty one it asks through
        // the file dialog. The reader empties it again on success and on failure.
        G.OpenRequestFile = path;
        Main().ReadFile();
        // Kept before the mask is rebuilt below, so that a test can check what the reader itself
        // left in SheetMask.
        sheetMaskRead_ = G.SheetMask;
        // Without this the next save would write the kind sum 0. The flags are -1 when set, so
        // simple and inside together give 1 + 4 = 5, the sum the sample was saved with. After a
        // failed read the mask is left alone.
        if (G.ProjectLoaded)
            G.SheetMask = static_cast<int16_t>((G.NewPrjSimple ? 1 : 0) + (G.NewPrjDouble ? 2 : 0) + (G.NewPrjInside ? 4 : 0) +
                                               (G.NewPrjCDROM ? 8 : 0) + (G.NewPrjJacket ? 16 : 0));
    }

    // A project of a simple cover with an inside cover: backgrounds, one picture, one two-line text,
    // one character field and one numeric field on the spine, each between deleted slots.
    void BuildSample(const std::string& listFile)
    {
        // 5 = 1 for the simple cover + 4 for the inside cover. The same numbers serve as sheet
        // codes in the records below.
        G.SheetMask = 5;
        G.FolderFontName = "Arial";
        G.FolderText = "Vol. 1";
        // The caption is the spine text, a blank and the number. Only the text goes into the file,
        // and the reader composes the caption again with the number it starts from.
        G.FolderCaption = "Vol. 1 007";
        G.FolderBackColor = 16777215;
        G.FolderForeColor = 255;
        G.FolderUnderline = 255;
        G.FolderBold = -1;
        G.FolderFontSize = 8;
        // A background's slot in the table equals its sheet code, which is also the number written
        // in front of its file name.
        G.BackgroundTable[1] = BackRec{1, "~255"};
        G.BackgroundTable[8] = BackRec{8, "/pics/label.bmp"}; // no CD-ROM label in the project: still written

        // The count covers used slots, deleted ones included. Slots 1 and 3 get a sheet code but
        // no file name, which makes them deleted, so the file says NP = 1.
        G.PicCount = 3;
        G.PicRecs.Grow(1)->SheetCode = 1;
        *G.PicRecs.Grow(2) = PicRec{1, "/pics/logo.bmp", 100, 200, 1500, 1000, 1};
        G.PicRecs.Grow(3)->SheetCode = 4;

        G.ObjCount = 3;
        G.ObjRecs.Grow(1)->SheetCode = 1;
        TextRec& t = *G.ObjRecs.Grow(2);
        // The negative Top is deliberate: the writer pulls a text's Top back to 0, while the
        // character field further down keeps its Left of -20.
        t = With<TextRec>(Format("Arial", 12, -45, 300, 2000, 500), 1);
        // A comma and a line break in one caption show that the text is neither cut at the comma
        // nor at the end of its first line.
        t.Caption = "Vol. 1, 1999\r\nSecond line";
        t.FontBold = -1;
        t.FontUnderline = -1;
        t.ForeColor = 255;
        t.BackStyle = 1;
        t.BackColor = 16777215;
        t.Alignment = 2;
        // A text without a caption counts as deleted, so slots 1 and 3 are left out and the text
        // in slot 2 becomes number 1 when the file is read.
        G.ObjRecs.Grow(3)->SheetCode = 1;

        G.CharFieldCount = 2;
        CharFieldRec& c = *G.CharFieldRecs.Grow(1);
        c = With<CharFieldRec>(Format("Times New Roman", 10, 500, -20, 1000, 300), 4);
        c.ListFile = listFile;
        c.Caption = "first";
        c.BackColor = 16777215;
        G.CharFieldRecs.Grow(2)->SheetCode = 4;                    // deleted: no value, no list

        G.NumFieldCount = 2;
        G.NumFieldRecs.Grow(1)->Digits = 2; // value 0: deleted
        NumFieldRec& n = *G.NumFieldRecs.Grow(2);
        n = With<NumFieldRec>(Format("Arial", 9, 100, 100, 400, 250), 4);
        n.Digits = 3;
        // The 7 never reaches the file: the sample has the line "1" in the number's place, and
        // reading gives the value 1. In this table a value of 0 marks a deleted slot.
        n.Value = 7;
        // Places the number on the spine, which is why reading this project builds a spine caption
        // that ends in the number.
        n.OnFolder = 1;
        n.FontBold = -1;
        G.SplineHidden = 0;
    }

    FakeMsgBoxGuard box_;
    FakeCommonDialogGuard dialogs_;
    QTemporaryDir dir_;
    MDIForm1* main_ = nullptr;
    int16_t sheetMaskRead_ = -1;
};

// The expected bytes of BuildSample. Numbers carry a blank or a minus sign in front and a blank
// behind, strings stand bare, and a text lies between two ~@& lines because it may span several.
// LIST stands where the test puts its list path. Several tests address lines of this layout by
// index, so inserting or removing a line here shifts theirs too.
const char* const SampleFile =
    " 3 \r\n"                // format version
    " 5 \r\n"                // kind sum: simple cover and inside cover
    "Arial\r\n"
    "Vol. 1\r\n"             // the spine text without its number
    " 16777215 \r\n 255 \r\n 255 \r\n 0 \r\n-1 \r\n 0 \r\n 8 \r\n"
    " 1 \r\n"                // NP
    " 2 \r\n"                // NB
    " 1 \r\n~255\r\n"
    " 8 \r\n/pics/label.bmp\r\n"
    " 1 \r\n/pics/logo.bmp\r\n 100 \r\n 200 \r\n 1500 \r\n 1000 \r\n 1 \r\n"
    " 1 \r\n"                // NT
    " 1 \r\n~@&\r\nVol. 1, 1999\r\nSecond line\r\n~@&\r\n"
    "Arial\r\n 12 \r\n-1 \r\n 0 \r\n 0 \r\n-1 \r\n 255 \r\n 1 \r\n 0 \r\n 16777215 \r\n 2 \r\n 0 \r\n 300 \r\n 2000 \r\n 500 \r\n"
    " 0 \r\n"                // NI
    " 1 \r\n"                // NC
    " 4 \r\nLIST\r\n"
    "Times New Roman\r\n 10 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 16777215 \r\n 0 \r\n 500 \r\n-20 \r\n 1000 \r\n 300 \r\n"
    " 1 \r\n"                // NN
    " 4 \r\n 3 \r\n1\r\n 1 \r\n"
    "Arial\r\n 9 \r\n-1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 100 \r\n 100 \r\n 400 \r\n 250 \r\n"
    " 0 \r\n";               // spine shown

TEST_F(ProjectFileTest, WritesTheFormatByteForByteLeavingOutDeletedSlots)
{
    BuildSample("/lists/a.txt");
    std::string expected = SampleFile;
    // The path replaces the four characters of LIST, the only place where the expected bytes
    // depend on the argument given to BuildSample.
    expected.replace(expected.find("LIST"), 4, "/lists/a.txt");
    EXPECT_EQ(Save("sample.prj"), expected);

    EXPECT_EQ(G.ObjRecs.Find(2)->Top, 0) << "a negative Top is pulled back in the record too";
    EXPECT_EQ(G.CharFieldRecs.Find(1)->Left, -20) << "fields keep negative positions";
    // Saving leaves deleted slots out of the file but does not close the gaps in memory: the
    // counts stay at 3, and the records stay in their slots.
    EXPECT_EQ(G.ObjCount, 3);
    EXPECT_EQ(G.PicCount, 3);
    EXPECT_EQ(G.NumFieldRecs.Find(2)->Value, 7);
    EXPECT_EQ(G.FolderCaption, "Vol. 1 007");
    EXPECT_EQ(box_->Count(), 0u);
}

TEST_F(ProjectFileTest, EmptyProjectIsTheHeaderAndFourZeroCounts)
{
    // The defaults show up in the expected bytes as the back colour 16777215 and the font size 8.
    // The font name and the spine text are empty, and each still takes a line of its own.
    SetSpineDefaults();
    G.SplineHidden = -1;
    // After the seven spine numbers come six zero counts, NP, NB, NT, NI, NC and NN, and then -1
    // for the hidden spine.
    EXPECT_EQ(Save("empty.prj"), " 3 \r\n 0 \r\n\r\n\r\n 16777215 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 8 \r\n"
                                 " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n-1 \r\n");
}

TEST_F(ProjectFileTest, ReadingFillsTheTablesFromOneAndRebuildsTheSpine)
{
    // The two empty lines in front make the field's value come from the third line, so taking the
    // first line as it stands would fail the check on the caption.
    const std::string list = MakeList("a.txt", "\r\n\r\nfirst\r\nsecond\r\n");
    BuildSample(list);
    const std::string first = Save("sample.prj");

    // Clears everything BuildSample put into G, so the values checked below can only come from the
    // file.
    FreshSession();
    G.ObjCount = 40; // counters from the session before: reading sets them to the file's counts
    // A flag left over from another project; the file holds the sum 5, so the reader must clear
    // this one as well as set its own two.
    G.NewPrjDouble = -1;
    // Both commands start disabled, so finding them enabled later proves that the reader did it.
    Main().Exportshhet.Enabled(false);
    Main().Mremove.Enabled(false);
    Open(Path("sample.prj"));

    EXPECT_EQ(box_->Count(), 0u);
    EXPECT_EQ(G.ProjectLoaded, -1);
    EXPECT_EQ(G.ProjectFile, Path("sample.prj"));
    EXPECT_EQ(G.OpenRequestFile, "");
    EXPECT_EQ(sheetMaskRead_, 0) << "the caller rebuilds it from the sheets it creates";
    EXPECT_EQ(G.NewPrjSimple, -1);
    EXPECT_EQ(G.NewPrjDouble, 0);
    EXPECT_EQ(G.NewPrjInside, -1);
    EXPECT_EQ(G.NewPrjCDROM, 0);
    EXPECT_EQ(G.NewPrjJacket, 0);

    EXPECT_EQ(G.PicCount, 1);
    // The picture was in slot 2 when saved and is in slot 1 now, since deleted slots are not in
    // the file and reading fills from 1.
    EXPECT_EQ(G.PicRecs.Find(1)->FileName, "/pics/logo.bmp");
    EXPECT_EQ(G.PicRecs.Find(1)->AutoScale, 1);
    EXPECT_EQ(G.ObjCount, 1);
    EXPECT_EQ(G.ObjRecs.Find(1)->Caption, "Vol. 1, 1999\r\nSecond line");
    EXPECT_EQ(G.ObjRecs.Find(1)->Alignment, 2);
    EXPECT_EQ(G.ObjInCount, 0);
    EXPECT_EQ(G.CharFieldCount, 1);
    EXPECT_EQ(G.CharFieldRecs.Find(1)->Caption, "first") << "the first non-empty value of its list";
    EXPECT_EQ(G.CharFieldRecs.Find(1)->Left, -20);
    EXPECT_EQ(G.NumFieldCount, 1);
    EXPECT_EQ(G.NumFieldRecs.Find(1)->Value, 1);
    EXPECT_EQ(G.BackgroundTable[1].FileName, "~255");
    EXPECT_EQ(G.BackgroundTable[8].FileName, "/pics/label.bmp");

    EXPECT_EQ(G.FolderFontName, "Arial");
    EXPECT_EQ(G.FolderBackColor, 16777215);
    EXPECT_EQ(G.FolderUnderline, 255);
    EXPECT_EQ(G.FolderBold, -1);
    // Three digits and the value 1 give "001". The caption then joins the spine text, a blank and
    // this number.
    EXPECT_EQ(G.NumText, "001");
    EXPECT_EQ(G.FolderText, "Vol. 1");
    EXPECT_EQ(G.FolderCaption, "Vol. 1 001");

    EXPECT_EQ(Main().Exportshhet.Enabled(), -1);
    EXPECT_EQ(Main().Mremove.Enabled(), -1);
    EXPECT_EQ(Main().FMSP.Caption(), "Hide spine");

    // The first file was saved with the number at 7 and this one with it at 1. They are still
    // equal because the current value is not written, and because Open has rebuilt SheetMask to 5.
    EXPECT_EQ(Save("again.prj"), first) << "write, read, write gives the same bytes";
}

// One caption and what reading makes of it. The two differ where the writer has to change the
// text: a line equal to the marker gains a blank, and lone line feeds or carriage returns become
// CR LF. The name becomes part of the test's name, so it may hold letters and digits only.
struct TextCase {
    const char* name;
    std::string text;
    std::string readBack;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TextRoundTripTest : public ProjectFileTest, public ::testing::WithParamInterface<TextCase> {};

// The second text is there to catch a reader that loses its place: if the first caption took a
// line too many or too few, the caption or font name after it would be wrong.
TEST_P(TextRoundTripTest, TextComesBackAndRewritesIdentically)
{
    G.SheetMask = 1;
    G.ObjCount = 2;
    TextRec& t = *G.ObjRecs.Grow(1);
    t = With<TextRec>(Format("Arial", 10, 0, 0, 100, 100), 1);
    t.Caption = GetParam().text;
    TextRec& after = *G.ObjRecs.Grow(2);
    after = With<TextRec>(Format("Courier New", 8, 10, 10, 100, 100), 1);
    after.Caption = "the text after it";
    const std::string first = Save("t.prj");

    Open(Path("t.prj"));
    // The streamed text is evaluated only when the check fails, that is, when there is a message
    // for Last to return.
    ASSERT_EQ(box_->Count(), 0u) << box_->Last().Text;
    ASSERT_EQ(G.ObjCount, 2);
    EXPECT_EQ(G.ObjRecs.Find(1)->Caption, GetParam().readBack);
    EXPECT_EQ(G.ObjRecs.Find(2)->Caption, "the text after it");
    EXPECT_EQ(G.ObjRecs.Find(2)->FontName, "Courier New");
    // Holds even where readBack differs from text, because the first save already wrote the
    // changed form and writing that form again changes nothing.
    EXPECT_EQ(Save("t2.prj"), first);
}

// MarkerLine is the case to keep in mind when changing the writer: a caption line that reads ~@&
// would end the text early, so it is written with a blank behind it, and the blank stays in the
// caption after reading.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextRoundTripTest,
    ::testing::Values(
        TextCase{"Comma", "Vol. 1, 1999", "Vol. 1, 1999"},
        TextCase{"LeadingBlanks", "   indented", "   indented"},
        TextCase{"Quotes", "\"quoted\" and \"more", "\"quoted\" and \"more"},
        TextCase{"TrailingLineBreak", "ends here\r\n", "ends here\r\n"},
        TextCase{"OnlyALineBreak", "\r\n", "\r\n"},
        TextCase{"EmptyMiddleLine", "a\r\n\r\nb", "a\r\n\r\nb"},
        TextCase{"MarkerLine", "before\r\n~@&\r\nafter", "before\r\n~@& \r\nafter"},
        TextCase{"NonAscii", "Caf\xC3\xA9 \xE2\x80\x93 \xE2\x82\xAC 5", "Caf\xC3\xA9 \xE2\x80\x93 \xE2\x82\xAC 5"},
        TextCase{"BareLineFeeds", "unix\nlines\n", "unix\r\nlines\r\n"},
        TextCase{"BareCarriageReturn", "old\rmac", "old\r\nmac"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectFileTest, ReadsAFileOfTheOldProgramInWindows1252)
{
    // Some literals are split because a hex escape takes in all the hex digits that follow it:
    // "\xDF" "e" is two characters, while "\xDFe" would be a single escape too large for a char.
    // The same goes for "\x93" in front of the C.
    WriteBytes(Path("old.prj"), JoinLines({
        " 3 ", " 1 ", "Caf\xE9", "Gr\xFC\xDF" "e", " 16777215 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 8 ",
        " 0 ", " 0 ",
        " 1 ", " 1 ", "~@&", "\x93" "Citation\x94", "na\xEFve, 1999", "~@&",
        "Arial", " 10 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 100 ", " 100 ",
        " 0 ", " 0 ", " 0 ", " 0 "}));
    Open(Path("old.prj"));
    ASSERT_EQ(box_->Count(), 0u) << box_->Last().Text;
    // The single byte E9 becomes the UTF-8 pair C3 A9: the bytes of the file are Windows-1252, the
    // strings in G are UTF-8.
    EXPECT_EQ(G.FolderFontName, "Caf\xC3\xA9");
    EXPECT_EQ(G.FolderText, "Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(G.ObjRecs.Find(1)->Caption, "\xE2\x80\x9C" "Citation\xE2\x80\x9D\r\nna\xC3\xAFve, 1999");
}

TEST_F(ProjectFileTest, ReadsTheOlderLayoutAndSavesItAsVersion3)
{
    // This layout starts with the kind sum and has no version line. It also lacks the spine's
    // colours and styles, the AutoScale value of a picture and the closing spine state, so after
    // the two spine strings come NP, NB, one picture of six lines, and four zero counts.
    WriteBytes(Path("older.prj"), JoinLines({
        " 5 ", "Arial", "Spine", " 1 ", " 0 ",
        " 4 ", "pic.bmp", " 10 ", " 20 ", " 30 ", " 40 ",
        " 0 ", " 0 ", " 0 ", " 0 "}));
    // Set so that the 0 expected after opening cannot simply be what was there before.
    G.SplineHidden = -1;
    Main().FMSP.Caption("as it was");
    Main().Mremove.Enabled(false);
    Open(Path("older.prj"));
    ASSERT_EQ(box_->Count(), 0u) << box_->Last().Text;
    EXPECT_EQ(G.ProjectLoaded, -1);
    EXPECT_EQ(G.NewPrjSimple, -1);
    EXPECT_EQ(G.NewPrjInside, -1);
    EXPECT_EQ(G.NewPrjDouble, 0);
    EXPECT_EQ(G.PicCount, 1);
    EXPECT_EQ(G.PicRecs.Find(1)->Height, 40);
    EXPECT_EQ(G.PicRecs.Find(1)->AutoScale, 0);
    EXPECT_EQ(G.SplineHidden, 0);
    EXPECT_EQ(G.FolderBackColor, 0xFFFFFF) << "the caller's defaults stay";
    EXPECT_EQ(G.FolderFontSize, 8);
    EXPECT_EQ(G.FolderText, "Spine");
    // The menu caption is left alone for this layout, unlike for a version-3 file, where the
    // reader sets it from the spine state.
    EXPECT_EQ(Main().FMSP.Caption(), "as it was");
    EXPECT_EQ(Main().Mremove.Enabled(), -1);

    G.SheetMask = 5;
    // Two lines of five bytes each, a blank, a digit, a blank and CR LF, make up the ten bytes:
    // the version and the kind sum. The older file is replaced by one in the newer layout.
    EXPECT_EQ(Save("older.prj").substr(0, 10), " 3 \r\n 5 \r\n");
}

TEST_F(ProjectFileTest, KindSumsSetExactlyTheirFlagsAndAnythingElseIsDamage)
{
    for (int16_t sum : {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 16, 24, 3, 7, 20, 11, 25, -1}) {
        SCOPED_TRACE(sum);
        FreshSession();
        // The writer takes any mask without judging it, so sums the reader refuses can be put into
        // a file this way.
        G.SheetMask = sum;
        Save("k.prj");
        // Only the sum 16 leaves this command disabled, so it starts enabled for 16 and disabled
        // for the others, and each accepted sum needs a real change.
        Main().Exportshhet.Enabled(sum == 16);   // the other state: the reader must set it
        box_->Clear();
        // Every flag starts set, so a flag that is 0 afterwards was cleared by the reader, both
        // for an accepted sum and for a refused one.
        G.NewPrjSimple = G.NewPrjDouble = G.NewPrjInside = G.NewPrjCDROM = G.NewPrjJacket = -1;
        Open(Path("k.prj"));
        if (IsAcceptedKindSum(sum)) {
            EXPECT_EQ(box_->Count(), 0u);
            EXPECT_EQ(G.ProjectLoaded, -1);
            // Each flag belongs to one bit of the sum: 13 = 1 + 4 + 8 sets simple, inside and
            // CD-ROM and clears double and jacket.
            EXPECT_EQ(G.NewPrjSimple, (sum & 1) ? -1 : 0);
            EXPECT_EQ(G.NewPrjDouble, (sum & 2) ? -1 : 0);
            EXPECT_EQ(G.NewPrjInside, (sum & 4) ? -1 : 0);
            EXPECT_EQ(G.NewPrjCDROM, (sum & 8) ? -1 : 0);
            EXPECT_EQ(G.NewPrjJacket, (sum & 16) ? -1 : 0);
            EXPECT_EQ(Main().Exportshhet.Enabled(), sum != 16 ? -1 : 0);
        } else {
            EXPECT_EQ(box_->Count(), 1u);
            EXPECT_EQ(G.ProjectLoaded, 0);
            EXPECT_EQ(G.ProjectFile, "");
            // A set flag is -1 and a cleared one 0, so they cannot cancel each other out, and the
            // total is 0 only when all five are cleared.
            EXPECT_EQ(G.NewPrjSimple + G.NewPrjDouble + G.NewPrjInside + G.NewPrjCDROM + G.NewPrjJacket, 0)
                << "no sheets from the flags of before";
        }
    }
}

TEST_F(ProjectFileTest, LiveObjectsAreRenumberedFromOneAndTheTablesGrowToFit)
{
    G.SheetMask = 1;
    // The count says 20, but only slots 4, 9 and 17 get a caption; the rest are treated as
    // deleted, so the file holds three texts.
    G.ObjCount = 20;
    for (int i : {4, 9, 17}) {
        TextRec& t = *G.ObjRecs.Grow(i);
        t.SheetCode = 1;
        t.Caption = "text " + std::to_string(i);
    }
    // More fields than the tables' reading bounds of 50.
    G.CharFieldCount = 60;
    G.NumFieldCount = 70;
    // A list that exists keeps the reader from reporting an unreadable one, which would break the
    // check for no messages.
    const std::string list = MakeList("l.txt", "v\r\n");
    for (int i = 1; i <= 70; ++i) {
        if (i <= 60) {
            CharFieldRec& c = *G.CharFieldRecs.Grow(i);
            c.SheetCode = 1;
            c.ListFile = list;
            c.Caption = "v";
            // Top remembers the slot a record came from, so after reading it shows which record
            // landed where.
            c.Top = static_cast<int16_t>(i);
        }
        NumFieldRec& n = *G.NumFieldRecs.Grow(i);
        n.SheetCode = 1;
        n.Digits = 2;
        // Slots 10, 20 and so on up to 70 have the value 0 and drop out, which leaves 70 - 7 = 63
        // fields.
        n.Value = i % 10 == 0 ? 0 : 3; // every tenth deleted
        n.Top = static_cast<int16_t>(i);
    }
    Save("r.prj");
    Open(Path("r.prj"));
    ASSERT_EQ(box_->Count(), 0u) << box_->Last().Text;
    EXPECT_EQ(G.ObjCount, 3);
    EXPECT_EQ(G.ObjRecs.Find(1)->Caption, "text 4");
    EXPECT_EQ(G.ObjRecs.Find(2)->Caption, "text 9");
    EXPECT_EQ(G.ObjRecs.Find(3)->Caption, "text 17");
    EXPECT_EQ(G.CharFieldCount, 60);
    EXPECT_EQ(G.CharFieldRecs.Find(60)->Top, 60);
    EXPECT_EQ(G.NumFieldCount, 63);
    // Six deleted slots lie below slot 69, so it becomes number 69 - 6 = 63. Likewise slot 9 keeps
    // its number and slot 11 moves down to 10.
    EXPECT_EQ(G.NumFieldRecs.Find(63)->Top, 69);
    EXPECT_EQ(G.NumFieldRecs.Find(9)->Top, 9);
    EXPECT_EQ(G.NumFieldRecs.Find(10)->Top, 11);
}

TEST_F(ProjectFileTest, SpineNumberOnAnEmptySpineTextKeepsTheBlankAcrossSaves)
{
    G.SheetMask = 4;
    G.NumFieldCount = 1;
    NumFieldRec& n = *G.NumFieldRecs.Grow(1);
    n.SheetCode = 4;
    n.Digits = 4;
    // Any value other than 0 keeps the field alive; the number shown after reading is 1 again,
    // padded to four digits.
    n.Value = 12;
    n.OnFolder = 1;
    Save("s.prj");
    Open(Path("s.prj"));
    EXPECT_EQ(G.NumText, "0001");
    // With a number on the spine and no text, the reader makes the text one blank. The caption
    // adds its own separating blank, hence the two blanks before 0001.
    EXPECT_EQ(G.FolderText, " ");
    EXPECT_EQ(G.FolderCaption, "  0001");
    const std::string once = Save("s.prj");
    Open(Path("s.prj"));
    // Still one blank: the reader fills in an empty text only, so repeated saving and opening does
    // not let the blanks pile up.
    EXPECT_EQ(G.FolderText, " ");
    EXPECT_EQ(Save("s.prj"), once);
}

TEST_F(ProjectFileTest, EachCharacterFieldShowsTheFirstValueOfItsOwnList)
{
    // The first line is empty and the second holds only blanks; both are passed over. Of the third
    // only the quoted first value counts, without its quotes and without the x after the comma.
    const std::string a = MakeList("a.txt", "\r\n  \r\n\"Smith, John\",x\r\n");
    // The blanks in front of the value are dropped, so the field shows "one".
    const std::string b = MakeList("b.txt", "  one\r\ntwo\r\n");
    // A list with nothing but empty lines is readable but has no value: the field's caption is
    // emptied and no message appears.
    const std::string empty = MakeList("c.txt", "\r\n\r\n");
    G.SheetMask = 1;
    G.CharFieldCount = 3;
    const std::string lists[] = {a, b, empty};
    for (int i = 1; i <= 3; ++i) {
        CharFieldRec& c = *G.CharFieldRecs.Grow(i);
        c.SheetCode = 1;
        c.ListFile = lists[i - 1];
        c.Caption = "shown";
    }
    Save("c.prj");
    Open(Path("c.prj"));
    EXPECT_EQ(box_->Count(), 0u);
    EXPECT_EQ(G.CharFieldRecs.Find(1)->Caption, "Smith, John");
    EXPECT_EQ(G.CharFieldRecs.Find(2)->Caption, "one");
    EXPECT_EQ(G.CharFieldRecs.Find(3)->Caption, "");
}

TEST_F(ProjectFileTest, UnreadableListFilesGiveOneMessageAndAnEmptyValueWithoutHanging)
{
    const std::string fifo = Path("pipe.txt");
    // Opening a named pipe for reading normally waits until someone opens it for writing. Nobody
    // does here, so a reader that opened it like an ordinary file would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    G.SheetMask = 1;
    G.CharFieldCount = 3;
    // Three ways to be unreadable: no such file, a pipe and a folder. The single message names the
    // first of them.
    const std::string lists[] = {Path("missing.txt"), fifo, dir_.path().toStdString()};
    for (int i = 1; i <= 3; ++i) {
        CharFieldRec& c = *G.CharFieldRecs.Grow(i);
        c.SheetCode = 1;
        c.ListFile = lists[i - 1];
        c.Caption = "shown";
        c.FontName = "Arial";
    }
    Save("u.prj");
    Open(Path("u.prj"));
    ASSERT_EQ(box_->Count(), 1u);
    EXPECT_NE(box_->Last().Text.find(Path("missing.txt")), std::string::npos) << box_->Last().Text;
    EXPECT_EQ(G.ProjectLoaded, -1);
    EXPECT_EQ(G.CharFieldCount, 3);
    EXPECT_EQ(G.CharFieldRecs.Find(2)->Caption, "");
    // The last field's font is intact, so the failed lists did not make the reader lose its place
    // in the project file.
    EXPECT_EQ(G.CharFieldRecs.Find(3)->FontName, "Arial");
}

TEST_F(ProjectFileTest, BadSingleValuesGiveAtMostOneMessageAndOverflowNone)
{
    BuildSample(MakeList("a.txt", "first\r\n"));
    std::vector<std::string> lines = SplitLines(Save("v.prj"));
    // Lines 32 and 33 (1-based) are the text's FontSize and FontBold (see SampleFile).
    ASSERT_EQ(lines[31], " 12 ");
    // Both this value and the next are no numbers, yet one message is expected, and it names the
    // first of the two lines.
    lines[31] = "twelve";
    lines[32] = "bold";
    WriteBytes(Path("v.prj"), JoinLines(lines));
    Open(Path("v.prj"));
    ASSERT_EQ(box_->Count(), 1u);
    EXPECT_EQ(box_->Last().Icon, rt::vbExclamation);
    EXPECT_EQ(box_->Last().Title, "Kestrova message");
    EXPECT_NE(box_->Last().Text.find("line 32"), std::string::npos) << box_->Last().Text;
    EXPECT_EQ(G.ProjectLoaded, -1);
    // The field keeps what it had before the line was read, which for a fresh record is 0.
    EXPECT_EQ(G.ObjRecs.Find(1)->FontSize, 0);
    EXPECT_EQ(G.ObjRecs.Find(1)->Width, 2000) << "reading went on with the next value";

    box_->Clear();
    // 99999 does not fit into 16 bits, whose largest value is 32767. Unlike a value that is no
    // number, this is not reported, and the size stays 0.
    lines[31] = " 99999 ";
    lines[32] = "-1";
    WriteBytes(Path("v.prj"), JoinLines(lines));
    Open(Path("v.prj"));
    EXPECT_EQ(box_->Count(), 0u) << "an overflow keeps the previous value silently";
    EXPECT_EQ(G.ObjRecs.Find(1)->FontSize, 0);
}

TEST_F(ProjectFileTest, BackgroundOfAnUnknownKindIsReportedAndNotStored)
{
    BuildSample(MakeList("a.txt", "first\r\n"));
    std::vector<std::string> lines = SplitLines(Save("b.prj"));
    ASSERT_EQ(lines[13], " 1 ");
    // This is the sheet code of the first background. 17 matches no slot of the background table,
    // so its file name must be read and dropped.
    lines[13] = " 17 ";
    WriteBytes(Path("b.prj"), JoinLines(lines));
    // A sentinel in the slot the damaged entry belonged to: it survives only if the reader stores
    // nothing for that entry.
    G.BackgroundTable[1] = BackRec{1, "kept.bmp"};
    Open(Path("b.prj"));
    EXPECT_EQ(box_->Count(), 1u);
    EXPECT_EQ(G.ProjectLoaded, -1);
    EXPECT_EQ(G.BackgroundTable[1].FileName, "kept.bmp");
    EXPECT_EQ(G.BackgroundTable[8].FileName, "/pics/label.bmp");
    EXPECT_EQ(G.PicRecs.Find(1)->FileName, "/pics/logo.bmp") << "the reader stays in step with the file";
}

// After a read that failed the project is not there at all: one message, no path, nothing loaded.
void ExpectNotLoaded(FakeMsgBox& box, const std::string& path, int16_t objCountBefore)
{
    // A fatal check in a helper leaves only the helper, not the test that called it. A caller that
    // loops and wants to stop must ask HasFatalFailure itself.
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Icon, rt::vbExclamation);
    EXPECT_EQ(box.Last().Title, "Kestrova message");
    EXPECT_NE(box.Last().Text.find(path), std::string::npos) << box.Last().Text;
    EXPECT_EQ(G.ProjectLoaded, 0);
    EXPECT_EQ(G.ProjectFile, "");
    EXPECT_EQ(G.OpenRequestFile, "");
    // The count stays as the caller left it, while the text table is back at its starting bound of
    // 100 with empty captions, slot 0 included. Nothing read before the failure may show up in it.
    EXPECT_EQ(G.ObjCount, objCountBefore);
    EXPECT_EQ(G.ObjRecs.UBound(), 100);
    for (int i = 0; i <= G.ObjRecs.UBound(); ++i)
        ASSERT_TRUE(G.ObjRecs.Find(i)->Caption.empty());
    EXPECT_EQ(G.FolderFontName, "");
    EXPECT_EQ(G.NewPrjSimple + G.NewPrjDouble + G.NewPrjInside + G.NewPrjCDROM + G.NewPrjJacket, 0);
}

TEST_F(ProjectFileTest, MissingFileGivesOneMessageAndNoProject)
{
    G.ProjectLoaded = -1;
    // The count is an arbitrary value that the failed read must leave alone, and the flag is one
    // it must clear.
    G.ObjCount = 7;
    G.NewPrjDouble = -1;
    G.OpenRequestFile = Path("gone.prj");
    Main().Mremove.Enabled(false);
    Main().ReadFile(); // without PrepareOpen: a stale ProjectLoaded must not survive
    ExpectNotLoaded(box_.fake(), Path("gone.prj"), 7);
    // The command was disabled before and stays so: the reader enables it only for a project that
    // was loaded.
    EXPECT_EQ(Main().Mremove.Enabled(), 0);
}

TEST_F(ProjectFileTest, EveryTruncationOfAProjectIsDamageWithOneMessage)
{
    BuildSample(MakeList("a.txt", "first\r\n"));
    const std::string whole = Save("whole.prj");
    const std::vector<std::string> lines = SplitLines(whole);
    // Keeping 0 lines gives an empty file, and the last round lacks nothing but the spine state.
    // Every cut falls on a line end, so no line is ever half there.
    for (size_t keep = 0; keep < lines.size(); ++keep) {
        SCOPED_TRACE(keep);
        WriteBytes(Path("cut.prj"), JoinLines(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(keep))));
        box_->Clear();
        // Set again in each round, since the reader must leave it alone and an earlier round could
        // otherwise hide a change.
        G.ObjCount = 5;
        G.NewPrjSimple = G.NewPrjInside = 0;
        Open(Path("cut.prj"));
        ExpectNotLoaded(box_.fake(), Path("cut.prj"), 5);
        // Without this one bad cut would repeat its failure for the many cuts that follow.
        if (HasFatalFailure())
            return;
    }
}

TEST_F(ProjectFileTest, ACountThatCannotBeReadIsDamage)
{
    // An empty project is used because its six counts then stand on neighbouring lines, with no
    // records between them.
    G.SheetMask = 1;
    const std::vector<std::string> lines = SplitLines(Save("e.prj"));
    // 0-based lines 11 to 16: NP, NB, NT, NI, NC, NN.
    for (size_t at = 11; at <= 16; ++at)
        for (const char* bad : {"garbage", "-1", " 99999 ", ""}) {
            SCOPED_TRACE(std::to_string(at) + " " + bad);
            std::vector<std::string> damaged = lines;
            // A count is treated more strictly than a single value: " 99999 " as a font size is
            // passed over silently, but as a count it makes the whole file damaged, since the
            // reader could no longer tell where the next part begins.
            damaged[at] = bad;
            WriteBytes(Path("e.prj"), JoinLines(damaged));
            box_->Clear();
            G.ObjCount = 2;
            Open(Path("e.prj"));
            ExpectNotLoaded(box_.fake(), Path("e.prj"), 2);
        }
}

// A file ends after its last value: a count one too low would otherwise read a different project.
TEST_F(ProjectFileTest, AnythingButEmptyLinesAfterTheLastValueIsDamage)
{
    BuildSample(MakeList("a.txt", "first\r\n"));
    const std::vector<std::string> lines = SplitLines(Save("whole.prj"));
    // 0-based lines of the sample: NT 24, NC 46, NN 64, SplineHidden 84, the last.
    ASSERT_EQ(lines.size(), 85u);
    ASSERT_EQ(lines[64], " 1 ");
    struct Case {
        const char* name;
        size_t at;              // the line replaced, or lines.size() to add after the last
        std::vector<std::string> by;
        bool opens;
    };
    // With NN lowered to 0, the field's sheet code 4 is taken for the spine state, and the rest of
    // the field is left over after it. That leftover is what gives the wrong count away. Empty
    // lines at the end are accepted, but a line of blanks is not.
    const Case cases[] = {
        {"NN one too low", 64, {" 0 "}, false},
        {"NC one too low", 46, {" 0 "}, false},
        {"NT one too low", 24, {" 0 "}, false},
        {"a value after the last", lines.size(), {" 0 "}, false},
        {"a value after empty lines", lines.size(), {"", "", "x"}, false},
        {"blanks after the last", lines.size(), {"  "}, false},
        {"empty lines after the last", lines.size(), {"", ""}, true},
        {"spine hidden neither -1 nor 0", 84, {" 5 "}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> changed = lines;
        if (c.at == lines.size())
            changed.insert(changed.end(), c.by.begin(), c.by.end());
        else
            changed[c.at] = c.by[0];
        WriteBytes(Path("t.prj"), JoinLines(changed));
        box_->Clear();
        G.ObjCount = 4;
        Open(Path("t.prj"));
        if (c.opens) {
            EXPECT_EQ(box_->Count(), 0u) << box_->Last().Text;
            EXPECT_EQ(G.ProjectLoaded, -1);
            EXPECT_EQ(G.NumFieldCount, 1);
        } else {
            ExpectNotLoaded(box_.fake(), Path("t.prj"), 4);
        }
    }
    // The case with the value 5 has to stay last in the table, because this looks at what the
    // final round left behind.
    EXPECT_EQ(G.SplineHidden, 5) << "read as it is: not -1, so the strips show";

    // The older layout ends after its last numeric field.
    const std::vector<std::string> older = {" 1 ", "Arial", "Spine", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "};
    // The second value would be a valid spine state in a version-3 file, but the older layout has
    // none, so here it is something after the end.
    for (const char* after : {"", " 0 "}) {
        SCOPED_TRACE(after);
        std::vector<std::string> changed = older;
        changed.push_back(after);
        WriteBytes(Path("o.prj"), JoinLines(changed));
        box_->Clear();
        G.ObjCount = 0;
        Open(Path("o.prj"));
        if (*after)
            ExpectNotLoaded(box_.fake(), Path("o.prj"), 0);
        else
            EXPECT_EQ(G.ProjectLoaded, -1);
    }
}

// The line bound is the decoded text's, in the reader as in the writer: a file of the old program
// whose text grows past it when decoded cannot open, since it could never be saved.
TEST_F(ProjectFileTest, ATextThatOpensCanAlsoBeSaved)
{
    const size_t euros = rt::MaxReadLength / 3;   // three bytes each in UTF-8, one in Windows-1252
    // The first length is the longest that fits once decoded. One more is the first that does not:
    // for a limit of 100, 33 signs take 99 bytes and 34 take 102.
    for (size_t n : {euros, euros + 1, size_t(30000)}) {
        SCOPED_TRACE(n);
        WriteBytes(Path("old.prj"), JoinLines({" 1 ", "Arial", std::string(n, '\x80'), " 0 ", " 0 ", " 0 ", " 0 ",
                                               " 0 ", " 0 "}));
        box_->Clear();
        Open(Path("old.prj"));
        if (n * 3 > rt::MaxReadLength) {
            ExpectNotLoaded(box_.fake(), Path("old.prj"), 0);
            EXPECT_NE(box_->Last().Text.find("line 3"), std::string::npos) << box_->Last().Text;
            continue;
        }
        ASSERT_EQ(G.ProjectLoaded, -1);
        G.SheetMask = 1;
        std::string euro;
        for (size_t i = 0; i < n; ++i)
            euro += "\xE2\x82\xAC";
        EXPECT_EQ(G.FolderText, euro);
        EXPECT_TRUE(Main().SaveFile()) << box_->Last().Text;
        // This second reading sees the file SaveFile has just written, in the newer layout and
        // with the text already in UTF-8 at its full length.
        Open(Path("old.prj"));
        EXPECT_EQ(G.FolderText, euro);
    }
}

// A list folder out of reach for a while must not cost the fields that use it.
TEST_F(ProjectFileTest, AFieldWhoseListCannotBeReadStaysAndIsSavedAsItWasRead)
{
    // The folder "lists" is never created, so the list is out of reach while the project file
    // itself is complete.
    BuildSample(Path("lists/a.txt"));
    const std::string saved = Save("p.prj");
    Open(Path("p.prj"));   // the list's folder does not exist
    ASSERT_EQ(box_->Count(), 1u);
    EXPECT_NE(box_->Last().Text.find(Path("lists/a.txt")), std::string::npos) << box_->Last().Text;
    ASSERT_EQ(G.CharFieldCount, 1);
    const CharFieldRec& field = *G.CharFieldRecs.Find(1);
    EXPECT_EQ(field.Caption, "");
    EXPECT_EQ(field.ListFile, Path("lists/a.txt"));
    EXPECT_EQ(field.FontName, "Times New Roman");
    EXPECT_EQ(field.Left, -20);
    // A field with an empty caption still counts as live as long as it names a list. Were the
    // caption alone to decide, this save would drop the field.
    EXPECT_EQ(Save("p.prj"), saved);

    // Deleted, it goes: its value and its list are both emptied.
    G.CharFieldRecs.Find(1)->ListFile.clear();
    EXPECT_EQ(SplitLines(Save("p.prj"))[46], " 0 ") << "NC";
}

TEST_F(ProjectFileTest, OpenDialogAsksInTheProjectsFolderAndCancelLeavesNoProject)
{
    G.ProjectPath = dir_.path().toStdString();
    G.ObjCount = 1;
    G.ObjRecs.Grow(1)->Caption = "from before";
    G.ProjectLoaded = -1;
    // Decides the answer to the next dialog in advance, since ReadFile asks and goes on within the
    // same call.
    dialogs_->Cancel();
    Main().ReadFile();
    const rt::FileDialogRequest& r = dialogs_->LastRequest();
    EXPECT_EQ(r.Mode, rt::FileDialogMode::Open);
    EXPECT_EQ(r.Folder, G.ProjectPath);
    EXPECT_EQ(r.DefaultExt, "prj");
    ASSERT_EQ(r.Filters.size(), 2u);
    EXPECT_EQ(r.Filters[0].Patterns, std::vector<std::string>{"*.prj"});
    EXPECT_EQ(box_->Count(), 0u);
    EXPECT_EQ(G.ProjectLoaded, -1) << "as it was";
    EXPECT_EQ(G.ProjectFile, "");
    EXPECT_EQ(G.ObjCount, 1);
    // Cancelling does not bring back the texts of before: the captions are already emptied,
    // although ObjCount and ProjectLoaded keep their values.
    EXPECT_TRUE(G.ObjRecs.Find(1)->Caption.empty());

    G.SheetMask = 8;
    Save("chosen.prj");
    FreshSession();
    // Open is not used here because it sets OpenRequestFile, and with a path there the dialog
    // would not be shown.
    PrepareOpen();
    dialogs_->Choose(Path("chosen.prj"));
    Main().ReadFile();
    EXPECT_EQ(G.ProjectLoaded, -1);
    EXPECT_EQ(G.ProjectFile, Path("chosen.prj"));
    EXPECT_EQ(G.NewPrjCDROM, -1);
}

TEST_F(ProjectFileTest, FailedSaveLeavesTheOldFileAndShowsTheSystemText)
{
    const std::string folder = Path("ro");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    WriteBytes(folder + "/p.prj", "old bytes\r\n");
    BuildSample("/lists/a.txt");
    G.ProjectFile = folder + "/p.prj";
    // Starts as true, so only a result returned by SaveFile can make the check below pass.
    bool ok = true;
    {
        // The folder is unwritable only while the guard lives. The inner block ends it before the
        // file is read back and before the temporary folder is removed.
        UnwritableFolder guard(dir_.path().toStdString(), folder);
        ok = Main().SaveFile();
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadBytes(folder + "/p.prj"), "old bytes\r\n");
    ASSERT_EQ(box_->Count(), 1u);
    // This is the system's own wording for the error, so the message must carry the real cause and
    // not only a general text.
    EXPECT_NE(box_->Last().Text.find("Permission denied"), std::string::npos) << box_->Last().Text;
    EXPECT_NE(box_->Last().Text.find(G.ProjectFile), std::string::npos);
    EXPECT_EQ(box_->Last().Icon, rt::vbExclamation);
    EXPECT_EQ(box_->Last().Title, "Kestrova message");
}

TEST_F(ProjectFileTest, ASingleLineValueWithALineBreakRefusesTheSave)
{
    BuildSample("/lists/a.txt");
    WriteBytes(Path("p.prj"), "old bytes\r\n");
    G.ProjectFile = Path("p.prj");
    // A file name takes exactly one line in the project file, so a line break in it would shift
    // everything after it. A lone line feed is enough to refuse the save.
    G.PicRecs.Find(2)->FileName = "/pics/two\nlines.bmp";
    EXPECT_FALSE(Main().SaveFile());
    EXPECT_EQ(ReadBytes(Path("p.prj")), "old bytes\r\n");
    ASSERT_EQ(box_->Count(), 1u);
    // The number is the picture's slot in the table, not its place in the file, where it would be
    // the first.
    EXPECT_NE(box_->Last().Text.find("picture 2"), std::string::npos) << box_->Last().Text;

    G.PicRecs.Find(2)->FileName = "/pics/logo.bmp";
    G.FolderText = "spine\r\ntext";
    EXPECT_FALSE(Main().SaveFile());
    EXPECT_NE(box_->Last().Text.find("spine text"), std::string::npos);
    G.FolderText = "spine";
    // Once the value is in order again the same project can be saved, so a refusal leaves nothing
    // behind that blocks the next attempt.
    EXPECT_TRUE(Main().SaveFile());
}

TEST_F(ProjectFileTest, ALineTooLongToReadBackRefusesTheSave)
{
    BuildSample("/lists/a.txt");
    WriteBytes(Path("p.prj"), "old bytes\r\n");
    G.ProjectFile = Path("p.prj");
    const std::string longest(rt::MaxReadLength, 'x');
    // The second line is one character over the limit. The limit applies to each line and not to
    // the caption as a whole: the text accepted below is also longer than MaxReadLength, by the
    // seven characters of "short" and its line break.
    G.ObjRecs.Find(2)->Caption = "short\r\n" + longest + "x";
    EXPECT_FALSE(Main().SaveFile());
    EXPECT_EQ(ReadBytes(Path("p.prj")), "old bytes\r\n");
    ASSERT_EQ(box_->Count(), 1u);
    EXPECT_NE(box_->Last().Text.find("text 2"), std::string::npos) << box_->Last().Text;

    // The longest line the reader takes is saved and comes back.
    G.ObjRecs.Find(2)->Caption = "short\r\n" + longest;
    ASSERT_TRUE(Main().SaveFile());
    Open(Path("p.prj"));
    EXPECT_EQ(G.ProjectLoaded, -1);
    // Saved from slot 2 and found in slot 1, as the deleted slot in front of it is not in the
    // file.
    EXPECT_EQ(G.ObjRecs.Find(1)->Caption, "short\r\n" + longest);
}

// A version-3 project with one text, built line by line so that a test can put any bytes in the
// places it looks at: the spine's back colour (32 bits) and underline (a byte), the text's lines
// between its markers and its font size (16 bits), and the last value of the file.
std::string SmallProject(const std::string& backColor, const std::string& underline, const std::string& captionBytes,
                         const std::string& fontSize, const std::string& splineHidden)
{
    std::string f = " 3 \r\n 1 \r\nArial\r\nSpine\r\n" + backColor + "\r\n 0 \r\n" + underline +
                    "\r\n 0 \r\n 0 \r\n 0 \r\n 8 \r\n 0 \r\n 0 \r\n 1 \r\n 1 \r\n~@&\r\n" + captionBytes +
                    "\r\n~@&\r\nArial\r\n" + fontSize + "\r\n";
    for (int i = 0; i < 13; ++i)   // the rest of the text's format
        f += " 0 \r\n";
    return f + " 0 \r\n 0 \r\n 0 \r\n" + splineHidden + "\r\n";
}

// Whatever a number line holds, it reads as ParseNumber reads it, in the middle of the file and as
// its last line alike: a mismatch is noted, an overflow keeps the value the field had.
TEST(ProjectNumbers, ReadAsParseNumberReadsThemAnywhereInTheFile)
{
    // The values sit on both sides of the limits of the three widths used, such as 255 and 256,
    // 32767 and 32768, 2147483647 and 2147483648, along with signs, blanks, tabs and strings that
    // only begin like a number.
    const char* lines[] = {" 5 ", "5", "-5", "+5", " -0 ", "007", " 16777215 ", "2147483647", "2147483648", "-2147483648",
                           "-2147483649", "99999999999", "12345678901234567890", " \t7\t ", "   7   ", "\t-3", "7 8",
                           "- 7", "-", "+", "", " ", "0x10", "1e3", "5.", "255", "256", "-1", "32767", "32768",
                           "-32768", "-32769", "\xC3\xA9", "5\x01"};
    for (const std::string line : lines) {
        SCOPED_TRACE("\"" + line + "\"");
        // The same line is placed in four fields at once, which covers 32, 8 and 16 bits and, with
        // the last one, the end of the file.
        const ParsedProject read = ParseProject(SmallProject(line, line, "text", line, line));
        // A bad value in these places never makes the file damaged; at worst it is recorded in
        // Skipped and the project is still returned.
        ASSERT_TRUE(read.Project) << read.Damage.Description;
        const ProjectData& p = *read.Project;
        // ParseNumber leaves its argument alone when it fails, so these must equal the defaults
        // the parser starts from. For "256" the colour and the font size become 256, while the
        // underline overflows its byte and stays 0.
        int32_t backColor = 0xFFFFFF;   // each field's value before the read
        uint8_t underline = 0;
        int16_t fontSize = 0, hidden = 0;
        // One width is enough to decide this, because a mismatch depends on the characters alone;
        // a number too large for a field is an overflow and is not recorded.
        const bool mismatch = rt::ParseNumber(line, backColor) == rt::ParseResult::Mismatch;
        rt::ParseNumber(line, underline);
        rt::ParseNumber(line, fontSize);
        rt::ParseNumber(line, hidden);
        EXPECT_EQ(p.Spine.FolderBackColor, backColor);
        EXPECT_EQ(p.Spine.FolderUnderline, underline);
        EXPECT_EQ(p.Tables.ObjRecs.Find(1)->FontSize, fontSize);
        EXPECT_EQ(p.Spine.SplineHidden, hidden);
        EXPECT_EQ(read.Skipped.has_value(), mismatch);
        if (mismatch) {
            EXPECT_EQ(read.Skipped->Line, 5) << "the first of them, the back colour's line";
        }
    }
}

// A text's lines come back joined by CR LF whatever ended them in the file, decoded line by line.
TEST(ProjectTexts, LinesAreJoinedByCrLfWhateverEndsThemAndDecodedEachAlone)
{
    // The bytes on the left stand between the markers, the text on the right is the caption
    // expected. A line that is not valid UTF-8 is taken as Windows-1252 without affecting its
    // neighbours, so both encodings can occur in one caption.
    const std::pair<std::string, std::string> cases[] = {
        {"one line", "one line"},
        {"a\r\nb\r\nc", "a\r\nb\r\nc"},
        {"a\nb\nc", "a\r\nb\r\nc"},
        {"a\rb", "a\r\nb"},
        {"a\r\nb\nc\rd\r\ne", "a\r\nb\r\nc\r\nd\r\ne"},
        {"\r\n\r\nx", "\r\n\r\nx"},
        {"x\r\n\r\n", "x\r\n\r\n"},
        {"plain\r\nna\xEFve\r\nafter", "plain\r\nna\xC3\xAFve\r\nafter"},
        {"na\xEFve\r\nplain", "na\xC3\xAFve\r\nplain"},
        {"Caf\xC3\xA9\r\n\x93quoted\x94", "Caf\xC3\xA9\r\n\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"~@& \r\nafter", "~@& \r\nafter"},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(bytes);
        const ParsedProject read = ParseProject(SmallProject(" 0 ", " 0 ", bytes, " 9 ", " 0 "));
        ASSERT_TRUE(read.Project) << read.Damage.Description;
        EXPECT_EQ(read.Project->Tables.ObjRecs.Find(1)->Caption, text);
        // The size follows right after the closing marker and the font name, so a 9 here shows
        // that the caption ended where it should.
        EXPECT_EQ(read.Project->Tables.ObjRecs.Find(1)->FontSize, 9);
    }
    // SmallProject adds a line break after the caption, so an empty argument still leaves one
    // empty line between the markers. In the same way "x\r\n\r\n" is three lines in the file, the
    // last two empty.
    const ParsedProject empty = ParseProject(SmallProject(" 0 ", " 0 ", "", " 9 ", " 0 "));
    ASSERT_TRUE(empty.Project);
    EXPECT_EQ(empty.Project->Tables.ObjRecs.Find(1)->Caption, "") << "one empty line";
}

} // namespace

// The message file: each of its 185 items lands in its table or caption, a short or missing file
// leaves empty texts (and says so on standard error), and the shipped Default.msg is complete.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "app/Shared.h"
#include "frame/MessageFile.h"
#include "runtime/TextFile.h"

namespace {

struct RecordingSink : MessageSink {
    std::map<std::string, std::string> captions;
    std::map<int, std::string> splash;
    std::map<std::string, std::string> tips;
    std::vector<std::string> calls;   // in delivery order
    int captionCalls = 0;

    void SetCaption(std::string_view entry, const std::string& text) override
    {
        captions[std::string(entry)] = text;
        calls.emplace_back(entry);
        ++captionCalls;
    }
    void SplashText(int n, const std::string& text) override
    {
        splash[n] = text;
        calls.push_back("splash " + std::to_string(n));
    }
    void SetToolTip(std::string_view button, const std::string& text) override
    {
        tips[std::string(button)] = text;
    }
};

// Every entry the file captions: 43 menu entries, 4 add-sheet entries, 24 pop-up entries, PicView,
// FMSP, PREVIEW, ScanSel and the picture selector's Scanner button.
constexpr int captionedEntries = 76;

// Lines whose item n reads "I<n>": odd lines quoted, even ones bare after leading blanks, since
// the reader takes both forms.
std::vector<std::string> NumberedLines(int count)
{
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) {
        const std::string item = "I" + std::to_string(n);
        lines.push_back(n % 2 ? "\"" + item + "\"" : "   " + item);
    }
    return lines;
}

class MessageFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ResetShared();
    }
    void TearDown() override { ResetShared(); }

    std::string Path(const char* name = "Default.msg") const
    {
        return QDir(dir_.path()).filePath(name).toStdString();
    }

    // Writes one line per entry with CR LF ends, as the old program's files have them.
    std::string WriteLines(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        QFile f(QString::fromStdString(Path()));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
        return Path();
    }

    // Reads `path` while standard error is captured; returns the items read.
    int Read(const std::string& path)
    {
        ::testing::internal::CaptureStderr();
        const int read = ReadMessageFile(path, sink_);
        stderr_ = ::testing::internal::GetCapturedStderr();
        return read;
    }

    QTemporaryDir dir_;
    RecordingSink sink_;
    std::string stderr_;
};

TEST_F(MessageFileTest, EveryItemLandsInItsPlace)
{
    EXPECT_EQ(Read(WriteLines(NumberedLines(185))), 185);
    EXPECT_EQ(stderr_, "");

    // Splash text 1 is delivered before anything else, to be shown while the rest is read.
    ASSERT_FALSE(sink_.calls.empty());
    EXPECT_EQ(sink_.calls.front(), "splash 1");
    EXPECT_EQ(sink_.splash[4], "I4");

    struct Landing {
        const char* place;
        const std::string& text;
        const char* expected;
    };
    const Landing tables[] = {
        {"SheetKindNames(1)", G.SheetKindNames[1], "I5"},
        {"SheetKindNames(5)", G.SheetKindNames[5], "I9"},
        {"SheetKindNames(6)", G.SheetKindNames[6], "I5]"},   // shorter than three: taken whole
        {"StretchCaptions(1)", G.StretchCaptions[1], "I67"},
        {"StretchCaptions(2)", G.StretchCaptions[2], "I68"},
        {"ToolTips(1)", G.ToolTips[1], "I69"},
        {"ToolTips(26)", G.ToolTips[26], "I94"},
        {"Messages(1)", G.Messages[1], "I95"},
        {"Messages(51)", G.Messages[51], "I145"},
        {"Messages(76)", G.Messages[76], "I170"},
        {"Messages(77)", G.Messages[77], "I176"},
        {"Messages(86)", G.Messages[86], "I185"},
        {"SplineCaptions(1)", G.SplineCaptions[1], "I171"},
        {"SplineCaptions(2)", G.SplineCaptions[2], "I172"},
        {"MsgScratch", G.MsgScratch, "I175"},   // the last single caption passed through it
    };
    for (const Landing& l : tables)
        EXPECT_EQ(l.text, l.expected) << l.place;

    const std::map<std::string, std::string> expectedCaptions = {
        // Add form entries take the kind names
        {"AdFrmSimpl", "I5"}, {"AdFrmDbl", "I6"}, {"AdFrmCDR", "I8"}, {"AdFrmIns", "I9"},
        // menu bar, one item each
        {"MFile", "I10"}, {"newsheet", "I11"}, {"Mremove", "I15"}, {"PRTPICCAT", "I24"},
        {"quit", "I26"}, {"Medit", "I27"}, {"Clipaste", "I30"}, {"mtools", "I31"},
        {"FieldNumeric", "I40"}, {"Tools", "I43"}, {"Mwind", "I44"}, {"ArrIcons", "I48"},
        {"Mhelp", "I49"}, {"Tutorial", "I51"}, {"about", "I54"},
        // pop-ups, one item for the like entry of several
        {"EditObj", "I55"}, {"Picedit", "I55"}, {"AAEdit", "I55"}, {"Nedit", "I55"},
        {"NDelete", "I56"}, {"Nmove", "I57"}, {"PicRes", "I58"}, {"PicChg", "I59"},
        {"ToolHide", "I60"}, {"MPCS", "I61"}, {"MFPrnSelect", "I63"}, {"voirnext", "I64"},
        {"Plus1", "I64"}, {"VoirPrevious", "I65"}, {"Moins1", "I65"}, {"raz", "I66"},
        // PicView and FMSP take the first of their two texts
        {"PicView", "I67"}, {"FMSP", "I171"},
        {"PREVIEW", "I173"}, {"ScanSel", "I174"}, {"PICSELECT.Scanner", "I175"},
    };
    for (const auto& [entry, text] : expectedCaptions)
        EXPECT_EQ(sink_.captions[entry], text) << entry;

    // Each entry once; items 52 and 53 caption nothing.
    EXPECT_EQ(sink_.captionCalls, captionedEntries);
    EXPECT_EQ(static_cast<int>(sink_.captions.size()), captionedEntries);
    for (const auto& [entry, text] : sink_.captions)
        EXPECT_TRUE(text != "I52" && text != "I53") << entry << " took an unused item";

    // The tips wait for the loader's later step, then follow the button table.
    EXPECT_TRUE(sink_.tips.empty());
    ApplyToolTips(sink_);
    EXPECT_EQ(sink_.tips.size(), 26u);
    const std::map<std::string, std::string> expectedTips = {
        {"newprj", "I69"},     {"CHGOrder", "I78"},   {"SSCommand1", "I79"},
        {"SSCommand2", "I83"}, {"SSCommand7", "I86"}, {"SSCommand6", "I87"},
        {"SSCommand8", "I91"}, {"SSCommand11", "I92"}, {"FDN", "I93"}, {"FDA", "I94"},
    };
    for (const auto& [button, tip] : expectedTips)
        EXPECT_EQ(sink_.tips[button], tip) << button;
}

struct CommaCase {
    const char* name;
    std::string line95;   // the line written for Messages(1)
    std::string message1, message2, message86;
};

void PrintTo(const CommaCase& c, std::ostream* os) { *os << c.name; }

class MessageFileCommaTest : public MessageFileTest,
                             public ::testing::WithParamInterface<CommaCase> {};

TEST_P(MessageFileCommaTest, CommaSplitsOnlyOutsideQuotes)
{
    std::vector<std::string> lines = NumberedLines(185);
    lines[94] = GetParam().line95;
    EXPECT_EQ(Read(WriteLines(lines)), 185);
    EXPECT_EQ(G.Messages[1], GetParam().message1);
    EXPECT_EQ(G.Messages[2], GetParam().message2);
    EXPECT_EQ(G.Messages[86], GetParam().message86);
}

INSTANTIATE_TEST_SUITE_P(
    Items, MessageFileCommaTest,
    ::testing::Values(
        CommaCase{"Quoted", "\"Yes, please\"", "Yes, please", "I96", "I185"},
        // Without quotes it is two items, and everything after lands one place further on.
        CommaCase{"Unquoted", "Yes, please", "Yes", "please", "I184"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageFileTest, ShortFileLeavesTheRestEmpty)
{
    const std::string path = WriteLines(NumberedLines(100));
    EXPECT_EQ(Read(path), 100);

    EXPECT_EQ(G.Messages[6], "I100");
    EXPECT_EQ(G.Messages[7], "");
    EXPECT_EQ(G.Messages[77], "");
    EXPECT_EQ(G.SplineCaptions[1], "");
    // Captions past the end are set, empty, rather than kept from the design.
    EXPECT_EQ(sink_.captionCalls, captionedEntries);
    EXPECT_EQ(sink_.captions["about"], "I54");
    EXPECT_EQ(sink_.captions["FMSP"], "");
    EXPECT_EQ(sink_.captions["PICSELECT.Scanner"], "");

    EXPECT_NE(stderr_.find(path), std::string::npos) << stderr_;
    EXPECT_NE(stderr_.find("100"), std::string::npos) << stderr_;
    EXPECT_EQ(std::count(stderr_.begin(), stderr_.end(), '\n'), 1) << stderr_;
}

TEST_F(MessageFileTest, MissingOrUnreadableFileGivesEmptyTexts)
{
    const std::string cases[] = {Path("absent.msg"), dir_.path().toStdString()};   // a folder
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        ResetShared();
        sink_ = RecordingSink{};
        EXPECT_EQ(Read(path), 0);

        EXPECT_EQ(sink_.captionCalls, captionedEntries);
        for (const auto& [entry, text] : sink_.captions)
            EXPECT_EQ(text, "") << entry;
        EXPECT_EQ(sink_.splash.size(), 4u);
        EXPECT_EQ(sink_.splash[1], "");
        EXPECT_EQ(G.SheetKindNames[1], "");
        for (int k = 6; k <= 10; ++k)
            EXPECT_EQ(G.SheetKindNames[k], "]") << k;
        EXPECT_TRUE(std::all_of(G.Messages.begin(), G.Messages.end(),
                                [](const std::string& m) { return m.empty(); }));
        EXPECT_NE(stderr_.find(path), std::string::npos) << stderr_;
        EXPECT_EQ(std::count(stderr_.begin(), stderr_.end(), '\n'), 1) << stderr_;
    }
}

TEST_F(MessageFileTest, KindEndingsFromShortAndEmptyNames)
{
    // Names 1 to 5; the endings count characters, not bytes ("é" is two bytes).
    struct Case {
        std::string name, ending;
    };
    const Case cases[] = {
        {"Cover, simple", "ple]"}, {"ab", "ab]"}, {"", "]"}, {"Café", "afé]"}, {"abc", "abc]"},
    };
    std::vector<std::string> lines = NumberedLines(185);
    for (int k = 0; k < 5; ++k)
        lines[4 + k] = "\"" + cases[k].name + "\"";
    Read(WriteLines(lines));

    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(G.SheetKindNames[k + 1], cases[k].name);
        EXPECT_EQ(G.SheetKindNames[k + 6], cases[k].ending) << cases[k].name;
    }
    EXPECT_EQ(sink_.captions["AdFrmDbl"], "ab");
    EXPECT_EQ(sink_.captions["AdFrmCDR"], "Café");

    // A file that ends inside the names: the unread names are empty, their endings "]".
    ResetShared();
    lines.resize(6);
    Read(WriteLines(lines));
    EXPECT_EQ(G.SheetKindNames[7], "ab]");
    EXPECT_EQ(G.SheetKindNames[8], "]");
    EXPECT_EQ(G.SheetKindNames[10], "]");
}

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

TEST_F(MessageFileTest, ShippedFileIsCompleteAndKeepsTheKindsApart)
{
    const std::string shipped = std::string(KESTROVA_SOURCE_DIR) + "/data/Default.msg";

    // Exactly 185 items: not one fewer, not one left over.
    rt::TextFileReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(shipped, &error)) << error;
    int count = 0;
    std::string item;
    while (!reader.Eof() && reader.InputItem(item)) {
        ++count;
        EXPECT_FALSE(item.empty()) << "item " << count;
    }
    EXPECT_EQ(count, 185);

    EXPECT_EQ(Read(shipped), 185);
    EXPECT_EQ(stderr_, "");

    // The five names must differ, and no name may be found inside another (a sheet's name is
    // looked for in window captions).
    for (int a = 1; a <= 5; ++a)
        for (int b = 1; b <= 5; ++b) {
            if (a == b)
                continue;
            EXPECT_EQ(Lower(G.SheetKindNames[a]).find(Lower(G.SheetKindNames[b])),
                      std::string::npos)
                << G.SheetKindNames[a] << " holds " << G.SheetKindNames[b];
        }
    // Toggling entries compare their caption with these pairs: each pair must differ.
    EXPECT_NE(G.StretchCaptions[1], G.StretchCaptions[2]);
    EXPECT_NE(G.SplineCaptions[1], G.SplineCaptions[2]);
    EXPECT_NE(G.Messages[39], G.Messages[40]);
}

} // namespace

// Text in the forms layer: the text box's line ends, its length limit against typing, pasting and
// code, its KeyDown and KeyPress events, and the one font-name map that labels, text boxes and the
// text drawn on picture boxes share.
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/Controls.h"
#include "runtime/Form.h"

namespace {

// One form carries a single-line box, a multi-line box, a label and a picture box, and the tests
// send them text, keys, pastes and fonts. Shown loads the form and waits for its window, after
// which a test compares what a control reports with what its Qt widget holds. Two tables drive the
// length-limit and key tests, while separate tests cover line ends, limits across a reload,
// cancelled keys and font names. Key sends events with freely chosen text, and Paste goes through
// the clipboard shared by the whole process.
struct Box : rt::Form {
    Box() : rt::Form("Box") {}
    rt::TextBox Single{*this};
    rt::TextBox Multi{*this};
    // Hides the form's own Caption function, so b.Caption means this label.
    rt::Label Caption{*this};
    rt::PictureBox Strip{*this};

    void Design() override
    {
        ClientSize(6000, 4500);
        Single.Move(0, 0, 3000, 375);
        // Editor relies on this: it expects the multi-line box to be a QPlainTextEdit.
        Multi.MultiLine(true);
        Multi.Move(0, 500, 3000, 1500);
        Caption.Move(0, 2100, 3000, 375);
        Strip.Move(0, 2600, 3000, 1500);
    }
};

class FormsText : public ::testing::Test {
protected:
    void TearDown() override { rt::ResetForms(); }

    Box& Shown()
    {
        Box& b = rt::Default<Box>();
        b.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(b.Window()));
        return b;
    }
};

// A key as the window system delivers it: its Qt key, modifiers and the character it types.
void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    // sendEvent handles the event before it returns and does not take ownership, so an event on
    // the stack is fine; postEvent would need one on the heap.
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

void Paste(QWidget* w, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    // Pastes by shortcut, so the text takes the same path as a user's paste and meets the box's
    // length limit.
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

// Returns null if the box's widget is not a QPlainTextEdit, so use it for the multi-line box only.
QPlainTextEdit* Editor(rt::TextBox& box) { return qobject_cast<QPlainTextEdit*>(box.Widget()); }

TEST_F(FormsText, MultiLineBoxShowsLineFeedsAndReturnsCrLf)
{
    Box& b = Shown();
    struct Case {
        const char* given;
        int lines;                // as the box shows them
        const char* returned;
    };
    // A closing line end opens one more, empty line, so one break gives 2 lines and two breaks
    // give 3. The literal is split before "break" because a hex escape takes in every hex digit
    // that follows, and b is one.
    const Case cases[] = {
        {"", 1, ""},
        {"a\r\nb", 2, "a\r\nb"},
        {"a\nb", 2, "a\r\nb"},
        {"a\rb", 2, "a\r\nb"},
        {"a\r\n", 2, "a\r\n"},
        {"\r\n\r\n", 3, "\r\n\r\n"},
        {"no\xC2\xA0" "break", 1, "no\xC2\xA0" "break"},   // a no-break space stays one
    };
    for (const Case& c : cases) {
        b.Multi.Text(c.given);
        EXPECT_EQ(Editor(b.Multi)->document()->blockCount(), c.lines) << c.given;
        EXPECT_EQ(b.Multi.Text(), c.returned) << c.given;
    }

    // Typed and pasted line ends come back as one CR LF each.
    QWidget* w = b.Multi.Widget();
    b.Multi.Text("");
    QTest::keyClicks(w, "a");
    QTest::keyClick(w, Qt::Key_Return);
    QTest::keyClicks(w, "b");
    // Qt keeps this as a line separator character and starts no new block, so Text() has to
    // convert it separately.
    QTest::keyClick(w, Qt::Key_Return, Qt::ShiftModifier);   // a line break inside the paragraph
    // Mixes all three line ends in one paste. With the two typed breaks the box then holds five,
    // each of which must read back as CR LF.
    Paste(w, "c\r\nd\re\n");
    EXPECT_EQ(b.Multi.Text(), "a\r\nb\r\nc\r\nd\r\ne\r\n");
    EXPECT_EQ(b.Multi.SelText(), "");
    b.Multi.SelStart(0);
    b.Multi.SelLength(3);   // the editor's positions: a line break is one
    // Three positions, a, the break and b, give four characters, because the break is returned as
    // CR LF.
    EXPECT_EQ(b.Multi.SelText(), "a\r\nb");
}

// One row of the limit table: the starting text and selection, one action with its input, and the
// text expected afterwards. A limit of 0 means none, and selLength is ignored when selStart is -1.
struct LimitCase {
    const char* name;
    bool multi;
    int32_t limit;
    const char* start;
    int32_t selStart, selLength;   // -1: the caret at the end
    // Code replaces the whole text through Text, while SelText replaces the selection or inserts
    // at the caret.
    enum { Type, Paste, Return, Code, SelText, SelectAllAndPaste } action;
    const char* input;
    const char* expected;
};

// GoogleTest finds this through the argument's namespace and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// FormsText already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TextBoxLimit : public FormsText, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TextBoxLimit, MaxLengthHoldsAgainstTypingPastingAndCode)
{
    const LimitCase& c = GetParam();
    Box& b = Shown();
    rt::TextBox& box = c.multi ? b.Multi : b.Single;
    // Set before the starting text, so the limit applies to that text too, and each row's start
    // has to fit.
    box.MaxLength(c.limit);
    box.Text(c.start);
    if (c.selStart < 0) {
        // A position far past the end puts the caret at the end, whatever the length of the text.
        box.SelStart(1 << 20);
    } else {
        box.SelStart(c.selStart);
        box.SelLength(c.selLength);
    }
    QWidget* w = box.Widget();
    switch (c.action) {
    // Characters arrive one at a time: with "abcd" and a limit of 5, x is accepted and y refused.
    case LimitCase::Type: QTest::keyClicks(w, c.input); break;
    // A paste is cut to the room left: "abc" with a limit of 5 has room for two, so "xyz" gives
    // "abcxy".
    case LimitCase::Paste: Paste(w, QString::fromUtf8(c.input)); break;
    // A line break counts as two characters: after "abcd" it would make 6 and is refused, after
    // "abc" it makes exactly 5.
    case LimitCase::Return: QTest::keyClick(w, Qt::Key_Return); break;
    case LimitCase::Code: box.Text(c.input); break;
    case LimitCase::SelText: box.SelText(c.input); break;
    case LimitCase::SelectAllAndPaste:
        // The selected text counts as free room, so even a full box takes "123456" and keeps
        // "12345".
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        Paste(w, QString::fromUtf8(c.input));
        break;
    }
    EXPECT_EQ(box.Text(), c.expected);
    EXPECT_EQ(box.MaxLength(), c.limit);
}

// The table stores pointers from c_str(), so this string is defined before it and must stay
// unchanged for the whole run.
const std::string Sixty(60, 's');

// A CR LF is not split by a cut: with a limit of 3, "a" leaves room for two, b takes one, and the
// break needs two, so the result is "ab" and c is dropped as well. The limit counts characters, so
// a four-byte UTF-8 sequence uses up one. The lambda turns each name into part of the test's name,
// so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextBoxLimit,
    ::testing::Values(
        LimitCase{"SingleTypedUpToTheLimit", false, 5, "abcd", -1, 0, LimitCase::Type, "xy", "abcdx"},
        LimitCase{"MultiTypedUpToTheLimit", true, 5, "abcd", -1, 0, LimitCase::Type, "xy", "abcdx"},
        LimitCase{"MultiFullRefusesTyping", true, 5, "abcde", -1, 0, LimitCase::Type, "x", "abcde"},
        LimitCase{"MultiTypingOverASelectionFits", true, 5, "abcde", 1, 1, LimitCase::Type, "x", "axcde"},
        LimitCase{"SinglePastedCutToFit", false, 5, "abc", -1, 0, LimitCase::Paste, "xyz", "abcxy"},
        LimitCase{"MultiPastedCutToFit", true, 5, "abc", -1, 0, LimitCase::Paste, "xyz", "abcxy"},
        LimitCase{"MultiFullRefusesPaste", true, 5, "abcde", -1, 0, LimitCase::Paste, "x", "abcde"},
        LimitCase{"MultiPasteOverASelection", true, 5, "abcde", 0, 5, LimitCase::Paste, "123456", "12345"},
        LimitCase{"MultiFullSelectAllAndPaste", true, 5, "abcde", -1, 0, LimitCase::SelectAllAndPaste, "123456", "12345"},
        LimitCase{"MultiLineBreakCountsTwo", true, 5, "abcd", -1, 0, LimitCase::Return, "", "abcd"},
        LimitCase{"MultiLineBreakFits", true, 5, "abc", -1, 0, LimitCase::Return, "", "abc\r\n"},
        LimitCase{"MultiPastedBreakNotCut", true, 3, "a", -1, 0, LimitCase::Paste, "b\r\nc", "ab"},
        LimitCase{"MultiCharactersNotBytes", true, 3, "", -1, 0, LimitCase::Paste, "\xC3\xA9\xF0\x9F\x8E\xB5\xC3\xBC\xC3\xA9", "\xC3\xA9\xF0\x9F\x8E\xB5\xC3\xBC"},
        LimitCase{"MultiCodeIsCut", true, 5, "", -1, 0, LimitCase::Code, "abcdefg", "abcde"},
        LimitCase{"SingleCodeIsCut", false, 5, "", -1, 0, LimitCase::Code, "abcdefg", "abcde"},
        LimitCase{"MultiSelTextIsCut", true, 5, "abc", -1, 0, LimitCase::SelText, "xyz", "abcxy"},
        LimitCase{"MultiNoLimit", true, 0, "", -1, 0, LimitCase::Type, "seventy characters of text typed into a box that has no limit at all..", "seventy characters of text typed into a box that has no limit at all.."},
        LimitCase{"SpineSixtyFirstTyped", true, 60, Sixty.c_str(), -1, 0, LimitCase::Type, "x", Sixty.c_str()},
        LimitCase{"SpineSixtyFirstPasted", true, 60, Sixty.c_str(), -1, 0, LimitCase::Paste, "x", Sixty.c_str()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormsText, ALowerLimitCutsTheTextAndALoadStartsWithout)
{
    Box& b = Shown();
    b.Multi.Text("abcdef");
    // Lowering the limit cuts the text already in the box; raising it later does not bring the
    // lost part back.
    b.Multi.MaxLength(3);
    EXPECT_EQ(b.Multi.Text(), "abc");
    b.Multi.MaxLength(0);
    // Puts the caret after "abc", so the typed characters are appended.
    b.Multi.SelStart(3);
    QTest::keyClicks(b.Multi.Widget(), "defg");
    EXPECT_EQ(b.Multi.Text(), "abcdefg");

    b.Multi.MaxLength(2);
    b.Single.MaxLength(2);
    b.Unload();
    Box& again = rt::Default<Box>();
    // again is the same default instance as b. This read loads it anew, and the limit of 2 set
    // before the unload is gone.
    EXPECT_EQ(again.Multi.MaxLength(), 0) << "a fresh load has no limit";
    EXPECT_EQ(again.Single.MaxLength(), 0);
}

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    const char* text;             // what the key types
    int16_t keyDown, shift;
    // An empty optional means that no KeyPress event may come at all, which differs from an event
    // with character 0.
    std::optional<int16_t> keyPress;
    const char* typed;            // what the box then holds
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class TextBoxKeys : public FormsText, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TextBoxKeys, KeyDownGivesTheOldCodeAndKeyPressTheCharacter)
{
    const KeyCase& c = GetParam();
    Box& b = Shown();
    // Both boxes are tried with every key, because different widgets stand behind them.
    for (rt::TextBox* box : {&b.Single, &b.Multi}) {
        std::vector<std::pair<int16_t, int16_t>> downs;
        std::vector<int16_t> presses;
        // The handlers hold references to vectors that live for one pass only, so no key may reach
        // this box after its pass.
        box->KeyDown = [&](int16_t& code, int16_t shift) { downs.emplace_back(code, shift); };
        box->KeyPress = [&](int16_t& ascii) { presses.push_back(ascii); };
        box->Text("ab");
        // With the caret between a and b, Backspace leaves "b", Delete leaves "a", and a typed
        // character lands in the middle.
        box->SelStart(1);
        Key(box->Widget(), c.key, c.mods, QString::fromUtf8(c.text));
        // KeyDown must come exactly once. The ASSERT also guards the reads of downs[0].
        ASSERT_EQ(downs.size(), 1u) << (box == &b.Multi ? "multi-line" : "single-line");
        EXPECT_EQ(downs[0].first, c.keyDown);
        EXPECT_EQ(downs[0].second, c.shift);
        if (c.keyPress) {
            ASSERT_EQ(presses.size(), 1u);
            EXPECT_EQ(presses[0], *c.keyPress);
        } else {
            EXPECT_TRUE(presses.empty());
        }
        EXPECT_EQ(box->Text(), c.typed);
    }
}

// KeyDown tells keys apart and KeyPress tells characters apart: 5 is 53 in the top row and 101 on
// the keypad, but types 53 from both. A is 65 with or without Shift, but types 97 or 65. A key
// without an old code gives 0 and still types. Character 0xAC00, which is 44032, does not fit a
// signed 16-bit value and arrives as 44032 - 65536 = -21504. Delete carries a character in its Qt
// event, yet must raise no KeyPress.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextBoxKeys,
    ::testing::Values(
        KeyCase{"Digit", Qt::Key_5, Qt::NoModifier, "5", 53, 0, 53, "a5b"},
        KeyCase{"KeypadDigit", Qt::Key_5, Qt::KeypadModifier, "5", 101, 0, 53, "a5b"},
        KeyCase{"Letter", Qt::Key_A, Qt::NoModifier, "a", 65, 0, 97, "aab"},
        KeyCase{"ShiftedLetter", Qt::Key_A, Qt::ShiftModifier, "A", 65, rt::vbShiftMask, 65, "aAb"},
        KeyCase{"ShiftedSymbolHasNoOldCodeButTypes", Qt::Key_Exclam, Qt::ShiftModifier, "!", 0, rt::vbShiftMask, 33, "a!b"},
        KeyCase{"Accented", Qt::Key_Eacute, Qt::NoModifier, "\xC3\xA9", 0, 0, 0xE9, "a\xC3\xA9" "b"},
        KeyCase{"BeyondSixteenBitsStillACharacter", Qt::Key_unknown, Qt::NoModifier, "\xEA\xB0\x80", 0, 0,
                static_cast<int16_t>(0xAC00), "a\xEA\xB0\x80" "b"},
        KeyCase{"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 8, 0, 8, "b"},
        KeyCase{"DeleteTypesNoCharacter", Qt::Key_Delete, Qt::NoModifier, "\x7F", 46, 0, std::nullopt, "a"},
        KeyCase{"Arrow", Qt::Key_Left, Qt::NoModifier, "", 37, 0, std::nullopt, "ab"},
        // The window system sends the state before the press; Qt adds Shift itself.
        KeyCase{"ShiftAlone", Qt::Key_Shift, Qt::NoModifier, "", 16, rt::vbShiftMask, std::nullopt, "ab"},
        KeyCase{"ControlLetter", Qt::Key_C, Qt::ControlModifier, "\x03", 67, rt::vbCtrlMask, 3, "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormsText, HandlersCancelAKeyOrACharacterBySettingItToZero)
{
    Box& b = Shown();
    rt::TextBox& box = b.Single;
    // A number box: characters judged by KeyPress, Delete and the arrows (no character) by KeyDown.
    box.KeyPress = [](int16_t& ascii) {
        // Backspace arrives here as character 8, so without this exception the box could not be
        // corrected.
        if (!(ascii >= '0' && ascii <= '9') && ascii != 8)
            ascii = 0;
    };
    box.KeyDown = [](int16_t& code, int16_t) {
        // These are key codes: 46 is Delete and 37 to 40 are the arrows. In KeyPress the same 46
        // would be a full stop, so the two tests cannot trade places.
        if (code == 46 || (code >= 37 && code <= 40))
            code = 0;
    };
    QWidget* w = box.Widget();
    QTest::keyClicks(w, "1a2");
    // This key's KeyDown code is 0 from the start, which does not count as cancelled; KeyPress
    // still comes and rejects the character.
    Key(w, Qt::Key_Exclam, Qt::ShiftModifier, "!");
    Key(w, Qt::Key_3, Qt::KeypadModifier, "3");
    EXPECT_EQ(box.Text(), "123");
    QTest::keyClick(w, Qt::Key_Left);
    QTest::keyClick(w, Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), "12") << "Left was cancelled, so Backspace took the last digit";
    // At position 0 a working Delete would remove the 1, so unchanged text proves that it was
    // cancelled.
    box.SelStart(0);
    QTest::keyClick(w, Qt::Key_Delete);
    EXPECT_EQ(box.Text(), "12");
}

// A machine whose font setup sends the old screen faces elsewhere (fontconfig here happens to
// agree with the map); Qt's substitutions stand in for such a setup.
struct ElsewhereFaces {
    ElsewhereFaces()
    {
        // Substitutions apply to the whole process, so they would reach later tests if the
        // destructor did not remove them.
        for (const char* name : {"Fixedsys", "MS Sans Serif", "Ms Sans Serif", "ms sans serif"})
            QFont::insertSubstitution(QString::fromLatin1(name), QStringLiteral("DejaVu Serif"));
    }
    ~ElsewhereFaces()
    {
        // Removes every substitution for the name, including one set before this object existed.
        for (const char* name : {"Fixedsys", "MS Sans Serif", "Ms Sans Serif", "ms sans serif"})
            QFont::removeSubstitutions(QString::fromLatin1(name));
    }
};

TEST_F(FormsText, OneFontNameMapServesLabelsTextBoxesAndPictureText)
{
    Box& b = Shown();
    // Has to live through all the checks. An old name handed to Qt unmapped would now show as
    // DejaVu Serif and fail its row.
    ElsewhereFaces elsewhere;
    struct Case {
        const char* stored;
        const char* shownAs;
    };
    // The first four rows go through the map, in which three spellings of one name give the same
    // face. The last two depend on the fonts installed, so the DejaVu and Liberation families have
    // to be present.
    const Case cases[] = {
        {"Fixedsys", "DejaVu Sans Mono"},
        {"MS Sans Serif", "DejaVu Sans"},
        {"Ms Sans Serif", "DejaVu Sans"},
        {"ms sans serif", "DejaVu Sans"},
        {"DejaVu Serif", "DejaVu Serif"},
        {"Times New Roman", "Liberation Serif"},   // fontconfig's metric twin
    };
    std::vector<rt::Control*> controls = {&b.Caption, &b.Single, &b.Multi};
    for (const Case& c : cases) {
        for (rt::Control* control : controls) {
            control->FontName(c.stored);
            // QFontInfo gives the face really in use; the QFont itself would only repeat the name
            // asked for.
            EXPECT_EQ(QFontInfo(control->Widget()->font()).family().toStdString(), c.shownAs) << c.stored;
            EXPECT_EQ(control->FontName(), c.stored) << "the control reports the name it was given";
        }
    }

    // A size of 0 shows at 9 points, not at whatever the control had before.
    for (rt::Control* control : controls) {
        control->FontName("Fixedsys");
        // Set to 12 first, so that a size of 0 which simply left the old value would be noticed.
        control->FontSize(12);
        control->FontSize(0);
        EXPECT_FLOAT_EQ(control->FontSize(), 9);
        EXPECT_DOUBLE_EQ(control->Widget()->font().pointSizeF(), 9);
        // Back to 12, because the 9 left by the previous step would hide a Font call that ignored
        // the size.
        control->FontSize(12);
        control->Font({"Fixedsys", 0});
        EXPECT_DOUBLE_EQ(control->Widget()->font().pointSizeF(), 9) << "the whole font at once";
    }

    // Text drawn at an angle on a picture box (the spine strips) goes through the same map.
    rt::LogFont lf;
    // As in GDI, a negative height asks for the height of the characters and not of the whole
    // cell.
    lf.lfHeight = -14;
    lf.lfFaceName = "Fixedsys";
    b.Strip.SelectLogFont(lf);
    // Width shows which face was selected: in a fixed-pitch face four narrow letters take as much
    // room as four wide ones.
    EXPECT_FLOAT_EQ(b.Strip.TextWidth("iiii"), b.Strip.TextWidth("WWWW")) << "a fixed-pitch face";
    lf.lfFaceName = "MS Sans Serif";
    b.Strip.SelectLogFont(lf);
    // If the second selection had no effect, the widths would still be equal and this strict
    // comparison would fail.
    EXPECT_LT(b.Strip.TextWidth("iiii"), b.Strip.TextWidth("WWWW"));
}

} // namespace

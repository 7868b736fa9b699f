// Text boxes.
#include "runtime/Controls.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>

#include <algorithm>
#include <climits>

#include "runtime/FormsImpl.h"
#include "runtime/FormsQt.h"
#include "runtime/Screen.h"

namespace rt {

using detail::EventTap;
using detail::Text;
using detail::Utf8;

namespace {

// Runs a text box on one of two editors, QLineEdit for a single line or MultiLineEdit for several,
// and passes most properties straight to whichever exists. The kind is fixed when the widget is
// made, so changing MultiLine rebuilds it and carries the limit and text across. Multi-line text
// is handed out with CR LF line ends, and Measure and Fit count it that way, so MaxLength agrees
// with what Text returns. KeyEvent lets the KeyDown and KeyPress handlers drop a key before the
// editor gets it.
bool IsBreak(QChar c) { return c == QChar('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator; }

// The editor's text with each of its line breaks as CR LF.
QString WithCrLf(const QString& t)
{
    QString out;
    // Each line break adds one character; the spare 16 covers short texts without growing.
    out.reserve(t.size() + 16);
    for (QChar c : t) {
        if (IsBreak(c))
            out += QStringLiteral("\r\n");
        else
            out += c;
    }
    return out;
}

// Characters as the box's Text counts them: a line break is CR LF, two; a character beyond the
// first 65536 is one.
int Measure(const QString& t)
{
    int n = 0;
    // A pair of surrogates counts once, at its first half. "a", a break and "b" make 4.
    for (QChar c : t)
        n += IsBreak(c) ? 2 : c.isLowSurrogate() ? 0 : 1;
    return n;
}

// The longest start of `t` that takes at most `room` characters, never half a character.
QString Fit(const QString& t, int room)
{
    int n = 0;
    qsizetype i = 0;
    for (; i < t.size(); ++i) {
        // The second half goes with the first, already counted, so a cut never falls between them.
        if (t[i].isLowSurrogate())
            continue;
        const int w = IsBreak(t[i]) ? 2 : 1;
        // A line break goes in whole or not at all: with room for 3, "ab", a break and "cd" is cut
        // to "ab".
        if (n + w > room)
            break;
        n += w;
    }
    return t.left(i);
}

// The multi-line box. A plain text editor has no length limit of its own, so this one keeps every
// way text comes in (typing, pasting, dropping, an input method) within MaxLength, as the
// single-line editor does; what does not fit is not inserted.
class MultiLineEdit final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    int maxLength = 0;   // 0: no limit

    int Room() const
    {
        if (maxLength <= 0)
            return INT_MAX;
        const QTextCursor c = textCursor();
        // What is typed replaces the selection, so its characters are free again: limit 10, 8 in
        // the box and 3 of them selected leave room for 5.
        return maxLength - Measure(document()->toRawText()) + Measure(c.selectedText());
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (maxLength > 0) {
            // Ctrl and Ctrl+Shift with a letter are commands (select all, undo...), not typing,
            // whatever text the key carries: the editor itself inserts nothing for them.
            const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
            // An exact match, so Ctrl with Alt, which types characters on many layouts, still
            // counts as typing.
            const bool command = mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier);
            QString typed;
            // Enter costs two characters, so it is refused when only one is left. Arrows,
            // Backspace and the like leave typed empty and pass.
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
                typed = QStringLiteral("\n");
            else if (!command && !e->text().isEmpty() && (e->text().at(0).isPrint() || e->text().at(0) == QChar('\t')))
                typed = e->text();
            if (!typed.isEmpty() && Measure(typed) > Room()) {
                // Marked as handled, so the refused key does not travel on to the parent widget.
                e->accept();
                return;
            }
        }
        QPlainTextEdit::keyPressEvent(e);
    }

    // Pasted and dropped text: its line ends as the box shows them, and only what fits.
    void insertFromMimeData(const QMimeData* source) override
    {
        if (!source || !source->hasText())
            return;
        QString text = source->text();
        // Pairs first: were the lone CR replaced first, each CR LF would turn into two line
        // breaks.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QChar('\r'), QChar('\n'));
        text = Fit(text, Room());
        // When nothing fits, the selection is left as it was.
        if (!text.isEmpty())
            insertPlainText(text);
    }

    void inputMethodEvent(QInputMethodEvent* e) override
    {
        // Only committed text is measured; text still being composed is not limited.
        if (maxLength > 0 && !e->commitString().isEmpty()) {
            const QString fits = Fit(e->commitString(), Room());
            if (fits.size() != e->commitString().size()) {
                // The cut text goes in a new event with the same composition, attributes and
                // replacement range. The original must not be passed on as well, or the text would
                // go in twice.
                QInputMethodEvent trimmed(e->preeditString(), e->attributes());
                trimmed.setCommitString(fits, e->replacementStart(), e->replacementLength());
                QPlainTextEdit::inputMethodEvent(&trimmed);
                return;
            }
        }
        QPlainTextEdit::inputMethodEvent(e);
    }
};

} // namespace

TextBox::TextBox(Form& owner, Container* container) : Control(owner, container) {}

void TextBox::DefaultState(Common& c)
{
    c.back = static_cast<int32_t>(0x80000005);
    c.fore = static_cast<int32_t>(0x80000008);
}

QWidget* TextBox::MakeWidget(QWidget* parent)
{
    QWidget* w;
    // Read only here, so a change of multiLine_ shows once the widget is made again.
    if (multiLine_) {
        auto* e = new MultiLineEdit(parent);
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [this] { Fire(Change); });
        w = e;
    } else {
        auto* e = new QLineEdit(parent);
        QObject::connect(e, &QLineEdit::textChanged, e, [this] { Fire(Change); });
        // Unlike textChanged, textEdited is not sent by setText, so assigning Text in code runs
        // Change but not Edited.
        QObject::connect(e, &QLineEdit::textEdited, e, [this] { Fire(Edited); });
        w = e;
    }
    return w;
}

QWidget* TextBox::MouseWidget()
{
    // The plain text editor is a scroll area: its viewport, not the editor itself, receives the
    // mouse.
    if (auto* e = qobject_cast<QPlainTextEdit*>(WidgetIfLoaded()))
        return e->viewport();
    return WidgetIfLoaded();
}

void TextBox::ApplyColours() { Control::ApplyColours(); }

std::string TextBox::Text()
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return Utf8(e->text());
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        // The raw text, not toPlainText(), which turns no-break spaces into blanks.
        return Utf8(WithCrLf(e->document()->toRawText()));
    }
    return {};
}

void TextBox::Text(const std::string& text)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    // The single-line editor cuts text to its limit by itself; setPlainText knows no limit, so the
    // multi-line text is fitted first.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(detail::Text(text));
    else if (auto* e = dynamic_cast<MultiLineEdit*>(w))
        e->setPlainText(e->maxLength > 0 ? Fit(detail::Lines(text), e->maxLength) : detail::Lines(text));
}

int16_t TextBox::MultiLine() { Touch(); return multiLine_ ? -1 : 0; }

void TextBox::MultiLine(bool on)
{
    Touch();
    // An unchanged setting keeps the editor, and with it the cursor and the undo history.
    if (on == multiLine_)
        return;
    // Both are read while the old editor still exists. The flag must be set before Rebuild, which
    // makes the kind it names, and the limit goes back before the text so that the text is held to
    // it.
    const std::string keep = Text();
    const int32_t limit = MaxLength();
    multiLine_ = on;
    Rebuild();
    MaxLength(limit);
    Text(keep);
}

void TextBox::Rebuild() { Recreate(); }

int16_t TextBox::Locked()
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->isReadOnly() ? -1 : 0;
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->isReadOnly() ? -1 : 0;
    return 0;
}

void TextBox::Locked(bool on)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(on);
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setReadOnly(on);
}

int32_t TextBox::MaxLength()
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    // 32767 is the single-line editor's own default and stands for no limit, reported as 0.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->maxLength() != 32767 ? e->maxLength() : 0;
    // MultiLineEdit has no Q_OBJECT of its own, so qobject_cast could not tell it from its base
    // class.
    if (auto* e = dynamic_cast<MultiLineEdit*>(w))
        return e->maxLength;
    return 0;
}

// Text longer than the new limit is cut to it, as the single-line editor does.
void TextBox::MaxLength(int32_t characters)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    // 0 or less lifts the limit, back to the editor's default.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setMaxLength(characters > 0 ? characters : 32767);
    else if (auto* e = dynamic_cast<MultiLineEdit*>(w)) {
        e->maxLength = std::max<int32_t>(0, characters);
        const QString all = e->document()->toRawText();
        // Only the tail is removed, through a cursor, so the rest of the document is untouched.
        // Limit 4 on "ab", a break and "cd": the part that fits is three positions long, since a
        // break takes one position in the document, and "cd" goes.
        if (e->maxLength > 0 && Measure(all) > e->maxLength) {
            QTextCursor c(e->document());
            c.setPosition(static_cast<int>(Fit(all, e->maxLength).size()));
            c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
    }
}

int16_t TextBox::Alignment() { Touch(); return alignment_; }

void TextBox::Alignment(int16_t a)
{
    Touch();
    alignment_ = a;
    // Values other than right and centre mean left.
    const Qt::Alignment al = a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    if (auto* e = qobject_cast<QLineEdit*>(WidgetIfLoaded()))
        e->setAlignment(al | Qt::AlignVCenter);
}

int16_t TextBox::BorderStyle() { Touch(); return borderStyle_; }

void TextBox::BorderStyle(int16_t style)
{
    Touch();
    borderStyle_ = style;
    // A style other than 0 shows the frame, in both editors.
    if (auto* e = qobject_cast<QLineEdit*>(WidgetIfLoaded()))
        e->setFrame(style != 0);
    if (auto* e = qobject_cast<QPlainTextEdit*>(WidgetIfLoaded()))
        e->setFrameShape(style ? QFrame::StyledPanel : QFrame::NoFrame);
}

int32_t TextBox::SelStart()
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    // selectionStart is -1 without a selection, so the cursor position stands in for it.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    // The lower end, whichever way the selection was made.
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->textCursor().selectionStart();
    return 0;
}

void TextBox::SelStart(int32_t start)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    // Moving the cursor drops the selection, so set SelStart before SelLength.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setCursorPosition(std::clamp<int32_t>(start, 0, e->text().size()));
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        QTextCursor c = e->textCursor();
        // The count includes the end mark of the last paragraph: "abc" counts 4, and its last
        // position is 3.
        c.setPosition(std::clamp<int32_t>(start, 0, e->document()->characterCount() - 1));
        e->setTextCursor(c);
    }
}

int32_t TextBox::SelLength()
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->selectedText().size();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->textCursor().selectionEnd() - e->textCursor().selectionStart();
    return 0;
}

void TextBox::SelLength(int32_t length)
{
    Touch();
    const int32_t start = SelStart();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setSelection(start, std::max<int32_t>(0, length));
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        QTextCursor c = e->textCursor();
        // The first move puts both cursor and anchor at the start; the second moves the cursor
        // alone and so selects. In "hello", start 3 and length 10 stop at 5 and select "lo".
        c.setPosition(start);
        c.setPosition(std::clamp<int32_t>(start + length, 0, e->document()->characterCount() - 1), QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    }
}

std::string TextBox::SelText()
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return Utf8(e->selectedText());
    // A selection over several lines holds paragraph separators, which become CR LF here.
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return Utf8(WithCrLf(e->textCursor().selectedText()));
    return {};
}

void TextBox::SelText(const std::string& text)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    // Replaces the selection, or inserts at the cursor if there is none. The single-line editor
    // applies its limit itself; for the other, Room already counts the selection as free.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->insert(detail::Text(text));
    else if (auto* e = dynamic_cast<MultiLineEdit*>(w))
        e->insertPlainText(Fit(detail::Lines(text), e->Room()));
}

// True means the key is used up; false lets it go on to the editor. KeyDown runs first, and a key
// it drops never reaches KeyPress.
bool TextBox::KeyEvent(QEvent* event)
{
    auto* ke = static_cast<QKeyEvent*>(event);
    if (KeyDown) {
        // A key without an old code (a shifted symbol on many layouts) arrives as 0 and still types.
        const int16_t original = detail::VbKeyCode(ke->key(), ke->modifiers());
        // The handler may change code; original stays, to tell a key set to 0 from one that came
        // in as 0.
        int16_t code = original;
        const int16_t shift = detail::ShiftOf(ke->modifiers());
        {
            HandlerScope scope(owner_);
            // A copy, so the handler may replace KeyDown while it runs.
            auto h = KeyDown;
            h(code, shift);
        }
        // If a handler sets code 65 to 0, the key stops here.
        if (code == 0 && original != 0)
            return true;
    }
    // Delete types nothing, though the window system gives it a character.
    if (KeyPress && !ke->text().isEmpty() && ke->key() != Qt::Key_Delete) {
        // Only the first UTF-16 unit of the key's text is passed on.
        const char16_t ch = ke->text().at(0).unicode();
        // Characters beyond 0x7FFF come out negative, as double-byte characters did: never 0.
        int16_t ascii = static_cast<int16_t>(ch);
        // Both Enter keys are reported as 13, whatever text they carry.
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
            ascii = 13;
        {
            HandlerScope scope(owner_);
            auto h = KeyPress;
            h(ascii);
        }
        // A handler that sets 0 keeps the character out of the box.
        if (ascii == 0)
            return true;
    }
    return false;
}

void TextBox::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const TextBox*>(&other)) {
        // Comes first: a rebuild makes a new editor, and the settings below must land on that one.
        if (o->multiLine_ != multiLine_) {
            multiLine_ = o->multiLine_;
            Rebuild();
        }
        // The limit goes before the text, so the text is fitted to the new limit, not the old one.
        // The casts are needed because the getters are not const.
        MaxLength(const_cast<TextBox*>(o)->MaxLength());
        Text(const_cast<TextBox*>(o)->Text());
        Alignment(o->alignment_);
        BorderStyle(o->borderStyle_);
    }
}

} // namespace rt

// Text boxes.
#include "runtime/Controls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

#include "runtime/FormsImpl.h"
#include "runtime/FormsQt.h"
#include "runtime/Screen.h"

namespace rt {

using detail::EventTap;
using detail::Text;
using detail::Utf8;

TextBox::TextBox(Form& owner, Container* container) : Control(owner, container) {}

void TextBox::DefaultState(Common& c)
{
    c.back = static_cast<int32_t>(0x80000005);
    c.fore = static_cast<int32_t>(0x80000008);
}

QWidget* TextBox::MakeWidget(QWidget* parent)
{
    QWidget* w;
    if (multiLine_) {
        auto* e = new QPlainTextEdit(parent);
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [this] { Fire(Change); });
        w = e;
    } else {
        auto* e = new QLineEdit(parent);
        QObject::connect(e, &QLineEdit::textChanged, e, [this] { Fire(Change); });
        w = e;
    }
    return w;
}

QWidget* TextBox::MouseWidget()
{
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
        QString t = e->toPlainText();
        t.replace(QChar('\n'), QStringLiteral("\r\n"));
        return Utf8(t);
    }
    return {};
}

void TextBox::Text(const std::string& text)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(detail::Text(text));
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        e->setPlainText(detail::Lines(text));
}

int16_t TextBox::MultiLine() { Touch(); return multiLine_ ? -1 : 0; }

void TextBox::MultiLine(bool on)
{
    Touch();
    if (on == multiLine_)
        return;
    const std::string keep = Text();
    multiLine_ = on;
    Rebuild();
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
    auto* e = qobject_cast<QLineEdit*>(WidgetIfLoaded());
    return e && e->maxLength() != 32767 ? e->maxLength() : 0;
}

void TextBox::MaxLength(int32_t characters)
{
    Touch();
    if (auto* e = qobject_cast<QLineEdit*>(WidgetIfLoaded()))
        e->setMaxLength(characters > 0 ? characters : 32767);
}

int16_t TextBox::Alignment() { Touch(); return alignment_; }

void TextBox::Alignment(int16_t a)
{
    Touch();
    alignment_ = a;
    const Qt::Alignment al = a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    if (auto* e = qobject_cast<QLineEdit*>(WidgetIfLoaded()))
        e->setAlignment(al | Qt::AlignVCenter);
}

int16_t TextBox::BorderStyle() { Touch(); return borderStyle_; }

void TextBox::BorderStyle(int16_t style)
{
    Touch();
    borderStyle_ = style;
    if (auto* e = qobject_cast<QLineEdit*>(WidgetIfLoaded()))
        e->setFrame(style != 0);
    if (auto* e = qobject_cast<QPlainTextEdit*>(WidgetIfLoaded()))
        e->setFrameShape(style ? QFrame::StyledPanel : QFrame::NoFrame);
}

int32_t TextBox::SelStart()
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->textCursor().selectionStart();
    return 0;
}

void TextBox::SelStart(int32_t start)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setCursorPosition(std::clamp<int32_t>(start, 0, e->text().size()));
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        QTextCursor c = e->textCursor();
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
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return Utf8(e->textCursor().selectedText().replace(QChar(0x2029), QStringLiteral("\r\n")));
    return {};
}

void TextBox::SelText(const std::string& text)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->insert(detail::Text(text));
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        e->insertPlainText(detail::Lines(text));
}

bool TextBox::KeyEvent(QEvent* event)
{
    auto* ke = static_cast<QKeyEvent*>(event);
    if (KeyDown) {
        int16_t code = detail::VbKeyCode(ke->key(), ke->modifiers());
        const int16_t shift = detail::ShiftOf(ke->modifiers());
        {
            HandlerScope scope(owner_);
            auto h = KeyDown;
            h(code, shift);
        }
        if (code == 0)
            return true;
    }
    if (KeyPress && !ke->text().isEmpty()) {
        const char16_t ch = ke->text().at(0).unicode();
        int16_t ascii = ch < 0x8000 ? static_cast<int16_t>(ch) : 0;
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
            ascii = 13;
        {
            HandlerScope scope(owner_);
            auto h = KeyPress;
            h(ascii);
        }
        if (ascii == 0)
            return true;
    }
    return false;
}

void TextBox::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const TextBox*>(&other)) {
        if (o->multiLine_ != multiLine_) {
            multiLine_ = o->multiLine_;
            Rebuild();
        }
        Text(const_cast<TextBox*>(o)->Text());
        Alignment(o->alignment_);
        BorderStyle(o->borderStyle_);
    }
}

} // namespace rt

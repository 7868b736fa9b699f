// Combo and list boxes.
#include "runtime/Controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

#include "runtime/FormsImpl.h"
#include "runtime/FormsQt.h"
#include "runtime/Screen.h"

namespace rt {

using detail::EventTap;
using detail::Text;
using detail::Utf8;

namespace {
// Finds the first item that sorts after the text, ignoring case, by a linear scan. Equal items are
// passed over, so a new one goes behind them: "pear" added to "apple", "Pear" gives 2. The result
// keeps the list in order only if it was in order before.
int InsertPlace(ListControl& l, const std::string& text, int count, const std::function<std::string(int)>& at)
{
    (void)l;
    const QString t = Text(text);
    for (int i = 0; i < count; ++i)
        if (QString::compare(Text(at(i)), t, Qt::CaseInsensitive) > 0)
            return i;
    return count;
}
} // namespace

void ListControl::AddItem(const std::string& item, std::optional<int> index)
{
    Touch();
    const int n = ItemCount();
    int at = n;
    // An explicit index wins over sorting and is clamped: with 3 items, 9 becomes 3 and -2 becomes
    // 0.
    if (index)
        at = std::clamp(*index, 0, n);
    else if (sorted_)
        at = InsertPlace(*this, item, n, [this](int i) { return ItemText(i); });
    InsertItem(at, item);
    newIndex_ = at;
}

bool ListControl::RemoveItem(int index)
{
    Touch();
    // Without a widget ItemCount is 0, so this test also turns away every index while there is no
    // list to act on.
    if (index < 0 || index >= ItemCount())
        return false;
    RemoveAt(index);
    return true;
}

void ListControl::Clear() { Touch(); ClearItems(); }

std::string ListControl::List(int index)
{
    Touch();
    return index >= 0 && index < ItemCount() ? ItemText(index) : std::string();
}

void ListControl::List(int index, const std::string& text)
{
    Touch();
    if (index >= 0 && index < ItemCount())
        SetItemText(index, text);
}

int ListControl::ListCount() { Touch(); return ItemCount(); }
int ListControl::ListIndex() { Touch(); return CurrentIndex(); }

void ListControl::ListIndex(int index)
{
    Touch();
    // An index outside the list clears the selection, where List and ItemData ignore it.
    SetCurrentIndex(index >= 0 && index < ItemCount() ? index : -1);
}

int32_t ListControl::ItemData(int index) { Touch(); return index >= 0 && index < ItemCount() ? DataAt(index) : 0; }

void ListControl::ItemData(int index, int32_t value)
{
    Touch();
    if (index >= 0 && index < ItemCount())
        SetDataAt(index, value);
}

int16_t ListControl::Sorted() { Touch(); return sorted_ ? -1 : 0; }
// Steers later AddItem calls; items already there are not put in order.
void ListControl::Sorted(bool on) { Touch(); sorted_ = on; }
int ListControl::NewIndex() { Touch(); return newIndex_; }

// Inserts by position and not through AddItem, so the other list's order is kept even where items
// were put in by index. The selection and newIndex_ are not copied.
void ListControl::CopyListFrom(ListControl& other)
{
    ClearItems();
    sorted_ = other.sorted_;
    for (int i = 0; i < other.ItemCount(); ++i) {
        // The text goes in first: SetDataAt needs the item to exist.
        InsertItem(i, other.ItemText(i));
        SetDataAt(i, other.DataAt(i));
    }
}

ComboBox::ComboBox(Form& owner, Container* container) : ListControl(owner, container) {}

// Resets what is held in this object; the items themselves live in the widget.
void ComboBox::DefaultState(Common& c)
{
    c.back = static_cast<int32_t>(0x80000005);
    c.fore = static_cast<int32_t>(0x80000008);
    sorted_ = false;
    newIndex_ = -1;
    style_ = 0;
}

QWidget* ComboBox::MakeWidget(QWidget* parent)
{
    auto* b = new QComboBox(parent);
    b->setEditable(true);
    // Return in the edit part must not add the typed text to the list.
    b->setInsertPolicy(QComboBox::NoInsert);
    // Runs for a change made by code as well as by the user. An index of -1 means the selection
    // was cleared, which is no Click. With b as context the connection ends with the widget.
    QObject::connect(b, &QComboBox::currentIndexChanged, b, [this](int i) {
        if (i >= 0)
            Fire(Click);
    });
    if (b->lineEdit())
        QObject::connect(b->lineEdit(), &QLineEdit::textEdited, b, [this] { Fire(Change); });
    return b;
}

void ComboBox::ApplyColours() { Control::ApplyColours(); }

int16_t ComboBox::Style() { Touch(); return style_; }

void ComboBox::Style(int16_t style)
{
    Touch();
    style_ = style;
    auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded());
    if (!b)
        return;
    // Only 2 takes the edit part away; other values leave the box editable. Qt deletes the line
    // edit then, and its connections go with it.
    b->setEditable(style != 2);
    if (b->lineEdit()) {
        b->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(b->lineEdit(), &QLineEdit::textEdited, b, [this] { Fire(Change); }, Qt::UniqueConnection);
    }
}

std::string ComboBox::Text()
{
    Touch();
    auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded());
    return b ? Utf8(b->currentText()) : std::string();
}

void ComboBox::Text(const std::string& text)
{
    Touch();
    auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded());
    if (!b)
        return;
    if (b->isEditable()) {
        b->setEditText(detail::Text(text));
        // setEditText does not emit textEdited, which is for typing, so Change is fired by hand;
        // it runs even if the text is the same as before.
        Fire(Change);
    } else {
        // A drop-down list can show only its own items: the whole text is looked up without regard
        // to case, and no match leaves the selection alone. Click follows from the index change;
        // Change does not run.
        const int i = b->findText(detail::Text(text), Qt::MatchFixedString);
        if (i >= 0)
            b->setCurrentIndex(i);
    }
}

int ComboBox::ItemCount() { auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded()); return b ? b->count() : 0; }
std::string ComboBox::ItemText(int i) { auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded()); return b ? Utf8(b->itemText(i)) : std::string(); }

void ComboBox::InsertItem(int i, const std::string& text)
{
    auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded());
    if (!b)
        return;
    const QSignalBlocker block(b);   // adding to an empty list must not select the item
    // Read before the insertion, which can select the new item and overwrite typed text.
    const QString edit = b->currentText();
    const int current = b->currentIndex();
    b->insertItem(i, detail::Text(text));
    // Keeps the same item selected: with item 2 current, an insertion at 1 makes it 3 and one at 5
    // leaves it 2.
    b->setCurrentIndex(current < 0 ? -1 : (current >= i ? current + 1 : current));
    // Setting -1 clears the edit part, so text typed there is put back.
    if (current < 0 && b->isEditable())
        b->setEditText(edit);
}

void ComboBox::RemoveAt(int i) { if (auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded())) b->removeItem(i); }
void ComboBox::SetItemText(int i, const std::string& text) { if (auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded())) b->setItemText(i, detail::Text(text)); }
void ComboBox::ClearItems() { if (auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded())) b->clear(); }
int ComboBox::CurrentIndex() { auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded()); return b ? b->currentIndex() : -1; }
void ComboBox::SetCurrentIndex(int i) { if (auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded())) b->setCurrentIndex(i); }
// An item without data holds an invalid QVariant, which reads as 0.
int32_t ComboBox::DataAt(int i) { auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded()); return b ? b->itemData(i).toInt() : 0; }
void ComboBox::SetDataAt(int i, int32_t v) { if (auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded())) b->setItemData(i, v); }

void ComboBox::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const ComboBox*>(&other)) {
        Style(o->style_);
        // The cast is for calling the non-const accessors; CopyListFrom only reads from its
        // source.
        CopyListFrom(*const_cast<ComboBox*>(o));
    }
}

ListBox::ListBox(Form& owner, Container* container) : ListControl(owner, container) {}

void ListBox::DefaultState(Common& c)
{
    c.back = static_cast<int32_t>(0x80000005);
    c.fore = static_cast<int32_t>(0x80000008);
    sorted_ = false;
    newIndex_ = -1;
}

QWidget* ListBox::MakeWidget(QWidget* parent)
{
    auto* l = new QListWidget(parent);
    // Follows the current row and not the selection, so changing Selected from code runs no Click.
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int row) {
        if (row >= 0)
            Fire(Click);
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this] { Fire(DblClick); });
    return l;
}

QWidget* ListBox::MouseWidget()
{
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    // Qt delivers a scroll area's mouse events to its viewport, not to the list widget itself.
    return l ? l->viewport() : nullptr;
}

void ListBox::ApplyColours() { Control::ApplyColours(); }

std::string ListBox::Text()
{
    Touch();
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    // Reads the current row, the one ListIndex gives; with MultiSelect on, that row need not be
    // selected.
    return l && l->currentItem() ? Utf8(l->currentItem()->text()) : std::string();
}

int16_t ListBox::Selected(int index)
{
    Touch();
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    // The range is tested first because item() gives null outside the list.
    return l && index >= 0 && index < l->count() && l->item(index)->isSelected() ? -1 : 0;
}

void ListBox::Selected(int index, bool on)
{
    Touch();
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    if (l && index >= 0 && index < l->count())
        l->item(index)->setSelected(on);
}

int16_t ListBox::MultiSelect()
{
    Touch();
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    // The widget's selection mode is the only store of this setting, so without a widget it reads
    // as off.
    return l && l->selectionMode() == QAbstractItemView::MultiSelection ? -1 : 0;
}

void ListBox::MultiSelect(bool on)
{
    Touch();
    if (auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded()))
        l->setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

int ListBox::ItemCount() { auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded()); return l ? l->count() : 0; }
std::string ListBox::ItemText(int i) { auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded()); return l ? Utf8(l->item(i)->text()) : std::string(); }

void ListBox::InsertItem(int i, const std::string& text)
{
    if (auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded())) {
        // An insertion must not run Click through currentRowChanged.
        const QSignalBlocker block(l);
        l->insertItem(i, detail::Text(text));
    }
}

// takeItem hands the item over to its caller, so it has to be deleted here.
void ListBox::RemoveAt(int i) { if (auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded())) delete l->takeItem(i); }
void ListBox::SetItemText(int i, const std::string& text) { if (auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded())) l->item(i)->setText(detail::Text(text)); }
void ListBox::ClearItems() { if (auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded())) l->clear(); }
int ListBox::CurrentIndex() { auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded()); return l ? l->currentRow() : -1; }
void ListBox::SetCurrentIndex(int i) { if (auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded())) l->setCurrentRow(i); }
int32_t ListBox::DataAt(int i) { auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded()); return l ? l->item(i)->data(Qt::UserRole).toInt() : 0; }
// UserRole keeps the number apart from the text and is the role DataAt reads.
void ListBox::SetDataAt(int i, int32_t v) { if (auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded())) l->item(i)->setData(Qt::UserRole, v); }

void ListBox::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const ListBox*>(&other))
        CopyListFrom(*const_cast<ListBox*>(o));
}

} // namespace rt

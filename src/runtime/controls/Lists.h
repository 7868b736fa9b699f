// Combo and list boxes.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/controls/Control.h"

namespace rt {

// Combo and list boxes share the list: items, ListIndex (-1 none), sorting without regard to case.
class ListControl : public Control {
public:
    using Control::Control;
    // With no index the item goes to its sorted place when Sorted is on, otherwise to the end; an
    // index outside the list is moved to the nearest end.
    void AddItem(const std::string& item, std::optional<int> index = {});
    // False, with nothing removed, when the index is outside the list.
    bool RemoveItem(int index);
    void Clear();
    std::string List(int index);            // "" outside the list
    void List(int index, const std::string& text);
    int ListCount();
    int ListIndex();
    void ListIndex(int index);              // -1 selects nothing; a change runs Click
    // 0 outside the list, and for an item whose number was not set.
    int32_t ItemData(int index);
    void ItemData(int index, int32_t value);
    int16_t Sorted();
    void Sorted(bool on);                   // design time: set before adding items
    int NewIndex();                         // where the last AddItem put its item

protected:
    // What a subclass supplies to reach its widget's items. The public functions check an index
    // before passing it on, so these may take it as valid; ItemCount must therefore give 0 while
    // there is no widget. InsertItem must also accept an index equal to the count, and must not
    // run Click.
    virtual int ItemCount() = 0;
    virtual std::string ItemText(int i) = 0;
    virtual void InsertItem(int i, const std::string& text) = 0;
    virtual void RemoveAt(int i) = 0;
    virtual void SetItemText(int i, const std::string& text) = 0;
    virtual void ClearItems() = 0;
    virtual int CurrentIndex() = 0;
    virtual void SetCurrentIndex(int i) = 0;
    virtual int32_t DataAt(int i) = 0;
    virtual void SetDataAt(int i, int32_t v) = 0;
    void CopyListFrom(ListControl& other);
    bool sorted_ = false;
    // -1 until an item is added. Removing or clearing items does not change it.
    int newIndex_ = -1;
};

// The items, the selection and the text live in the QComboBox and last only as long as it does;
// the style and the ListControl members are kept here.
class ComboBox : public ListControl {
public:
    explicit ComboBox(Form& owner) : ComboBox(owner, nullptr) {}
    ComboBox(Form& owner, Container& container) : ComboBox(owner, &container) {}
    ComboBox(Form& owner, Container* container);

    int16_t Style();
    void Style(int16_t style);              // 0 drop-down combo (editable), 2 drop-down list
    std::string Text();
    void Text(const std::string& text);

    // Picking an item from the list runs Click instead.
    std::function<void()> Change;           // the edit part's text typed or set

    void CopyFrom(const Control& other) override;

protected:
    void DefaultState(Common& c) override;
    QWidget* MakeWidget(QWidget* parent) override;
    int ItemCount() override;
    std::string ItemText(int i) override;
    void InsertItem(int i, const std::string& text) override;
    void RemoveAt(int i) override;
    void SetItemText(int i, const std::string& text) override;
    void ClearItems() override;
    int CurrentIndex() override;
    void SetCurrentIndex(int i) override;
    int32_t DataAt(int i) override;
    void SetDataAt(int i, int32_t v) override;
    void ApplyColours() override;

private:
    // Kept here so that the value reads back as it was set: the widget knows only editable or not.
    int16_t style_ = 0;
};

// Keeps two things apart: the current row, behind ListIndex, Text and Click, and the selected
// rows, behind Selected. They can differ once MultiSelect is on.
class ListBox : public ListControl {
public:
    explicit ListBox(Form& owner) : ListBox(owner, nullptr) {}
    ListBox(Form& owner, Container& container) : ListBox(owner, &container) {}
    ListBox(Form& owner, Container* container);

    std::string Text();                     // the selected item
    int16_t Selected(int index);
    void Selected(int index, bool on);
    int16_t MultiSelect();
    void MultiSelect(bool on);

    void CopyFrom(const Control& other) override;

    QWidget* MouseWidget() override;

protected:
    void DefaultState(Common& c) override;
    QWidget* MakeWidget(QWidget* parent) override;
    int ItemCount() override;
    std::string ItemText(int i) override;
    void InsertItem(int i, const std::string& text) override;
    void RemoveAt(int i) override;
    void SetItemText(int i, const std::string& text) override;
    void ClearItems() override;
    int CurrentIndex() override;
    void SetCurrentIndex(int i) override;
    int32_t DataAt(int i) override;
    void SetDataAt(int i, int32_t v) override;
    void ApplyColours() override;
};

} // namespace rt

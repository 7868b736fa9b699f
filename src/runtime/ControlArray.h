// Control arrays: elements of one control type addressed by index, loaded and unloaded at run
// time. Element 0 is the hidden design-time template, created with the form; a new element copies
// the template's properties and starts hidden, in front of its band. Asking for an element that
// does not exist gives a null pointer, never undefined behaviour.
//
//   rt::ControlArray<rt::Label> OBJ{*this, CSPicture1};
//   if (OBJ.Load(7) == rt::ElementResult::Ok) { OBJ(7)->Caption("x"); OBJ(7)->Visible(true); }
//   if (rt::Label* l = OBJ(3)) l->ZOrder(0);
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "runtime/Controls.h"

namespace rt {

enum class ElementResult {
    Ok,
    AlreadyLoaded,    // Load of an index that exists
    NotLoaded,        // Unload of an index that does not exist
    DesignElement,    // element 0 is the template: it goes only with the form
    BadIndex,         // outside 0 to 32767
};

template <class T>
class ControlArray : public detail::FormPart {
public:
    explicit ControlArray(Form& owner) : owner_(owner), container_(nullptr) { owner_.RegisterPart(this); }
    ControlArray(Form& owner, Container& container) : owner_(owner), container_(&container)
    {
        owner_.RegisterPart(this);
    }
    ~ControlArray() override { elements_.clear(); }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    // The element, or null when there is none (loads the form).
    T* operator()(int index) { return Item(index); }
    T* Item(int index)
    {
        owner_.Load();
        auto it = elements_.find(index);
        return it == elements_.end() ? nullptr : it->second.get();
    }
    bool Exists(int index) { return Item(index) != nullptr; }

    ElementResult Load(int index)
    {
        if (index < 0 || index > 32767)
            return ElementResult::BadIndex;
        owner_.Load();
        if (elements_.count(index))
            return ElementResult::AlreadyLoaded;
        auto element = Make(index);
        auto tmpl = elements_.find(0);
        if (tmpl != elements_.end())
            element->CopyFrom(*tmpl->second);
        element->Visible(false);   // made in front of its band: it is stacked there once, as it is made
        elements_.emplace(index, std::move(element));
        return ElementResult::Ok;
    }

    ElementResult Unload(int index)
    {
        if (index < 0 || index > 32767)
            return ElementResult::BadIndex;
        if (index == 0)
            return ElementResult::DesignElement;
        auto it = elements_.find(index);
        if (it == elements_.end())
            return ElementResult::NotLoaded;
        auto element = std::move(it->second);
        elements_.erase(it);
        element->PartUnload();
        owner_.Bury(std::move(element));
        return ElementResult::Ok;
    }

    int Count() { owner_.Load(); return static_cast<int>(elements_.size()); }
    int LBound() { owner_.Load(); return elements_.empty() ? 0 : elements_.begin()->first; }
    int UBound() { owner_.Load(); return elements_.empty() ? -1 : elements_.rbegin()->first; }
    std::vector<int> Indices()
    {
        owner_.Load();
        std::vector<int> out;
        for (auto& [i, e] : elements_)
            out.push_back(i);
        return out;
    }

    // Events of every element, with the element's index.
    std::function<void(int16_t Index, int16_t Button, int16_t Shift, float X, float Y)> MouseDown, MouseUp, MouseMove;
    std::function<void(int16_t Index)> Click, DblClick;

    // FormPart: element 0 comes and goes with the form.
    void PartLoad() override
    {
        elements_.clear();
        elements_.emplace(0, Make(0));
    }
    void PartUnload() override
    {
        for (auto& [i, e] : elements_) {
            e->PartUnload();
            owner_.Bury(std::move(e));
        }
        elements_.clear();
    }

private:
    std::unique_ptr<T> Make(int index)
    {
        auto element = container_ ? std::make_unique<T>(owner_, *container_) : std::make_unique<T>(owner_);
        owner_.DetachPart(element.get());   // the array, not the form, owns its elements
        element->SetIndex(static_cast<int16_t>(index));
        const int16_t i = static_cast<int16_t>(index);
        element->MouseDown = [this, i](int16_t b, int16_t s, float x, float y) { if (auto h = MouseDown) h(i, b, s, x, y); };
        element->MouseUp = [this, i](int16_t b, int16_t s, float x, float y) { if (auto h = MouseUp) h(i, b, s, x, y); };
        element->MouseMove = [this, i](int16_t b, int16_t s, float x, float y) { if (auto h = MouseMove) h(i, b, s, x, y); };
        element->Click = [this, i] { if (auto h = Click) h(i); };
        element->DblClick = [this, i] { if (auto h = DblClick) h(i); };
        element->PartLoad();
        return element;
    }

    Form& owner_;
    Container* container_;
    std::map<int, std::unique_ptr<T>> elements_;
};

} // namespace rt

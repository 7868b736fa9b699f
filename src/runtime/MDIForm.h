// The multiple-document main window: a form whose client area holds the child windows (forms
// marked MDIChild in their constructor) and the controls aligned at its edges (a picture box with
// Align). Loading a child loads and shows the MDI form first; a child is shown when it loads.
// Its events use the old MDIForm_ names.
#pragma once
#include <cstdint>
#include <vector>

#include "runtime/Form.h"

namespace rt {

enum ArrangeModes : int16_t { vbCascade = 0, vbTileHorizontal = 1, vbTileVertical = 2, vbArrangeIcons = 3 };

class MDIForm : public Form {
public:
    explicit MDIForm(std::string name);
    ~MDIForm() override;

    // The active child (also while a dialog holds the focus), or null when none is open. A child
    // that the layer is showing or activating counts as active from the start, so its own events
    // on the way (a first show's Resize before its Activate) already see it active.
    Form* ActiveForm();
    // The loaded children, in the order they were created.
    std::vector<Form*> Children();
    void Arrange(int16_t mode);   // vbCascade; vbTileHorizontal: one above the other; vbTileVertical: side by side

    // The caption as the window shows it: while a child is maximised it ends with " - [", the
    // child's caption and "]".
    std::string Caption() override;
    void Caption(const std::string& text) override;

    virtual void MDIForm_Load() {}
    virtual void MDIForm_QueryUnload(int16_t& /*Cancel*/, int16_t /*UnloadMode*/) {}
    virtual void MDIForm_Unload(int16_t& /*Cancel*/) {}
    virtual void MDIForm_Activate() {}
    virtual void MDIForm_Deactivate() {}
    virtual void MDIForm_Resize() {}
    virtual void MDIForm_Click() {}
    virtual void MDIForm_MouseDown(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}

    void Form_Load() final { MDIForm_Load(); }
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) final { MDIForm_QueryUnload(Cancel, UnloadMode); }
    void Form_Unload(int16_t& Cancel) final { MDIForm_Unload(Cancel); }
    void Form_Activate() final { MDIForm_Activate(); }
    void Form_Deactivate() final { MDIForm_Deactivate(); }
    void Form_Resize() final { MDIForm_Resize(); }
    void Form_Click() final { MDIForm_Click(); }
    void Form_MouseDown(int16_t b, int16_t s, float x, float y) final { MDIForm_MouseDown(b, s, x, y); }

    // --- internal to the forms layer ---
    static MDIForm* Instance();             // the program's MDI form, if one exists
    void AttachChild(Form& child);
    void DetachChild(Form& child);
    void ChildActivated(Form* child);
    void RefreshTitle();
    // Marks `child` as the one being shown or activated for the life of the scope.
    class Activating {
    public:
        Activating(MDIForm& mdi, Form& child) : mdi_(mdi), previous_(mdi.activating_) { mdi.activating_ = &child; }
        ~Activating() { mdi_.activating_ = previous_; }
        Activating(const Activating&) = delete;
        Activating& operator=(const Activating&) = delete;

    private:
        MDIForm& mdi_;
        Form* previous_;
    };
    double ChildUnitTwips(bool horizontal) override;

protected:
    void CreateWindow() override;
    void DestroyWindow() override;
    bool UnloadChildren(int16_t mode) override;

private:
    std::string baseCaption_;
    Form* lastActive_ = nullptr;
    Form* activating_ = nullptr;
};

// The active child of `frm` when it is an MDI form with a child open; null otherwise (a dialog
// passed as `frm`, or no sheet open), so a procedure that takes `frm` can skip what reaches a sheet.
Form* ActiveChildOf(Form& frm);

} // namespace rt

// Window classes: the stand-in for the old forms runtime's Form. A window class derives from
// rt::Form (or rt::MDIForm), declares its controls and menus as members, sets their design-time
// properties in Design() and handles its events in virtual handlers. The window itself exists only
// while the form is loaded: touching a property, a control or a menu loads it (Design() then
// Form_Load() run, once per load); Unload drops the window and every control, and the next touch
// loads a fresh one with the design-time state again.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

class QWidget;

namespace rt {

class Control;
class Form;
class Menu;

namespace detail {
struct FormImpl;

// Anything a form creates when it loads and drops when it unloads: controls, control arrays, menus.
class FormPart {
public:
    virtual ~FormPart() = default;
    virtual void PartLoad() = 0;
    virtual void PartUnload() = 0;
};
} // namespace detail

// Something that holds controls: a form, a picture box, a frame, a tab page, a hosted widget.
// It keeps the stacking order of its children in two bands: the low band (labels, shapes, lines,
// hosted controls unless told otherwise) always lies under the high band (picture boxes, the other
// windowed controls); bringing to the front or sending to the back acts within a control's own
// band. Each band counts its front and its back, so either move takes the same short time however
// many children there are.
class Container {
public:
    virtual ~Container() = default;
    virtual Form& OwnerForm() = 0;

    // Children, back to front: the low band first.
    const std::vector<Control*>& StackOrder() const;

    // --- used by the controls ---
    virtual QWidget* ChildHost() = 0;                       // the widget children live in (loads)
    virtual double ChildUnitTwips(bool horizontal) = 0;     // twips in one unit of the children's coordinates
    virtual int ChildOriginPx(bool /*horizontal*/) { return 0; }   // inner offset, e.g. a border
    virtual void ChildLayoutChanged() {}                   // an aligned child moved, showed or hid
    void Stack(Control* child, bool front);
    void Unstack(Control* child);
    void ClearStack();
    // A child of the high band became visible: its widget takes its place above the low band.
    void ChildShown(Control* child);

private:
    QWidget* LowestVisibleHigh(QWidget* parent, const Control* except, int64_t above) const;
    std::vector<Control*> members_[2];          // by band, in no order
    int64_t front_[2] = {0, 0}, back_[2] = {0, 0};
    mutable std::vector<Control*> order_;
    mutable bool orderDirty_ = false;
};

// Show styles and unload reasons (the old constants).
enum ShowModes : int16_t { vbModeless = 0, vbModal = 1 };
enum WindowStates : int16_t { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
enum UnloadModes : int16_t { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3, vbFormMDIForm = 4 };
enum FormBorderStyles : int16_t { vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3, vbFixedToolWindow = 4, vbSizableToolWindow = 5 };
enum MouseButtons : int16_t { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftStates : int16_t { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

class Form : public Container {
public:
    explicit Form(std::string name);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }
    bool IsDefaultInstance() const;

    // --- life ---
    void Load();                            // loads if not loaded (Design, then Form_Load)
    bool IsLoaded() const;
    void Show(int16_t modal = vbModeless);  // vbModal returns once the form is hidden or unloaded
    void Hide();
    bool Unload();                          // false when QueryUnload or Unload refused
    bool InModalLoop() const;

    // --- properties (each loads the form) ---
    virtual std::string Caption();
    virtual void Caption(const std::string& text);
    std::string Tag();
    void Tag(const std::string& text);
    int16_t WindowState();
    void WindowState(int16_t state);
    float Left();
    void Left(float twips);
    float Top();
    void Top(float twips);
    float Width();
    void Width(float twips);
    float Height();
    void Height(float twips);
    void Move(float left, std::optional<float> top = {}, std::optional<float> width = {},
              std::optional<float> height = {});
    int16_t ScaleMode();
    void ScaleMode(int16_t mode);
    float ScaleWidth();                     // the client area in the form's scale
    float ScaleHeight();
    float ScaleX(float value, int16_t fromMode, int16_t toMode);
    float ScaleY(float value, int16_t fromMode, int16_t toMode);
    int16_t Visible();
    void Visible(bool visible);
    int16_t Enabled();
    void Enabled(bool enabled);
    int32_t BackColor();
    void BackColor(int32_t color);
    int16_t MousePointer();
    void MousePointer(int16_t pointer);
    int16_t TopMost();
    void TopMost(bool topMost);             // stays above every other window
    // The window's icon (task bar, title bar): a picture file; "" for the desktop's default.
    std::string Icon();
    void Icon(const std::string& pictureFile);
    void Refresh();
    void SetFocus();
    void ZOrder(int16_t position = 0);

    // Opens one of this form's menus as a pop-up at the pointer (or at x, y in the form's scale).
    // Modal: the chosen entry's Click has run when this returns. The choice goes through Popups().
    void PopupMenu(Menu& menu, int16_t flags = 0);
    void PopupMenu(Menu& menu, int16_t flags, float x, float y);
    Menu* MenuByName(const std::string& name);   // this form's menu of that name, or null
    const std::vector<Menu*>& Menus() const { return menus_; }

    // The window's system menu, modelled on the standard one (Restore, Move, Size, Minimize,
    // Maximize, separator, Close; MDI children add separator, Next). Removing Close also removes
    // the title bar's close button and refuses the window system's close requests.
    std::vector<std::string> SystemMenuItems();
    bool RemoveSystemMenuItem(int position);

    // --- design-time window style: call these in the constructor ---
    void MDIChild(bool child) { mdiChild_ = child; }
    bool IsMDIChild() const { return mdiChild_; }
    void BorderStyle(int16_t style) { borderStyle_ = style; }
    void ControlBox(bool on) { controlBox_ = on; }
    void MinButton(bool on) { minButton_ = on; }
    void MaxButton(bool on) { maxButton_ = on; }
    // Design-time size of the client area, in twips (call in Design()).
    void ClientSize(float widthTwips, float heightTwips);

    // --- events: override the ones the window class handles ---
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(int16_t& /*Cancel*/, int16_t /*UnloadMode*/) {}
    virtual void Form_Unload(int16_t& /*Cancel*/) {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Resize() {}
    virtual void Form_Paint() {}
    virtual void Form_GotFocus() {}
    virtual void Form_LostFocus() {}
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}
    virtual void Form_MouseDown(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}
    virtual void Form_MouseUp(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}
    virtual void Form_MouseMove(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}

    // --- for the platform layer and printing: the widgets (null when not loaded) ---
    int64_t hWnd();           // the window system's id of the window (0 when not loaded)
    QWidget* Window();        // the top-level window, or the MDI child's frame
    QWidget* ClientWidget();  // the client area

    // --- Container ---
    Form& OwnerForm() override { return *this; }
    QWidget* ChildHost() override;
    double ChildUnitTwips(bool horizontal) override;
    void ChildLayoutChanged() override;

    // --- internal to the forms layer ---
    void RegisterPart(detail::FormPart* part);
    void DetachPart(detail::FormPart* part);
    void RegisterMenu(Menu* menu);
    void Bury(std::unique_ptr<detail::FormPart> part);   // deleted once no handler of this form runs
    void EnterHandler();
    void LeaveHandler();
    bool Loading() const;
    detail::FormImpl& Impl() { return *d_; }
    void MarkDefault();
    void MarkDynamic();

protected:
    // Sets the design-time properties of the form, its controls and menus; runs at every load,
    // before Form_Load.
    virtual void Design() {}

    // How the window is made and torn down; MDIForm replaces these.
    virtual void CreateWindow();
    virtual void DestroyWindow();
    virtual bool UnloadChildren(int16_t mode);    // MDIForm: its children first
    bool UnloadWith(int16_t mode, bool askFirst = true);   // askFirst: run QueryUnload
    friend class MDIForm;
    friend struct detail::FormImpl;

private:
    void ReleaseIfIdle();

    std::string name_;
    bool mdiChild_ = false;
    bool controlBox_ = true, minButton_ = true, maxButton_ = true;
    int16_t borderStyle_ = vbSizable;
    std::string iconFile_;
    std::vector<detail::FormPart*> parts_;
    std::vector<Menu*> menus_;
    std::unique_ptr<detail::FormImpl> d_;
};

// Keeps a form counted as "inside one of its own handlers": nothing of it is deleted meanwhile.
class HandlerScope {
public:
    explicit HandlerScope(Form& form) : form_(form) { form_.EnterHandler(); }
    ~HandlerScope() { form_.LeaveHandler(); }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    Form& form_;
};

// The loaded forms, in the order they were loaded (the old Forms collection).
std::vector<Form*> Forms();
int FormsCount();
bool Unload(Form& form);

namespace detail {
Form*& DefaultSlot(const std::type_info& type);
void AdoptDynamic(Form* form);
} // namespace detail

// The class's one default instance, created when first used (not loaded until touched).
template <class T>
T& Default()
{
    Form*& slot = detail::DefaultSlot(typeid(T));
    if (!slot) {
        slot = new T();
        slot->MarkDefault();
    }
    return static_cast<T&>(*slot);
}

// The class's default instance when it exists and is loaded; null otherwise. Touches nothing, so
// code that may run before a window is made or after it is gone does not load it.
template <class T>
T* LoadedDefault()
{
    Form* form = detail::DefaultSlot(typeid(T));
    return form && form->IsLoaded() ? static_cast<T*>(form) : nullptr;
}

// A further instance of a window class (a sheet window). It is deleted after it unloads, once no
// handler of it runs: do not keep a pointer to it past its Unload.
template <class T>
T& NewForm()
{
    T* form = new T();
    form->MarkDynamic();
    detail::AdoptDynamic(form);
    return *form;
}

// Tests: drops every form, default instances included, without running their handlers.
void ResetForms();

} // namespace rt

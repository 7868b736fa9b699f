// The controls of the old forms runtime, with their property names and units: positions and sizes
// in the container's coordinates (twips unless the container's ScaleMode says otherwise), colours
// as 32-bit numbers with red in the lowest byte (0x800000nn for the system colours), flags read
// back as -1/0. A control is declared as a member of its window class, with the form and its
// container: `rt::Label Label1{*this, Frame1};`. Its widget exists while the form is loaded, and
// every property access loads the form. Every control takes its own mouse presses: a press on a
// control never reaches the control or the form beneath it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Form.h"

class QWidget;
class QEvent;

namespace rt {

namespace detail {
class EventTap;
struct PictureImpl;
}

// A picture held by a picture box (its Picture, or the drawn Image): an opaque value that
// runtime/FormsQt.h converts to and from a QImage.
class PictureData {
public:
    PictureData();
    ~PictureData();
    PictureData(const PictureData&);
    PictureData& operator=(const PictureData&);
    bool IsEmpty() const;
    int WidthPx() const;
    int HeightPx() const;
    std::shared_ptr<const detail::PictureImpl> impl;
};

enum Alignments : int16_t { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };
enum BackStyles : int16_t { vbTransparent = 0, vbOpaque = 1 };
enum CheckValues : int16_t { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };
enum AlignProps : int16_t { vbAlignNone = 0, vbAlignTop = 1, vbAlignBottom = 2, vbAlignLeft = 3, vbAlignRight = 4 };
enum ZOrderPositions : int16_t { vbBringToFront = 0, vbSendToBack = 1 };

class Control : public detail::FormPart {
public:
    // A control on `container` (the form itself when omitted).
    Control(Form& owner, Container* container);
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& Owner() const { return owner_; }
    Container& Parent() const { return *container_; }
    int16_t Index() const { return index_; }   // the element's index in its control array, else -1

    // --- position and size, in the container's units ---
    float Left();
    void Left(float value);
    float Top();
    void Top(float value);
    float Width();
    void Width(float value);
    float Height();
    void Height(float value);
    void Move(float left, std::optional<float> top = {}, std::optional<float> width = {},
              std::optional<float> height = {});

    // --- common properties ---
    int16_t Visible();
    void Visible(bool visible);
    int16_t Enabled();
    void Enabled(bool enabled);
    std::string Tag();
    void Tag(const std::string& tag);
    std::string ToolTipText();
    void ToolTipText(const std::string& text);
    int16_t MousePointer();
    void MousePointer(int16_t pointer);
    int32_t BackColor();
    void BackColor(int32_t color);
    int32_t ForeColor();
    void ForeColor(int32_t color);
    std::string FontName();
    void FontName(const std::string& name);
    float FontSize();
    void FontSize(float points);
    int16_t FontBold();
    void FontBold(bool on);
    int16_t FontItalic();
    void FontItalic(bool on);
    int16_t FontUnderline();
    void FontUnderline(bool on);
    int16_t FontStrikethru();
    void FontStrikethru(bool on);
    void ZOrder(int16_t position = vbBringToFront);   // within the control's band
    void SetFocus();
    virtual void Refresh();

    // --- events ---
    std::function<void(int16_t Button, int16_t Shift, float X, float Y)> MouseDown, MouseUp, MouseMove;
    std::function<void()> Click, DblClick, GotFocus, LostFocus;

    // The widget (loads the form); for the platform layer, capture and printing.
    QWidget* Widget();

    // --- internal to the forms layer ---
    enum class Band { Low = 0, High = 1 };
    virtual Band StackBand() const { return Band::High; }
    virtual void CopyFrom(const Control& other);   // a control array's template copy
    void SetIndex(int16_t index) { index_ = index; }
    void PartLoad() override;
    void PartUnload() override;
    void EnsureCreated();
    QWidget* WidgetIfLoaded() const;
    void Touch();                                  // loads the owner form
    // Event entry points (from the widget's event tap); positions in widget pixels.
    void FireMouseDown(int button, int shift, double xPx, double yPx);
    void FireMouseUp(int button, int shift, double xPx, double yPx, bool inside);
    void FireMouseMove(int button, int shift, double xPx, double yPx);
    void FireClick();
    void FireDblClick();
    void FireGotFocus();
    void FireLostFocus();
    virtual bool KeyEvent(QEvent* /*event*/) { return false; }   // true: swallow the key
    virtual void OnShowOrResize() {}
    virtual QWidget* MouseWidget();                // where presses arrive (a list's viewport)
    void Recreate();                               // a design-time change that needs a new widget

protected:
    // Creates the Qt widget (child of `parent`) and applies the common state.
    virtual QWidget* MakeWidget(QWidget* parent) = 0;
    virtual void AfterCreate() {}
    virtual void BeforeDestroy() {}
    virtual bool ClickOnRelease() const { return false; }   // labels, picture boxes, frames...
    virtual double EventUnitTwips(bool /*horizontal*/) { return 1.0; }
    virtual void ApplyColours();
    virtual void ApplyFont();
    void ApplyGeometry();
    double UnitTwips(bool horizontal);
    void Fire(const std::function<void()>& handler);

    struct Common {
        double left = 0, top = 0, width = 1200, height = 375;   // twips
        bool visible = true, enabled = true;
        std::string tag, tip;
        int16_t pointer = 0;
        int32_t back = static_cast<int32_t>(0x8000000F), fore = static_cast<int32_t>(0x80000012);
        std::string fontName;
        float fontSize = 0;
        bool bold = false, italic = false, underline = false, strike = false;
    };
    // The state every control starts a load with; a control type may change its defaults here.
    virtual void DefaultState(Common& /*c*/) {}

    Form& owner_;
    Container* container_;
    Common c_;
    int16_t index_ = -1;
    bool pressed_ = false;

private:
    friend class detail::EventTap;
    struct WidgetRef;
    std::unique_ptr<WidgetRef> w_;
};

// A label: plain text only (markup shows literally), wrapped at its width.
class Label : public Control {
public:
    explicit Label(Form& owner) : Label(owner, nullptr) {}
    Label(Form& owner, Container& container) : Label(owner, &container) {}
    Label(Form& owner, Container* container);

    std::string Caption();
    void Caption(const std::string& text);
    int16_t Alignment();
    void Alignment(int16_t alignment);      // vbLeftJustify, vbRightJustify, vbCenter
    int16_t AutoSize();
    void AutoSize(bool on);                 // fits the size to the text
    int16_t WordWrap();
    void WordWrap(bool on);                 // with AutoSize: keeps the width and grows down
    int16_t BackStyle();
    void BackStyle(int16_t style);          // vbTransparent, vbOpaque
    int16_t BorderStyle();
    void BorderStyle(int16_t style);        // 0 none, 1 single line
    int16_t UseMnemonic();
    void UseMnemonic(bool on);              // off by default: a "&" shows as it is

    Band StackBand() const override { return Band::Low; }
    void CopyFrom(const Control& other) override;

    struct State {
        std::string caption;
        int16_t alignment = 0, backStyle = 1, borderStyle = 0;
        bool autoSize = false, wordWrap = false, mnemonic = false;
    };
    const State& LabelState() const { return s_; }

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void AfterCreate() override;
    void BeforeDestroy() override;
    bool ClickOnRelease() const override { return true; }
    void ApplyFont() override;

private:
    void Changed();
    void Fit();
    State s_;
};

// The old logical-font record, for text drawn at an angle on a picture box.
struct LogFont {
    int32_t lfHeight = 0;          // < 0: character height in pixels; > 0: cell height
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;      // tenths of a degree, counter-clockwise
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;          // 400 normal, 700 bold
    uint8_t lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0;
    uint8_t lfOutPrecision = 0, lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
    std::string lfFaceName;
};

// A picture box: a container, a picture, and a drawing surface for Print, Line, Circle and Cls.
// What is drawn stays (as with AutoRedraw); without AutoRedraw the Paint event still fires when
// the box is shown, resized, exposed or refreshed, so a handler may draw it again.
class PictureBox : public Control, public Container {
public:
    explicit PictureBox(Form& owner) : PictureBox(owner, nullptr) {}
    PictureBox(Form& owner, Container& container) : PictureBox(owner, &container) {}
    PictureBox(Form& owner, Container* container);

    int16_t BorderStyle();
    void BorderStyle(int16_t style);        // 0 none, 1 single (the default)
    int16_t AutoRedraw();
    void AutoRedraw(bool on);
    int16_t AutoSize();
    void AutoSize(bool on);                 // fits the size to the picture
    int16_t Align();
    void Align(int16_t align);              // docks at an edge of its form (vbAlignRight...)
    int16_t ScaleMode();
    void ScaleMode(int16_t mode);
    float ScaleWidth();
    float ScaleHeight();
    float CurrentX();
    void CurrentX(float x);
    float CurrentY();
    void CurrentY(float y);
    int16_t DrawWidth();
    void DrawWidth(int16_t pixels);

    void Cls();                                         // clears the drawing, CurrentX/Y to 0
    void Print(const std::string& text, bool stayOnLine = false);   // at CurrentX, CurrentY
    void Line(float x1, float y1, float x2, float y2, std::optional<int32_t> color = {},
              bool box = false, bool filled = false);
    void Circle(float x, float y, float radius, std::optional<int32_t> color = {});
    void PSet(float x, float y, std::optional<int32_t> color = {});
    float TextWidth(const std::string& text);
    float TextHeight(const std::string& text);
    // Draws text with this font until DeselectLogFont (the old SelectObject of a made font).
    void SelectLogFont(const LogFont& font);
    void DeselectLogFont();

    bool LoadPicture(const std::string& path);          // false: picture unchanged
    void Picture(const PictureData& picture);
    PictureData Picture();
    PictureData Image();                                // picture and drawing, at the inner size
    void Refresh() override;

    std::function<void()> Paint;

    // Container
    Form& OwnerForm() override { return owner_; }
    QWidget* ChildHost() override;
    double ChildUnitTwips(bool horizontal) override;
    int ChildOriginPx(bool horizontal) override;

    void CopyFrom(const Control& other) override;
    void OnShowOrResize() override;
    struct Impl;
    Impl& PImpl() { return *p_; }
    ~PictureBox() override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void AfterCreate() override;
    void BeforeDestroy() override;
    bool ClickOnRelease() const override { return true; }
    double EventUnitTwips(bool horizontal) override;
    void ApplyColours() override;

private:
    void SchedulePaint();
    std::unique_ptr<Impl> p_;
};

class TextBox : public Control {
public:
    explicit TextBox(Form& owner) : TextBox(owner, nullptr) {}
    TextBox(Form& owner, Container& container) : TextBox(owner, &container) {}
    TextBox(Form& owner, Container* container);

    std::string Text();
    void Text(const std::string& text);
    int16_t MultiLine();
    void MultiLine(bool on);                // design time: set in Design()
    int16_t Locked();
    void Locked(bool on);
    int32_t MaxLength();
    void MaxLength(int32_t characters);     // 0: no limit
    int16_t Alignment();
    void Alignment(int16_t alignment);
    int16_t BorderStyle();
    void BorderStyle(int16_t style);
    int32_t SelStart();
    void SelStart(int32_t start);
    int32_t SelLength();
    void SelLength(int32_t length);
    std::string SelText();
    void SelText(const std::string& text);

    std::function<void()> Change;                                  // typed or set by code
    std::function<void(int16_t& KeyCode, int16_t Shift)> KeyDown;  // KeyCode = 0 swallows the key
    std::function<void(int16_t& KeyAscii)> KeyPress;               // KeyAscii = 0 swallows it

    void CopyFrom(const Control& other) override;
    bool KeyEvent(QEvent* event) override;
    QWidget* MouseWidget() override;

protected:
    void DefaultState(Common& c) override;
    QWidget* MakeWidget(QWidget* parent) override;
    void ApplyColours() override;

private:
    void Rebuild();
    bool multiLine_ = false;
    int16_t alignment_ = 0, borderStyle_ = 1;
};

class CommandButton : public Control {
public:
    explicit CommandButton(Form& owner) : CommandButton(owner, nullptr) {}
    CommandButton(Form& owner, Container& container) : CommandButton(owner, &container) {}
    CommandButton(Form& owner, Container* container);

    std::string Caption();
    void Caption(const std::string& text);
    // An icon from the system's theme, else from a file (a path, for the program's own icons).
    void Icon(const std::string& themeName, const std::string& fallbackFile = "");
    int16_t HasIcon();
    int16_t Default();
    void Default(bool on);                  // Enter in the form clicks it
    int16_t Cancel();
    void Cancel(bool on);                   // Esc in the form clicks it
    void Press();                           // clicks it, as the user would (runs Click)

    void CopyFrom(const Control& other) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;

private:
    bool default_ = false, cancel_ = false;
};

class CheckBox : public Control {
public:
    explicit CheckBox(Form& owner) : CheckBox(owner, nullptr) {}
    CheckBox(Form& owner, Container& container) : CheckBox(owner, &container) {}
    CheckBox(Form& owner, Container* container);

    std::string Caption();
    void Caption(const std::string& text);
    int16_t Value();
    void Value(int16_t value);              // vbUnchecked, vbChecked, vbGrayed; a change runs Click

    void CopyFrom(const Control& other) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
};

// Option buttons in one container form one group.
class OptionButton : public Control {
public:
    explicit OptionButton(Form& owner) : OptionButton(owner, nullptr) {}
    OptionButton(Form& owner, Container& container) : OptionButton(owner, &container) {}
    OptionButton(Form& owner, Container* container);

    std::string Caption();
    void Caption(const std::string& text);
    int16_t Value();
    void Value(bool selected);              // selecting runs Click

    void CopyFrom(const Control& other) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
};

class Frame : public Control, public Container {
public:
    explicit Frame(Form& owner) : Frame(owner, nullptr) {}
    Frame(Form& owner, Container& container) : Frame(owner, &container) {}
    Frame(Form& owner, Container* container);

    std::string Caption();
    void Caption(const std::string& text);
    int16_t BorderStyle();
    void BorderStyle(int16_t style);

    Form& OwnerForm() override { return owner_; }
    QWidget* ChildHost() override;
    double ChildUnitTwips(bool) override { return 1.0; }
    void CopyFrom(const Control& other) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    bool ClickOnRelease() const override { return true; }
};

// Combo and list boxes share the list: items, ListIndex (-1 none), sorting without regard to case.
class ListControl : public Control {
public:
    using Control::Control;
    void AddItem(const std::string& item, std::optional<int> index = {});
    bool RemoveItem(int index);
    void Clear();
    std::string List(int index);            // "" outside the list
    void List(int index, const std::string& text);
    int ListCount();
    int ListIndex();
    void ListIndex(int index);              // -1 selects nothing; a change runs Click
    int32_t ItemData(int index);
    void ItemData(int index, int32_t value);
    int16_t Sorted();
    void Sorted(bool on);                   // design time: set before adding items
    int NewIndex();                         // where the last AddItem put its item

protected:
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
    int newIndex_ = -1;
};

class ComboBox : public ListControl {
public:
    explicit ComboBox(Form& owner) : ComboBox(owner, nullptr) {}
    ComboBox(Form& owner, Container& container) : ComboBox(owner, &container) {}
    ComboBox(Form& owner, Container* container);

    int16_t Style();
    void Style(int16_t style);              // 0 drop-down combo (editable), 2 drop-down list
    std::string Text();
    void Text(const std::string& text);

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
    int16_t style_ = 0;
};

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

// The drive list: "/" and the user's home folder, plus the mounted media under /media, /run/media
// and /mnt. Setting Drive picks the entry that holds the path given.
class DriveListBox : public Control {
public:
    explicit DriveListBox(Form& owner) : DriveListBox(owner, nullptr) {}
    DriveListBox(Form& owner, Container& container) : DriveListBox(owner, &container) {}
    DriveListBox(Form& owner, Container* container);

    std::string Drive();
    bool Drive(const std::string& pathOrDrive);   // false (nothing changes) when no entry holds it
    std::string List(int index);
    int ListCount();
    int ListIndex();
    void ListIndex(int index);
    void Refresh() override;                      // reads the mounted media again

    std::function<void()> Change;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void DefaultState(Common& c) override;
};

// The folder list: the folder's ancestors down to it, then its sub-folders. List(i) for i from 0
// to ListCount-1 is a sub-folder (full path), List(-1) the folder itself, List(-2) its parent...
class DirListBox : public Control {
public:
    explicit DirListBox(Form& owner) : DirListBox(owner, nullptr) {}
    DirListBox(Form& owner, Container& container) : DirListBox(owner, &container) {}
    DirListBox(Form& owner, Container* container);

    std::string Path();
    bool Path(const std::string& folder);   // false (nothing changes) when it is not a folder
    std::string List(int index);
    int ListCount();
    int ListIndex();                        // -1: the folder itself
    void ListIndex(int index);
    void Refresh() override;

    std::function<void()> Change;           // the folder changed

    QWidget* MouseWidget() override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void DefaultState(Common& c) override;

private:
    void Fill();
    std::string path_;
    std::vector<std::string> ancestors_, subfolders_;
};

// The file list: the regular files of a folder matching Pattern ("*.prj", several joined by ';'),
// compared without regard to case, hidden files left out, sorted by name.
class FileListBox : public Control {
public:
    explicit FileListBox(Form& owner) : FileListBox(owner, nullptr) {}
    FileListBox(Form& owner, Container& container) : FileListBox(owner, &container) {}
    FileListBox(Form& owner, Container* container);

    std::string Path();
    bool Path(const std::string& folder);
    std::string Pattern();
    void Pattern(const std::string& pattern);
    std::string FileName();                 // the selected file's name, "" when none
    std::string List(int index);
    int ListCount();
    int ListIndex();
    void ListIndex(int index);
    void Refresh() override;

    std::function<void()> PathChange, PatternChange;

    QWidget* MouseWidget() override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void DefaultState(Common& c) override;

private:
    void Fill();
    std::string path_, pattern_ = "*.*";
};

// Shapes and lines only decorate: presses go through them to what lies beneath.
class Shape : public Control {
public:
    explicit Shape(Form& owner) : Shape(owner, nullptr) {}
    Shape(Form& owner, Container& container) : Shape(owner, &container) {}
    Shape(Form& owner, Container* container);

    int16_t ShapeKind();
    void ShapeKind(int16_t shape);          // 0 rectangle, 1 square, 2 oval, 3 circle, 4/5 rounded
    int32_t BorderColor();
    void BorderColor(int32_t color);
    int16_t BorderWidth();
    void BorderWidth(int16_t pixels);
    int16_t BorderStyle();
    void BorderStyle(int16_t style);        // 0 none, 1 solid
    int16_t FillStyle();
    void FillStyle(int16_t style);          // 0 solid, 1 transparent
    int32_t FillColor();
    void FillColor(int32_t color);
    int16_t BackStyle();
    void BackStyle(int16_t style);

    Band StackBand() const override { return Band::Low; }
    void CopyFrom(const Control& other) override;
    struct State {
        int16_t shape = 0, borderWidth = 1, borderStyle = 1, fillStyle = 1, backStyle = 0;
        int32_t borderColor = static_cast<int32_t>(0x80000008), fillColor = 0;
    };
    const State& ShapeState() const { return s_; }

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void BeforeDestroy() override;

private:
    State s_;
};

class Line : public Control {
public:
    explicit Line(Form& owner) : Line(owner, nullptr) {}
    Line(Form& owner, Container& container) : Line(owner, &container) {}
    Line(Form& owner, Container* container);

    float X1();
    void X1(float v);
    float Y1();
    void Y1(float v);
    float X2();
    void X2(float v);
    float Y2();
    void Y2(float v);
    int32_t BorderColor();
    void BorderColor(int32_t color);
    int16_t BorderWidth();
    void BorderWidth(int16_t pixels);

    Band StackBand() const override { return Band::Low; }
    void CopyFrom(const Control& other) override;
    double ends[4] = {0, 0, 0, 0};   // twips
    int32_t color = static_cast<int32_t>(0x80000008);
    int16_t width = 1;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void BeforeDestroy() override;

private:
    void Place();
};

class Slider : public Control {
public:
    explicit Slider(Form& owner) : Slider(owner, nullptr) {}
    Slider(Form& owner, Container& container) : Slider(owner, &container) {}
    Slider(Form& owner, Container* container);

    int32_t Min();
    void Min(int32_t v);
    int32_t Max();
    void Max(int32_t v);
    int32_t Value();
    void Value(int32_t v);                  // a change runs Change
    int32_t SmallChange();
    void SmallChange(int32_t v);
    int32_t LargeChange();
    void LargeChange(int32_t v);
    int32_t TickFrequency();
    void TickFrequency(int32_t v);
    int16_t Orientation();
    void Orientation(int16_t o);            // 0 horizontal, 1 vertical

    std::function<void()> Change;           // the position changed (set by code or let go)
    std::function<void()> Scroll;           // while the thumb is dragged

    void CopyFrom(const Control& other) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
};

// A tab strip with pages; each page is a container. Positions on a page are relative to the
// page's top left corner.
class TabStrip : public Control {
public:
    TabStrip(Form& owner, int tabs) : TabStrip(owner, nullptr, tabs) {}
    TabStrip(Form& owner, Container& container, int tabs) : TabStrip(owner, &container, tabs) {}
    TabStrip(Form& owner, Container* container, int tabs);
    ~TabStrip() override;

    int Tabs() const { return static_cast<int>(pages_.size()); }
    int16_t Tab();
    void Tab(int16_t tab);                  // brings the page to the front; runs Click
    std::string TabCaption(int tab);
    void TabCaption(int tab, const std::string& text);
    int16_t TabEnabled(int tab);
    void TabEnabled(int tab, bool on);
    Container& Page(int tab);

    std::function<void(int16_t PreviousTab)> TabClick;

    class PageContainer;

protected:
    QWidget* MakeWidget(QWidget* parent) override;

private:
    std::vector<std::unique_ptr<PageContainer>> pages_;
    int16_t previous_ = 0;
};

namespace detail {
// The non-template half of Host<W>.
class HostBase : public Control, public Container {
public:
    HostBase(Form& owner, Container* container) : Control(owner, container) {}
    Band StackBand() const override { return band_; }
    void Stacking(Band band) { band_ = band; }   // design time; the low band unless told
    Form& OwnerForm() override { return owner_; }
    QWidget* ChildHost() override;
    double ChildUnitTwips(bool) override { return 1.0; }

protected:
    bool ClickOnRelease() const override { return true; }
    void ApplyColours() override {}
    void ApplyFont() override {}

private:
    Band band_ = Band::Low;
};
} // namespace detail

// Any QWidget as a control (the picture control of the platform layer): it gets the position,
// size, visibility, Tag, stacking and mouse events of every control, can hold controls, and can be
// an element of a control array. W must be constructible from a QWidget* parent; when W has
// `void CopyFrom(const W&)` a control array's new element copies the template with it.
template <class W>
class Host : public detail::HostBase {
public:
    explicit Host(Form& owner) : HostBase(owner, nullptr) {}
    Host(Form& owner, Container& container) : HostBase(owner, &container) {}

    W* Get() { return static_cast<W*>(Widget()); }
    W* operator->() { return Get(); }
    W& operator*() { return *Get(); }

    void CopyFrom(const Control& other) override
    {
        Control::CopyFrom(other);
        if constexpr (requires(W& a, const W& b) { a.CopyFrom(b); }) {
            auto& src = static_cast<const Host<W>&>(other);
            if (W* mine = static_cast<W*>(WidgetIfLoaded()))
                if (const W* theirs = static_cast<const W*>(src.WidgetIfLoaded()))
                    mine->CopyFrom(*theirs);
        }
    }

protected:
    QWidget* MakeWidget(QWidget* parent) override { return new W(parent); }
};

} // namespace rt

// The picture control: shows a picture file in its box, or a plain colour, with an optional border.
// The sheets use one as their surface (the background, stretched over the whole surface) and one per
// picture object; dialogs use one as a preview, export one to convert pictures. Position, size,
// Tag, visibility, stacking and mouse presses are those of every control.
//
// A picture loaded from a file keeps the file's bytes and a pixmap at the size shown: a repaint
// draws the pixmap, a new size decodes the bytes again at that size, and controls showing the same
// file at the same size share one pixmap. Drawn onto a printer page or an export's image it is
// decoded from the bytes at that device's resolution and let go after. An image handed over whole
// (SetImage: a scan, a capture) is kept whole until it is replaced.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/controls/Hosted.h"

namespace plat {

enum class SaveFormat;

class ImageMan : public rt::HostedControl {
public:
    explicit ImageMan(rt::Form& owner);
    ImageMan(rt::Form& owner, rt::Container& container);
    ~ImageMan() override;

    // Picture: loads the file and shows it; "" clears it. A file that cannot be loaded makes the
    // call return false, leaves the previous picture (and its path) in place and says why in
    // LastError(). Never changes the control's size.
    bool SetPicture(const std::string& path);
    std::string Picture();
    std::string LastError();

    // A picture already in memory (a scan, a capture to be converted); clears the path.
    void SetImage(const rt::PictureData& image);
    // The picture at its own size: the image handed over, or the file decoded whole for the caller.
    rt::PictureData Image();
    bool HasPicture();

    // The loaded picture's own size in pixels; 0 when there is none.
    int NaturalWidth();
    int NaturalHeight();

    // AutoScale, the display mode: 1 fitted inside the box keeping its proportions, at the top
    // left; 2 stretched to the box. The value is kept as given; anything but 2 (the 0 of older
    // files included) shows as 1.
    void SetAutoScale(int16_t mode);
    int16_t AutoScale();

    // The sheet's surface: its background is stretched over the whole control whatever AutoScale says.
    void SetSurfaceBackground(bool on);
    bool SurfaceBackground();

    // BackColor (the control's own): the colour shown where there is no picture; white at first.
    void SetBackColor(int32_t colour) { BackColor(colour); }

    // BorderStyle: 0 none, 1 a single line; the picture is drawn inside the line.
    void SetBorderStyle(int16_t style);
    int16_t BorderStyle();

    // Kept for the callers that set it; it changes nothing on screen.
    void SetScaleMode(int16_t mode);
    int16_t ScaleMode();

    // Redraw in the present mode.
    void RePaint() { Refresh(); }

    // Saving (export). Overwrite: -1 or 1 lets SaveAs replace an existing file; 0 (the default)
    // makes SaveAs refuse one. ReduceTo reduces the picture held to `colours` colours (2 to 256);
    // the reduction is shown, kept whole, and a later bitmap SaveAs writes a colour table of that size.
    void SetOverwrite(int16_t value);
    int16_t Overwrite();
    bool ReduceTo(int colours, bool dither = true);
    // Writes the picture as BMP, JPEG, EPS, TIFF, PNG, PCX or GIF, chosen by the extension of
    // `path`, through a temporary file beside it renamed over it once whole; false with the reason
    // in LastError() when there is no picture, the extension is none of those, the file exists
    // while Overwrite is 0, or the write fails (an existing file is then left as it was).
    bool SaveAs(const std::string& path);
    // The same in the type an extension names ("bmp", "jpg", "eps", "tif", "png", "pcx", "gif"),
    // whatever `path` ends in.
    bool SaveAs(const std::string& path, const std::string& type);

    // --- inside the platform layer ---
    struct Impl;
    Impl& PImpl() { return *p_; }

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void DefaultState(Common& c) override;
    void ApplyColours() override;

private:
    void Changed();
    bool Save(const std::string& path, std::optional<SaveFormat> format);
    std::unique_ptr<Impl> p_;
};

}  // namespace plat

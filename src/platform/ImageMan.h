// The picture control: shows a picture file in its box, or a plain colour, with an optional border.
// The sheets use one as their surface (the background, stretched over the whole surface) and one per
// picture object. Position, size, Tag, visibility and stacking are the container's business.
#pragma once
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

namespace plat {

class ImageMan : public QWidget {
    Q_OBJECT

public:
    explicit ImageMan(QWidget* parent = nullptr);

    // Picture: loads the file and shows it; "" clears it. A file that cannot be loaded makes the
    // call return false, leaves the previous picture (and its path) in place and says why in
    // LastError(). Never changes the control's size.
    bool SetPicture(const std::string& path);
    const std::string& Picture() const { return path_; }
    const std::string& LastError() const { return lastError_; }

    // A picture already in memory (a capture to be converted); clears the path.
    void SetImage(const QImage& image);
    const QImage& Image() const { return image_; }
    bool HasPicture() const { return !image_.isNull(); }

    // The loaded picture's own size in pixels; 0 when there is none.
    int NaturalWidth() const { return image_.width(); }
    int NaturalHeight() const { return image_.height(); }

    // AutoScale, the display mode: 1 fitted inside the box keeping its proportions, at the top
    // left; 2 stretched to the box. The value is kept as given; anything but 2 (the 0 of older
    // files included) shows as 1.
    void SetAutoScale(int16_t mode);
    int16_t AutoScale() const { return autoScale_; }

    // The sheet's surface: its background is stretched over the whole control whatever AutoScale says.
    void SetSurfaceBackground(bool on);
    bool SurfaceBackground() const { return surface_; }

    // BackColor: colour number (red in the lowest byte), shown where there is no picture.
    void SetBackColor(int32_t colour);
    int32_t BackColor() const { return backColor_; }

    // BorderStyle: 0 none, 1 a single line; the picture is drawn inside the line.
    void SetBorderStyle(int16_t style);
    int16_t BorderStyle() const { return borderStyle_; }

    // Kept for the callers that set them; they change nothing on screen.
    void SetScaleMode(int16_t mode) { scaleMode_ = mode; }
    int16_t ScaleMode() const { return scaleMode_; }
    void SetMember31(int16_t value) { member31_ = value; }
    int16_t Member31() const { return member31_; }
    void SetMember32(int16_t value) { member32_ = value; }
    int16_t Member32() const { return member32_; }

    // Redraw in the present mode.
    void RePaint() { update(); }
    void Refresh() { update(); }

    // Saving (export). Overwrite: -1 or 1 lets SaveAs replace an existing file; 0 (the default)
    // makes SaveAs refuse one. ReduceTo reduces the picture held to `colours` colours (2 to 256);
    // the reduction is shown and a later bitmap SaveAs writes a colour table of that size.
    void SetOverwrite(int16_t value) { overwrite_ = value; }
    int16_t Overwrite() const { return overwrite_; }
    bool ReduceTo(int colours, bool dither = true);
    // Writes the picture as BMP, JPEG or EPS, chosen by the extension of `path`; false with the
    // reason in LastError() when there is no picture, the extension is none of those, the file
    // exists while Overwrite is 0, or the write fails (an existing file is then left as it was).
    bool SaveAs(const std::string& path);

    // Mouse-down: button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x, y in pixels
    // from the control's top left. The control keeps its presses, so they never reach its container.
    std::function<void(int button, int shift, float x, float y)> MouseDown;

    // Where the picture lands inside the box, for the present picture, mode and size.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect Box() const;
    void Changed();

    QImage image_;
    std::string path_;
    std::string lastError_;
    int16_t autoScale_ = 1;
    bool surface_ = false;
    int32_t backColor_ = 0xFFFFFF;
    int16_t borderStyle_ = 0;
    int16_t scaleMode_ = 0;
    int16_t member31_ = 0;
    int16_t member32_ = 0;
    int16_t overwrite_ = 0;
    int reducedColours_ = 0;

    // The picture scaled for the screen, kept until the picture, the mode or the size changes, so a
    // large photo is scaled once rather than at every paint.
    QImage scaled_;
    QSize scaledFor_;
};

}  // namespace plat

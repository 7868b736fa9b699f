// Inside the picture control: what it holds, and the widget that paints it. Inside the platform
// layer only (and its tests).
#pragma once
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include <memory>
#include <string>

#include "platform/ImageMan.h"
#include "platform/PictureFormat.h"

namespace plat {

// One version of one picture file, shared by every control that shows it: its bytes, its format
// and its own size.
struct PictureSource {
    QByteArray bytes;
    PictureFormat format = PictureFormat::Bmp;
    PixelSize natural;
    std::string identity;
};

struct ImageMan::Impl {
    std::shared_ptr<const PictureSource> source;   // a picture from a file
    QImage whole;                                   // a picture handed over whole (or reduced)
    std::shared_ptr<const QImage> shown;            // the pixmap at the size shown
    QSize failedFor;                                // a size the bytes would not decode at: not tried again
    std::string path, lastError;
    int16_t autoScale = 1, borderStyle = 0, scaleMode = 0, overwrite = 0;
    bool surface = false;
    int reducedColours = 0;

    PixelSize Natural() const;
    bool KeepsProportions() const { return !(surface || autoScale == 2); }
    // The picture at its own size: the whole image, or the file decoded for the caller.
    QImage Full(std::string* error) const;
};

namespace detail {

class ImageManWidget : public QWidget {
public:
    ImageManWidget(ImageMan& control, QWidget* parent);

    // Inside the border, where the picture and the back colour go.
    QRect Box() const;
    // Where the picture lands inside the box, for the present picture, mode and size.
    QRect PictureRect() const;
    ImageMan& Control() const { return control_; }

    // The three layers of a painting, bottom up: the back colour inside the box, the picture, the
    // border line. A capture for the printer takes the picture from the file itself instead.
    void PaintBack(QPainter& painter) const;
    void PaintPicture(QPainter& painter);
    void PaintBorder(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The pixmap for the size shown on screen: the one held, one another control shows, or the
    // bytes decoded again.
    const QImage* Shown(QSize size);

    ImageMan& control_;
};

}  // namespace detail
}  // namespace plat

// The picture control.
#include "platform/ImageMan.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "platform/PictureFile.h"

namespace plat {
namespace {

QColor FromColourNumber(int32_t colour)
{
    const auto value = uint32_t(colour);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

int ButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int ShiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

}  // namespace

ImageMan::ImageMan(QWidget* parent) : QWidget(parent)
{
    // Everything inside the box is painted here, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool ImageMan::SetPicture(const std::string& path)
{
    if (path.empty()) {
        image_ = QImage();
        path_.clear();
        lastError_.clear();
        reducedColours_ = 0;
        Changed();
        return true;
    }
    DecodedPicture decoded = ReadPictureFile(path);
    if (!decoded.ok()) {
        lastError_ = decoded.error;
        return false;
    }
    image_ = std::move(decoded.image);
    path_ = path;
    lastError_.clear();
    reducedColours_ = 0;
    Changed();
    return true;
}

void ImageMan::SetImage(const QImage& image)
{
    image_ = image;
    path_.clear();
    lastError_.clear();
    reducedColours_ = 0;
    Changed();
}

void ImageMan::SetAutoScale(int16_t mode)
{
    autoScale_ = mode;
    Changed();
}

void ImageMan::SetSurfaceBackground(bool on)
{
    surface_ = on;
    Changed();
}

void ImageMan::SetBackColor(int32_t colour)
{
    backColor_ = colour;
    update();
}

void ImageMan::SetBorderStyle(int16_t style)
{
    borderStyle_ = style;
    Changed();
}

bool ImageMan::ReduceTo(int colours, bool dither)
{
    if (image_.isNull()) {
        lastError_ = "there is no picture to reduce";
        return false;
    }
    QImage reduced = ReduceColours(image_, colours, dither);
    if (reduced.isNull()) {
        lastError_ = "the picture could not be reduced to " + std::to_string(colours) + " colours";
        return false;
    }
    image_ = std::move(reduced);
    reducedColours_ = colours;
    lastError_.clear();
    Changed();
    return true;
}

bool ImageMan::SaveAs(const std::string& path)
{
    const auto format = SaveFormatOf(path);
    if (!format) {
        lastError_ = "a picture is saved as .bmp, .jpg or .eps";
        return false;
    }
    if (overwrite_ == 0 && QFileInfo::exists(QString::fromStdString(path))) {
        lastError_ = "the file exists already";
        return false;
    }
    std::string error;
    if (!WritePictureFile(image_, path, *format, reducedColours_, &error)) {
        lastError_ = error;
        return false;
    }
    lastError_.clear();
    return true;
}

QRect ImageMan::Box() const
{
    return borderStyle_ == 1 ? rect().adjusted(1, 1, -1, -1) : rect();
}

QRect ImageMan::PictureRect() const
{
    const QRect box = Box();
    if (image_.isNull() || box.isEmpty())
        return {};
    if (surface_ || autoScale_ == 2)
        return box;
    const double scale = std::min(double(box.width()) / image_.width(), double(box.height()) / image_.height());
    const int width = std::clamp(qRound(image_.width() * scale), 1, box.width());
    const int height = std::clamp(qRound(image_.height() * scale), 1, box.height());
    return QRect(box.topLeft(), QSize(width, height));
}

void ImageMan::Changed()
{
    scaled_ = QImage();
    scaledFor_ = QSize();
    update();
}

void ImageMan::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(Box(), FromColourNumber(backColor_));

    const QRect target = PictureRect();
    if (!target.isEmpty()) {
        const bool screenScale = painter.deviceTransform().type() <= QTransform::TxTranslate &&
                                 painter.device()->devicePixelRatioF() == 1.0;
        if (screenScale) {
            if (scaledFor_ != target.size()) {
                scaled_ = image_.size() == target.size()
                              ? image_
                              : image_.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                scaledFor_ = target.size();
            }
            painter.drawImage(target.topLeft(), scaled_);
        } else {
            // Drawn into a scaled painter (a print, a high-density screen): let it sample the
            // picture itself at the device's resolution.
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(target), image_);
        }
    }

    if (borderStyle_ == 1) {
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ImageMan::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (MouseDown)
        MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()), float(event->position().x()),
                  float(event->position().y()));
}

void ImageMan::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

}  // namespace plat

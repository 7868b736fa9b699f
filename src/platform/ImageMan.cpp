// The picture control.
#include "platform/ImageMan.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <map>

#include "platform/ImageManImpl.h"
#include "platform/PictureFile.h"
#include "runtime/FormsQt.h"

namespace plat {
namespace {

// What every control shows: the picture files (one copy of each version's bytes) and the pixmaps
// at the sizes shown. Held by the controls; gone when the last one lets go.
std::map<std::string, std::weak_ptr<const PictureSource>>& Sources()
{
    // A weak entry does not keep a picture alive: an expired one stays in the map until Forget
    // runs. The map has no lock, so the controls have to be used from one thread.
    static std::map<std::string, std::weak_ptr<const PictureSource>> sources;
    return sources;
}

std::map<std::string, std::weak_ptr<const QImage>>& Pixmaps()
{
    static std::map<std::string, std::weak_ptr<const QImage>> pixmaps;
    return pixmaps;
}

std::string PixmapKey(const PictureSource& source, QSize size)
{
    // For identity "a1" at 200 by 150 the key is "a1@200x150", so two versions of one file, or two
    // sizes of one version, get separate entries.
    return source.identity + "@" + std::to_string(size.width()) + "x" + std::to_string(size.height());
}

template <class T>
void Forget(std::map<std::string, std::weak_ptr<T>>& map)
{
    for (auto it = map.begin(); it != map.end();)
        it = it->second.expired() ? map.erase(it) : std::next(it);
}

std::shared_ptr<const QImage> Share(const PictureSource& source, QImage image)
{
    // Filed under the size the image really has. The map holds it weakly, so the caller must keep
    // the returned pointer or the pixmap is gone at once.
    auto shared = std::make_shared<const QImage>(std::move(image));
    auto& pixmaps = Pixmaps();
    Forget(pixmaps);
    pixmaps[PixmapKey(source, shared->size())] = shared;
    return shared;
}

std::shared_ptr<const QImage> SharedPixmap(const PictureSource& source, QSize size)
{
    // Null covers both a size not seen yet and one whose last holder has let go; the callers then
    // decode.
    const auto it = Pixmaps().find(PixmapKey(source, size));
    return it == Pixmaps().end() ? nullptr : it->second.lock();
}

// The box a control has now, as a size to decode for: at least a pixel, so a control not yet
// sized still checks the file without decoding it whole.
PixelSize BoxOf(QWidget* widget)
{
    const QSize size = widget ? static_cast<detail::ImageManWidget*>(widget)->Box().size() : QSize();
    return {std::max(1, size.width()), std::max(1, size.height())};
}

}  // namespace

// ---------------------------------------------------------------- Impl

PixelSize ImageMan::Impl::Natural() const
{
    // At most one of whole and source is set: SetPicture clears the first, SetImage and ReduceTo
    // clear the second.
    if (!whole.isNull())
        return {whole.width(), whole.height()};
    return source ? source->natural : PixelSize{};
}

QImage ImageMan::Impl::Full(std::string* error) const
{
    if (!whole.isNull())
        return whole;
    if (!source) {
        *error = "there is no picture";
        return {};
    }
    DecodedPicture decoded = DecodePicture(source->bytes, source->format);
    *error = decoded.error;
    return decoded.image;
}

// ---------------------------------------------------------------- widget

namespace detail {

ImageManWidget::ImageManWidget(ImageMan& control, QWidget* parent) : QWidget(parent), control_(control)
{
    // Everything inside the box is painted here, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect ImageManWidget::Box() const
{
    return control_.PImpl().borderStyle == 1 ? rect().adjusted(1, 1, -1, -1) : rect();
}

QRect ImageManWidget::PictureRect() const
{
    const ImageMan::Impl& d = control_.PImpl();
    const QRect box = Box();
    // A 400 by 300 picture in a 200 by 200 box comes out 200 by 150 when fitted and 200 by 200
    // when stretched.
    const PixelSize shown = ShownSize(d.Natural(), {box.width(), box.height()}, d.KeepsProportions());
    if (box.isEmpty() || shown.Empty())
        return {};
    return QRect(box.topLeft(), QSize(shown.width, shown.height));
}

const QImage* ImageManWidget::Shown(QSize size)
{
    ImageMan::Impl& d = control_.PImpl();
    // Only the size is compared, so whatever changes the picture must replace or reset shown, or
    // the old one would be drawn here. The pointer returned lasts as long as shown keeps that
    // image.
    if (d.shown && d.shown->size() == size)
        return d.shown.get();
    if (!d.whole.isNull()) {
        // Scaled from whole and not from the last pixmap, so repeated resizing does not add up
        // losses. It has no file identity to be filed under, so it is not shared.
        d.shown = std::make_shared<const QImage>(
            d.whole.size() == size ? d.whole : d.whole.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return d.shown.get();
    }
    if (!d.source || size == d.failedFor)
        return nullptr;
    if (auto shared = SharedPixmap(*d.source, size)) {
        d.shown = std::move(shared);
        return d.shown.get();
    }
    // PictureRect has already worked out the proportions, so the decoder is asked for exactly this
    // size.
    DecodedPicture decoded = DecodePicture(d.source->bytes, d.source->format, {size.width(), size.height()}, false);
    if (!decoded.ok()) {
        // The box shows its colour; every repaint at this size would wait for the decoder again.
        d.failedFor = size;
        return nullptr;
    }
    d.shown = Share(*d.source, std::move(decoded.image));
    return d.shown.get();
}

void ImageManWidget::PaintBack(QPainter& painter) const
{
    // Filled under the picture too, so that the strip a fitted picture leaves free and any
    // transparent pixels show this colour.
    painter.fillRect(Box(), rt::ToQColor(control_.BackColor()));
}

void ImageManWidget::PaintPicture(QPainter& painter)
{
    ImageMan::Impl& d = control_.PImpl();
    const QRect target = PictureRect();
    if (target.isEmpty())
        return;
    // With at most a shift and a ratio of 1, one pixel of the pixmap is one of the device, so it
    // can be drawn without scaling.
    const bool screenScale = painter.deviceTransform().type() <= QTransform::TxTranslate &&
                             painter.device()->devicePixelRatioF() == 1.0;
    if (screenScale) {
        if (const QImage* image = Shown(target.size()))
            painter.drawImage(target.topLeft(), *image);
        return;
    }
    // Drawn into a scaled painter (a printer page, an export's image, a high-density screen): the
    // picture is decoded at the device's resolution for this drawing only.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // On a device of ratio 1 with the painter scaled by 6.25, a target of 200 by 150 maps to 1250
    // by 937.5 and is decoded at 1250 by 938.
    const QRectF device = painter.deviceTransform().mapRect(QRectF(target));
    const int width = std::max(1, int(std::lround(device.width() * painter.device()->devicePixelRatioF())));
    const int height = std::max(1, int(std::lround(device.height() * painter.device()->devicePixelRatioF())));
    if (!d.whole.isNull()) {
        painter.drawImage(QRectF(target), d.whole);
    } else if (d.source && WithinLimits({width, height})) {
        // A failure here is not noted in failedFor, which concerns the size on screen; the back
        // colour stays visible instead.
        const DecodedPicture decoded = DecodePicture(d.source->bytes, d.source->format, {width, height}, false);
        if (decoded.ok())
            painter.drawImage(QRectF(target), decoded.image);
    }
    painter.restore();
}

void ImageManWidget::PaintBorder(QPainter& painter) const
{
    if (control_.PImpl().borderStyle != 1)
        return;
    painter.save();
    // Width 0 is a cosmetic pen: one device pixel whatever the painter's scale.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // On a 100 by 80 widget the outline runs through columns 0 and 99 and rows 0 and 79; without
    // the subtraction the right and bottom lines would fall outside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.restore();
}

void ImageManWidget::paintEvent(QPaintEvent*)
{
    // The box filled by PaintBack and the line drawn by PaintBorder together cover the whole
    // widget, as WA_OpaquePaintEvent demands.
    QPainter painter(this);
    PaintBack(painter);
    PaintPicture(painter);
    PaintBorder(painter);
}

void ImageManWidget::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void ImageManWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

}  // namespace detail

// ---------------------------------------------------------------- control

ImageMan::ImageMan(rt::Form& owner) : HostedControl(owner, nullptr), p_(std::make_unique<Impl>()) {}

ImageMan::ImageMan(rt::Form& owner, rt::Container& container)
    : HostedControl(owner, &container), p_(std::make_unique<Impl>())
{
}

ImageMan::~ImageMan() = default;

QWidget* ImageMan::MakeWidget(QWidget* parent) { return new detail::ImageManWidget(*this, parent); }

void ImageMan::DefaultState(Common& c) { c.back = 0xFFFFFF; }

void ImageMan::ApplyColours()
{
    if (QWidget* w = WidgetIfLoaded())
        w->update();
}

void ImageMan::Changed()
{
    if (QWidget* w = WidgetIfLoaded())
        w->update();
}

bool ImageMan::SetPicture(const std::string& path)
{
    Touch();
    Impl& d = *p_;
    if (path.empty()) {
        d.source.reset();
        d.whole = QImage();
        d.shown.reset();
        d.path.clear();
        d.lastError.clear();
        d.reducedColours = 0;
        Changed();
        return true;
    }
    PictureBytes file = ReadPictureBytes(path);
    if (!file.ok()) {
        d.lastError = file.error;
        return false;
    }
    // Before the widget exists the box counts as 1 by 1, so this decode mainly proves the file
    // readable; Shown decodes at the real size later.
    const PixelSize box = BoxOf(WidgetIfLoaded());
    const bool keep = d.KeepsProportions();

    // A version of the file already shown elsewhere was decoded once: its bytes and size are
    // shared, and so is its pixmap when the size is the same.
    std::shared_ptr<const PictureSource> source = Sources()[file.identity].lock();
    std::shared_ptr<const QImage> shown;
    if (source) {
        // The same computation as PictureRect's, so the pixmap fits the next repaint if the box
        // has not changed.
        const PixelSize size = ShownSize(source->natural, box, keep);
        shown = SharedPixmap(*source, QSize(size.width, size.height));
        if (!shown) {
            DecodedPicture decoded = DecodePicture(source->bytes, source->format, size, false, path);
            if (!decoded.ok()) {
                d.lastError = decoded.error;
                return false;
            }
            shown = Share(*source, std::move(decoded.image));
        }
    } else {
        // The natural size of a new file is known only after decoding, so the box and the keep
        // flag go to the decoder.
        DecodedPicture decoded = DecodePicture(file.bytes, file.format, box, keep, path);
        if (!decoded.ok()) {
            d.lastError = decoded.error;
            return false;
        }
        auto made = std::make_shared<PictureSource>();
        made->bytes = std::move(file.bytes);
        made->format = file.format;
        made->natural = decoded.natural;
        made->identity = file.identity;
        // The lookup by [] above left an empty entry for this identity, which Forget drops as
        // expired; the line after it files the real one.
        Forget(Sources());
        Sources()[made->identity] = made;
        source = std::move(made);
        shown = Share(*source, std::move(decoded.image));
    }
    // Nothing is refused from here on, so the control passes from one picture to the next as a
    // whole. The failing returns above changed only lastError.
    d.source = std::move(source);
    d.whole = QImage();
    d.shown = std::move(shown);
    // That size failed for the former bytes; kept, it would stop the new picture from being
    // decoded at it.
    d.failedFor = QSize();
    d.path = path;
    d.lastError.clear();
    d.reducedColours = 0;
    Changed();
    return true;
}

std::string ImageMan::Picture()
{
    Touch();
    return p_->path;
}

std::string ImageMan::LastError()
{
    Touch();
    return p_->lastError;
}

void ImageMan::SetImage(const rt::PictureData& image)
{
    Touch();
    Impl& d = *p_;
    d.whole = rt::ToQImage(image);
    d.source.reset();
    d.shown.reset();
    d.path.clear();
    d.lastError.clear();
    d.reducedColours = 0;
    Changed();
}

rt::PictureData ImageMan::Image()
{
    Touch();
    std::string error;
    const QImage full = p_->Full(&error);
    return full.isNull() ? rt::PictureData() : rt::FromQImage(full);
}

bool ImageMan::HasPicture()
{
    Touch();
    return p_->source || !p_->whole.isNull();
}

int ImageMan::NaturalWidth()
{
    Touch();
    return p_->Natural().width;
}

int ImageMan::NaturalHeight()
{
    Touch();
    return p_->Natural().height;
}

void ImageMan::SetAutoScale(int16_t mode)
{
    Touch();
    // The pixmap is left alone: if the new mode gives another size, Shown sees the mismatch at the
    // next paint and makes a new one.
    p_->autoScale = mode;
    Changed();
}

int16_t ImageMan::AutoScale()
{
    Touch();
    return p_->autoScale;
}

void ImageMan::SetSurfaceBackground(bool on)
{
    Touch();
    p_->surface = on;
    Changed();
}

bool ImageMan::SurfaceBackground()
{
    Touch();
    return p_->surface;
}

void ImageMan::SetBorderStyle(int16_t style)
{
    Touch();
    p_->borderStyle = style;
    Changed();
}

int16_t ImageMan::BorderStyle()
{
    Touch();
    return p_->borderStyle;
}

void ImageMan::SetScaleMode(int16_t mode)
{
    Touch();
    p_->scaleMode = mode;
}

int16_t ImageMan::ScaleMode()
{
    Touch();
    return p_->scaleMode;
}

void ImageMan::SetOverwrite(int16_t value)
{
    Touch();
    p_->overwrite = value;
}

int16_t ImageMan::Overwrite()
{
    Touch();
    return p_->overwrite;
}

bool ImageMan::ReduceTo(int colours, bool dither)
{
    Touch();
    Impl& d = *p_;
    std::string error;
    const QImage full = d.Full(&error);
    if (full.isNull()) {
        d.lastError = d.source ? error : "there is no picture to reduce";
        return false;
    }
    QImage reduced = ReduceColours(full, colours, dither);
    if (reduced.isNull()) {
        d.lastError = "the picture could not be reduced to " + std::to_string(colours) + " colours";
        return false;
    }
    // From here the reduced pixels are the picture: a second reduction starts from them, and Save
    // writes them. The path stays, so Picture() still names the file.
    d.whole = std::move(reduced);
    d.source.reset();
    d.shown.reset();
    d.reducedColours = colours;
    d.lastError.clear();
    Changed();
    return true;
}

bool ImageMan::SaveAs(const std::string& path) { return Save(path, SaveFormatOf(path)); }

bool ImageMan::SaveAs(const std::string& path, const std::string& type) { return Save(path, SaveFormatOfExtension(type)); }

bool ImageMan::Save(const std::string& path, std::optional<SaveFormat> format)
{
    Touch();
    Impl& d = *p_;
    // The cheap checks come first; the picture is decoded only when the format and the target are
    // accepted.
    if (!format) {
        d.lastError = "a picture is saved as .bmp, .jpg, .eps, .tif, .png, .pcx or .gif";
        return false;
    }
    if (d.overwrite == 0 && QFileInfo::exists(QString::fromStdString(path))) {
        d.lastError = "the file exists already";
        return false;
    }
    std::string error;
    const QImage full = d.Full(&error);
    if (full.isNull()) {
        d.lastError = d.source ? error : "there is no picture to save";
        return false;
    }
    if (!WritePictureFile(full, path, *format, d.reducedColours, &error)) {
        d.lastError = error;
        return false;
    }
    d.lastError.clear();
    return true;
}

}  // namespace plat

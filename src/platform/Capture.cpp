// Capturing a window: a raster through the one render procedure, and a recording made widget by
// widget, so that the picture controls can hand over their pictures as pictures.
#include "platform/Capture.h"

#include <QPicture>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ImageManImpl.h"
#include "platform/PictureFile.h"
#include "platform/RecordingQt.h"
#include "platform/RenderForm.h"
#include "runtime/FormsQt.h"

namespace plat {
namespace {

constexpr double kScreenDpi = 96;

// The pictures the last capture for the printer decoded: the next capture of the same sheet (the
// next copy) takes them again instead of decoding them once more. Kept up to a budget, since they
// stay until the next print.
using DecodedForPrint = std::unordered_map<std::string, QImage>;
constexpr qsizetype kKeptForNextCaptureBytes = 32 * 1024 * 1024;

// One picture control's picture for the printer, and the key that names its content.
QImage PrintImage(const ImageMan::Impl& d, QSize target, const DecodedForPrint& before, DecodedForPrint& now,
                  std::string* key)
{
    if (!d.whole.isNull()) {
        // Handed over whole (a scan, a capture): it prints at its own pixels.
        *key = "image:" + std::to_string(d.whole.cacheKey());
        return d.whole;
    }
    if (!d.source)
        return {};
    const double scale = kCapturePrintDpi / kScreenDpi;
    const PixelSize natural = d.source->natural;
    const PixelSize size{std::clamp(int(std::ceil(target.width() * scale)), 1, std::max(1, natural.width)),
                         std::clamp(int(std::ceil(target.height() * scale)), 1, std::max(1, natural.height))};
    if (!WithinLimits(size))
        return {};
    *key = d.source->identity + "@" + std::to_string(size.width) + "x" + std::to_string(size.height);
    if (const auto it = now.find(*key); it != now.end())
        return it->second;
    QImage image;
    if (const auto it = before.find(*key); it != before.end()) {
        image = it->second;
    } else {
        DecodedPicture decoded = DecodePicture(d.source->bytes, d.source->format, size, false);
        if (!decoded.ok())
            return {};   // the box keeps its colour; the screen's pixmap is not printed instead
        image = std::move(decoded.image);
    }
    now.emplace(*key, image);
    return image;
}

class Recorder {
public:
    Recorder(QWidget* client, QSize size, const DecodedForPrint& before)
        : client_(client), builder_(size), area_(QPoint(0, 0), size), before_(before)
    {
    }

    void Widget(QWidget* widget, const QRect& parentClip)
    {
        const QPoint at = widget->mapTo(client_, QPoint(0, 0));
        const QRect own = QRect(at, widget->size()) & parentClip;
        if (own.isEmpty())
            return;   // its children lie inside it
        // A widget's own drawing is clipped by its container only: text laid out on the screen
        // may come out a hair wider on another device, and must not lose its last stroke.
        if (auto* picture = dynamic_cast<detail::ImageManWidget*>(widget))
            Picture(*picture, at, parentClip);
        else
            Drawing(widget, at, parentClip);
        std::vector<QWidget*> children;
        for (QObject* object : widget->children())
            if (auto* child = qobject_cast<QWidget*>(object); child && !child->isWindow() && !child->isHidden())
                children.push_back(child);
        // Back to front; a control wholly under an opaque one above it is not recorded, so that no
        // hidden text goes into the print.
        for (size_t i = 0; i < children.size(); ++i) {
            const QRect seen = children[i]->geometry() & widget->rect();
            bool covered = false;
            for (size_t j = i + 1; j < children.size() && !covered; ++j)
                covered = children[j]->testAttribute(Qt::WA_OpaquePaintEvent) && children[j]->geometry().contains(seen);
            if (!covered)
                Widget(children[i], own);
        }
    }

    void Start() { Widget(client_, area_); }
    Recording Finish() { return builder_.Finish(); }
    DecodedForPrint& Decoded() { return now_; }

private:
    void Drawing(QWidget* widget, QPoint at, const QRect& clip)
    {
        QPicture drawing;
        {
            QPainter painter(&drawing);
            painter.translate(at);
            // The window's own background is painted, as the screen shows it; a control without
            // one of its own stays transparent.
            const auto flags = widget == client_ ? QWidget::DrawWindowBackground : QWidget::RenderFlags();
            widget->render(&painter, QPoint(), QRegion(), flags);
        }
        builder_.AddVector(drawing, clip);
    }

    void Picture(detail::ImageManWidget& widget, QPoint at, const QRect& clip)
    {
        QPicture back;
        {
            QPainter painter(&back);
            painter.translate(at);
            widget.PaintBack(painter);
        }
        builder_.AddVector(back, clip);

        const QRect target = widget.PictureRect().translated(at);
        if (!target.isEmpty()) {
            std::string key;
            const QImage image = PrintImage(widget.Control().PImpl(), target.size(), before_, now_, &key);
            if (!image.isNull())
                builder_.AddImage(image, QRectF(target), key, QRectF(clip & widget.Box().translated(at)));
        }

        if (widget.Control().PImpl().borderStyle == 1) {
            QPicture border;
            {
                QPainter painter(&border);
                painter.translate(at);
                widget.PaintBorder(painter);
            }
            builder_.AddVector(border, clip);
        }
    }

    QWidget* client_;
    RecordingBuilder builder_;
    QRect area_;
    const DecodedForPrint& before_;
    DecodedForPrint now_;
};

}  // namespace

Capture CaptureForm(rt::Form& form, int widthPx, int heightPx, CaptureFor use)
{
    Capture capture;
    QWidget* client = form.IsLoaded() ? form.ClientWidget() : nullptr;
    if (!client || widthPx <= 0 || heightPx <= 0)
        return capture;

    QImage raster(widthPx, heightPx, QImage::Format_RGB32);
    if (raster.isNull())
        return capture;
    raster.fill(Qt::white);
    {
        QPainter painter(&raster);
        RenderForm(form, painter);
    }
    capture.image = rt::FromQImage(raster);

    if (use == CaptureFor::Printer) {
        static DecodedForPrint* last = new DecodedForPrint;   // kept to the end, like the printer
        Recorder recorder(client, QSize(widthPx, heightPx), *last);
        recorder.Start();
        capture.recording = recorder.Finish();
        last->clear();
        qsizetype kept = 0;
        for (auto& [key, image] : recorder.Decoded())
            if ((kept += image.sizeInBytes()) <= kKeptForNextCaptureBytes)
                last->emplace(key, std::move(image));
    }
    return capture;
}

}  // namespace plat

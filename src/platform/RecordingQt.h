// The Qt side of a recording, for the platform layer only: how a capture fills one and how it is
// played onto a painter (a printer page, an image, another recording).
#pragma once
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRectF>
#include <QSize>

#include <string>
#include <vector>

#include "platform/Recording.h"

namespace plat {
namespace detail {

struct RecordingStep {
    // Either vector drawing in the recording's pixels...
    QPicture vector;
    // ...or a picture placed at `target`; either seen through `clip` when that is not empty.
    QImage image;
    QRectF target, clip;
    std::string key;
    bool isImage = false;
};

struct RecordingImpl {
    QSize size;
    std::vector<RecordingStep> steps;
};

}  // namespace detail

// Builds a recording step by step, in painting order.
class RecordingBuilder {
public:
    explicit RecordingBuilder(QSize naturalSize);
    // Starts from what `from` holds (same size, same steps).
    explicit RecordingBuilder(const Recording& from);

    // Vector drawing, seen through `clip` when that is not empty. A QPicture keeps its text as text
    // but stores every picture drawn into it as encoded bytes, so pictures go in through AddImage
    // instead.
    void AddVector(const QPicture& picture, const QRectF& clip = {});
    // A picture drawn into `target` (recording pixels), scaled to it. `key` names the picture's
    // content (its file and the size decoded) so that a print job holds it once however often it is
    // painted; an empty key shares nothing.
    void AddImage(const QImage& image, const QRectF& target, const std::string& key = {},
                  const QRectF& clip = {});

    Recording Finish();

private:
    std::shared_ptr<detail::RecordingImpl> impl_;
};

// How a recording's pictures reach the painter it plays on: a print job holds each key's picture
// once and embeds it its own way.
class PictureDrawer {
public:
    virtual void Draw(QPainter& painter, const QRectF& target, const QImage& image, const std::string& key) = 0;

protected:
    ~PictureDrawer() = default;
};

// Plays the recording with its top left at the painter's origin, clipped to its natural size.
// Its pictures go through `pictures` when given, straight to the painter otherwise.
void PlayRecording(QPainter& painter, const Recording& recording, PictureDrawer* pictures = nullptr);

}  // namespace plat

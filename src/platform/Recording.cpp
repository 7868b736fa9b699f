/*
 * Collects drawing steps into a recording and plays them back onto a painter in the order they
 * were added. Copies of a Recording share one block of steps, while a builder adds only to a block
 * of its own.
 */
#include "platform/Recording.h"

#include "platform/RecordingQt.h"

namespace plat {

Recording::Recording() = default;
Recording::~Recording() = default;
Recording::Recording(const Recording&) = default;
Recording& Recording::operator=(const Recording&) = default;

// A size with either side at zero or below counts as empty, even when steps were added, and such a
// recording plays nothing.
bool Recording::IsEmpty() const { return !impl || impl->size.isEmpty(); }
int Recording::WidthPx() const { return impl ? impl->size.width() : 0; }
int Recording::HeightPx() const { return impl ? impl->size.height() : 0; }

RecordingBuilder::RecordingBuilder(QSize naturalSize) : impl_(std::make_shared<detail::RecordingImpl>())
{
    impl_->size = naturalSize;
}

RecordingBuilder::RecordingBuilder(const Recording& from)
    : impl_(from.impl ? std::make_shared<detail::RecordingImpl>(*from.impl) : std::make_shared<detail::RecordingImpl>())
{
}

void RecordingBuilder::AddVector(const QPicture& picture, const QRectF& clip)
{
    detail::RecordingStep step;
    step.vector = picture;
    step.clip = clip;
    impl_->steps.push_back(std::move(step));
}

void RecordingBuilder::AddImage(const QImage& image, const QRectF& target, const std::string& key, const QRectF& clip)
{
    detail::RecordingStep step;
    step.isImage = true;
    step.image = image;
    step.target = target;
    step.clip = clip;
    step.key = key;
    impl_->steps.push_back(std::move(step));
}

Recording RecordingBuilder::Finish()
{
    // The builder goes on from a copy, so a recording once given out never changes.
    Recording r;
    r.impl = impl_;
    // Images and pictures in the steps are implicitly shared by Qt, so this copy duplicates no
    // pixels.
    impl_ = std::make_shared<detail::RecordingImpl>(*impl_);
    return r;
}

void PlayRecording(QPainter& painter, const Recording& recording, PictureDrawer* pictures)
{
    if (recording.IsEmpty())
        return;
    const detail::RecordingImpl& r = *recording.impl;
    painter.save();
    // A capture is a rectangle of the screen: nothing outside it prints.
    painter.setClipRect(QRectF(QPointF(0, 0), QSizeF(r.size)), Qt::IntersectClip);
    for (const detail::RecordingStep& step : r.steps) {
        // Clips only ever narrow, so each step's clip must be undone before the next. In a
        // recording 300 wide, a step clip from x 250 to 350 shows only 250 to 300.
        painter.save();
        if (!step.clip.isEmpty())
            painter.setClipRect(step.clip, Qt::IntersectClip);
        if (step.isImage) {
            if (pictures)
                pictures->Draw(painter, step.target, step.image, step.key);
            else
                painter.drawImage(step.target, step.image);
        } else {
            painter.drawPicture(QPointF(0, 0), step.vector);
        }
        painter.restore();
    }
    painter.restore();
}

}  // namespace plat

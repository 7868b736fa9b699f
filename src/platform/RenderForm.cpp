// Drawing a window onto a painter.
#include "platform/RenderForm.h"

#include <QWidget>

#include <cmath>

#include "platform/Render.h"
#include "runtime/FormsQt.h"

namespace plat {

bool RenderForm(rt::Form& form, QPainter& painter)
{
    if (!form.IsLoaded())
        return false;
    QWidget* client = form.ClientWidget();
    if (!client)
        return false;
    // Drawn from the widgets, never read from the screen: nothing lying over the window comes along.
    client->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return true;
}

rt::PictureData RenderFormImage(rt::Form& form, double scale)
{
    if (!form.IsLoaded() || !form.ClientWidget() || !(scale > 0))
        return {};
    const QSize size = form.ClientWidget()->size();
    QImage image(std::max(1, int(std::lround(size.width() * scale))), std::max(1, int(std::lround(size.height() * scale))),
                 QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        RenderForm(form, painter);
    }
    return rt::FromQImage(image);
}

}  // namespace plat

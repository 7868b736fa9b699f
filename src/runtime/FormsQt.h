// The Qt side of the forms layer, for the platform layer only (no window class, printing's included,
// can include it: Qt is not on their include path): colour numbers and pictures to and from Qt's types.
#pragma once
#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <string>

#include "runtime/Controls.h"

namespace rt {

// A colour number (red in the lowest byte; 0x800000nn a system colour) as a Qt colour.
QColor ToQColor(int32_t color);
// A Qt colour as a colour number (alpha dropped).
int32_t FromQColor(const QColor& color);

QImage ToQImage(const PictureData& picture);
PictureData FromQImage(const QImage& image);

inline QString ToQString(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string FromQString(const QString& text) { return text.toUtf8().toStdString(); }

} // namespace rt

// GraphicsMagick in the program's own process, where it only encodes and reduces colours (every
// picture is decoded by Qt's readers or by the decoder program), and the hand-over of pixels
// between it and Qt. Inside the platform layer only.
#pragma once
#include <string>

#include "platform/MagickText.h"
#include "platform/PictureFormat.h"

class QImage;
namespace Magick {
class Image;
}

namespace plat {

// Starts the picture library on first use: points MAGICK_CONFIGURE_PATH at the program folder (its
// type.mgk is the font map that WMF text needs), sets the size limits and keeps the library from
// printing on its own. Later calls do nothing. Safe to call from any picture operation.
void InitMagick();

// Copies a decoded picture into a Qt image (RGB32, or ARGB32 when it has transparency).
QImage ToQImage(const Magick::Image& image);

// Copies a Qt image into the picture library; transparency is kept only where the image has it.
Magick::Image FromQImage(const QImage& image);

}  // namespace plat

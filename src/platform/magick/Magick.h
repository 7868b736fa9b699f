// GraphicsMagick where the program still uses it in its own process: set-up and the hand-over of
// pixels between it and Qt. Built into the picture library module (MagickModule.h), never into the
// program itself, so the library and its codecs are loaded only when a picture is first encoded.
#pragma once
#include <string>

#include "platform/MagickText.h"
#include "platform/PictureFormat.h"

class QImage;
namespace Magick {
class Image;
}

namespace plat {

// Starts the picture library on first use: points MAGICK_CONFIGURE_PATH at `programFolder` (its
// type.mgk is the font map that WMF text needs), sets the size limits and keeps the library from
// printing on its own. Later calls do nothing.
void InitMagick(const std::string& programFolder);

// Copies a decoded picture into a Qt image (RGB32, or ARGB32 when it has transparency).
QImage ToQImage(const Magick::Image& image);

// Copies a Qt image into the picture library; transparency is kept only where the image has it.
Magick::Image FromQImage(const QImage& image);

}  // namespace plat

// GraphicsMagick, started once for the whole program, and the hand-over of pixels between it and Qt.
#pragma once
#include <string>

class QImage;
namespace Magick {
class Image;
}

namespace plat {

// Starts the picture library on first use: points MAGICK_CONFIGURE_PATH at the program folder (its
// type.mgk is the font map that WMF text needs), sets the size limits and keeps the library from
// printing on its own. Later calls do nothing. Safe to call from any picture operation.
void InitMagick();

// Pixels per inch at which vector pictures (WMF, EPS) are rasterised: the screen's 96, so a picture
// comes out at its designed size on a sheet (15 twips per pixel).
constexpr double kVectorDensity = 96.0;

// Largest picture either decoder may build, in pixels and per side: 64 megapixels is a 600 dpi
// A4 colour scan with room to spare, and still fits the 32-bit image the control keeps.
constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;
constexpr int kMaxPictureSide = 32767;

// Copies a decoded picture into a Qt image (RGB32, or ARGB32 when it has transparency).
QImage ToQImage(const Magick::Image& image);

// Copies a Qt image into the picture library; transparency is kept only where the image has it.
Magick::Image FromQImage(const QImage& image);

// The library's message without its source location ("... reported by coders/x.c:12 (Fn)").
std::string MagickReason(const std::string& what);

}  // namespace plat

// What the program and its picture decoder agree on: the formats read, the limits of a picture, and
// the size a picture is shown at in a box. Plain C++, so the decoder program (which has no Qt)
// shares it.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace plat {

enum class PictureFormat : uint32_t { Bmp = 1, Pcx, Jpeg, Eps, Tiff, Wmf, Pcd, Gif, Wpg, Png };
constexpr uint32_t kPictureFormatCount = 10;

// The library's name for a format ("BMP", "PCX", ...), also used in messages.
constexpr const char* FormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp: return "BMP";
    case PictureFormat::Pcx: return "PCX";
    case PictureFormat::Jpeg: return "JPEG";
    case PictureFormat::Eps: return "EPS";
    case PictureFormat::Tiff: return "TIFF";
    case PictureFormat::Wmf: return "WMF";
    case PictureFormat::Pcd: return "PCD";
    case PictureFormat::Gif: return "GIF";
    case PictureFormat::Wpg: return "WPG";
    case PictureFormat::Png: return "PNG";
    }
    return "";
}

// Largest picture file read, in bytes.
constexpr int64_t kMaxPictureFileBytes = 256LL * 1024 * 1024;

// Largest picture either decoder may build, in pixels and per side: 64 megapixels is a 600 dpi
// A4 colour scan with room to spare, and still fits the 32-bit image the control keeps.
constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;
constexpr int kMaxPictureSide = 32767;

// Pixels per inch at which vector pictures (WMF, EPS) come out at their natural size: the screen's
// 96, so a picture shows at its designed size on a sheet (15 twips per pixel).
constexpr double kVectorDensity = 96.0;

struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr long long Pixels() const { return Empty() ? 0 : (long long)width * height; }
    bool operator==(const PixelSize&) const = default;
};

constexpr bool WithinLimits(PixelSize size)
{
    return !size.Empty() && size.width <= kMaxPictureSide && size.height <= kMaxPictureSide &&
           (long long)size.width * size.height <= kMaxPicturePixels;
}

// The size a picture of `natural` pixels is shown at in `box`: stretched to the box, or fitted inside
// it keeping its proportions (at least one pixel a side). An empty box asks for the natural size.
inline PixelSize ShownSize(PixelSize natural, PixelSize box, bool keepProportions)
{
    if (natural.Empty())
        return {};
    if (box.Empty())
        return natural;
    if (!keepProportions)
        return box;
    const double scale = std::min(double(box.width) / natural.width, double(box.height) / natural.height);
    return {std::clamp(int(std::lround(natural.width * scale)), 1, box.width),
            std::clamp(int(std::lround(natural.height * scale)), 1, box.height)};
}

}  // namespace plat

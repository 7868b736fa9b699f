// The decoder program's input side: GraphicsMagick for the raster and WMF formats, Ghostscript (run
// by us, see Ghostscript.cpp) for EPS.
#include "platform/decoder/Decode.h"

#include <Magick++.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <set>
#include <string_view>

#include "platform/MagickText.h"
#include "platform/PictureFormat.h"
#include "platform/decoder/Ghostscript.h"
#include "platform/decoder/Scan.h"

namespace plat::decoder {
namespace {

// The library reports through its exceptions; its own handlers would only print the same text again.
void QuietHandler(const MagickLib::ExceptionType, const char*, const char*) {}

// The coders of the formats read here. Every other coder goes, above all those that read other
// files, URLs or scripts by name (SVG, MSL, MVG, URL, HTTP, FTP, TEXT, the PostScript family that
// would start Ghostscript through the library, ...): a WPG or TIFF that embeds such content then
// finds no coder for it.
const std::set<std::string_view>& KeptCoders()
{
    static const std::set<std::string_view> kept = {"BMP", "BMP2", "BMP3", "PCX", "JPEG", "JPG", "TIFF", "TIF",
                                                    "WMF", "PCD", "PCDS", "GIF", "GIF87", "WPG", "PNG"};
    return kept;
}

// What the library's own content sniffing may call a file of each format. The library lets the
// first bytes overrule the format it is told, so a ".bmp" holding another format would otherwise
// reach that format's reader; such a file is refused instead.
bool SniffedAs(PictureFormat format, const std::string& sniffed)
{
    switch (format) {
    case PictureFormat::Tiff: return sniffed == "TIFF" || sniffed == "BIGTIFF";
    default: return sniffed == FormatName(format);
    }
}

Result Failed(std::string reason)
{
    Result r;
    r.error = std::move(reason);
    return r;
}

// A picture of no pixels or of one is what a decoder gives for a file it could not really draw
// (a vector WPG, a damaged header), not a picture the user meant.
std::string Emptiness(size_t columns, size_t rows)
{
    if (columns == 0 || rows == 0)
        return "the file holds no picture";
    if (columns * rows <= 1)
        return "the file holds no picture (" + std::to_string(columns) + " x " + std::to_string(rows) + " pixels)";
    return {};
}

bool Read(Magick::Image& image, const Magick::Blob& blob, PictureFormat format, unsigned subImage,
          std::string* error, std::string* warning)
{
    try {
        image = Magick::Image();
        image.quiet(true);   // warnings come on good reads too; only errors fail the load
        image.subImage(subImage);
        image.subRange(1);
        if (format == PictureFormat::Wmf)
            image.density(Magick::Geometry(unsigned(kVectorDensity), unsigned(kVectorDensity)));
        try {
            image.read(blob, Magick::Geometry(), FormatName(format));
        } catch (const Magick::Warning& w) {
            // the picture was read; what it warned about does not stop it being shown
            if (warning->empty())
                *warning = MagickReason(w.what());
        }
        return true;
    } catch (const Magick::Exception& e) {
        *error = MagickReason(e.what());
    } catch (const std::exception& e) {
        *error = e.what();
    }
    return false;
}

Result DecodeWithLibrary(const Request& request, const uint8_t* bytes, size_t size)
{
    const auto format = PictureFormat(request.format);
    char sniffed[MaxTextExtent] = {};
    MagickLib::ExceptionInfo exception;
    MagickLib::GetExceptionInfo(&exception);
    const bool known = MagickLib::GetMagickFileFormat(bytes, std::min<size_t>(size, 2 * MaxTextExtent), sniffed,
                                                      sizeof sniffed, &exception) == MagickPass;
    MagickLib::DestroyExceptionInfo(&exception);
    if (known && !SniffedAs(format, sniffed))
        return Failed(std::string("the file holds ") + sniffed + " data, not a " + FormatName(format) + " picture");
    if (format == PictureFormat::Wpg && WpgEmbedsOtherFormat(bytes, size))
        return Failed("the WPG file embeds a picture of another format, which is not read");

    Result result;
    std::string error;
    Magick::Image image;
    const Magick::Blob blob(bytes, size);
    bool read = false;
    if (format == PictureFormat::Pcd) {
        // A Photo CD holds several sizes; the library's default is the 192 x 128 thumbnail, the
        // third is the 768 x 512 base picture.
        read = Read(image, blob, format, 3, &error, &result.message) ||
               Read(image, blob, format, 0, &error, &result.message);
    } else {
        read = Read(image, blob, format, 0, &error, &result.message);
    }
    if (!read)
        return Failed(error.empty() ? "the picture could not be decoded" : error);
    if (const std::string empty = Emptiness(image.columns(), image.rows()); !empty.empty())
        return Failed(empty);

    try {
        const PixelSize natural{int(image.columns()), int(image.rows())};
        if (!WithinLimits(natural))
            return Failed("the picture is larger than a picture may be");
        const PixelSize shown = ShownSize(natural, {request.boxWidth, request.boxHeight}, request.keepProportions != 0);
        // Reduced here, so only the pixels shown cross over; an enlargement is left to the program.
        if (shown.Pixels() < natural.Pixels()) {
            Magick::Geometry size(unsigned(shown.width), unsigned(shown.height));
            size.aspect(true);
            image.scale(size);
        }
        if (image.colorSpace() == Magick::CMYKColorspace)
            image.colorSpace(Magick::RGBColorspace);   // the pixel export below reads the channels as RGB
        result.naturalWidth = natural.width;
        result.naturalHeight = natural.height;
        result.width = int(image.columns());
        result.height = int(image.rows());
        result.alpha = image.matte();
        result.pixels.resize(size_t(result.width) * size_t(result.height));
        // 0xAARRGGBB words lie in memory as B, G, R, A on this little-endian machine.
        static_assert(std::endian::native == std::endian::little);
        image.write(0, 0, unsigned(result.width), unsigned(result.height), "BGRA", Magick::CharPixel,
                    result.pixels.data());
        result.ok = true;
    } catch (const Magick::Warning& w) {
        if (result.message.empty())
            result.message = MagickReason(w.what());
        result.ok = !result.pixels.empty();
    } catch (const Magick::Exception& e) {
        return Failed(MagickReason(e.what()));
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
    return result;
}

}  // namespace

void InitPictureLibrary(const char* argv0)
{
    MagickLib::ExceptionInfo exception;
    MagickLib::GetExceptionInfo(&exception);
    MagickLib::InitializeMagickEx(argv0, MAGICK_OPT_NO_SIGNAL_HANDER, &exception);
    MagickLib::SetErrorHandler(QuietHandler);
    MagickLib::SetWarningHandler(QuietHandler);
    MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, kMaxPicturePixels);
    MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, kMaxPictureSide);
    MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, kMaxPictureSide);
    MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, 1);

    std::vector<std::string> drop;
    if (MagickLib::MagickInfo** coders = MagickLib::GetMagickInfoArray(&exception)) {
        for (MagickLib::MagickInfo** c = coders; *c; ++c)
            if (!KeptCoders().count((*c)->name))
                drop.emplace_back((*c)->name);
        MagickLib::MagickFree(coders);
    }
    for (const std::string& name : drop)
        MagickLib::UnregisterMagickInfo(name.c_str());
    MagickLib::DestroyExceptionInfo(&exception);
}

Result Decode(const Request& request, const uint8_t* bytes, size_t size, const Options& options)
{
    if (request.format < 1 || request.format > kPictureFormatCount)
        return Failed("not a picture format the program reads");
    if (size == 0)
        return Failed("the file is empty");
    if (request.boxWidth < 0 || request.boxHeight < 0 || request.boxWidth > kMaxPictureSide ||
        request.boxHeight > kMaxPictureSide || (long long)request.boxWidth * request.boxHeight > kMaxPicturePixels)
        return Failed("the picture is asked for at a size larger than a picture may be");
    if (PictureFormat(request.format) == PictureFormat::Eps)
        return RenderEps(request, bytes, size, options);
    return DecodeWithLibrary(request, bytes, size);
}

}  // namespace plat::decoder

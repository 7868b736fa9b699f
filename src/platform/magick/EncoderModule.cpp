// The picture library module's side: encoding and colour reduction with GraphicsMagick.
#include "platform/magick/EncoderModule.h"

#include <Magick++.h>

#include <QImage>

#include "platform/magick/Magick.h"

namespace plat::magick {
namespace {

// Reduced to a colour table in the library's own terms, ready to be written with one.
void Quantize(Magick::Image& image, int colours, bool dither)
{
    image.matte(false);   // with an opacity channel the library writes 24-bit whatever the colours
    image.quantizeColors(unsigned(colours));
    image.quantizeDither(dither);
    image.quantize();
    image.type(Magick::PaletteType);
}

bool Fail(std::string* error, std::string reason)
{
    if (error)
        *error = std::move(reason);
    return false;
}

void Start(const std::string& programFolder) { InitMagick(programFolder); }

QImage Reduce(const QImage& opaque, int colours, bool dither)
{
    try {
        Magick::Image reduced = FromQImage(opaque);
        reduced.quiet(true);
        Quantize(reduced, colours, dither);
        return ToQImage(reduced);
    } catch (const std::exception&) {
        return {};
    }
}

bool Encode(const QImage& opaque, SaveFormat format, int colours, std::string* bytes, std::string* error)
{
    Magick::Blob blob;
    try {
        Magick::Image picture = FromQImage(opaque);
        picture.quiet(true);
        picture.matte(false);
        if (colours != 0)
            Quantize(picture, colours, true);
        switch (format) {
        case SaveFormat::Bmp:
            picture.write(&blob, "BMP3");   // Windows 3 bitmap: what every reader of .bmp knows
            break;
        case SaveFormat::Jpeg:
            picture.quality(90);
            picture.write(&blob, "JPEG");
            break;
        case SaveFormat::Eps:
            // Written at the density it is read back at, so the picture keeps its pixel size.
            picture.resolutionUnits(Magick::PixelsPerInchResolution);
            picture.density(Magick::Geometry(unsigned(kVectorDensity), unsigned(kVectorDensity)));
            picture.write(&blob, "EPS");
            break;
        case SaveFormat::Tiff:
            picture.write(&blob, "TIFF");
            break;
        case SaveFormat::Png:
            picture.write(&blob, "PNG");
            break;
        case SaveFormat::Pcx:
            picture.write(&blob, "PCX");
            break;
        case SaveFormat::Gif:
            picture.write(&blob, "GIF");   // at most 256 colours: the library reduces them itself
            break;
        }
    } catch (const Magick::Warning&) {
        // written; the warning does not spoil the file
    } catch (const Magick::Exception& e) {
        return Fail(error, MagickReason(e.what()));
    } catch (const std::exception& e) {
        return Fail(error, e.what());
    }
    if (blob.length() == 0)
        return Fail(error, "the picture could not be encoded");
    bytes->assign(static_cast<const char*>(blob.data()), blob.length());
    return true;
}

const EncoderModule kModule{kModuleVersion, Start, Reduce, Encode};

}  // namespace
}  // namespace plat::magick

extern "C" __attribute__((visibility("default"))) const plat::magick::EncoderModule* kestrova_magick_module()
{
    return &plat::magick::kModule;
}

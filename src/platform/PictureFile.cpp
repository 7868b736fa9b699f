// Picture files. Qt decodes the common raster formats fastest; GraphicsMagick does the rest (and any
// of Qt's formats that Qt itself cannot read). Both get bytes and a named format, never a file name:
// the library reads names such as "|cmd", "msl:x" or "@list" as commands and scripts.
#include "platform/PictureFile.h"

#include <Magick++.h>

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Magick.h"
#include "runtime/WholeFile.h"

namespace plat {
namespace {

DecodedPicture Failed(std::string reason)
{
    return DecodedPicture{QImage(), std::move(reason)};
}

std::string Extension(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return {};
    std::string ext = name.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return ext;
}

// Qt's reader name for the formats Qt decodes itself; null for the others.
const char* QtFormat(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp: return "bmp";
    case PictureFormat::Jpeg: return "jpeg";
    case PictureFormat::Gif: return "gif";
    case PictureFormat::Png: return "png";
    case PictureFormat::Tiff: return "tiff";
    default: return nullptr;
    }
}

const char* MagickFormat(PictureFormat format)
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

// A picture of no pixels or of one is what a decoder gives for a file it could not really draw
// (a vector WPG, a damaged header), not a picture the user meant.
std::string Emptiness(const QImage& image)
{
    if (image.isNull())
        return "the picture could not be decoded";
    if (qint64(image.width()) * image.height() <= 1)
        return "the file holds no picture (" + std::to_string(image.width()) + " x " +
               std::to_string(image.height()) + " pixels)";
    return {};
}

QImage DecodeWithQt(const QByteArray& bytes, const char* format, std::string* error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
    QImage image;
    if (!reader.read(&image)) {
        *error = reader.errorString().toStdString();
        return {};
    }
    return image;
}

// What the library's own content sniffing may call a file of each format. The library lets the
// first bytes overrule the format it is told, so a ".bmp" holding a drawing script or an SVG would
// otherwise reach the script or SVG readers; such a file is refused instead.
bool SniffedAs(PictureFormat format, const std::string& sniffed)
{
    switch (format) {
    case PictureFormat::Eps: return sniffed == "PS" || sniffed == "EPT" || sniffed == "EPS";
    case PictureFormat::Tiff: return sniffed == "TIFF" || sniffed == "BIGTIFF";
    default: return sniffed == MagickFormat(format);
    }
}

QImage DecodeWithMagick(const QByteArray& bytes, PictureFormat format, unsigned subImage, std::string* error)
{
    InitMagick();
    char sniffed[MaxTextExtent] = {};
    MagickLib::ExceptionInfo exception;
    MagickLib::GetExceptionInfo(&exception);
    const bool known = MagickLib::GetMagickFileFormat(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                      size_t(std::min<qsizetype>(bytes.size(), 2 * MaxTextExtent)),
                                                      sniffed, sizeof sniffed, &exception) == MagickPass;
    MagickLib::DestroyExceptionInfo(&exception);
    if (known && !SniffedAs(format, sniffed)) {
        *error = std::string("the file holds ") + sniffed + " data, not a " + MagickFormat(format) + " picture";
        return {};
    }
    try {
        const Magick::Blob blob(bytes.constData(), size_t(bytes.size()));
        Magick::Image image;
        image.quiet(true);   // warnings come on good reads too; only errors fail the load
        image.subImage(subImage);
        image.subRange(1);
        if (format == PictureFormat::Wmf || format == PictureFormat::Eps)
            image.density(Magick::Geometry(unsigned(kVectorDensity), unsigned(kVectorDensity)));
        try {
            image.read(blob, Magick::Geometry(), MagickFormat(format));
        } catch (const Magick::Warning&) {
            // the picture was read; what it warned about does not stop it being shown
        }
        if (image.columns() == 0 || image.rows() == 0) {
            *error = "the file holds no picture";
            return {};
        }
        return ToQImage(image);
    } catch (const Magick::Exception& e) {
        *error = MagickReason(e.what());
    } catch (const std::exception& e) {
        *error = e.what();
    }
    return {};
}

QImage FlattenOnWhite(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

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

}  // namespace

std::optional<PictureFormat> PictureFormatOf(const std::string& path)
{
    const std::string ext = Extension(path);
    if (ext == "bmp") return PictureFormat::Bmp;
    if (ext == "pcx") return PictureFormat::Pcx;
    if (ext == "jpg" || ext == "jpeg") return PictureFormat::Jpeg;
    if (ext == "eps") return PictureFormat::Eps;
    if (ext == "tif" || ext == "tiff") return PictureFormat::Tiff;
    if (ext == "wmf") return PictureFormat::Wmf;
    if (ext == "pcd") return PictureFormat::Pcd;
    if (ext == "gif") return PictureFormat::Gif;
    if (ext == "wpg") return PictureFormat::Wpg;
    if (ext == "png") return PictureFormat::Png;
    return std::nullopt;
}

std::optional<SaveFormat> SaveFormatOf(const std::string& path)
{
    const std::string ext = Extension(path);
    if (ext == "bmp") return SaveFormat::Bmp;
    if (ext == "jpg" || ext == "jpeg") return SaveFormat::Jpeg;
    if (ext == "eps") return SaveFormat::Eps;
    return std::nullopt;
}

DecodedPicture ReadPictureFile(const std::string& path)
{
    if (path.empty())
        return Failed("no file named");
    if (path.find('\0') != std::string::npos)
        return Failed("the file name holds a null character");
    const auto format = PictureFormatOf(path);
    if (!format)
        return Failed("not a picture type the program reads (bmp, pcx, jpg, eps, tif, wmf, pcd, gif, wpg, png)");

    // Opened without blocking, so a pipe or a device given as a picture cannot hold the program up,
    // then checked on the open file itself, so what is read is what was checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return Failed(std::string("the file cannot be opened: ") + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Failed("not a regular file");
    }
    if (info.st_size == 0) {
        ::close(fd);
        return Failed("the file is empty");
    }
    if (info.st_size > kMaxPictureFileBytes) {
        ::close(fd);
        return Failed("the file is larger than " + std::to_string(kMaxPictureFileBytes / (1024 * 1024)) + " MB");
    }

    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return Failed(std::string("the file cannot be read: ") + std::strerror(err));
        }
        if (n == 0)
            break;   // shrank while being read: decode what is there
        done += n;
    }
    ::close(fd);
    bytes.truncate(done);
    return DecodePicture(bytes, *format);
}

DecodedPicture DecodePicture(const QByteArray& bytes, PictureFormat format)
{
    if (bytes.isEmpty())
        return Failed("the file is empty");

    std::string qtError;
    if (const char* qtFormat = QtFormat(format)) {
        QImage image = DecodeWithQt(bytes, qtFormat, &qtError);
        if (Emptiness(image).empty())
            return DecodedPicture{std::move(image), {}};
    }

    std::string error;
    QImage image;
    if (format == PictureFormat::Pcd) {
        // A Photo CD holds several sizes; the library's default is the 192 x 128 thumbnail, the
        // third is the 768 x 512 base picture.
        image = DecodeWithMagick(bytes, format, 3, &error);
        if (image.isNull())
            image = DecodeWithMagick(bytes, format, 0, &error);
    } else {
        image = DecodeWithMagick(bytes, format, 0, &error);
    }
    std::string empty = Emptiness(image);
    if (empty.empty())
        return DecodedPicture{std::move(image), {}};
    if (!error.empty())
        return Failed(error);
    if (!image.isNull())
        return Failed(empty);
    return Failed(qtError.empty() ? empty : qtError);
}

QImage ReduceColours(const QImage& image, int colours, bool dither)
{
    if (image.isNull() || colours < 2 || colours > 256)
        return {};
    InitMagick();
    try {
        Magick::Image reduced = FromQImage(FlattenOnWhite(image));
        reduced.quiet(true);
        Quantize(reduced, colours, dither);
        return ToQImage(reduced);
    } catch (const std::exception&) {
        return {};
    }
}

bool WritePictureFile(const QImage& image, const std::string& path, SaveFormat format, int colours,
                      std::string* error)
{
    if (image.isNull())
        return Fail(error, "there is no picture to save");
    if (path.empty() || path.find('\0') != std::string::npos)
        return Fail(error, "the file name is not valid");
    if (colours != 0 && (colours < 2 || colours > 256))
        return Fail(error, "a picture is reduced to 2 to 256 colours");

    InitMagick();
    Magick::Blob blob;
    try {
        Magick::Image picture = FromQImage(FlattenOnWhite(image));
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

    std::string reason;
    if (!rt::WriteWholeFile(path, std::string_view(static_cast<const char*>(blob.data()), blob.length()), &reason))
        return Fail(error, reason);
    return true;
}

}  // namespace plat

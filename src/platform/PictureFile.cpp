// Picture files. In the program's own process only Qt reads, and only BMP, JPEG, PNG and GIF, after a
// look at the bytes that refuses what its readers handle badly; every other format (and what Qt
// cannot read) goes to the decoder program, which runs the picture library and Ghostscript confined.
// Both get bytes and a named format, never a file name: the library reads names such as "|cmd",
// "msl:x" or "@list" as commands and scripts. Saving encodes through the picture library module.
#include "platform/PictureFile.h"


#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PictureDecoder.h"
#include "platform/PictureEncoder.h"
#include "platform/PictureLog.h"
#include "platform/magick/EncoderModule.h"
#include "runtime/WholeFile.h"

namespace plat {
namespace {

DecodedPicture Failed(std::string reason)
{
    DecodedPicture d;
    d.error = std::move(reason);
    return d;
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

// Qt's reader name for the formats Qt reads in the program; null for the others.
const char* QtFormat(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp: return "bmp";
    case PictureFormat::Jpeg: return "jpeg";
    case PictureFormat::Gif: return "gif";
    case PictureFormat::Png: return "png";
    default: return nullptr;
    }
}

// Qt's JPEG reader slows with the square of the markers before the picture data (100 000 empty
// comments: 39 s); real files have a few dozen.
constexpr int kMaxJpegMarkers = 4096;

// What Qt's readers would handle badly, found without decoding; empty when nothing is.
std::string Prescan(const QByteArray& data, PictureFormat format)
{
    if (format != PictureFormat::Jpeg)
        return {};
    const auto* b = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype n = data.size();
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return {};   // not a JPEG: the reader says so itself
    qsizetype at = 2;
    int markers = 0;
    while (at < n && b[at] == 0xFF) {
        while (at < n && b[at] == 0xFF)
            ++at;   // fill bytes
        if (at >= n)
            break;
        const unsigned marker = b[at++];
        if (marker == 0xDA)
            return {};   // the start of the picture data
        if (++markers > kMaxJpegMarkers)
            return "the JPEG file holds more than " + std::to_string(kMaxJpegMarkers) +
                   " markers before its picture data";
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue;   // markers without a length
        if (at + 2 > n)
            break;
        at += (qsizetype(b[at]) << 8 | b[at + 1]);
    }
    return {};
}

// A picture of no pixels or of one is what a decoder gives for a file it could not really draw
// (a vector WPG, a damaged header), not a picture the user meant.
std::string Emptiness(PixelSize size)
{
    if (size.Empty())
        return "the picture could not be decoded";
    if (size.Pixels() <= 1)
        return "the file holds no picture (" + std::to_string(size.width) + " x " + std::to_string(size.height) +
               " pixels)";
    return {};
}

QImage ToSize(QImage image, PixelSize size)
{
    if (image.isNull() || (image.width() == size.width && image.height() == size.height))
        return image;
    return image.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

DecodedPicture DecodeWithQt(const QByteArray& bytes, const char* format, PixelSize box, bool keep, std::string* said)
{
    detail::QtReaderMessages messages;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
    const QSize size = reader.size();
    const PixelSize natural{size.width(), size.height()};
    DecodedPicture out;
    if (!size.isValid()) {
        out.error = reader.errorString().toStdString();
    } else if (!WithinLimits(natural)) {
        out.error = "the picture is " + std::to_string(natural.width) + " x " + std::to_string(natural.height) +
                    " pixels, more than a picture may have";
    } else {
        const PixelSize shown = ShownSize(natural, box, keep);
        // The JPEG reader scales while it decodes; the others are decoded whole, then scaled.
        if (reader.supportsOption(QImageIOHandler::ScaledSize) && shown.Pixels() < natural.Pixels())
            reader.setScaledSize(QSize(shown.width, shown.height));
        QImage image;
        if (!reader.read(&image)) {
            out.error = reader.errorString().toStdString();
        } else if (const std::string empty = Emptiness(natural); !empty.empty()) {
            out.error = empty;
        } else {
            out.image = ToSize(std::move(image), shown);
            out.natural = natural;
        }
    }
    *said = messages.First();
    return out;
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
    if (ext == "tif" || ext == "tiff") return SaveFormat::Tiff;
    if (ext == "png") return SaveFormat::Png;
    if (ext == "pcx") return SaveFormat::Pcx;
    if (ext == "gif") return SaveFormat::Gif;
    return std::nullopt;
}

std::optional<SaveFormat> SaveFormatOfExtension(const std::string& extension)
{
    if (extension.empty() || extension.find('/') != std::string::npos)
        return std::nullopt;
    return SaveFormatOf(extension[0] == '.' ? "x" + extension : "x." + extension);
}

PictureBytes ReadPictureBytes(const std::string& path)
{
    PictureBytes out;
    if (path.empty()) {
        out.error = "no file named";
        return out;
    }
    if (path.find('\0') != std::string::npos) {
        out.error = "the file name holds a null character";
        return out;
    }
    const auto format = PictureFormatOf(path);
    if (!format) {
        out.error = "not a picture type the program reads (bmp, pcx, jpg, eps, tif, wmf, pcd, gif, wpg, png)";
        return out;
    }
    out.format = *format;

    // Opened without blocking, so a pipe or a device given as a picture cannot hold the program up,
    // then checked on the open file itself, so what is read is what was checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        out.error = std::string("the file cannot be opened: ") + std::strerror(errno);
        return out;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        out.error = "not a regular file";
    else if (info.st_size == 0)
        out.error = "the file is empty";
    else if (info.st_size > kMaxPictureFileBytes)
        out.error = "the file is larger than " + std::to_string(kMaxPictureFileBytes / (1024 * 1024)) + " MB";
    if (!out.ok()) {
        ::close(fd);
        return out;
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
            out.error = std::string("the file cannot be read: ") + std::strerror(err);
            return out;
        }
        if (n == 0)
            break;   // shrank while being read: decode what is there
        done += n;
    }
    ::close(fd);
    bytes.truncate(done);
    out.bytes = std::move(bytes);
    out.identity = std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" +
                   std::to_string(info.st_size) + ":" + std::to_string(info.st_ctim.tv_sec) + "." +
                   std::to_string(info.st_ctim.tv_nsec) + ":" + FormatName(*format);
    return out;
}

DecodedPicture ReadPictureFile(const std::string& path)
{
    PictureBytes file = ReadPictureBytes(path);
    if (!file.ok())
        return Failed(file.error);
    return DecodePicture(file.bytes, file.format, {}, true, path);
}

DecodedPicture DecodePicture(const QByteArray& bytes, PictureFormat format, PixelSize box, bool keepProportions,
                             const std::string& file)
{
    if (bytes.isEmpty())
        return Failed("the file is empty");

    std::string qtError, said;
    if (const char* qtFormat = QtFormat(format)) {
        if (std::string refused = Prescan(bytes, format); !refused.empty()) {
            detail::LogPictureMessage(file, refused);
            return Failed(refused);
        }
        DecodedPicture decoded = DecodeWithQt(bytes, qtFormat, box, keepProportions, &said);
        if (decoded.ok()) {
            detail::LogPictureMessage(file, said);
            return decoded;
        }
        qtError = decoded.error;
    }

    detail::DecoderReply reply = detail::DecodeInDecoder(bytes, format, box, keepProportions);
    const std::string& message = !said.empty() ? said : !reply.message.empty() ? reply.message : reply.error;
    detail::LogPictureMessage(file, message);
    if (reply.image.isNull())
        return Failed(!reply.error.empty() ? reply.error : !qtError.empty() ? qtError : "the picture could not be decoded");
    DecodedPicture out;
    out.natural = reply.natural;
    out.image = ToSize(std::move(reply.image), ShownSize(reply.natural, box, keepProportions));
    return out;
}

QImage ReduceColours(const QImage& image, int colours, bool dither)
{
    if (image.isNull() || colours < 2 || colours > 256)
        return {};
    const magick::EncoderModule* library = detail::PictureLibrary(nullptr);
    return library ? library->reduce(FlattenOnWhite(image), colours, dither) : QImage();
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

    std::string reason;
    const magick::EncoderModule* library = detail::PictureLibrary(&reason);
    if (!library)
        return Fail(error, reason);
    std::string bytes;
    if (!library->encode(FlattenOnWhite(image), format, colours, &bytes, &reason) ||
        !rt::WriteWholeFile(path, bytes, &reason))
        return Fail(error, reason);
    return true;
}

}  // namespace plat

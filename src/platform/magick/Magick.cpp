// GraphicsMagick set-up and pixel hand-over.
#include "platform/magick/Magick.h"

#include <Magick++.h>

#include <QCoreApplication>
#include <QImage>
#include <QtGlobal>

#include <mutex>


namespace plat {
namespace {

// The library reports through its exceptions; its own handlers would only print the same text again.
void QuietHandler(const MagickLib::ExceptionType, const char*, const char*) {}

// Qt's 32-bit formats are one 0xAARRGGBB word per pixel, so the byte order in memory follows the CPU.
const char* QtPixelMap()
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    return "BGRA";
#else
    return "ARGB";
#endif
}

}  // namespace

void InitMagick(const std::string& programFolder)
{
    static std::once_flag once;
    std::call_once(once, [&programFolder] {
        // Debian's build looks for its Type 1 fonts in a folder bookworm leaves empty; the program
        // ships its own map, searched before the library's defaults and any folder the user named.
        QByteArray path = QByteArray::fromStdString(programFolder);
        const QByteArray existing = qgetenv("MAGICK_CONFIGURE_PATH");
        if (!existing.isEmpty())
            path += ':' + existing;
        if (!programFolder.empty())
            qputenv("MAGICK_CONFIGURE_PATH", path);

        // Qt owns the process's signals; the library's own handlers would end the program on them.
        MagickLib::ExceptionInfo exception;
        MagickLib::GetExceptionInfo(&exception);
        const QByteArray self = QCoreApplication::instance()
                                    ? QCoreApplication::applicationFilePath().toLocal8Bit()
                                    : QByteArray();
        MagickLib::InitializeMagickEx(self.isEmpty() ? nullptr : self.constData(),
                                      MAGICK_OPT_NO_SIGNAL_HANDER, &exception);
        MagickLib::DestroyExceptionInfo(&exception);

        MagickLib::SetErrorHandler(QuietHandler);
        MagickLib::SetWarningHandler(QuietHandler);
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, kMaxPicturePixels);
        MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, kMaxPictureSide);
        MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, kMaxPictureSide);
    });
}

QImage ToQImage(const Magick::Image& source)
{
    Magick::Image image = source;   // shares the pixels until changed
    if (image.colorSpace() == Magick::CMYKColorspace)
        image.colorSpace(Magick::RGBColorspace);   // the pixel export below reads the channels as RGB
    const int width = int(image.columns());
    const int height = int(image.rows());
    QImage out(width, height, image.matte() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (out.isNull())
        return out;
    // A 32-bit QImage has no padding between rows, so the library can fill it in one call.
    image.write(0, 0, unsigned(width), unsigned(height), QtPixelMap(), Magick::CharPixel, out.bits());
    return out;
}

Magick::Image FromQImage(const QImage& source)
{
    const bool alpha = source.hasAlphaChannel();
    const QImage image = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    Magick::Image out(unsigned(image.width()), unsigned(image.height()), QtPixelMap(), Magick::CharPixel,
                      image.constBits());
    out.matte(alpha);
    return out;
}

}  // namespace plat

// Picture files made by the tests themselves: written with the picture library or Qt, or, for the
// formats nothing on Debian writes (WMF, WPG), put together byte by byte.
#pragma once
#include <Magick++.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ImageMan.h"
#include "platform/magick/Magick.h"
#include "platform/Paths.h"
#include "runtime/Form.h"

namespace picture_test {

// The build's program folder holds the shipped font map; point the library at it before first use.
inline void UseBuildProgramFolder()
{
    plat::SetProgramFolderForTests(KESTROVA_PROGRAM_DIR);
    plat::InitMagick(KESTROVA_PROGRAM_DIR);
}

// A window holding one picture control, sized in pixels, for the tests that draw or press it.
class PictureWindow : public rt::Form {
public:
    PictureWindow() : rt::Form("PictureWindow") {}
    plat::ImageMan Pic{*this};
    plat::ImageMan Other{*this};
    int formPresses = 0;

    static void Size(plat::ImageMan& control, int width, int height)
    {
        control.Move(0, 0, float(width * 15), float(height * 15));
    }

protected:
    void Design() override { ClientSize(6000, 4500); }
    void Form_MouseDown(int16_t, int16_t, float, float) override { ++formPresses; }
};

// The control as drawn on screen; anything left unpainted shows up as green.
inline QImage Render(plat::ImageMan& control)
{
    QWidget* widget = control.Widget();
    QImage out(widget->size(), QImage::Format_RGB32);
    out.fill(Qt::green);
    widget->render(&out);
    return out;
}

inline bool HaveGhostscript()
{
    return !QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty();
}

// Left half red, right half blue: a picture whose edges and proportions can be told apart.
inline QImage TwoColours(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, QColor(255, 0, 0));
    return image;
}

// Thousands of colours, so a reduction to 256 has work to do.
inline QImage Gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / (width - 1), y * 255 / (height - 1), (x + y) % 256));
    return image;
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The picture encoded by the picture library in the given format ("PCX", "BMP3", "PCD", ...).
inline QByteArray EncodeWithMagick(const QImage& image, const char* magick)
{
    Magick::Image picture = plat::FromQImage(image);
    picture.matte(false);
    Magick::Blob blob;
    try {
        picture.write(&blob, magick);
    } catch (const Magick::Warning&) {
    }
    return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
}

inline QByteArray EncodeWithQt(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class Le {
public:
    Le& u8(unsigned v) { bytes_.append(char(v & 0xFF)); return *this; }
    Le& u16(unsigned v) { return u8(v).u8(v >> 8); }
    Le& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Le& raw(const QByteArray& b) { bytes_.append(b); return *this; }
    const QByteArray& bytes() const { return bytes_; }
    qsizetype size() const { return bytes_.size(); }

private:
    QByteArray bytes_;
};

// A placeable Windows metafile, 1000 x 700 units at 1440 per inch, filled by a red rectangle with
// the bold Arial word "Kestrova" on it: the text is what needs the font map.
inline QByteArray RedMetafileWithText()
{
    std::vector<QByteArray> records;
    auto record = [&](unsigned function, std::vector<int> words, QByteArray tail = {}) {
        Le body;
        for (int w : words)
            body.u16(unsigned(w) & 0xFFFF);
        body.raw(tail);
        QByteArray b = body.bytes();
        if (b.size() % 2)
            b.append('\0');
        Le r;
        r.u32(uint32_t(3 + b.size() / 2)).u16(function).raw(b);
        records.push_back(r.bytes());
    };
    record(0x020B, {0, 0});                      // SetWindowOrg y, x
    record(0x020C, {700, 1000});                 // SetWindowExt y, x
    record(0x02FC, {0, 0x00FF, 0x0000, 0});      // CreateBrushIndirect: solid, red (0x000000FF)
    record(0x012D, {0});                         // SelectObject brush
    record(0x041B, {700, 1000, 0, 0});           // Rectangle bottom, right, top, left
    QByteArray font("\0\0\0\0\0\0\0\0", 8);      // italic .. pitch and family
    font.append("Arial");
    font.append('\0');
    record(0x02FB, {-200, 0, 0, 0, 700}, font);  // CreateFontIndirect: 200 units high, bold
    record(0x012D, {1});                         // SelectObject font
    QByteArray text("Kestrova");
    record(0x0521, {int(text.size())}, text + Le().u16(300).u16(100).bytes());   // TextOut y 300, x 100
    record(0x0000, {});                          // EOF

    QByteArray body;
    unsigned maxRecord = 0;
    for (const auto& r : records) {
        body.append(r);
        maxRecord = std::max(maxRecord, unsigned(r.size() / 2));
    }
    Le header;
    header.u16(1).u16(9).u16(0x0300).u32(uint32_t(9 + body.size() / 2)).u16(2).u32(maxRecord).u16(0);

    Le placeable;
    placeable.u32(0x9AC6CDD7).u16(0).u16(0).u16(0).u16(1000).u16(700).u16(1440).u32(0);
    unsigned checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<quint16>(placeable.bytes().constData() + 2 * i);
    placeable.u16(checksum);
    return placeable.bytes() + header.bytes() + body;
}

// WordPerfect Graphics level 1 header; records follow at offset 16.
inline Le WpgHeader()
{
    Le h;
    h.u8(0xFF).u8('W').u8('P').u8('C').u32(16).u8(0x01).u8(0x16).u16(1).u32(0);
    return h;
}

// An 8 x 4 bitmap WPG with a 16-colour palette: left half red, right half blue.
inline QByteArray RedBlueBitmapWpg()
{
    Le palette;
    palette.u16(0).u16(16);
    for (int i = 0; i < 16; ++i) {
        const QColor c = i == 1 ? QColor(255, 0, 0) : i == 2 ? QColor(0, 0, 255) : QColor(0, 0, 0);
        palette.u8(unsigned(c.red())).u8(unsigned(c.green())).u8(unsigned(c.blue()));
    }
    Le bitmap;
    bitmap.u16(8).u16(4).u16(4).u16(0).u16(0);   // width, height, 4 bits, no resolution
    for (int row = 0; row < 4; ++row)
        bitmap.u8(0x04).u8(0x11).u8(0x11).u8(0x22).u8(0x22);   // a literal run of 4 bytes
    Le file = WpgHeader();
    file.u8(0x0E).u8(unsigned(palette.size())).raw(palette.bytes());
    file.u8(0x0B).u8(unsigned(bitmap.size())).raw(bitmap.bytes());
    file.u8(0x10).u8(0);                          // end of file
    return file.bytes();
}

// A vector WPG (one rectangle): what most WordPerfect clip art is, and what no decoder here draws.
inline QByteArray VectorWpg()
{
    Le rectangle;
    rectangle.u16(100).u16(100).u16(400).u16(300);
    Le file = WpgHeader();
    file.u8(0x0F).u8(6).u8(1).u8(0).u16(1000).u16(800);   // start: version, flags, width, height
    file.u8(0x07).u8(unsigned(rectangle.size())).raw(rectangle.bytes());
    file.u8(0x10).u8(0);
    return file.bytes();
}

// How many colours a picture holds.
inline int DistinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000u);
    return int(colours.size());
}

inline bool Near(QRgb a, QColor b, int tolerance)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

}  // namespace picture_test

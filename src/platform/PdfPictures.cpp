#include "platform/PdfPictures.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <string_view>

namespace plat {
namespace {

// Deflated pictures kept from one document for the next, at most.
constexpr qsizetype kKeptBytes = 64 * 1024 * 1024;

// A stand-in is two pixels: a mark, and its number in the document.
constexpr QRgb kMark = 0xff4b5350;

// The dictionary Qt's PDF writer gives an opaque picture of two pixels by one, up to its length's
// object number, and what follows that number up to the stream's bytes.
constexpr std::string_view kStandInHead =
    "<<\n/Type /XObject\n/Subtype /Image\n/Width 2\n/Height 1\n/BitsPerComponent 8\n/ColorSpace /DeviceRGB\n/Length ";
constexpr std::string_view kStandInTail = " 0 R\n/Filter /FlateDecode\n>>\nstream\n";

// A picture's stream as Qt's writer makes it: its pixels as RGB bytes, deflated at zlib's default
// level (qCompress puts the uncompressed size in front, which the PDF does not take).
QByteArray Deflate(const QImage& opaque)
{
    const QImage image = opaque.format() == QImage::Format_RGB32 ? opaque : opaque.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    QByteArray rgb(qsizetype(w) * h * 3, Qt::Uninitialized);
    char* out = rgb.data();
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            *out++ = char(qRed(line[x]));
            *out++ = char(qGreen(line[x]));
            *out++ = char(qBlue(line[x]));
        }
    }
    QByteArray deflated = qCompress(rgb);
    return deflated.isEmpty() ? deflated : deflated.sliced(4);
}

std::string_view View(const QByteArray& bytes) { return {bytes.constData(), size_t(bytes.size())}; }

bool ReadNumber(std::string_view text, size_t& at, long long& value)
{
    const auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data() + at)
        return false;
    at = size_t(end - text.data());
    return true;
}

bool Expect(std::string_view text, size_t& at, std::string_view what)
{
    if (text.substr(at, what.size()) != what)
        return false;
    at += what.size();
    return true;
}

// One stand-in found in the document: the bytes from its dictionary to the end of its length's
// object, and its number.
struct Found {
    size_t from = 0, to = 0, lengthAt = 0;
    long long lengthObject = 0;
    size_t standIn = 0;
};

// The stand-in whose object starts at `at`, if it is one.
bool StandInAt(std::string_view pdf, size_t at, Found& found)
{
    long long number = 0, zero = -1, lengthObject = 0, length = 0;
    if (!ReadNumber(pdf, at, number) || !Expect(pdf, at, " ") || !ReadNumber(pdf, at, zero) || zero != 0
        || !Expect(pdf, at, " obj\n"))
        return false;
    found.from = at;
    if (!Expect(pdf, at, kStandInHead) || !ReadNumber(pdf, at, lengthObject) || !Expect(pdf, at, kStandInTail))
        return false;
    // The stream is a few bytes; its length's object follows it.
    const std::string end = "\nendstream\nendobj\n" + std::to_string(lengthObject) + " 0 obj\n";
    const size_t streamEnd = pdf.find(end, at);
    if (streamEnd == std::string_view::npos || streamEnd - at > 64)
        return false;
    const std::string_view stream = pdf.substr(at, streamEnd - at);
    found.lengthAt = streamEnd + std::string_view("\nendstream\nendobj\n").size();
    at = streamEnd + end.size();
    if (!ReadNumber(pdf, at, length) || size_t(length) != stream.size() || !Expect(pdf, at, "\nendobj\n"))
        return false;
    found.to = at;
    found.lengthObject = lengthObject;

    // Its two pixels, as RGB bytes after qUncompress's size in front.
    QByteArray framed("\0\0\0\6", 4);
    framed.append(stream.data(), qsizetype(stream.size()));
    const QByteArray pixels = qUncompress(framed);
    if (pixels.size() != 6)
        return false;
    const auto byte = [&](int i) { return uint(uchar(pixels[i])); };
    if (qRgb(int(byte(0)), int(byte(1)), int(byte(2))) != kMark)
        return false;
    found.standIn = (byte(3) << 16) | (byte(4) << 8) | byte(5);
    return true;
}

}  // namespace

// Whether this Qt writes a stand-in as Fill expects: tried once per process on a small document.
// Where it does not (another Qt), every picture goes through Qt as it is, only more slowly.
bool PdfPictures::Usable()
{
    static const bool usable = [] {
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(qRgb(10, 20, 30));
        PdfPictures trial;
        const QImage standIn = trial.MakeStandIn(picture, "trial");
        if (standIn.size() != QSize(2, 1))
            return false;
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setResolution(96);
            QPainter painter;
            if (!painter.begin(&writer))
                return false;
            painter.setRenderHint(QPainter::LosslessImageRendering);   // as the printer draws
            painter.drawImage(QRectF(10, 10, 30, 20), standIn);
            if (!painter.end())
                return false;
        }
        return trial.Fill(bytes) && bytes.contains("/Width 3\n/Height 2\n") && bytes.contains(Deflate(picture));
    }();
    return usable;
}

QImage PdfPictures::ToDraw(const QImage& image, const std::string& key)
{
    if (key.empty() || image.isNull() || image.depth() == 1 || image.hasAlphaChannel() || !Usable())
        return image;
    return MakeStandIn(image, key);
}

QImage PdfPictures::MakeStandIn(const QImage& image, const std::string& key)
{
    if (const auto it = standInOf_.find(key); it != standInOf_.end())
        return standIns_[it->second].image;
    if (standIns_.size() >= (1u << 24))
        return image;

    // The picture's stream: from the documents before when the key still names the same pixels.
    Stream stream;
    if (const auto kept = kept_.find(key); kept != kept_.end() && kept->second.image == image)
        stream = kept->second;
    else
        stream = {image, Deflate(image)};
    if (stream.deflated.isEmpty())
        return image;
    streams_[key] = std::move(stream);

    const size_t n = standIns_.size();
    QImage standIn(2, 1, QImage::Format_RGB32);
    standIn.setPixel(0, 0, kMark);
    standIn.setPixel(1, 0, 0xff000000u | uint(n));
    standIns_.push_back({standIn, key});
    standInOf_[key] = n;
    return standIn;
}

bool PdfPictures::Fill(QByteArray& pdf) const
{
    if (standIns_.empty())
        return true;
    const std::string_view text = View(pdf);

    // The cross-reference table Qt writes last: "xref", "0 <count>", then an entry of 20 bytes per
    // object, its offset first.
    const size_t startxref = text.rfind("startxref\n");
    if (startxref == std::string_view::npos)
        return false;
    size_t at = startxref + 10;
    const size_t xrefNumberAt = at;
    long long xref = 0, first = -1, count = 0;
    if (!ReadNumber(text, at, xref) || xref < 0 || size_t(xref) >= startxref)
        return false;
    const size_t xrefNumberEnd = at;
    at = size_t(xref);
    if (!Expect(text, at, "xref\n") || !ReadNumber(text, at, first) || first != 0 || !Expect(text, at, " ")
        || !ReadNumber(text, at, count) || count <= 0 || !Expect(text, at, "\n"))
        return false;
    const size_t entries = at;
    constexpr size_t kEntry = 20;
    if (entries + size_t(count) * kEntry > startxref)
        return false;

    std::vector<size_t> offsets;
    std::vector<Found> found;
    std::vector<bool> seen(standIns_.size(), false);
    for (long long i = 0; i < count; ++i) {
        const std::string_view entry = text.substr(entries + size_t(i) * kEntry, kEntry);
        size_t p = 0;
        long long offset = 0;
        if (!ReadNumber(entry, p, offset) || p != 10)
            return false;
        offsets.push_back(size_t(offset));
        Found f;
        if (entry[17] == 'n' && size_t(offset) < size_t(xref) && StandInAt(text, size_t(offset), f)) {
            if (f.standIn >= standIns_.size() || seen[f.standIn])
                return false;
            seen[f.standIn] = true;
            found.push_back(f);
        }
    }
    // Every picture given a stand-in was drawn, so every stand-in must be there.
    for (bool s : seen)
        if (!s)
            return false;
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.from < b.from; });

    // The document again, each stand-in's stream the picture's, and the offsets moved to match.
    QByteArray out;
    out.reserve(pdf.size());
    std::map<size_t, long long> lengthsMoved;            // a length's object: where it is now
    std::vector<std::pair<size_t, long long>> shifts;   // from this offset on, moved by this much
    size_t copied = 0;
    long long moved = 0;
    for (const Found& f : found) {
        const Stream& stream = streams_.at(standIns_[f.standIn].key);
        out.append(pdf.constData() + copied, qsizetype(f.from - copied));
        const QByteArray length = QByteArray::number(f.lengthObject);
        const qsizetype before = out.size();
        out.append("<<\n/Type /XObject\n/Subtype /Image\n/Width ");
        out.append(QByteArray::number(stream.image.width()));
        out.append("\n/Height ");
        out.append(QByteArray::number(stream.image.height()));
        out.append("\n/BitsPerComponent 8\n/ColorSpace /DeviceRGB\n/Length ");
        out.append(length);
        out.append(kStandInTail.data(), qsizetype(kStandInTail.size()));
        out.append(stream.deflated);
        out.append("\nendstream\nendobj\n");
        lengthsMoved[f.lengthAt] = out.size();
        out.append(length);
        out.append(" 0 obj\n");
        out.append(QByteArray::number(stream.deflated.size()));
        out.append("\nendobj\n");
        moved += (out.size() - before) - qsizetype(f.to - f.from);
        shifts.emplace_back(f.to, moved);
        copied = f.to;
    }
    const auto newOffset = [&](size_t offset) -> long long {
        if (const auto it = lengthsMoved.find(offset); it != lengthsMoved.end())
            return it->second;
        long long shift = 0;
        for (const auto& [from, by] : shifts)
            if (offset >= from)
                shift = by;
        return (long long)offset + shift;
    };
    out.append(pdf.constData() + copied, qsizetype(entries - copied));
    for (long long i = 0; i < count; ++i) {
        const std::string_view entry = text.substr(entries + size_t(i) * kEntry, kEntry);
        const size_t old = offsets[size_t(i)];
        char number[24];
        std::snprintf(number, sizeof number, "%010lld", entry[17] == 'n' ? newOffset(old) : (long long)old);
        out.append(number, 10);
        out.append(entry.data() + 10, qsizetype(kEntry - 10));
    }
    const size_t afterEntries = entries + size_t(count) * kEntry;
    out.append(pdf.constData() + afterEntries, qsizetype(xrefNumberAt - afterEntries));
    out.append(QByteArray::number(newOffset(size_t(xref))));
    out.append(pdf.constData() + xrefNumberEnd, qsizetype(size_t(pdf.size()) - xrefNumberEnd));
    pdf = std::move(out);
    return true;
}

void PdfPictures::EndDocument()
{
    kept_.clear();
    qsizetype kept = 0;
    for (auto& [key, stream] : streams_)
        if ((kept += stream.deflated.size()) <= kKeptBytes)
            kept_.emplace(key, std::move(stream));
    streams_.clear();
    standInOf_.clear();
    standIns_.clear();
}

}  // namespace plat

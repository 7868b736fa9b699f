// Looking into EPS and WPG files before decoding them.
#include "platform/decoder/Scan.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace plat::decoder {
namespace {

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// The line of `text` that starts at `at`, without its end of line.
std::string_view LineAt(std::string_view text, size_t at)
{
    const size_t end = text.find_first_of("\r\n", at);
    return text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
}

// Where each DSC comment of that name starts a line: the first one, or the last.
size_t FindComment(std::string_view text, std::string_view name, bool last)
{
    size_t found = std::string_view::npos;
    for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
        if (at != 0 && text[at - 1] != '\n' && text[at - 1] != '\r')
            continue;
        found = at;
        if (!last)
            break;
    }
    return found;
}

bool ParseNumbers(std::string_view text, double* out, int count)
{
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < count; ++i) {
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
        const auto [next, ec] = std::from_chars(p, end, out[i]);
        if (ec != std::errc() || !std::isfinite(out[i]))
            return false;
        p = next;
    }
    return true;
}

bool Fail(std::string* error, const char* reason)
{
    *error = reason;
    return false;
}

}  // namespace

bool FindEps(const uint8_t* data, size_t size, EpsPart* eps, std::string* error)
{
    *eps = EpsPart{};
    eps->length = size;
    // A DOS EPS: a binary header that points at the PostScript (and at a preview, not read).
    if (size >= 12 && data[0] == 0xC5 && data[1] == 0xD0 && data[2] == 0xD3 && data[3] == 0xC6) {
        const uint64_t offset = Le32(data + 4), length = Le32(data + 8);
        if (offset < 12 || length == 0 || offset + length > size)
            return Fail(error, "the EPS file's header points outside the file");
        eps->offset = size_t(offset);
        eps->length = size_t(length);
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + eps->offset, eps->length);
    if (text.substr(0, 2) != "%!")
        return Fail(error, "the file holds no PostScript");

    constexpr std::string_view kBox = "%%BoundingBox:";
    size_t at = FindComment(text, kBox, false);
    if (at != std::string_view::npos && LineAt(text, at).find("(atend)") != std::string_view::npos)
        at = FindComment(text, kBox, true);
    if (at == std::string_view::npos)
        return Fail(error, "the EPS file gives no bounding box");
    double box[4];
    if (!ParseNumbers(LineAt(text, at).substr(kBox.size()), box, 4))
        return Fail(error, "the EPS file's bounding box cannot be read");
    if (!(box[2] > box[0] && box[3] > box[1]) || std::fabs(box[0]) > 1e7 || std::fabs(box[1]) > 1e7 ||
        std::fabs(box[2]) > 1e7 || std::fabs(box[3]) > 1e7)
        return Fail(error, "the EPS file's bounding box is empty or out of range");
    eps->llx = box[0];
    eps->lly = box[1];
    eps->urx = box[2];
    eps->ury = box[3];
    return true;
}

bool WpgEmbedsOtherFormat(const uint8_t* data, size_t size)
{
    if (size < 16 || Le32(data) != 0x435057FF)
        return false;   // not a WPG at all: the library refuses it itself
    const unsigned level = Le16(data + 10);
    size_t at = Le32(data + 4);

    size_t pos = 0;
    // The library's variable-length numbers: one byte, or 0xFF and 16 bits, or 31 bits.
    auto number = [&](size_t* value) {
        if (pos >= size)
            return false;
        *value = data[pos++];
        if (*value < 0xFF)
            return true;
        if (pos + 2 > size)
            return false;
        *value = Le16(data + pos);
        pos += 2;
        if (*value < 0x8000)
            return true;
        if (pos + 2 > size)
            return false;
        *value = ((*value & 0x7FFF) << 16) + Le16(data + pos);
        pos += 2;
        return true;
    };

    // Each record starts where the last one's length says, as the library reads them.
    while (at < size) {
        pos = at;
        size_t length = 0, extension = 0;
        unsigned type = 0;
        if (level == 1) {
            type = data[pos++];
            if (!number(&length))
                return false;
            if (type == 0x11 || type == 0x1B)   // PostScript, level 1 and 2
                return true;
        } else if (level == 2) {
            if (pos + 2 > size)
                return false;
            type = data[pos + 1];
            pos += 2;
            if (!number(&extension) || !number(&length))
                return false;
            if (type == 0x12)   // PostScript
                return true;
        } else {
            return false;
        }
        if (pos >= size)
            return false;
        at = pos + length;
        if (at < pos)
            return false;   // wrapped
    }
    return false;
}

}  // namespace plat::decoder

/*
 * Cuts, searches, trims and re-cases UTF-8 text held as plain bytes. CharBytes decides where each
 * character ends; Len, OffsetOf and InStr walk the text with it from the front, and Left, Right
 * and Mid turn character counts into byte offsets before cutting. Trimming can look at single
 * bytes, because a space byte never occurs inside a longer character. Nothing is kept between
 * calls.
 */
#include "runtime/Strings.h"

#include <QString>

namespace rt {

// The caller must pass i < s.size(). The result is at least 1 and never reaches past the end, so
// loops that advance by it finish exactly at s.size().
size_t CharBytes(std::string_view s, size_t i)
{
    const auto b = static_cast<unsigned char>(s[i]);
    size_t need = 0;
    if (b >= 0xC2 && b <= 0xDF)
        need = 1;
    else if (b >= 0xE0 && b <= 0xEF)
        need = 2;
    else if (b >= 0xF0 && b <= 0xF4)
        need = 3;
    // i + need is the index of the last byte wanted: a lone 0xC3 at the end gives 0 + 1 >= 1, so a
    // cut-off character counts as a stray byte.
    if (need == 0 || i + need >= s.size())
        return 1;
    for (size_t k = 1; k <= need; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80)
            return 1;
    }
    // Overlong forms, surrogates and values past U+10FFFF are stray bytes, not characters.
    const auto c1 = static_cast<unsigned char>(s[i + 1]);
    if ((b == 0xE0 && c1 < 0xA0) || (b == 0xED && c1 > 0x9F) || (b == 0xF0 && c1 < 0x90) || (b == 0xF4 && c1 > 0x8F))
        return 1;
    return need + 1;
}

namespace {

// Byte offset of character `n` (0-based), or s.size() when the text is shorter.
size_t OffsetOf(std::string_view s, int n)
{
    size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k)
        i += CharBytes(s, i);
    return i;
}

} // namespace

int Len(std::string_view s)
{
    int n = 0;
    for (size_t i = 0; i < s.size(); i += CharBytes(s, i))
        ++n;
    return n;
}

std::string Left(std::string_view s, int n)
{
    if (n <= 0)
        return {};
    return std::string(s.substr(0, OffsetOf(s, n)));
}

std::string Right(std::string_view s, int n)
{
    const int len = Len(s);
    if (n <= 0)
        return {};
    if (n >= len)
        return std::string(s);
    // "Café" with n = 2: len is 4, character 2 starts at byte 2, and the three bytes of "fé"
    // remain.
    return std::string(s.substr(OffsetOf(s, len - n)));
}

std::string Mid(std::string_view s, int start)
{
    if (start < 1)
        start = 1;
    return std::string(s.substr(OffsetOf(s, start - 1)));
}

std::string Mid(std::string_view s, int start, int length)
{
    if (start < 1)
        start = 1;
    if (length <= 0)
        return {};
    // A start past the end gives s.size(), which substr accepts, so the result is empty.
    const size_t from = OffsetOf(s, start - 1);
    const std::string_view rest = s.substr(from);
    return std::string(rest.substr(0, OffsetOf(rest, length)));
}

int InStr(std::string_view s, std::string_view find)
{
    return InStr(1, s, find);
}

int InStr(int start, std::string_view s, std::string_view find)
{
    if (start < 1)
        start = 1;
    const int len = Len(s);
    if (start > len)
        return 0;
    if (find.empty())
        return start;
    size_t i = OffsetOf(s, start - 1);
    int pos = start;
    // Stepping by characters keeps pos a character number and lets no match begin inside one.
    for (; i < s.size(); i += CharBytes(s, i), ++pos)
        if (s.substr(i, find.size()) == find)
            return pos;
    return 0;
}

std::string LTrim(std::string_view s)
{
    const size_t i = s.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(s.substr(i));
}

std::string RTrim(std::string_view s)
{
    const size_t i = s.find_last_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(s.substr(0, i + 1));
}

std::string Trim(std::string_view s)
{
    return LTrim(RTrim(s));
}

namespace {

// True when only ASCII letters may be changed: the text is all ASCII, or holds a stray byte that a
// trip through QString would replace.
bool AsciiOrBroken(std::string_view s)
{
    bool ascii = true;
    for (size_t i = 0; i < s.size(); i += CharBytes(s, i)) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0x80 && CharBytes(s, i) == 1)
            return true; // not valid UTF-8: change only the ASCII letters, keep the stray bytes
        ascii = ascii && b < 0x80;
    }
    return ascii;
}

std::string MapCase(std::string_view s, bool upper)
{
    if (AsciiOrBroken(s)) {
        std::string r(s);
        for (char& c : r) {
            if (upper && c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            else if (!upper && c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return r;
    }
    // The mapped text can differ in length: "ß" becomes "SS" in upper case.
    const QString q = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    return (upper ? q.toUpper() : q.toLower()).toStdString();
}

} // namespace

std::string UCase(std::string_view s)
{
    return MapCase(s, true);
}

std::string LCase(std::string_view s)
{
    return MapCase(s, false);
}

} // namespace rt

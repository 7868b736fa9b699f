/*
 * Converts between text and numbers under the conventions of the old forms runtime, without
 * touching any shared state. Reading comes in two strengths: the strict parser accepts a whole
 * line or reports why not, while the lenient one takes the longest numeric start and falls back to
 * 0. Writing puts the sign in a fixed first column, a space when the number is not negative, and
 * the integer version underlies the other formatting. Failures come back as result codes, empty
 * optionals or zeros.
 */
#include "runtime/Convert.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace rt {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

// Accepts blanks around the number but not inside it, so "+ 5" is a mismatch, as is an empty line
// or a lone sign. The output is written only on Ok; on either failure the caller's old value
// stays.
ParseResult ParseNumber(std::string_view line, Width width, int32_t& out)
{
    size_t i = 0, n = line.size();
    while (i < n && IsBlank(line[i]))
        ++i;
    while (n > i && IsBlank(line[n - 1]))
        --n;
    bool negative = false;
    if (i < n && (line[i] == '+' || line[i] == '-'))
        negative = line[i++] == '-';
    if (i == n)
        return ParseResult::Mismatch;

    // Digits first, range afterwards: a long run of digits is an overflow, not a mismatch.
    int64_t value = 0;
    bool tooBig = false;
    for (; i < n; ++i) {
        const char c = line[i];
        if (c < '0' || c > '9')
            return ParseResult::Mismatch;
        // Once past 2^40, beyond every supported width, accumulation stops so the 64-bit value
        // cannot overflow. The scan still goes on, because a later non-digit must turn the result
        // into a mismatch.
        if (!tooBig) {
            value = value * 10 + (c - '0');
            if (value > (int64_t{1} << 40))
                tooBig = true;
        }
    }
    if (negative)
        value = -value;

    int64_t lo = 0, hi = 0;
    switch (width) {
    case Width::Int16: lo = std::numeric_limits<int16_t>::min(); hi = std::numeric_limits<int16_t>::max(); break;
    case Width::Int32: lo = std::numeric_limits<int32_t>::min(); hi = std::numeric_limits<int32_t>::max(); break;
    case Width::Byte: lo = 0; hi = 255; break;
    }
    if (tooBig || value < lo || value > hi)
        return ParseResult::Overflow;
    out = static_cast<int32_t>(value);
    return ParseResult::Ok;
}

// Parses through a 32-bit temporary with the 16-bit range already checked, so the narrowing loses
// nothing.
ParseResult ParseNumber(std::string_view line, int16_t& out)
{
    int32_t v = 0;
    const ParseResult r = ParseNumber(line, Width::Int16, v);
    if (r == ParseResult::Ok)
        out = static_cast<int16_t>(v);
    return r;
}

ParseResult ParseNumber(std::string_view line, int32_t& out)
{
    return ParseNumber(line, Width::Int32, out);
}

ParseResult ParseNumber(std::string_view line, uint8_t& out)
{
    int32_t v = 0;
    const ParseResult r = ParseNumber(line, Width::Byte, v);
    if (r == ParseResult::Ok)
        out = static_cast<uint8_t>(v);
    return r;
}

// The sign column plus a trailing blank: 5 becomes " 5 " and -5 becomes "-5 ".
std::string NumberLine(int64_t v)
{
    return Str(v) + ' ';
}

std::string Str(int64_t v)
{
    // The magnitude as unsigned, so the most negative value does not overflow.
    uint64_t m = v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    char digits[24];
    int k = 0;
    // Digits come out lowest first and are appended in reverse below; testing at the end lets zero
    // still yield one digit.
    do {
        digits[k++] = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m != 0);
    std::string s(1, v < 0 ? '-' : ' ');
    while (k > 0)
        s += digits[--k];
    return s;
}

std::string Str(double v)
{
    // Whole numbers below 1e15 fit int64_t exactly and print as plain digits. From 1e15 up, %.15G
    // switches to exponent form, as in " 1E+15".
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return Str(static_cast<int64_t>(v));
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", std::fabs(v));
    std::string body = buf;
    if (body.size() > 1 && body[0] == '0' && body[1] == '.')
        body.erase(0, 1); // the old runtime wrote " .5", not " 0.5"
    return (v < 0 ? "-" : " ") + body;
}

double Val(std::string_view text)
{
    // Blanks are dropped everywhere, not just at the ends, so "1 2 3" reads as 123.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            s += c;

    size_t i = 0;
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const bool hex = s[1] == 'H' || s[1] == 'h';
        uint64_t v = 0;
        for (i = 2; i < s.size(); ++i) {
            const char c = s[i];
            int d = -1;
            if (c >= '0' && c <= '7')
                d = c - '0';
            else if (hex && c >= '8' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0)
                break;
            v = v * (hex ? 16 : 8) + static_cast<uint64_t>(d);
            if (v > 0xFFFFFFFFull)
                break;
        }
        // Up to 16 bits the value reads as an Integer, up to 32 as a Long: both signed.
        if (v <= 0xFFFF)
            return static_cast<int16_t>(static_cast<uint16_t>(v));
        return static_cast<int32_t>(static_cast<uint32_t>(v & 0xFFFFFFFFull));
    }

    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number += s[i++];
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        number += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            number += s[i++];
            digits = true;
        }
    }
    // Without a digit before or after the point there is no number, so "abc", "-" and "." all give
    // 0.
    if (!digits)
        return 0.0;
    // D marks an exponent just as E does: "1D3" is 1000. The exponent is collected apart and
    // joined only if it has a digit, so "1E+" still reads as 1.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent += s[j++];
        bool expDigits = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9' && exponent.size() < 8) {
            exponent += s[j++];
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    // from_chars, unlike strtod, ignores the locale's decimal separator.
    double v = 0.0;
    const char* first = number.data();
    // from_chars rejects a leading plus, so it is skipped here.
    if (*first == '+')
        ++first;
    if (std::from_chars(first, number.data() + number.size(), v).ec != std::errc())
        return 0.0;
    return std::isfinite(v) ? v : 0.0;
}

// Rounds halves to the even neighbour: 2.5 gives 2, 3.5 gives 4. For -2.5 the floor is -3, which
// is odd, so it moves up to -2. The range is tested after rounding, so 32767.5 becomes 32768 and
// yields nullopt.
std::optional<int16_t> CInt(double value)
{
    double whole = std::floor(value);
    const double rest = value - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    // Written so that NaN fails too.
    if (!(whole >= INT16_MIN && whole <= INT16_MAX))
        return std::nullopt;
    return static_cast<int16_t>(whole);
}

// A pattern made only of zeros sets a minimum digit count; an empty or different pattern leaves
// the number unpadded. The sign is outside that count: -5 with "000" gives "-005", and longer
// numbers are never cut.
std::string FormatDigits(int64_t v, std::string_view pattern)
{
    bool zeros = !pattern.empty();
    for (char c : pattern)
        zeros = zeros && c == '0';
    std::string s = Str(v);
    const bool negative = s[0] == '-';
    s.erase(0, 1);
    if (zeros && s.size() < pattern.size())
        s.insert(0, pattern.size() - s.size(), '0');
    return negative ? "-" + s : s;
}

} // namespace rt

// Numbers as the old program wrote and read them: number lines (" 3 ", "-1 "), Str$, Val, Format$
// with digit patterns, and colour numbers with red in the lowest byte.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The three widths that occur in stored files.
enum class Width { Int16, Int32, Byte };

// Why a number line could not be taken: Overflow when it is a number too large (or too small) for
// its width, Mismatch when it is not a whole number at all.
enum class ParseResult { Ok, Overflow, Mismatch };

// Reads a whole number from a line, blanks (spaces, tabs) around it ignored, an optional sign in
// front. `out` is changed only on Ok.
ParseResult ParseNumber(std::string_view line, Width width, int32_t& out);
ParseResult ParseNumber(std::string_view line, int16_t& out);
ParseResult ParseNumber(std::string_view line, int32_t& out);
ParseResult ParseNumber(std::string_view line, uint8_t& out);

// A number as written on a line of its own: a blank or the minus sign, the digits, one blank.
std::string NumberLine(int64_t v);

// Str$: a blank or the minus sign, then the digits.
std::string Str(int64_t v);
std::string Str(double v);

// Val: the number at the start of a text; blanks, tabs and line feeds anywhere are skipped, "&H"
// and "&O" introduce hexadecimal and octal; 0 when no number starts the text.
double Val(std::string_view text);

// CInt: the nearest whole number, a half to the even one (2.5 gives 2, 3.5 gives 4); empty when
// that number does not fit in 16 bits (the old Overflow error) or the value is no number.
std::optional<int16_t> CInt(double value);

// Format$ with a digit pattern: "0" to "0000" pads with leading zeros to that many digits and
// shows longer numbers in full. An empty pattern or one with other characters gives the plain
// number without a blank.
std::string FormatDigits(int64_t v, std::string_view pattern);

// Colour numbers: red in the lowest byte, then green, then blue.
constexpr int32_t RGB(int r, int g, int b)
{
    return static_cast<int32_t>((static_cast<uint32_t>(r) & 0xFFu) | ((static_cast<uint32_t>(g) & 0xFFu) << 8) |
                                ((static_cast<uint32_t>(b) & 0xFFu) << 16));
}
constexpr int RedOf(int32_t colour) { return static_cast<int>(static_cast<uint32_t>(colour) & 0xFFu); }
constexpr int GreenOf(int32_t colour) { return static_cast<int>((static_cast<uint32_t>(colour) >> 8) & 0xFFu); }
constexpr int BlueOf(int32_t colour) { return static_cast<int>((static_cast<uint32_t>(colour) >> 16) & 0xFFu); }

} // namespace rt

/*
 * Turns the destinations file into entries by taking items from the reader in groups of four and
 * passing the second and third through CdOffsetOf. An offset that does not convert leaves its
 * entry valid but without that value, whereas a failed read or a cut-off entry ends the loop.
 */
#include "printing/CdDestinations.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "runtime/Convert.h"
#include "runtime/TextFile.h"

std::string CdDestinationsFilePath(const std::string& programFolder)
{
    if (!programFolder.empty() && programFolder.back() == '/')
        return programFolder + "CDRTYPE.TXT";
    return programFolder + "/CDRTYPE.TXT";
}

std::optional<int16_t> CdOffsetOf(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // Sign, digits, at most one '.', at least one digit: from_chars alone would also take
    // exponents, "inf" and "nan".
    size_t i = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
    int digits = 0, points = 0;
    // A second '.' raises points to 2 and falls through to the rejection, so "1.2.3" fails while
    // "-12.5" and ".5" pass.
    for (size_t j = i; j < text.size(); ++j) {
        if (text[j] >= '0' && text[j] <= '9')
            ++digits;
        else if (text[j] == '.' && ++points == 1)
            continue;
        else
            return std::nullopt;
    }
    // Rejects "." and "-", and also empty text, which makes reading text[0] below valid.
    if (digits == 0)
        return std::nullopt;
    // from_chars takes no '+'.
    if (text[0] == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // "2.5" gives 2 and "3.5" gives 4; "40000" gives none.
    return rt::CInt(value);
}

CdDestinationsRead ReadCdDestinations(const std::string& path)
{
    CdDestinationsRead result;
    rt::TextFileReader in;
    // errorLine stays 0 here, which CDCHOOSE takes as a sign to show no line number.
    if (!in.Open(path, &result.error))
        return result;
    while (static_cast<int>(result.destinations.size()) < MaxCdDestinations && !in.Eof()) {
        // Noted before the four reads, as an entry may run over several lines.
        const int64_t entryLine = in.LineNumber() + 1;
        std::array<std::string, 4> items;
        size_t got = 0;
        // Stops at the first failed item, so got counts only the items really read.
        while (got < items.size() && in.InputItem(items[got]))
            ++got;
        if (got == items.size()) {
            result.destinations.push_back({items[0], CdOffsetOf(items[1]), CdOffsetOf(items[2]), items[3]});
            continue;
        }
        // A read failure is reported at the reader's current line, a cut-off entry at the line it
        // began on. "A,10,20" and then the end gives got = 3 and an error; a group of only empty
        // items ends the loop silently.
        if (in.LastError() != rt::TextFileReader::Error::PastEnd) {
            result.error = in.ErrorText();
            result.errorLine = in.LineNumber() + 1;
        } else if (std::any_of(items.begin(), items.begin() + static_cast<long>(got),
                               [](const std::string& item) { return !item.empty(); })) {
            result.error = "The destination \"" + items[0] + "\" ends before its four values";
            result.errorLine = entryLine;
        }
        break;
    }
    // A read that fails where the end of the file was looked for.
    if (result.error.empty() && in.LastError() == rt::TextFileReader::Error::Io) {
        // Reached only while no error is recorded, so a message set in the loop is never
        // overwritten.
        result.error = in.ErrorText();
        result.errorLine = in.LineNumber() + 1;
    }
    return result;
}

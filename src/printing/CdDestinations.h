// The CD-label destinations file CDRTYPE.TXT in the program folder: where on the page a CD label
// is printed. Read item by item as the runtime's item reader splits a line (commas and line ends
// end an item, leading blanks dropped, a quoted item may hold commas); every four items are one
// destination: its name, the X and Y offsets in millimetres of the label's top left corner from
// the printable area's, and a description. The program never writes the file.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int MaxCdDestinations = 50;

struct CdDestination {
    std::string name;
    // None when the item is no whole 16-bit number of millimetres: the offset then stays as it was.
    std::optional<int16_t> x, y;
    std::string description;
};

struct CdDestinationsRead {
    std::vector<CdDestination> destinations;   // in file order, at most MaxCdDestinations
    // Empty when the file was read to its end (or to its 50th destination); otherwise why not,
    // with the line it happened on, 1 for the first (0 when the file could not be opened).
    std::string error;
    int64_t errorLine = 0;
};

// Where the file lives in the program folder.
std::string CdDestinationsFilePath(const std::string& programFolder);

// Reads the file. What was read before an error stays in the result; an entry cut short by the end
// of the file is not taken (blank lines at the end are no entry).
CdDestinationsRead ReadCdDestinations(const std::string& path);

// An offset item as a whole number, by the old integer conversion of a text: the whole text a
// number with '.' as its decimal point, blanks around it allowed, rounded half to even (CInt);
// none for any other text or a number outside 16 bits.
std::optional<int16_t> CdOffsetOf(std::string_view text);

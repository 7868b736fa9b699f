// The lines of the disc scanner's listing, from entries the text dialog has gathered: files with
// their size and date columns, sub-folders shown from the volume's root, an audio disc's tracks
// with their lengths. Every line ends in CR LF, the last one too. Dates are written with the
// system's formats (rt::DateFormats).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Clock.h"

struct ScanEntry {
    std::string Path;                   // the entry's full path; for a file its name alone will do
    int64_t Size = 0;                   // bytes; 0 when it cannot be read
    std::optional<rt::DateTime> Time;   // last modified; none when it cannot be read
    bool IsFolder = false;
};

// The listing's line end.
inline constexpr const char* ListingLineEnd = "\r\n";

// The audio-disc test: the second file listed ends in "cda", exactly so.
bool IsAudioDiscListing(const std::vector<std::string>& fileNames);

// The name, blanks and the size with its leading blank, so that the size's last digit falls in
// column 23, then " Bytes". A name too long for that is followed by the size's own blank alone.
std::string SizeColumn(const std::string& name, int64_t size);

// An entry's date as the listing writes it: "dd/mm/yy hh:mm:ss AMPM" with the system's date
// separator and designators; a date at midnight whose general date has at most 8 characters gets
// " 12:00:00 AM" after it.
std::string DateText(const rt::DateTime& t);

// One line of each mode, without its line end. An entry without a date gets no date column.
std::string FileLine(const ScanEntry& file, bool withSize, bool withDate);
std::string DirectoryLine(const ScanEntry& folder, const std::string& volumeRoot, bool withDate);
// A track line: the name (with its size column when asked), then, when a length is given, the
// blanks up to column 40 (counted from column 30 after a bare name) and the "mm:ss" length.
std::string TrackLine(const std::string& name, int64_t size, bool withSize, const std::optional<std::string>& length);

// A folder's path as shown in the Directories mode: relative to the volume's root.
std::string PathFromVolumeRoot(const std::string& path, const std::string& volumeRoot);

// Whole listings: the files (or the sub-folders) among `entries`, entries whose name starts with a
// dot left out, sorted without regard to case, one line each.
std::string FilesListing(std::vector<ScanEntry> entries, bool withSize, bool withDate);
std::string DirectoriesListing(std::vector<ScanEntry> entries, const std::string& volumeRoot, bool withDate);

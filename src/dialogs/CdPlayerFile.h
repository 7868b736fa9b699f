// The CD Player title file (cdplayer.ini): one section per recorded audio disc, appended after
// whatever the file holds; sections already there are never read or replaced, so a disc recorded
// twice has two sections. Lines end in CR LF.
#pragma once
#include <string>
#include <string_view>

namespace CdPlayerFile {

// The disc id of a volume serial: blanks at both ends dropped, leading zeros dropped up to the
// first other character (a dash counts), every dash dropped. " 0A1B-00C2" gives "A1B00C2".
std::string DiscId(std::string_view volumeSerial);

// The section of a disc of `numTracks` tracks: its id line, "Artist=", "Title=", "numtracks=",
// one "k=" line per track taken from the lines of `trackText` (each ended by a carriage return;
// line feeds dropped, text after the last carriage return unused, lines beyond the tracks ignored,
// a missing line empty), "order=" with every track number and a blank, and "numplay= n".
// Empty for fewer than 2 tracks: such a disc is not recorded.
std::string Section(const std::string& discId, const std::string& artist, const std::string& title, int numTracks,
                    std::string_view trackText);

// Appends `section` to the file at `path` (made when missing): the old bytes as they are, then the
// section, the whole file replaced at once. False when the old file cannot be read or the new one
// not written (errorText then holds the system's text); the old file is then as it was.
bool AppendSection(const std::string& path, std::string_view section, std::string* errorText = nullptr);

} // namespace CdPlayerFile

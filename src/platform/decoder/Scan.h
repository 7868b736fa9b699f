// Looking into a file's bytes before any library decodes them: the PostScript of an EPS and its
// bounding box, and the records of a WPG. Pure functions over bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat::decoder {

struct EpsPart {
    size_t offset = 0;   // the PostScript within the file
    size_t length = 0;
    double llx = 0, lly = 0, urx = 0, ury = 0;   // %%BoundingBox, in points
};

// Finds the PostScript of an EPS (the file itself, or the part a DOS EPS header points at) and its
// %%BoundingBox (the one at the end when the header says "(atend)"). False, with the reason, when
// the file holds no PostScript or no usable bounding box.
bool FindEps(const uint8_t* data, size_t size, EpsPart* eps, std::string* error);

// True when a WPG holds records that embed another format: the library decodes those by whatever
// their content is, not as WPG. Walks the records as the library does.
bool WpgEmbedsOtherFormat(const uint8_t* data, size_t size);

}  // namespace plat::decoder

// The decoder program's input side: one request's bytes in, pixels or a reason out. Everything
// here reads outside input; the program around it (DecoderMain.cpp) confines it first. The fuzz
// target drives it directly, without the confinement.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/decoder/Protocol.h"

namespace plat::decoder {

struct Options {
    std::string workFolder;    // the private, empty folder Ghostscript works in
    std::string ghostscript;   // its program; empty: EPS is not rendered (the fuzz target)
};

struct Result {
    bool ok = false;
    int naturalWidth = 0, naturalHeight = 0;
    int width = 0, height = 0;
    bool alpha = false;
    std::vector<uint32_t> pixels;   // 0xAARRGGBB, rows top to bottom
    std::string error;              // why there is no picture
    std::string message;            // the library's first warning, if it gave one
};

// Starts the picture library: quiet, single-threaded, within the picture limits, and with only the
// coders of the formats read here registered, so nothing it reads can name another file, a URL or
// a script.
void InitPictureLibrary(const char* argv0);

// Decodes one file's bytes as the format asked for, at the size shown in the box (a picture smaller
// than that comes back at its own size, to be enlarged by the program).
Result Decode(const Request& request, const uint8_t* bytes, size_t size, const Options& options);

}  // namespace plat::decoder

// EPS through Ghostscript, run by the decoder with an argument list of its own: its limits and
// folder hold, and the bounding box is checked before anything is rendered.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/decoder/Decode.h"

namespace plat::decoder {

// Renders an EPS at the size shown in the request's box, from its bounding box at 96 pixels per
// inch. Refuses, without starting Ghostscript, a box larger than a picture may be.
Result RenderEps(const Request& request, const uint8_t* bytes, size_t size, const Options& options);

// Limits a child process of the decoder (Ghostscript) before it starts: dies with the decoder,
// and has at most `cpuSeconds` of CPU time of its own.
void LimitChild(unsigned cpuSeconds);

}  // namespace plat::decoder

// libFuzzer target for the decoder program's input side: a request's format and box, and the file's
// bytes, through the same decoding the decoder program runs, but in this process and without its
// confinement (AddressSanitizer cannot start under the decoder's address-space limit), and without
// Ghostscript (an EPS goes as far as its bounding box). The first byte chooses the format (its low
// bits) and fitting or stretching (its high bit); the rest is the file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <Magick++.h>

#include "platform/PictureFormat.h"
#include "platform/decoder/Decode.h"

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        __builtin_printf("broken invariant: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("OMP_NUM_THREADS", "1", 1);
    plat::decoder::InitPictureLibrary(nullptr);
    // Smaller pictures than the program allows, so a run tries more files.
    MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, 4 * 1024 * 1024);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    plat::decoder::Request request;
    request.format = 1 + (data[0] & 0x7F) % plat::kPictureFormatCount;
    request.keepProportions = (data[0] & 0x80) ? 0 : 1;
    request.boxWidth = 64;
    request.boxHeight = 48;
    request.length = size - 1;
    const plat::decoder::Result result = plat::decoder::Decode(request, data + 1, size - 1, {});
    if (result.ok) {
        const plat::PixelSize shown{result.width, result.height};
        const plat::PixelSize natural{result.naturalWidth, result.naturalHeight};
        Check(plat::WithinLimits(shown) && plat::WithinLimits(natural), "a picture within the limits");
        Check(result.pixels.size() == size_t(shown.width) * size_t(shown.height), "as many pixels as its size");
        Check(shown.width <= std::max(64, natural.width) && shown.height <= std::max(48, natural.height),
              "no larger than the box or its own size");
        Check(result.error.empty(), "no reason given for a picture");
    } else {
        Check(!result.error.empty(), "a reason for every failure");
    }
    return 0;
}

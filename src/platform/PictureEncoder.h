// The picture library module (platform/magick/EncoderModule.h), opened on first use. Inside the
// platform layer only.
#pragma once
#include <string>

namespace plat::magick {
struct EncoderModule;
}

namespace plat::detail {

// The module, opened and started on the first call from any thread; null, with the reason in
// *error, when it cannot be (then every later call says the same).
const magick::EncoderModule* PictureLibrary(std::string* error);

}  // namespace plat::detail

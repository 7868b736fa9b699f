// What the picture library module offers the program: encoding pictures for saving, and reducing
// their colours. The module (kestrova-magick.so, beside the program) holds GraphicsMagick, so the
// library and its many codec libraries are loaded when a picture is first saved, not at every
// start. The program opens it with PictureEncoder.h; module and program come from one build.
#pragma once
#include <string>

#include "platform/PictureFile.h"

namespace plat::magick {

inline constexpr int kModuleVersion = 1;
inline constexpr const char* kModuleFile = "kestrova-magick.so";
inline constexpr const char* kModuleEntry = "kestrova_magick_module";

struct EncoderModule {
    int version;
    // Called once, before anything else: the folder holding the program's data (the font map).
    void (*start)(const std::string& programFolder);
    // An opaque picture reduced to at most `colours` colours (2 to 256); null on failure.
    QImage (*reduce)(const QImage& opaque, int colours, bool dither);
    // An opaque picture encoded in `format`, reduced to `colours` first unless 0; false with the
    // library's reason in *error on failure.
    bool (*encode)(const QImage& opaque, SaveFormat format, int colours, std::string* bytes, std::string* error);
};

}  // namespace plat::magick

extern "C" const plat::magick::EncoderModule* kestrova_magick_module();

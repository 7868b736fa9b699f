// The formats a picture is saved in, each named by the extension its files carry. Plain C++, so
// the window classes choose a format without reaching the picture library.
#pragma once
#include <optional>
#include <string>

namespace plat {

enum class SaveFormat { Bmp, Jpeg, Eps, Tiff, Png, Pcx, Gif };

// The format the extension of a name stands for (case ignored): bmp; jpg or jpeg; eps; tif or
// tiff; png; pcx; gif. Any other name, or one without an extension, has none.
std::optional<SaveFormat> SaveFormatOf(const std::string& path);

// The extensions, for a message that names them.
constexpr const char* kSaveExtensions = ".bmp, .jpg, .eps, .tif, .png, .pcx or .gif";

}  // namespace plat

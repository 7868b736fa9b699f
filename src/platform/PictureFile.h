// Picture files: reading the formats the program accepts and writing its exports. Inside the
// platform layer only (the picture control, ImageMan.h, is what the window classes use).
// A picture path comes from project files and dialogs, so it is outside input: the file's bytes are
// read here and handed to a decoder with a format taken from the extension, never the path itself.
#pragma once
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/PictureFormat.h"

namespace plat {

// The format a file is read as, by its extension (case ignored): bmp, pcx, jpg, jpeg, eps, tif, tiff,
// wmf, pcd, gif, wpg, png. Any other name has none and is not read.
std::optional<PictureFormat> PictureFormatOf(const std::string& path);

// A file's bytes, and what tells this version of the file from any other.
struct PictureBytes {
    QByteArray bytes;
    PictureFormat format = PictureFormat::Bmp;
    std::string identity;   // device, inode, size and change time
    std::string error;      // why there are no bytes
    bool ok() const { return error.empty(); }
};

// Reads a regular file of an accepted format whole. Folders, pipes, devices, empty or oversized
// files and names of other formats fail.
PictureBytes ReadPictureBytes(const std::string& path);

// A decoded picture, or the reason there is none (then `image` is null).
struct DecodedPicture {
    QImage image;
    PixelSize natural;     // the picture's own size
    std::string error;
    bool ok() const { return error.empty(); }
};

// Decodes bytes as the given format only, at the size shown in `box` (stretched, or fitted keeping
// the proportions; an empty box: the picture's own size). BMP, JPEG, PNG and GIF are read in the
// program by Qt after a look at the bytes (a JPEG is decoded at a reduced scale directly); every
// other format, and what Qt cannot read, goes to the decoder program. Pictures that decode to
// nothing (0 or 1 pixel) fail. What the libraries say goes to the pictures log under `file` (not
// logged without one).
DecodedPicture DecodePicture(const QByteArray& bytes, PictureFormat format, PixelSize box = {},
                             bool keepProportions = true, const std::string& file = {});

// Reads and decodes a file at its own size.
DecodedPicture ReadPictureFile(const std::string& path);

enum class SaveFormat { Bmp, Jpeg, Eps, Tiff, Png, Pcx, Gif };

// The format a picture is saved as, by the extension of the name (case ignored): bmp, jpg or jpeg,
// eps, tif or tiff, png, pcx, gif.
std::optional<SaveFormat> SaveFormatOf(const std::string& path);
// The same for an extension alone, with or without its dot: "jpg", ".TIF".
std::optional<SaveFormat> SaveFormatOfExtension(const std::string& extension);

// The picture reduced to at most `colours` colours (2 to 256), dithered or not. Null when the
// reduction fails.
QImage ReduceColours(const QImage& image, int colours, bool dither);

// Writes the picture through the program's one checked write path (runtime/WholeFile.h), so a
// failed write leaves an existing file as it was. `colours` 2 to 256 reduces the picture first and
// writes a bitmap with a colour table; 0 keeps the colours. False, with the reason in *error, on failure.
bool WritePictureFile(const QImage& image, const std::string& path, SaveFormat format, int colours = 0,
                      std::string* error = nullptr);

}  // namespace plat

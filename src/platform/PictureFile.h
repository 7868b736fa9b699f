// Picture files: reading the formats the program accepts and writing its exports.
// A picture path comes from project files and dialogs, so it is outside input: the file's bytes are
// read here and handed to a decoder with a format taken from the extension, never the path itself.
#pragma once
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <optional>
#include <string>

namespace plat {

enum class PictureFormat { Bmp, Pcx, Jpeg, Eps, Tiff, Wmf, Pcd, Gif, Wpg, Png };

// The format a file is read as, by its extension (case ignored): bmp, pcx, jpg, jpeg, eps, tif, tiff,
// wmf, pcd, gif, wpg, png. Any other name has none and is not read.
std::optional<PictureFormat> PictureFormatOf(const std::string& path);

// Largest picture file read, in bytes.
constexpr int64_t kMaxPictureFileBytes = 256LL * 1024 * 1024;

// A decoded picture, or the reason there is none (then `image` is null).
struct DecodedPicture {
    QImage image;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Reads a regular file of an accepted format and decodes it. Folders, pipes, devices, empty or
// oversized files, names of other formats and pictures that decode to nothing (0 or 1 pixel) fail.
DecodedPicture ReadPictureFile(const std::string& path);

// Decodes bytes already in memory as the given format only.
DecodedPicture DecodePicture(const QByteArray& bytes, PictureFormat format);

enum class SaveFormat { Bmp, Jpeg, Eps };

// The format a picture is saved as, by the extension of the name: bmp, jpg or jpeg, eps.
std::optional<SaveFormat> SaveFormatOf(const std::string& path);

// The picture reduced to at most `colours` colours (2 to 256), dithered or not. Null when the
// reduction fails.
QImage ReduceColours(const QImage& image, int colours, bool dither);

// Writes the picture through the program's one checked write path (runtime/WholeFile.h), so a
// failed write leaves an existing file as it was. `colours` 2 to 256 reduces the picture first and
// writes a bitmap with a colour table; 0 keeps the colours. False, with the reason in *error, on failure.
bool WritePictureFile(const QImage& image, const std::string& path, SaveFormat format, int colours = 0,
                      std::string* error = nullptr);

}  // namespace plat

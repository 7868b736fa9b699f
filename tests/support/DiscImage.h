// Audio disc images for tests: one BIN of silent 2352-byte sectors (written sparse, so a disc of
// minutes costs no disk space) and a CUE naming it, with one audio track starting at each frame
// given. libcdio's BIN/CUE driver reads one BIN for the whole disc, not one file per track.
#pragma once
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

struct DiscImage {
    std::string Cue, Bin;
};

// "mm:ss:ff" as a CUE writes positions, from frames (75 a second).
inline std::string CueTime(int32_t frames)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", frames / 4500, frames / 75 % 60, frames % 75);
    return buf;
}

// `trackStarts` in frames from the start of the BIN, ascending; `frames` the BIN's length. A first
// track that starts after frame 0 gets the frames before it as its pregap. `mode` is the tracks'
// type ("AUDIO", or "MODE1/2352" for a data disc).
inline DiscImage MakeDiscImage(const std::string& folder, const std::vector<int32_t>& trackStarts, int32_t frames,
                               const std::string& stem = "disc", const std::string& mode = "AUDIO")
{
    DiscImage image{folder + "/" + stem + ".cue", folder + "/" + stem + ".bin"};
    const int fd = ::open(image.Bin.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        if (::ftruncate(fd, off_t(frames) * 2352) != 0)
            image.Bin.clear();
        ::close(fd);
    }
    std::ofstream cue(image.Cue, std::ios::binary | std::ios::trunc);
    cue << "FILE \"" << stem << ".bin\" BINARY\r\n";
    for (size_t i = 0; i < trackStarts.size(); ++i) {
        char track[8];
        std::snprintf(track, sizeof track, "%02d", int(i + 1));
        cue << "  TRACK " << track << " " << mode << "\r\n";
        if (i == 0 && trackStarts[0] > 0)
            cue << "    INDEX 00 00:00:00\r\n";
        cue << "    INDEX 01 " << CueTime(trackStarts[i]) << "\r\n";
    }
    return image;
}

// Inside the scanner layer: the one lock every use of SANE takes, waiting for a worker thread with
// the windows painted, and turning the frames a device sends into a picture. Inside the platform
// layer only (and its tests).
#pragma once
#include <QImage>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "platform/WorkerQuestion.h"

namespace plat::detail {

// Held from sane_init to sane_exit by every use of SANE but a scan's cancel.
std::mutex& SaneLock();

template <class T>
T AwaitPainted(std::future<T>& answer)
{
    WaitPainted([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return answer.get();
}

// One frame as a device sends it (SANE's parameters and its bytes).
enum class FrameKind { Grey, Rgb, Red, Green, Blue };
struct ScanFrame {
    FrameKind kind = FrameKind::Grey;
    int depth = 8;                     // bits a sample: 1, 8 or 16 (16 in the machine's byte order)
    int pixelsPerLine = 0;
    int bytesPerLine = 0;
    int lines = -1;                    // -1: as many whole lines as the bytes hold
    std::vector<uint8_t> bytes;
};

// The picture the frames make: a grey frame gives an 8-bit grey image, an RGB frame or three
// single-colour frames an RGB image; 1-bit samples (in grey 1 is black) and 16-bit samples come to
// 8 bits. A frame shorter than its lines gives the whole lines it holds. Null, with the reason in
// *error, when they make no picture.
QImage ImageFromFrames(const std::vector<ScanFrame>& frames, std::string* error);

}  // namespace plat::detail

// A vector recording of what a window shows: the sheet captured for the printer. Its drawing stays
// vector (text as text) and its pictures stay pictures, each at its own pixels, so a print keeps
// the printer's resolution. Filled and played through platform/RecordingQt.h.
#pragma once
#include <memory>

namespace plat {

namespace detail {
struct RecordingImpl;
}

class Recording {
public:
    Recording();
    ~Recording();
    Recording(const Recording&);
    Recording& operator=(const Recording&);

    bool IsEmpty() const;
    // The natural size: the recorded area in pixels at 96 dpi.
    int WidthPx() const;
    int HeightPx() const;

    std::shared_ptr<const detail::RecordingImpl> impl;
};

}  // namespace plat

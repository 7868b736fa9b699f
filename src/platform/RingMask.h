// The white rings of a CD label: a disc over the centre hole and a ring from the disc's edge
// outwards, so only the printable face of a CD keeps its ink. Sizes in pixels at 96 dpi.
#pragma once

namespace rt {
class PictureData;
}

namespace plat {

class Recording;

enum class RingMask {
    Print,    // the mask printed labels get
    Preview,  // the on-screen preview's: its outer ring starts a little further out
};

constexpr double kRingHoleRadius = 62;          // the white disc in the middle
constexpr double kRingPrintInnerRadius = 223;   // the outer ring starts here on prints...
constexpr double kRingPreviewInnerRadius = 228; // ...and here in the preview
constexpr double kRingOuterRadius = 350;        // and reaches out to here

struct RingCentre {
    double x = 0, y = 0;
};

// Where the mask goes on a label of the given size in pixels: the middle for the preview, and
// 5 pixels up and left of it for prints, where the old program always put it.
RingCentre RingMaskCentre(RingMask kind, double widthPx, double heightPx);

// The picture with the mask filled in white around `centre`; an empty picture stays empty.
rt::PictureData WithRingMask(const rt::PictureData& picture, RingCentre centre, RingMask kind);
// The recording with the mask drawn over it, as vector drawing.
Recording WithRingMask(const Recording& recording, RingCentre centre, RingMask kind);

}  // namespace plat

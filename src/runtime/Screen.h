// The screen as the window classes see it: its size and pixel size in twips, the scale units of
// forms and picture boxes, and the program-wide mouse pointer. A service, so that tests can give
// the screen any size and check the pointer without a real display.
#pragma once
#include <cstdint>
#include <memory>

namespace rt {

// Coordinate units of a form or a picture box (the old ScaleMode values).
enum ScaleModes : int16_t {
    vbUser = 0,          // treated as twips: no window class defines its own scale
    vbTwips = 1,
    vbPoints = 2,
    vbPixels = 3,
    vbCharacters = 4,    // 120 twips across, 240 down
    vbInches = 5,
    vbMillimeters = 6,
    vbCentimeters = 7,
};

// Mouse pointer shapes (the old MousePointer values).
enum MousePointers : int16_t {
    vbDefault = 0,
    vbArrow = 1,
    vbCrosshair = 2,
    vbIbeam = 3,
    vbSizePointer = 5,
    vbSizeNESW = 6,
    vbSizeNS = 7,
    vbSizeNWSE = 8,
    vbSizeWE = 9,
    vbUpArrow = 10,
    vbHourglass = 11,
    vbNoDrop = 12,
    vbArrowHourglass = 13,
    vbArrowQuestion = 14,
    vbSizeAll = 15,
};

class ScreenService {
public:
    virtual ~ScreenService() = default;
    // Twips per screen pixel: 15 at 96 dots per inch. Taken from the logical resolution only, never
    // from the physical one, so every platform converts alike.
    virtual double TwipsPerPixelX() = 0;
    virtual double TwipsPerPixelY() = 0;
    // The primary screen's size in twips.
    virtual double Width() = 0;
    virtual double Height() = 0;
    // The pointer shown over every window of the program (vbDefault or vbHourglass, mostly).
    virtual int16_t MousePointer() = 0;
    virtual void MousePointer(int16_t pointer) = 0;
};

// The service in use: the system's unless a test installed another.
ScreenService& Screen();

// The hourglass for as long as the object lives, whichever way the wait ends.
class Hourglass {
public:
    Hourglass() { Screen().MousePointer(vbHourglass); }
    ~Hourglass() { Screen().MousePointer(vbDefault); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};
// Installs a service and returns the one it replaces; nullptr puts the system's back.
std::unique_ptr<ScreenService> SetScreenService(std::unique_ptr<ScreenService> service);
std::unique_ptr<ScreenService> MakeSystemScreenService();

// Twips in one unit of a scale mode, across (horizontal) or down.
double TwipsPerUnit(int16_t scaleMode, bool horizontal);
// A length in one scale mode expressed in another (the old ScaleX / ScaleY).
double ScaleConvert(double value, int16_t fromMode, int16_t toMode, bool horizontal);
// Twips to whole screen pixels (rounded to the nearest) and back.
int PixelsX(double twips);
int PixelsY(double twips);
double TwipsX(double pixels);
double TwipsY(double pixels);

} // namespace rt

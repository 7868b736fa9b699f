// The system screen over Qt, and the unit conversions every control uses.
#include "runtime/Screen.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace rt {
namespace {

// Answers from Qt's primary screen when a GUI application exists, and otherwise from fixed values,
// so the unit conversions also work without a display.
class SystemScreen final : public ScreenService {
public:
    // Takes back a cursor override still in force, so a replaced service does not leave its
    // hourglass behind.
    ~SystemScreen() override { MousePointer(vbDefault); }

    // An inch has 1440 twips: 96 dpi gives 15 twips per pixel, 144 dpi gives 10.
    double TwipsPerPixelX() override { return 1440.0 / LogicalDpi(true); }
    double TwipsPerPixelY() override { return 1440.0 / LogicalDpi(false); }
    double Width() override { return SizePx(true) * TwipsPerPixelX(); }
    double Height() override { return SizePx(false) * TwipsPerPixelY(); }
    int16_t MousePointer() override { return pointer_; }
    void MousePointer(int16_t pointer) override
    {
        // Cursors need a GUI application; without one the value is only remembered for the getter.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            pointer_ = pointer;
            return;
        }
        // One override at a time: a second hourglass must not need two restores.
        if (overridden_) {
            QGuiApplication::restoreOverrideCursor();
            overridden_ = false;
        }
        pointer_ = pointer;
        // The default needs no override of its own: with ours removed, each widget shows its own
        // cursor again.
        if (pointer == vbDefault)
            return;
        // Values not listed below still override the widgets' cursors, with the arrow.
        Qt::CursorShape shape = Qt::ArrowCursor;
        switch (pointer) {
        case vbCrosshair: shape = Qt::CrossCursor; break;
        case vbIbeam: shape = Qt::IBeamCursor; break;
        case vbSizePointer: case vbSizeAll: shape = Qt::SizeAllCursor; break;
        case vbSizeNESW: shape = Qt::SizeBDiagCursor; break;
        case vbSizeNS: shape = Qt::SizeVerCursor; break;
        case vbSizeNWSE: shape = Qt::SizeFDiagCursor; break;
        case vbSizeWE: shape = Qt::SizeHorCursor; break;
        case vbUpArrow: shape = Qt::UpArrowCursor; break;
        case vbHourglass: shape = Qt::WaitCursor; break;
        case vbNoDrop: shape = Qt::ForbiddenCursor; break;
        case vbArrowHourglass: shape = Qt::BusyCursor; break;
        case vbArrowQuestion: shape = Qt::WhatsThisCursor; break;
        default: break;
        }
        QGuiApplication::setOverrideCursor(QCursor(shape));
        overridden_ = true;
    }

private:
    static QScreen* Primary()
    {
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                            : nullptr;
    }
    static double LogicalDpi(bool x)
    {
        QScreen* s = Primary();
        const double dpi = s ? (x ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()) : 96.0;
        // A zero here would make the twips per pixel infinite.
        return dpi > 0 ? dpi : 96.0;
    }
    static double SizePx(bool x)
    {
        QScreen* s = Primary();
        if (!s)
            return x ? 800 : 600;
        return x ? s->geometry().width() : s->geometry().height();
    }

    int16_t pointer_ = vbDefault;
    // True while one entry on Qt's stack of override cursors is ours, so only that one is
    // restored.
    bool overridden_ = false;
};

std::unique_ptr<ScreenService>& Installed()
{
    static std::unique_ptr<ScreenService> service;
    return service;
}

} // namespace

ScreenService& Screen()
{
    auto& s = Installed();
    if (!s)
        s = MakeSystemScreenService();
    return *s;
}

std::unique_ptr<ScreenService> SetScreenService(std::unique_ptr<ScreenService> service)
{
    auto previous = std::move(Installed());
    // Null empties the slot, and Screen makes the system service again at its next call.
    Installed() = std::move(service);
    return previous;
}

std::unique_ptr<ScreenService> MakeSystemScreenService() { return std::make_unique<SystemScreen>(); }

// Twips in one unit of the mode. Pixels depend on the screen in use, and characters differ by
// direction: 120 wide, 240 high.
double TwipsPerUnit(int16_t scaleMode, bool horizontal)
{
    switch (scaleMode) {
    case vbPoints: return 20.0;
    case vbPixels: return horizontal ? Screen().TwipsPerPixelX() : Screen().TwipsPerPixelY();
    case vbCharacters: return horizontal ? 120.0 : 240.0;
    case vbInches: return 1440.0;
    case vbMillimeters: return 1440.0 / 25.4;
    case vbCentimeters: return 1440.0 / 2.54;
    default: return 1.0;   // twips, and the user scale that no window class defines
    }
}

// Goes through twips: 2.54 centimetres are 1440 twips, which at 15 twips per pixel are 96 pixels.
double ScaleConvert(double value, int16_t fromMode, int16_t toMode, bool horizontal)
{
    return value * TwipsPerUnit(fromMode, horizontal) / TwipsPerUnit(toMode, horizontal);
}

// Rounds to the nearest pixel, halves away from zero: at 15 twips per pixel, 22 twips give 1 and
// 23 give 2. TwipsX does not round, so 22 twips come back from pixels as 15.
int PixelsX(double twips) { return static_cast<int>(std::lround(twips / Screen().TwipsPerPixelX())); }
int PixelsY(double twips) { return static_cast<int>(std::lround(twips / Screen().TwipsPerPixelY())); }
double TwipsX(double pixels) { return pixels * Screen().TwipsPerPixelX(); }
double TwipsY(double pixels) { return pixels * Screen().TwipsPerPixelY(); }

} // namespace rt

// A window captured for printing, preview and export. It is drawn from the window's widgets, never
// read from the screen, so nothing lying over the window comes along and the printer gets vector
// drawing: text as text, and each picture decoded afresh from its file's bytes at the printer's
// resolution (never more than its own pixels), keyed so that a print job holds it once.
#pragma once

#include "platform/Recording.h"
#include "runtime/Controls.h"
#include "runtime/Form.h"

namespace plat {

struct Capture {
    Recording recording;     // for the printer; empty when the capture was taken for the screen
    rt::PictureData image;   // the same area as a raster at 96 dpi: preview and export
    bool IsEmpty() const { return image.IsEmpty(); }
};

enum class CaptureFor {
    Screen,    // the raster only
    Printer,   // the raster and the recording
};

// Resolution at which a capture for the printer decodes its pictures.
constexpr double kCapturePrintDpi = 600;

// The form's client area from its top left, widthPx x heightPx screen pixels, with every visible
// control on it. Empty when the form is not loaded or the size is empty.
Capture CaptureForm(rt::Form& form, int widthPx, int heightPx, CaptureFor use);

}  // namespace plat

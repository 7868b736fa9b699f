// The one procedure that draws a window with every control it holds onto a painter: the screen, a
// vector recording, a printer page or an image. Capture, printing, preview and export all go
// through it. Inside the platform layer only (Render.h is its face for the window classes).
#pragma once
#include <QPainter>

#include "runtime/Form.h"

namespace plat {

// Draws the form's client area and every visible control on it at the painter's origin, through the
// painter's transformation (a scaled painter gets pictures decoded at its resolution and text
// drawn as text). False, drawing nothing, when the form is not loaded.
bool RenderForm(rt::Form& form, QPainter& painter);

}  // namespace plat

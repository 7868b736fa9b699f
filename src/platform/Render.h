// Drawing a window as a picture, for the window classes.
#pragma once

#include "runtime/Controls.h"
#include "runtime/Form.h"

namespace plat {

// The form's client area with every control it holds, as a picture `scale` times its size on
// screen; an empty picture when the form is not loaded.
rt::PictureData RenderFormImage(rt::Form& form, double scale = 1.0);

}  // namespace plat

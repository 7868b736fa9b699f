// The controls of the old forms runtime, with their property names and units: positions and sizes
// in the container's coordinates (twips unless the container's ScaleMode says otherwise), colours
// as 32-bit numbers with red in the lowest byte (0x800000nn for the system colours), flags read
// back as -1/0. A control is declared as a member of its window class, with the form and its
// container: `rt::Label Label1{*this, Frame1};`. Its widget exists while the form is loaded, and
// every property access loads the form. Every control takes its own mouse presses: a press on a
// control never reaches the control or the form beneath it.
#pragma once

#include "runtime/controls/Control.h"
#include "runtime/controls/Label.h"
#include "runtime/controls/PictureBox.h"
#include "runtime/controls/TextBox.h"
#include "runtime/controls/Buttons.h"
#include "runtime/controls/Frame.h"
#include "runtime/controls/Lists.h"
#include "runtime/controls/FileLists.h"
#include "runtime/controls/Shapes.h"
#include "runtime/controls/Slider.h"
#include "runtime/controls/TabStrip.h"
#include "runtime/controls/Hosted.h"

// Ends a test that opened windows: every window is unloaded the ordinary way before the forms are
// dropped. Dropping the main window while sheets are still open would reload it behind the test's
// back (its caption follows the active sheet), and that window would outlive the test.
#pragma once

namespace rt {
class Form;
}

// `main` is the main window the test used (unloaded last), or null.
void UnloadEveryWindow(rt::Form* main);

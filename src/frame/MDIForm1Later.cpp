// The main window's commands that are not written yet: each does nothing for now. Whoever writes
// one deletes its line here.
#include "frame/MDIForm1.h"

// --- printing ---
void MDIForm1::curprt() {}
void MDIForm1::PrintProj() {}
void MDIForm1::PrintSelected() {}
void MDIForm1::HowMany() {}
void MDIForm1::Trois() {}
void MDIForm1::Un() {}
void MDIForm1::Quatre() {}
void MDIForm1::Deux() {}
void MDIForm1::PSP() {}

// The help window: the program's help pages (data/help, in the program folder) with Contents,
// Back, Forward and Close buttons. A top-level window of its own, opened maximised within the
// screen's free area with the focus, and left open (also through New and Open project) until the
// user closes it (Close, Escape or the window's close button) or the program quits (CloseHelp).
#pragma once
#include <string>

#include "runtime/Controls.h"
#include "runtime/Form.h"
#include "runtime/HtmlView.h"

class HelpWindow : public rt::Form {
public:
    HelpWindow();

    // Shows `page` (a file of the help folder) scrolled to `anchor`, loading and showing the
    // window when needed and bringing it to the front. False when the page cannot be read: the
    // window then stays as it was (and is not opened for nothing).
    bool ShowPage(const std::string& page, const std::string& anchor = {});

    rt::CommandButton Contents{*this};
    rt::CommandButton Back{*this};
    rt::CommandButton Forward{*this};
    rt::CommandButton Close{*this};
    rt::HtmlView View{*this};

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;

private:
    void View_SourceChange();
    void UpdateButtons();
};

// The picture selector: a picture file from drive, folder and file lists, a plain colour, or a
// scan. For now its load, its Scanner button and its scanner control Twain1, which start-up asks
// for the number of scanners; choosing a picture comes with the rest of the dialog.
#pragma once
#include <cstdint>

#include "platform/ImageMan.h"
#include "platform/Scanner.h"
#include "runtime/Controls.h"
#include "runtime/Form.h"

class PICSELECT;

// The selector's scanner control: the scanners SANE reaches on this machine.
class ScannerSources {
public:
    explicit ScannerSources(PICSELECT& owner) : owner_(owner) {}
    // The number of scanners; touching it loads the selector. SANE is asked once per load, on a
    // worker thread; this waits for its answer when it is still on its way.
    int16_t SourceCount();

private:
    PICSELECT& owner_;
};

class PICSELECT : public rt::Form {
public:
    PICSELECT();

    // Shows the Scanner button when Twain1 reports at least one scanner, hides it otherwise; until
    // SANE has answered the button stays hidden, and it follows the answer when it arrives.
    void Is_Scanner();

    rt::DriveListBox Drive1{*this};
    rt::DirListBox Dir1{*this};
    rt::FileListBox File1{*this};
    rt::CommandButton Command1{*this};   // Select
    rt::CommandButton Command2{*this};   // Cancel
    rt::CommandButton Command3{*this};   // Color
    rt::CommandButton Scanner{*this};
    plat::ImageMan ImageMan1{*this};     // the preview
    ScannerSources Twain1{*this};

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Unload(int16_t& Cancel) override;

private:
    void Drive1_Change();
    void Dir1_Change();
    void Command2_Click();
    void StartIn(const std::string& folder);

    plat::ScannerAnswer scanners_;
};

// The picture selector: what a picture object or a sheet background is to show, a picture file
// chosen from drive, folder and file lists with a preview, a plain colour, or a page scanned and
// saved to a file of the user's naming. The choice comes back in G.PictureFile: "" for none, "~"
// and the colour's number for a colour, else a file's path.
//
// Its callers: set G.PicSelectTarget (the load picks the start folder from it), prepare Command3
// (the Color button) and ImageMan1's display mode (touching either loads the selector, hidden),
// empty G.PictureFile, show it modally, read G.PictureFile.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/ImageMan.h"
#include "platform/Scanner.h"
#include "runtime/CommonDialog.h"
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
    // Select source: SANE's devices listed (off the GUI thread, under the hourglass) in a window of
    // their own; the one chosen is kept for later scans in the scanner layer's own file. A choice
    // that cannot be kept is said in a message. Touching it loads the selector.
    void SelectSource();
    // Scans a page on the device chosen in Select source (the first one SANE lists while none is)
    // through the scan window; a finished scan arrives as ImageAcquired(1, 0, image).
    void Acquire();

    // The image event: two integers (1 and 0 for an image to show) and the image.
    std::function<void(int16_t, int16_t, const rt::PictureData&)> ImageAcquired;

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
    rt::CommonDialog Dialogue1;          // the colour window, and the save window for a scan

    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Scanner_Click();
    void Twain1_ImageAcquired(int16_t first, int16_t second, const rt::PictureData& image);

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Paint() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;

private:
    void StartIn(const std::string& folder);
    // Saves the scan to a file the user names; false when the selector is to stay open.
    bool SaveScan();

    plat::ScannerAnswer scanners_;
};

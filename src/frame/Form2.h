// The splash window and the program's start-up loader. Its load reads the message file (the
// message tables, and the captions and tips of the main window, which it hands to `Sink`), writes
// the start-up note file, refreshes the fonts list and shows its progress on the line LoadFont.
//
// Start-up shows it once through ShowSplash, which keeps it up for two seconds counted from just
// before the show and then unloads it.
#pragma once
#include <cstdint>
#include <string>

#include "frame/MessageFile.h"
#include "runtime/Controls.h"
#include "runtime/Form.h"

class Form2 : public rt::Form {
public:
    Form2();

    rt::PictureBox Picture1{*this};
    rt::Label Label1{*this};
    rt::Label LoadFont{*this};

    // Where the loader sends the main window's captions and tips; set before the show. Without
    // one the tables are still filled and the captions go nowhere.
    MessageSink* Sink = nullptr;

protected:
    void Design() override;
    void Form_Load() override;

private:
    void DrawIcon();
};

// How long start-up keeps the splash window up, counted from just before its show.
inline constexpr int64_t SplashMilliseconds = 2000;

// Start-up's showing of the splash window: notes the time, shows Form2 (its whole load runs
// inside the show, delivering the main window's texts to `mainWindow`), then, handling events,
// waits until two seconds have passed since the noted time, and unloads Form2. A load that took
// two seconds or more is followed by no wait at all. Measured on the monotonic clock, so neither
// midnight nor a change of the system clock stretches or cuts it.
void ShowSplash(MessageSink& mainWindow);

// The start-up note file: one line naming the CD Player title file, in the user's data folder.
std::string StartupNoteFilePath();

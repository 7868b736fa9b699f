// The message file Default.msg: every text the user sees, read once at start-up into the shared
// message tables (G.Messages, G.SheetKindNames, G.ToolTips, G.StretchCaptions, G.SplineCaptions)
// and straight into the captions of the main window's menus and pop-ups.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Number of items the file holds, in a fixed order.
constexpr int MessageFileItems = 185;

// Where the texts go that are not tables: the main window (menu and pop-up entries, tool buttons),
// the picture selector's Scanner button and the splash window's progress line.
struct MessageSink {
    virtual ~MessageSink() = default;
    // A caption of the main window's menu entry named `entryName` ("MFile", "EditObj", "FMSP"...),
    // or, for "PICSELECT.Scanner", of the picture selector's Scanner button.
    virtual void SetCaption(std::string_view entryName, const std::string& text) = 0;
    // Splash text n (1 to 4). Text 1 arrives first and is meant to be shown at once.
    virtual void SplashText(int /*n*/, const std::string& /*text*/) {}
    // The tool tip of the main window's tool button `buttonName` ("newprj", "SSCommand14"...).
    virtual void SetToolTip(std::string_view /*buttonName*/, const std::string& /*text*/) {}
};

// The path of the message file in the program folder.
std::string MessageFilePath(const std::string& programFolder);

// Reads the message file at `path` and delivers every item as it is read. A missing file or one
// with fewer items than 185 still fills everything: what was not read becomes an empty text (the
// kind endings "]" alone), and one line on standard error names the file. Returns the number of
// items read.
int ReadMessageFile(const std::string& path, MessageSink& sink);

// Which tool button takes which tip: G.ToolTips(Tip) goes to Button.
struct ToolTipSlot {
    int Tip;
    std::string_view Button;
};
const std::vector<ToolTipSlot>& ToolTipSlots();

// Gives every tool button of ToolTipSlots() its tip from G.ToolTips; the loader calls it after the
// fonts list has been refreshed.
void ApplyToolTips(MessageSink& sink);

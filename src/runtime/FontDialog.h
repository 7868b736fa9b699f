// The font window of the common dialog, a service beside Open and Save so that tests answer it
// from a script. Qt's own font dialog has no colour, so this window is ours: a family from the
// list the caller gives, a size within limits, bold, italic, underline, strikethrough and a
// colour. Cancel is a result (not accepted), not an error.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

struct FontChoice {
    std::string Name;
    float Size = 0;                    // points
    bool Bold = false, Italic = false, Underline = false, Strikethru = false;
    int32_t Color = 0;                 // red in the lowest byte
};

// What the window is asked to show.
struct FontDialogRequest {
    std::vector<std::string> Families; // what may be chosen; the preset name may also be kept
    FontChoice Font;                   // what it starts with (a size outside the limits shows at the nearer one)
    float MinSize = 8, MaxSize = 72;   // points
};

struct FontDialogAnswer {
    bool Accepted = false;
    FontChoice Font;                   // the family as the list spells it
};

class FontDialogService {
public:
    virtual ~FontDialogService() = default;
    // Shows the font window modally.
    virtual FontDialogAnswer ShowFontDialog(const FontDialogRequest& request) = 0;
};

// The service in use: our Qt window unless a test installed another.
FontDialogService& FontDialogs();
// Installs a service and returns the one it replaces; nullptr puts the Qt one back.
std::unique_ptr<FontDialogService> SetFontDialogService(std::unique_ptr<FontDialogService> service);

// The size the window starts with: the preset, brought within the limits.
float ClampFontSize(float size, float minSize, float maxSize);

} // namespace rt

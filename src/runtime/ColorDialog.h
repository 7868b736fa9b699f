// The colour window of the common dialog, a service beside Open and Save so that tests answer it
// from a script: Qt's colour dialog, full (basic and custom colours), starting from a given
// colour. Cancel is a result (not accepted), not an error.
#pragma once
#include <cstdint>
#include <memory>

namespace rt {

struct ColorDialogRequest {
    int32_t Color = 0;                 // where it starts; red in the lowest byte
};

struct ColorDialogAnswer {
    bool Accepted = false;
    int32_t Color = 0;
};

class ColorDialogService {
public:
    virtual ~ColorDialogService() = default;
    // Shows the colour window modally.
    virtual ColorDialogAnswer ShowColorDialog(const ColorDialogRequest& request) = 0;
};

// The service in use: Qt's colour dialog unless a test installed another.
ColorDialogService& ColorDialogs();
// Installs a service and returns the one it replaces; nullptr puts the Qt one back.
std::unique_ptr<ColorDialogService> SetColorDialogService(std::unique_ptr<ColorDialogService> service);

} // namespace rt

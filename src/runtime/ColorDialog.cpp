/*
 * Runs the colour window for CommonDialog::ShowColor through a replaceable service. ShowColor
 * builds a request from the dialog's flags and colour, the installed service answers it, and the
 * colour is stored only if accepted. The Qt service is created on first use.
 */
#include "runtime/ColorDialog.h"

#include <QApplication>
#include <QColorDialog>

#include "runtime/CommonDialog.h"
#include "runtime/FormsQt.h"

namespace rt {

namespace {

class QtColorDialogService final : public ColorDialogService {
public:
    ColorDialogAnswer ShowColorDialog(const ColorDialogRequest& r) override
    {
        QColorDialog dlg(QApplication::activeWindow());
        // Qt's own window always shows the custom colours beside the basic ones; a desktop's
        // native chooser may not.
        dlg.setOption(QColorDialog::DontUseNativeDialog);
        // Only the three colour bytes are passed on; whatever the top byte holds is dropped.
        dlg.setCurrentColor(ToQColor(r.Color & 0xFFFFFF));
        ColorDialogAnswer answer;
        if (dlg.exec() != QDialog::Accepted)
            return answer;
        answer.Accepted = true;
        answer.Color = FromQColor(dlg.selectedColor());
        return answer;
    }
};

std::unique_ptr<ColorDialogService>& Slot()
{
    static std::unique_ptr<ColorDialogService> service;
    return service;
}

} // namespace

ColorDialogService& ColorDialogs()
{
    if (!Slot())
        Slot() = std::make_unique<QtColorDialogService>();
    return *Slot();
}

std::unique_ptr<ColorDialogService> SetColorDialogService(std::unique_ptr<ColorDialogService> service)
{
    std::unique_ptr<ColorDialogService> previous = std::move(Slot());
    // The previous service may be null if none was ever used; handing that null back here simply
    // creates a new Qt one.
    Slot() = service ? std::move(service) : std::make_unique<QtColorDialogService>();
    return previous;
}

bool CommonDialog::ShowColor()
{
    // Without cdlCCRGBInit the stored colour is ignored and the window starts at 0, black.
    const ColorDialogAnswer answer = ColorDialogs().ShowColorDialog(ColorDialogRequest{(Flags & cdlCCRGBInit) ? Color : 0});
    if (!answer.Accepted)
        return false;
    Color = answer.Color;
    return true;
}

} // namespace rt

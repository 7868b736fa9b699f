// What the tests of the main window's commands stand on: the sheet tests' real windows, the
// pop-ups, file dialogs and message boxes scripted, and a modal window an operation opens seen
// with the shared state it was shown with and the state of the two dialogs the insert commands
// prepare.
#pragma once
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/Shared.h"
#include "dialogs/PICSELECT.h"
#include "dialogs/TXTFORM.h"
#include "frame/MDIForm1.h"
#include "sheet/PictFold.h"
#include "sheet/SheetFixture.h"
#include "support/FakeCommonDialog.h"
#include "support/FakePopup.h"
#include "support/Modal.h"

namespace commands_test {

// The two dialogs as an operation finds them: not loaded, or loaded with these states.
struct DialogsSeen {
    bool textLoaded = false;
    int16_t alignmentFrame = 0;   // TXTFORM.Frame4 visible
    bool spineMode = false;       // TXTFORM loaded for the spine text (its Transparent option hidden)
    bool textOnPictext = false;   // TXTFORM told it edits a Pictext text
    bool selectorLoaded = false;
    int16_t colourButton = 0;     // PICSELECT.Command3 visible
    int16_t previewMode = 0;      // PICSELECT.ImageMan1's display mode
    std::string selectorFolder;   // PICSELECT.Dir1
};

inline DialogsSeen SeeDialogs()
{
    DialogsSeen seen;
    if (TXTFORM* text = rt::LoadedDefault<TXTFORM>()) {
        seen.textLoaded = true;
        seen.alignmentFrame = text->Frame4.Visible();
        seen.spineMode = text->Option1.Visible() == 0;
        seen.textOnPictext = text->EditedLayer == TXTFORM::Layer::Pictext;
    }
    if (PICSELECT* selector = rt::LoadedDefault<PICSELECT>()) {
        seen.selectorLoaded = true;
        seen.colourButton = selector->Command3.Visible();
        seen.previewMode = selector->ImageMan1.AutoScale();
        seen.selectorFolder = selector->Dir1.Path();
    }
    return seen;
}

// Enabled states (or any -1/0 flags) as a row of 1 and 0.
inline std::string Flags(std::initializer_list<int16_t> states)
{
    std::string row;
    for (int16_t v : states)
        row += v ? '1' : '0';
    return row;
}

struct Call {
    std::string name;
    SharedState at;      // the shared state the operation was entered with
    DialogsSeen dialogs;
};

class CommandsTest : public sheet_test::SheetTest {
protected:
    PictFold& Sheets() { return rt::Default<PictFold>(); }

    // Runs `command` as a person goes through it: a modal window it opens is seen (the state then
    // recorded under `name`) and closed with its close button. Empty when none opened.
    std::optional<Call> Closing(const std::function<void()>& command, const std::string& name)
    {
        std::optional<Call> seen;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible())
                return;
            if (!seen)
                seen = Call{name, G, SeeDialogs()};
            w->close();
        });
        poll.start(10);
        command();
        poll.stop();
        return seen;
    }

    // Runs a text insert through its dialog, closed unaccepted: the call names the insert that ran
    // by the layer its dialog was told, with the state the dialog was shown with.
    std::optional<Call> TextInsert(void (MDIForm1::*insert)())
    {
        std::optional<Call> seen = Closing([&] { (Main().*insert)(); }, "");
        if (seen)
            seen->name = seen->dialogs.textOnPictext ? "TXTINS" : "INSTXT";
        return seen;
    }

    // The command states of the main window and the variables the commands set, as one text:
    // equal texts, nothing changed.
    std::string CommandStates()
    {
        std::string out;
        for (rt::Menu* menu : Main().Menus())   // every entry, in the order of the design
            out += menu->Name() + ":" + std::to_string(menu->Enabled()) + std::to_string(menu->Checked()) +
                   std::to_string(menu->Visible()) + menu->Caption() + " ";
        for (const char* name : {"copyobj", "Cutobj", "Pasteobj", "BTF", "CHGOrder", "SSCommand1", "SSCommand14",
                                 "SSCommand12", "SSCommand15", "SSCommand2", "SSCommand13", "FDN", "FDA"})
            out += std::string(name) + "=" + std::to_string(Main().ButtonByName(name)->Enabled()) + " ";
        out += "panel=" + std::to_string(Main().SSPanel1.Visible());
        const int values[] = {G.FolderTextMode, G.InsertKind, G.FieldKind, G.ObjKind, G.CurTextLayer, G.EditLayer,
                              G.LayerToggleState, G.ProjectModified, G.PicSelectTarget, G.MoveMode, G.ResizeMode,
                              G.SheetKindCode, G.ObjCount, G.ObjInCount, G.PicCount, G.CharFieldCount,
                              G.NumFieldCount};
        for (int v : values)
            out += " " + std::to_string(v);
        return out + " [" + G.TextBuffer + "][" + G.CurFieldFile + "][" + G.ExportFile + "]";
    }

    FakePopupGuard popups_;
    FakeCommonDialogGuard dialogs_;
};

} // namespace commands_test

// Start-up: the main window's load handler runs the program's whole start-up, once; and the
// window system's close requests (the title bar's close button, the end of the session) run Quit.

#include <iostream>
#include <string>

#include "app/Help.h"
#include "app/InitApplication.h"
#include "app/PrintCommands.h"
#include "app/Shared.h"
#include "dialogs/PICSELECT.h"
#include "frame/FontsList.h"
#include "frame/Form2.h"
#include "frame/MDIForm1.h"
#include "frame/Settings.h"
#include "platform/Printers.h"
#include "platform/SingleInstance.h"
#include "runtime/Events.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "sheet/Records.h"
#include "frame/CompanionTools.h"

// The narrowest screen the tool panel and a sheet fit on side by side.
constexpr double NarrowestScreenTwips = 12000;

void MDIForm1::MDIForm_Load()
{
    InstallMenuHelpKey();
    if (!RunStartupOnLoad)
        return;

    InitApplication(static_cast<int32_t>(hWnd()));

    std::string lockProblem;
    if (!plat::AcquireSingleInstance(&lockProblem)) {
        // Another copy runs: this one shows nothing and ends, and says so where it was started.
        std::cerr << "Kestrova: " << lockProblem << "; this copy ends.\n";
        refused_ = true;
        return;
    }
    if (!lockProblem.empty())
        std::cerr << "Kestrova: " << lockProblem << "; starting all the same.\n";
    // SANE takes its time to look at every driver, CUPS to load and to answer: both are asked now,
    // and answer while start-up goes on.
    plat::StartScannerProbe();
    plat::StartPrinterQuery();

    WindowState(rt::vbMaximized);
    // No Move or Size; Close stays, since the window manager's close button must reach Quit.
    for (int position : {10, 9, 8, 7, 5, 2, 1}) {
        const std::vector<std::string> items = SystemMenuItems();
        if (position < static_cast<int>(items.size()) && items[size_t(position)] != "Close")
            RemoveSystemMenuItem(position);
    }

    ResizeRecordTables(TableMoment::Startup);
    G.NumText.clear();
    G.FolderText.clear();
    if (CompanionToolExists(CaptureToolName))
        Capture.Enabled(true);
    G.FontsListFile = FontsListFilePath();
    G.SettingsFile = SettingsFilePath();
    G.MoveMode = 0;
    G.ResizeMode = 0;
    G.PicChangeRequest = 0;
    G.BlockSheetClose = -1;

    // The print commands and the printer box take the printers when CUPS has answered.
    printers_.Await([this](const plat::PrinterList& printers) { TakeStartupPrinters(printers); });

    SSPanel1.Visible(false);
    DisablePrinting();
    Pasteobj.Enabled(false);

    LoadPreferences();
    ShowSplash(*this);

    if (rt::Screen().Width() < NarrowestScreenTwips)
        rt::MsgBox(G.Messages[Msg::ScreenTooNarrow], rt::vbInformation, G.Messages[Msg::ProgramTitle]);

    G.LayerToggleState = 1;
    G.EditLayer = 1;
    G.ProjectModified = 0;
    G.NudgeStep = 40;

    // Select source takes SANE's answer when it arrives; start-up does not wait for it.
    scanners_.Await([this](int count) {
        if (count > 0 && IsLoaded())
            ScanSel.Enabled(true);
    });
    // The splash loader has loaded the picture selector to caption its Scanner button. It does not
    // stay loaded: a hidden dialog would keep its starting folder from this moment on.
    if (PICSELECT& selector = rt::Default<PICSELECT>(); selector.IsLoaded())
        selector.Unload();

    WindowState(rt::vbMaximized);
    Show();
    SSCommand2.Enabled(false);
    Picture1.Move(265, Shape3.Top() + Shape3.Height() + 200);

    if (!CommandTail().empty()) {
        G.OpenRequestFile = CommandTail();
        Ouvrir_Fichier();
    } else {
        newprj_Click();
    }
}

void MDIForm1::TakeStartupPrinters(const plat::PrinterList& printers)
{
    EnablePrintCommands(printers.Names);
    G.StartupPrinter = printers.Default;
    Combo1.Clear();
    for (const std::string& name : printers.Names)
        Combo1.AddItem(name);
    for (int i = 0; i < Combo1.ListCount(); ++i)
        if (!G.StartupPrinter.empty() && Combo1.List(i) == G.StartupPrinter) {
            Combo1.ListIndex(i);
            break;
        }
    DisablePrinting();
}

void MDIForm1::DisablePrinting()
{
    // Nothing is printed before a project is open.
    for (rt::Menu* entry : {&imprime, &IMPPRJ, &PRNSELECT, &MFPrnSelect})
        entry->Enabled(false);
    SSCommand1.Enabled(false);
}

void MDIForm1::MDIForm_QueryUnload(int16_t& Cancel, int16_t UnloadMode)
{
    if (ending_ || UnloadMode == rt::vbFormCode)
        return;
    // The window system asks (close button, session end): that is the user's Quit, with its save
    // question. It runs once this request has been answered.
    Cancel = -1;
    rt::RunLater([this] {
        if (IsLoaded())
            quit_Click();
    });
}

void MDIForm1::MDIForm_Unload(int16_t& /*Cancel*/)
{
    scanners_.Cancel();
    printers_.Cancel();
}

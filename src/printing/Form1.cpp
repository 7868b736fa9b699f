#include "printing/Form1.h"

#include <optional>
#include <string>

#include "app/Shared.h"
#include "platform/Printer.h"
#include "platform/Printers.h"
#include "printing/PrintFailure.h"
#include "runtime/Convert.h"

Form1::Form1() : rt::Form("Form1")
{
    BorderStyle(rt::vbFixedDialog);
    MinButton(false);
    MaxButton(false);
    Combo1.Click = [this] { Combo1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

void Form1::Design()
{
    ClientSize(3975, 3030);
    Caption("Printer");
    Frame1.Move(120, 120, 3735, 855);
    Frame1.Caption("Printer ");
    Combo1.Move(120, 360, 3495, 315);
    Combo1.Style(2);   // a list of the installed printers: nothing to type
    Frame2.Move(120, 1095, 3735, 855);
    Frame2.Caption("Copies");
    Text1.Move(120, 360, 1215, 315);
    Text1.Text("1");
    Command1.Move(465, 2280, 1335, 435);
    Command1.Caption("OK");
    Command1.Default(true);
    Command2.Move(2175, 2280, 1335, 435);
    Command2.Caption("Cancel");
    Command2.Cancel(true);
}

void Form1::Form_Load()
{
    // Start-up's printer is settled before this dialog names its own.
    plat::FinishPrinterQuery();
    plat::PrinterService& printers = plat::Printers();
    const std::string current = printers.CurrentPrinter();
    G.StartupPrinter = current;

    filling_ = true;
    Combo1.Clear();
    for (const std::string& name : printers.PrinterNames())
        Combo1.AddItem(name);
    for (int i = 0; i < Combo1.ListCount(); ++i)
        if (!current.empty() && Combo1.List(i) == current) {
            Combo1.ListIndex(i);
            break;
        }
    filling_ = false;

    Width(4095);
    Height(3525);
    Move(G.DialogLeft, G.DialogTop);
    WindowState(rt::vbNormal);
}

void Form1::ChangePrinter() {}

void Form1::Combo1_Click()
{
    if (filling_)
        return;
    // The pages placed so far go to the printer they were placed for.
    plat::Printer& printer = plat::ThePrinter();
    if (!printer.EndDoc())
        ReportPrinterFailure(printer);
    ChangePrinter();
    // A name no longer installed leaves the program's printer as it was.
    plat::Printers().SetCurrentPrinter(Combo1.Text());
}

void Form1::Command1_Click()
{
    // The number the text starts with ("4abc" is 4, "abc" none), a half rounded to the even
    // number; a count beyond 16 bits prints nothing, as Cancel.
    const std::optional<int16_t> copies = rt::CInt(rt::Val(Text1.Text()));
    G.CopyCount = copies.value_or(0);
    Hide();
}

void Form1::Command2_Click()
{
    G.CopyCount = 0;
    Hide();
}

void Form1::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode)
{
    // The close button is Cancel: the dialog stays loaded with its choices.
    if (UnloadMode == rt::vbFormControlMenu) {
        Cancel = 1;
        Command2_Click();
    }
}

void Form1::Form_Resize()
{
    if (WindowState() != rt::vbNormal)
        WindowState(rt::vbNormal);
}

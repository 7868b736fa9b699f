#include "frame/Form2.h"

#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "app/Shared.h"
#include "app/Version.h"
#include "dialogs/PICSELECT.h"
#include "frame/FontsList.h"
#include "platform/Paths.h"
#include "platform/Printers.h"
#include "runtime/Clock.h"
#include "runtime/Convert.h"
#include "runtime/Repaint.h"
#include "runtime/Screen.h"
#include "runtime/TextFile.h"

namespace {

// Takes the message file's items as the loader needs them: the splash texts for itself, the
// picture selector's Scanner caption for the selector, everything else for the main window.
class LoaderSink final : public MessageSink {
public:
    LoaderSink(Form2& splash, MessageSink* mainWindow) : splash_(splash), main_(mainWindow) {}

    std::array<std::string, 5> splashTexts{};   // 1 to 4

    void SetCaption(std::string_view entryName, const std::string& text) override
    {
        if (entryName == "PICSELECT.Scanner") {
            // Touching the button loads the selector, hidden; start-up unloads it again.
            rt::Default<PICSELECT>().Scanner.Caption(text);
            return;
        }
        if (main_)
            main_->SetCaption(entryName, text);
    }
    void SplashText(int n, const std::string& text) override
    {
        if (n < 1 || n > 4)
            return;
        splashTexts[size_t(n)] = text;
        if (n == 1) {
            splash_.LoadFont.Caption(text);
            rt::RepaintNow(splash_.LoadFont);
        }
    }
    void SetToolTip(std::string_view buttonName, const std::string& text) override
    {
        if (main_)
            main_->SetToolTip(buttonName, text);
    }

private:
    Form2& splash_;
    MessageSink* main_;
};

// A number as the progress line shows it: a blank or a minus sign, then the digits.
std::string Shown(int64_t v) { return rt::Str(v); }

} // namespace

Form2::Form2() : rt::Form("Form2")
{
    BorderStyle(rt::vbBSNone);
}

void Form2::Design()
{
    ClientSize(3525, 1185);
    Picture1.Move(30, 30, 540, 540);
    Picture1.BorderStyle(0);
    Picture1.AutoRedraw(true);
    Label1.Move(600, 30, 2895, 555);
    Label1.WordWrap(true);
    Label1.Caption(std::string(ProductName) + " Version " + ProductVersionLabel + ". Inserts and labels for CD cases.");
    LoadFont.Move(0, 840, 3495, 315);
    LoadFont.Alignment(rt::vbCenter);
    LoadFont.Caption(" ");
}

void Form2::DrawIcon()
{
    // The program's icon: a disc in its case.
    const int32_t ink = rt::RGB(40, 40, 90);
    Picture1.Cls();
    Picture1.Line(30, 30, 510, 510, rt::RGB(170, 190, 225), true, true);
    Picture1.Line(30, 30, 510, 510, ink, true);
    Picture1.Circle(270, 270, 200, ink);
    Picture1.Circle(270, 270, 50, ink);
}

std::string StartupNoteFilePath()
{
    const std::string folder = plat::DataFolder();
    return folder.empty() ? std::string() : plat::JoinPath(folder, "ZEFT.TXT");
}

void Form2::Form_Load()
{
    // Each step that fails is passed over; start-up goes on with the next one.
    DrawIcon();
    Move(static_cast<float>((rt::Screen().Width() - Width()) / 2),
         static_cast<float>((rt::Screen().Height() - Height()) / 2));
    TopMost(true);
    Show();

    // The CD Player title file lives in the user's data folder, and the note names it.
    const std::string dataFolder = plat::DataFolder();
    if (!dataFolder.empty()) {
        G.CdPlayerIni = plat::JoinPath(dataFolder, "cdplayer.ini");
        rt::TextFileWriter note(StartupNoteFilePath());
        note.PrintLine(G.CdPlayerIni);
        std::string error;
        if (!note.Commit(&error))
            std::cerr << "Kestrova: cannot write the start-up note " << note.Path() << " (" << error << ")\n";
    }

    LoaderSink sink(*this, Sink);
    ReadMessageFile(MessageFilePath(plat::ProgramFolder()), sink);

    LoadFont.Caption(sink.splashTexts[2]);
    rt::RepaintNow(LoadFont);

    const std::vector<std::string> fonts = plat::Printers().FontNames();
    const std::string listFile = G.FontsListFile.empty() ? FontsListFilePath() : G.FontsListFile;
    const std::string& progressText = sink.splashTexts[3];
    std::string error;
    const FontsListResult result = RefreshFontsList(listFile, fonts, [&](int index, int lastIndex) {
        LoadFont.Caption(progressText + " " + Shown(index) + "/" + Shown(lastIndex));
        rt::RepaintNow(LoadFont);
    }, &error);
    if (result == FontsListResult::WriteFailed)
        std::cerr << "Kestrova: cannot write the fonts list " << listFile << " (" << error << ")\n";

    ApplyToolTips(sink);

    LoadFont.Caption(Shown(static_cast<int64_t>(fonts.size())) + " " + sink.splashTexts[4]);
}

void ShowSplash(MessageSink& mainWindow)
{
    Form2& splash = rt::Default<Form2>();
    splash.Sink = &mainWindow;
    const int64_t start = rt::Clock().MonotonicMs();
    splash.Show();
    const int64_t elapsed = rt::Clock().MonotonicMs() - start;
    if (elapsed < SplashMilliseconds)
        rt::WaitProcessingEvents(SplashMilliseconds - elapsed);
    splash.Unload();
    splash.Sink = nullptr;
}

/*
 * Keeps four path settings in a text file: a header line, then one value per line, known only by
 * its position. Loading fills the shared variables straight from the lines, and saving checks the
 * paths first and then writes them back in the same order. Both end by enabling the main form's
 * edit entry when an editor path is set.
 */
#include "frame/Settings.h"

#include <iostream>

#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "platform/Paths.h"
#include "runtime/MsgBox.h"
#include "runtime/TextFile.h"

namespace {

const char* const kHeader = "[Preferences]";

void EnablePicEditWhenSet()
{
    // This only turns the entry on: an empty path, or a main form that is not loaded, leaves it as
    // it was.
    if (!G.PicEditorPath.empty())
        if (MDIForm1* main = rt::LoadedDefault<MDIForm1>())
            main->Picedit.Enabled(true);
}

}  // namespace

std::string SettingsFilePath()
{
    return plat::JoinPath(plat::ConfigFolder(), "KESTROV.INI");
}

bool IsStorablePath(const std::string& path)
{
    return path.find_first_of("\r\n") == std::string::npos;
}

void ReportUnstorablePath(const std::string& where)
{
    // A line break would shift every later value by a line when the file is read back.
    rt::MsgBox(where + "\n\nA path holds a line break and cannot be saved.", rt::vbExclamation,
               G.Messages[Msg::ProgramTitle]);
}

void LoadPreferences()
{
    rt::TextFileReader file;
    if (file.Open(G.SettingsFile)) {
        std::string line;
        if (file.LineInput(line)) {   // the header, whatever it holds
            // This order must match the list in SavePreferences. A file with two lines after the
            // header sets the editor and the pictures folder and leaves the other two alone.
            for (std::string* setting : {&G.PicEditorPath, &G.PicturesPath, &G.BackgroundPath, &G.ProjectPath}) {
                if (!file.LineInput(line))
                    break;
                *setting = line;
            }
        }
        // Running past the end is how a short file stops the loop, so it is not reported.
        if (file.LastError() != rt::TextFileReader::Error::None && file.LastError() != rt::TextFileReader::Error::PastEnd)
            std::cerr << "Kestrova: " << G.SettingsFile << ": " << file.ErrorText() << '\n';
    }
    // The program folder is the shipped data's, often not writable: projects default to the user's documents.
    if (G.ProjectPath.empty())
        G.ProjectPath = plat::DocumentsFolder();
    EnablePicEditWhenSet();
}

bool SavePreferences()
{
    bool saved = false;
    const std::string* settings[] = {&G.PicEditorPath, &G.PicturesPath, &G.BackgroundPath, &G.ProjectPath};
    bool storable = true;
    // All four are checked before the writer exists, so one bad path stops the save with nothing
    // written.
    for (const std::string* s : settings)
        storable = storable && IsStorablePath(*s);
    if (!storable) {
        ReportUnstorablePath(G.SettingsFile);
    } else {
        rt::TextFileWriter file(G.SettingsFile);
        file.PrintLine(kHeader);
        for (const std::string* s : settings)
            file.PrintLine(*s);
        std::string error;
        saved = file.Commit(&error);
        if (!saved)
            rt::MsgBox(G.SettingsFile + "\n\n" + error, rt::vbExclamation, G.Messages[Msg::ProgramTitle]);
    }
    EnablePicEditWhenSet();
    return saved;
}

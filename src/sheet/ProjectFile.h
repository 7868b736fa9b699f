// The project file: one text file holding the spine settings, the kinds of the project's sheets,
// the backgrounds and every live object of the record tables, one value per line (a text object's
// text between two "~@&" lines). Written in format version 3; read in version 3 and in the older
// layout without the version line.
#pragma once
#include <string>
#include <string_view>

namespace ProjectFile {

// MDIForm1.SaveFile: writes the current project to G.ProjectFile, replacing the file as a whole.
// Negative Top and Left of text objects are set to 0 in their records first. On failure (a value
// that cannot be stored, a folder that cannot be written, a full disk) the old file is left as it
// was, one message has been shown (exclamation icon, title Messages(28)) and the result is false;
// the caller then keeps the project marked as modified.
bool SaveFile();

// MDIForm1.ReadFile: reads G.OpenRequestFile, or, when none is named and G.ProjectFile is empty,
// the file chosen in the Open dialog, into the record tables, counters, backgrounds, spine
// settings and kind flags. Builds no window. Outcomes:
//  - read: ProjectLoaded true, ProjectFile the path, tables filled from index 1, counters equal
//    to the file's counts; at most one message for values that could not be taken;
//  - Open dialog cancelled: tables emptied, ProjectLoaded as before, ProjectFile empty;
//  - a file that cannot be opened or is damaged (a count or the kind sum that cannot be read, the
//    file ending where more is expected): one message, ProjectLoaded false, ProjectFile empty,
//    tables empty, the five kind flags cleared, and nothing else taken from the file.
void ReadFile();

// The file's contents for the current project, without writing it (same checks and the same
// clamping as SaveFile). False, with the reason, when a value cannot be stored.
bool Compose(std::string& contents, std::string* errorText = nullptr);

// Writes the current project to `path` without any message.
bool Write(const std::string& path, std::string* errorText = nullptr);

} // namespace ProjectFile

// Whether the project file can hold a text object's text: no line of it (the text split at each CR
// or LF) longer than the reader takes. The writer measures every text so before it saves.
bool TextFitsProjectFile(std::string_view text);

// Where the program finds its own data and where it keeps the user's files.
// Every path is UTF-8 without a trailing separator.
#pragma once
#include <string>

namespace plat {

// The folder of the data shipped with the program (Default.msg, CDRTYPE.TXT, help pages): the
// executable's folder when it holds Default.msg (a build), else ../share/kestrova beside it (installed).
std::string ProgramFolder();

// The program's icon: a picture file in the program folder's icons/.
std::string ProgramIconFile();

// The user's own folders, created when first asked for: XDG config and data locations, each with a
// "kestrova" folder of its own. Empty only when the system names no such location.
std::string ConfigFolder();
std::string DataFolder();

// The user's runtime folder (XDG_RUNTIME_DIR, or Qt's private fallback), for the instance lock.
std::string RuntimeFolder();

// The user's documents folder (the default projects folder); the home folder when there is none.
std::string DocumentsFolder();

// Tests point the program folder at a folder of their own; an empty path restores the real one.
void SetProgramFolderForTests(const std::string& path);

// Tests put config, data, runtime and documents under one root of their own ("<root>/config",
// "<root>/data", "<root>/runtime", "<root>/documents"); an empty root restores the real locations.
void SetUserFolderRootForTests(const std::string& root);

// Makes a folder and its parents; true when it exists afterwards.
bool MakeFolder(const std::string& path);

// Joins a folder and a name with one separator.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace plat

// The settings file KESTROV.INI: the picture editor and the pictures, backgrounds and projects
// folders, one per line after a header, in the user's config folder.
#pragma once
#include <string>

// Where the settings file lives: KESTROV.INI in the user's config folder (made when first asked for).
std::string SettingsFilePath();

// Reads G.SettingsFile into the four path settings; a missing or short file leaves the settings it
// does not give as they were. An empty projects folder becomes the user's documents folder. Enables
// the picture pop-up's Edit entry when an editor is set.
void LoadPreferences();

// Writes the four path settings to G.SettingsFile, replacing the whole file at once. A failure is
// reported (the system's text, titled Messages(28)) and leaves the old file and the values in memory
// as they are; false then. Enables the picture pop-up's Edit entry when an editor is set.
bool SavePreferences();

// True when the settings file can hold the path: one value per line, so no line break. The
// Preferences dialog refuses any other path where it takes it over.
bool IsStorablePath(const std::string& path);
// The message for a path the settings file cannot hold, naming `where` (the path, or the file).
void ReportUnstorablePath(const std::string& where);

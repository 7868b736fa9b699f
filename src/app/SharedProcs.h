// The shared procedures of the program, reached by every window class.
#pragma once
#include <string>

// Rebuilds the spine text from its parts and redraws the spine strips of the active sheet: an empty
// FolderText and an empty NumText each become a single blank (and keep it), FolderCaption becomes
// FolderText, a blank and NumText.
void UpdateFolderTexts();

// The spine settings of a project that has none yet, set by New project and by Open project before
// the reader runs: no text, no number, default font, white strip, black text, 8 points.
void SetSpineDefaults();

// Every character field of every open sheet shows `value`, the sheets taken from the last built to
// the first; the records keep their own values.
void SetCharFieldOnSheets(const std::string& value);
// Every numeric field of every open sheet shows `text`, likewise.
void SetNumFieldOnSheets(const std::string& text);

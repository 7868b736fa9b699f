// The one way the program writes a file: the whole new content at once, or nothing.
//
// The path is the system's own bytes of the name and is used as it stands, never converted to
// text and back, so a name that is not UTF-8 is written under its own name. The content goes to a
// temporary file beside the target, every byte is checked as written and flushed to the disk, and
// only then is the temporary renamed over the target. A full disk, a full quota, an input/output
// error or a folder that cannot be written leaves the old file exactly as it was and no temporary
// behind, and the caller gets the system's own text for what went wrong.
#pragma once
#include <string>
#include <string_view>

namespace rt {

// False on failure, with the system's text (such as "No space left on device") in *errorText.
// A symbolic link at `path` is kept: the file it points to is replaced.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* errorText = nullptr);

} // namespace rt

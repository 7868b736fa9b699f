// The old string functions on UTF-8 text. They count characters, not bytes: "Café" has length 4.
// A byte that is not part of valid UTF-8 counts as one character of its own. Positions are 1-based
// as in the old runtime; out-of-range counts are clamped, never an error.
#pragma once
#include <string>
#include <string_view>

namespace rt {

int Len(std::string_view s);
std::string Left(std::string_view s, int n);
std::string Right(std::string_view s, int n);
// Mid$(s, start) and Mid$(s, start, length); start counts from 1.
std::string Mid(std::string_view s, int start);
std::string Mid(std::string_view s, int start, int length);
// Position (from 1) of `find` in `s` at or after character `start`; 0 when absent. An empty `find`
// gives `start` (when it is within the text).
int InStr(std::string_view s, std::string_view find);
int InStr(int start, std::string_view s, std::string_view find);
// Blanks (spaces) removed at both ends, at the start, at the end.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);

// Byte length of the UTF-8 character that starts at s[i] (1 for a stray byte).
size_t CharBytes(std::string_view s, size_t i);

} // namespace rt

// The companion tools of the program folder: the capture tool and the two catalogue tools. Each
// is started under one exact lower-case name (the same name serves the existence test), as a
// program with no arguments and no shell in between. None is shipped with the program.
#pragma once
#include <string>

namespace rt {
class Form;
}

inline constexpr const char* CaptureToolName = "vizora";
inline constexpr const char* FontsCatalogToolName = "glifaro";
inline constexpr const char* PicturesCatalogToolName = "movartik";

// The tool's path in the program folder.
std::string CompanionToolPath(const std::string& name);

// True when the program folder holds the tool under its exact name.
bool CompanionToolExists(const std::string& name);

// Starts the tool and returns at once. A tool that cannot be started is not reported to the user;
// a line on standard error says why. False then.
bool StartCompanionTool(const std::string& name);

// The capture command: minimises `window`, runs the capture tool and waits until it has ended
// (the program's windows keep painting, the user's input waits), then maximises `window` again.
// A tool that cannot be started gives the two-second wait instead, so the command always returns.
void RunCaptureTool(rt::Form& window);

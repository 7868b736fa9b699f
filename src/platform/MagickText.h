// The picture library's messages, made fit to show: plain C++, shared with the decoder program.
#pragma once
#include <string>

namespace plat {

// The library's message without its source location ("... reported by coders/x.c:12 (Fn)").
inline std::string MagickReason(const std::string& what)
{
    std::string reason = what;
    if (reason.rfind("Magick: ", 0) == 0)
        reason.erase(0, 8);
    const auto at = reason.find(" reported by ");
    if (at != std::string::npos)
        reason.erase(at);
    // An empty detail comes out as " ()".
    if (reason.size() >= 3 && reason.compare(reason.size() - 3, 3, " ()") == 0)
        reason.erase(reason.size() - 3);
    return reason;
}

}  // namespace plat

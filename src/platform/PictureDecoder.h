// The decoder program (kestrova-decode, beside the executable) as the program's side sees it:
// started on first need with an argument list, kept for the session, started again when it dies,
// and killed, with everything it started, when one picture takes longer than its time limit.
// Inside the platform layer only.
#pragma once
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/PictureFormat.h"

namespace plat::detail {

struct DecoderReply {
    QImage image;         // null on failure
    PixelSize natural;
    std::string error;    // why there is no picture
    std::string message;  // the first thing the libraries said, if anything
};

// How long one picture may take: a few seconds for one shown on a sheet, more, in proportion to
// the pixels, for one drawn at a printer's or an export's resolution. An empty size (the picture's
// own size, not known beforehand) gets the most a picture may take.
int DecodeTimeLimitMs(PixelSize shown);

// Decodes in the decoder program at the size shown in `box` (empty: the picture's own size). A
// crash, a kill or a limit of the decoder is a failure with a reason; the next call starts it again.
DecoderReply DecodeInDecoder(const QByteArray& bytes, PictureFormat format, PixelSize box, bool keepProportions);

// --- for tests ---
// The decoder's process (0 while none runs) and what it achieved of its confinement (the SandboxFlag
// bits of decoder/Protocol.h), starting it when needed.
pid_t DecoderProcessId();
uint32_t DecoderSandbox();
// The folder it works in when it has no namespaces of its own (empty otherwise).
std::string DecoderPrivateFolder();
// Arguments added to its command line from its next start on ("--no-namespaces"); stops it.
void SetDecoderArgumentsForTests(const std::vector<std::string>& arguments);
// Stops it as the program's end does.
void StopDecoder();

}  // namespace plat::detail

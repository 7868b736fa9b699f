// What the program and its picture decoder (kestrova-decode) say to each other over the socket the
// program hands it as standard input and output. Both are built together for one machine, so the
// records go as they lie in memory.
//
//   decoder, once started:  Hello, then the work folder's path (helloFolderLength bytes)
//   program:                Request, then the file's bytes (length bytes)
//   decoder:                Reply, then the error text, the first library message, and the pixels
//                           (width * height 32-bit words 0xAARRGGBB, rows top to bottom)
#pragma once
#include <cstdint>

namespace plat::decoder {

constexpr uint32_t kHelloMagic = 0x4B44484C;     // "KDHL"
constexpr uint32_t kRequestMagic = 0x4B445251;   // "KDRQ"
constexpr uint32_t kReplyMagic = 0x4B445250;     // "KDRP"

// Longest error or message text in a reply.
constexpr uint32_t kMaxText = 1024;

// What the decoder achieved of its confinement.
enum SandboxFlag : uint32_t {
    kOwnNamespaces = 1,    // its own user, mount and network namespaces: no network, a private /tmp
    kSocketsRefused = 2,   // a system-call filter refuses every new socket
    kLimits = 4,           // CPU time, address space, file size and open files limited
    kNoPrivileges = 8,     // no capabilities, no new privileges, not root
};

struct Hello {
    uint32_t magic = kHelloMagic;
    uint32_t sandbox = 0;            // SandboxFlag bits
    uint32_t folderLength = 0;       // the private work folder, as the decoder sees it
    uint32_t reserved = 0;
};

struct Request {
    uint32_t magic = kRequestMagic;
    uint32_t format = 0;             // plat::PictureFormat
    int32_t boxWidth = 0;            // the box to show it in; 0 x 0: the natural size
    int32_t boxHeight = 0;
    uint32_t keepProportions = 1;    // fitted inside the box, else stretched to it
    uint32_t cpuSeconds = 4;         // CPU time this picture may take, Ghostscript's included
    uint64_t length = 0;             // bytes of the file that follow
};

struct Reply {
    uint32_t magic = kReplyMagic;
    uint32_t ok = 0;
    int32_t naturalWidth = 0;        // the picture's own size
    int32_t naturalHeight = 0;
    int32_t width = 0;               // the pixels that follow
    int32_t height = 0;
    uint32_t alpha = 0;              // the pixels carry transparency
    uint32_t errorLength = 0;
    uint32_t messageLength = 0;
    uint32_t reserved = 0;
};

static_assert(sizeof(Hello) == 16 && sizeof(Request) == 32 && sizeof(Reply) == 40);

}  // namespace plat::decoder

// The decoder program's confinement, entered before it reads any picture.
#pragma once
#include <cstdint>
#include <string>

#include <sys/types.h>

namespace plat::decoder {

struct SandboxOptions {
    pid_t parent = 0;                  // the program: the decoder ends when it does
    bool namespaces = true;            // try namespaces of its own first
    uint64_t addressSpace = 2ULL << 30;
    uint64_t fileSize = 1ULL << 30;    // largest file it may write (a rendered page, a temporary)
};

struct SandboxReport {
    uint32_t flags = 0;                // Protocol.h's SandboxFlag bits
    std::string workFolder;            // private, empty; its working and temporary folder
    bool privateFolder = false;        // a folder of the real file system, to be removed at the end
};

// Resource limits; no root; its own user, mount and network namespaces with a private /tmp where
// the system allows them (else a private folder of its own in the temporary folder); no
// capabilities and no new privileges; a system-call filter that refuses sockets; and death with
// the program. Ends the process when the program is already gone.
SandboxReport EnterSandbox(const SandboxOptions& options);

// The CPU time the next picture may take, on top of what the decoder has used so far.
void LimitCpuForNextPicture(unsigned seconds);

// Removes everything inside a folder (not the folder).
void EmptyFolder(const std::string& folder);

}  // namespace plat::decoder

// The processes running now, from /proc: for the tests that check what a program left behind.
#pragma once
#include <string>
#include <vector>

#include <sys/types.h>

struct ProcessInfo {
    pid_t pid = 0;
    char state = '?';   // 'Z' once it has ended and waits for its parent
    pid_t parent = 0;
    pid_t group = 0;    // its process group
    std::string name;
};

std::vector<ProcessInfo> Processes();

// The live processes of a process group (a session of its own keeps whatever it started, even
// once orphaned).
std::vector<pid_t> LiveInGroup(pid_t group);

// Starting other programs: always a program and a list of arguments, never a command line a shell
// would read, so blanks, quotes and shell characters in a path reach the program unchanged.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace plat {

class ProgramService {
public:
    virtual ~ProgramService() = default;

    // `program` is a path (a bare name is looked up in PATH). Starts the program and returns at
    // once; false (error says why) when it could not be started.
    virtual bool Start(const std::string& program, const std::vector<std::string>& args,
                       std::string* error = nullptr) = 0;
    // Starts the program and returns when it has ended, processing the program's own events
    // meanwhile (its windows keep painting; user input waits until the end). exitCode gets the program's exit status (-1 after a
    // crash). False when it could not be started.
    virtual bool RunAndWait(const std::string& program, const std::vector<std::string>& args,
                            int* exitCode = nullptr, std::string* error = nullptr) = 0;
    // Hands a web address, or a document by its path, to the desktop's handler.
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual bool OpenDocument(const std::string& path) = 0;
};

ProgramService& Programs();
// Installs a service; a null pointer puts the Qt one back. Returns the previous one.
std::unique_ptr<ProgramService> SetProgramService(std::unique_ptr<ProgramService> service);
std::unique_ptr<ProgramService> MakeSystemProgramService();

// True when the folder holds an executable regular file whose name is exactly `name` (letter case
// included, whatever the file system): the same name then serves for the start.
bool ProgramExists(const std::string& folder, const std::string& name);

}  // namespace plat

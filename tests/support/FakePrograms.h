// Records the programs the code under test would start, instead of starting them, and answers
// from what the test sets. Installed for one test by the guard.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Programs.h"

namespace testsupport {

class FakeProgramService : public plat::ProgramService {
public:
    struct Call {
        std::string kind;   // "start", "wait", "url", "document"
        std::string program;
        std::vector<std::string> args;
    };
    std::vector<Call> calls;
    bool startSucceeds = true;   // answer of Start and RunAndWait
    int exitCode = 0;            // what RunAndWait reports
    bool openSucceeds = true;    // answer of OpenUrl and OpenDocument

    bool Start(const std::string& program, const std::vector<std::string>& args, std::string* error) override
    {
        calls.push_back({"start", program, args});
        if (!startSucceeds && error)
            *error = "cannot start " + program;
        return startSucceeds;
    }
    bool RunAndWait(const std::string& program, const std::vector<std::string>& args, int* code,
                    std::string* error) override
    {
        calls.push_back({"wait", program, args});
        if (code)
            *code = startSucceeds ? exitCode : -1;
        if (!startSucceeds && error)
            *error = "cannot start " + program;
        return startSucceeds;
    }
    bool OpenUrl(const std::string& url) override
    {
        calls.push_back({"url", url, {}});
        return openSucceeds;
    }
    bool OpenDocument(const std::string& path) override
    {
        calls.push_back({"document", path, {}});
        return openSucceeds;
    }
};

class FakeProgramsGuard {
public:
    FakeProgramsGuard()
    {
        auto service = std::make_unique<FakeProgramService>();
        fake_ = service.get();
        previous_ = plat::SetProgramService(std::move(service));
    }
    ~FakeProgramsGuard() { plat::SetProgramService(std::move(previous_)); }
    FakeProgramsGuard(const FakeProgramsGuard&) = delete;
    FakeProgramsGuard& operator=(const FakeProgramsGuard&) = delete;

    FakeProgramService& operator*() { return *fake_; }
    FakeProgramService* operator->() { return fake_; }

private:
    FakeProgramService* fake_ = nullptr;
    std::unique_ptr<plat::ProgramService> previous_;
};

}  // namespace testsupport

// Opening the picture library module: looked for by a fixed name in the program folder, beside the
// executable and in the installed library folder.
#include "platform/PictureEncoder.h"

#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

#include <QCoreApplication>

#include "platform/Paths.h"
#include "platform/magick/EncoderModule.h"

namespace plat::detail {
namespace {

// Finds the picture library module on disk, loads it and hands out its table of functions. Open
// does the work once: it takes the first readable file ModulePath finds, asks its entry function
// for the table, checks the version and starts the library. PictureLibrary keeps the outcome,
// success or failure, for the rest of the process.
struct Opened {
    const magick::EncoderModule* module = nullptr;
    std::string error;
};

std::string ModulePath()
{
    const std::string exeDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath().toStdString() : std::string();
    // The order is the preference: the first folder with a readable module wins, even if that
    // module is then refused.
    std::vector<std::string> folders = {ProgramFolder(), exeDir};
    if (!exeDir.empty())
        folders.push_back(JoinPath(exeDir, KESTROVA_MODULE_FOLDER));
    for (const std::string& folder : folders) {
        if (folder.empty())
            continue;
        const std::string path = JoinPath(folder, magick::kModuleFile);
        if (::access(path.c_str(), R_OK) == 0)
            return path;
    }
    return {};
}

Opened Open()
{
    Opened out;
    const std::string path = ModulePath();
    if (path.empty()) {
        out.error = std::string("the picture library module ") + magick::kModuleFile + " is missing";
        return out;
    }
    // RTLD_NOW makes an unresolved symbol fail here rather than in a later call; RTLD_LOCAL keeps
    // the module's symbols out of the lookup of libraries loaded afterwards.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        out.error = std::string("the picture library could not be loaded: ") + (reason ? reason : path);
        return out;
    }
    using Entry = const magick::EncoderModule* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, magick::kModuleEntry));
    const magick::EncoderModule* module = entry ? entry() : nullptr;
    // Checked before anything else in the table is used, since another version may lay it out
    // differently.
    if (!module || module->version != magick::kModuleVersion) {
        ::dlclose(handle);
        out.error = "the picture library module " + path + " does not belong to this program";
        return out;
    }
    // Kept open to the end: the library's own state lives as long as the process.
    module->start(ProgramFolder());
    out.module = module;
    return out;
}

}  // namespace

const magick::EncoderModule* PictureLibrary(std::string* error)
{
    // The language runs this initialiser once, even when several threads arrive together; the
    // others wait for it.
    static const Opened opened = Open();
    if (!opened.module && error)
        *error = opened.error;
    return opened.module;
}

}  // namespace plat::detail

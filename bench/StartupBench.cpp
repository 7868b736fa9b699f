// Start-up as a whole process: from exec to the new-project dialog drawn (the program's own start-up
// code, the splash's two seconds left out: helpers/StartupToDialog.cpp), against a bare Qt Widgets
// program that shows one window and ends once it is drawn (helpers/BareQtWindow.cpp). Both are
// started in turn, eleven times each after one run to warm the caches, with private HOME and XDG
// folders; the figures are the medians. Target: within 2x. Exits with 2 when it is missed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kRuns = 11;

// Milliseconds from the start of `program` to its end; negative when it did not end well.
double TimeRun(const std::string& program)
{
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    char folder[] = "/tmp/kestrova-startup-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string root = folder;
    for (const char* sub : {"/home", "/config", "/data", "/cache", "/runtime"})
        (void)std::system(("mkdir -p -m 700 '" + root + sub + "'").c_str());
    setenv("HOME", (root + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    const std::string program = std::string(KESTROVA_BENCH_HELPERS) + "/startup_to_dialog";
    const std::string bare = std::string(KESTROVA_BENCH_HELPERS) + "/bare_qt_window";
    std::vector<double> mine, floor;
    bool ran = TimeRun(program) >= 0 && TimeRun(bare) >= 0;
    for (int i = 0; ran && i < kRuns; ++i) {
        const double a = TimeRun(program), b = TimeRun(bare);
        ran = a >= 0 && b >= 0;
        mine.push_back(a);
        floor.push_back(b);
    }
    (void)std::system(("rm -rf '" + root + "'").c_str());
    if (!ran) {
        std::printf("start-up: a run did not end well (no figures)\n");
        return 2;
    }
    const double m = Median(mine), f = Median(floor), ratio = m / f;
    std::printf("start-up to the new-project dialog drawn: %.1f ms, bare Qt window drawn: %.1f ms: %.2fx (target 2x)%s\n",
                m, f, ratio, ratio <= 2.0 ? "" : "  MISSED");
    return ratio <= 2.0 ? 0 : 2;
}

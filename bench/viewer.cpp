// The shipped viewer, mvantaview (beside this program's folder, or
// $MV_VIEWER), run without a display until it has written the page's
// picture and exited:
// - its start on an empty 2D page (an HTML page whose object element names
//   an empty page file): the child's CPU time (user and system) a start, and
//   cpu_ratio_to_limit, its ratio to half of the 0.4 s the viewer took
//   before its heavy libraries were loaded on first use;
// - the memory a curve takes: the viewer's peak resident size on a page of
//   1,000 y=f(x) curves (typed into a page and saved by this program) less
//   its size on a page of 100 such curves, per curve added, and its ratio to
//   the 16 KB a curve may take. Against the small page, not the empty one,
//   so that what the program keeps whatever the page holds is left out.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/mvbenchsavedpage.h"
#include "bench/mvbenchviewer.h"

extern char** environ;

namespace {

constexpr double LimitSeconds = 0.2;
constexpr int FewCurves = 100;
constexpr int Curves = 1000;
constexpr double LimitBytesPerCurve = 16 * 1024;

// A folder with the empty page and the viewer's settings.
class mvstartfolder {
public:
    mvstartfolder() {
        char pattern[] = "/tmp/mvviewerstartXXXXXX";
        folder_ = mkdtemp(pattern) != nullptr ? pattern : "";
        made_ = !folder_.empty() && SaveBenchGraphPage(folder_ + "/" + EmptyPageFile, 0);
        std::ofstream(Page()) << EmptyPageHtml;
    }
    ~mvstartfolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    mvstartfolder(const mvstartfolder&) = delete;
    mvstartfolder& operator=(const mvstartfolder&) = delete;

    bool IsMade() const { return made_; }
    std::string Page() const { return folder_ + "/empty.html"; }
    std::string CurvesPage(int count) const { return folder_ + "/curves" + std::to_string(count) + ".mvg2d"; }
    std::string Picture() const { return folder_ + "/empty.png"; }
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    bool made_ = false;
};

struct mvviewerrun {
    bool ran = false;
    double cpuSeconds = 0;
    double peakBytes = 0;
};

// The viewer on the page given, to its exit.
mvviewerrun RunViewer(const std::string& viewer, const mvstartfolder& folder, std::string page) {
    std::vector<std::string> environment = {"MV_DISPLAY=headless", "MV_SETTINGS_DIR=" + folder.Folder()};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (!text.starts_with("MV_DISPLAY=") && !text.starts_with("MV_SETTINGS_DIR=")) {
            environment.push_back(text);
        }
    }
    std::vector<char*> envp;
    for (std::string& text : environment) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);
    std::string screenshot = "--screenshot";
    std::string picture = folder.Picture();
    std::string program = viewer;
    char* argv[] = {program.data(), screenshot.data(), picture.data(), page.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, viewer.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    mvviewerrun run;
    if (spawned != 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return run;
    }
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    run.ran = true;
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;
    return run;
}

// A page of the curves, saved where the folder keeps it: true when saved.
bool SaveCurvesPage(const mvstartfolder& folder, int count) {
    return SaveBenchGraphPage(folder.CurvesPage(count), count);
}

void BM_ViewerStartOnEmptyPage(benchmark::State& state) {
    const std::string viewer = ViewerPath();
    mvstartfolder folder;
    if (!folder.IsMade()) {
        state.SkipWithError("no folder for the page");
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        const mvviewerrun run = RunViewer(viewer, folder, folder.Page());
        if (!run.ran) {
            state.SkipWithError("the viewer failed");
            return;
        }
        cpu += run.cpuSeconds;
        state.SetIterationTime(run.cpuSeconds);
    }
    const double perStart = cpu / static_cast<double>(state.iterations());
    state.counters["cpu_s"] = perStart;
    state.counters["cpu_ratio_to_limit"] = perStart / LimitSeconds;
}
BENCHMARK(BM_ViewerStartOnEmptyPage)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The time is the viewer's CPU time on the page of curves.
void BM_ViewerMemoryPerCurve(benchmark::State& state) {
    const std::string viewer = ViewerPath();
    mvstartfolder folder;
    if (!folder.IsMade() || !SaveCurvesPage(folder, FewCurves) || !SaveCurvesPage(folder, Curves)) {
        state.SkipWithError("the page of curves could not be made");
        return;
    }
    double perCurve = 0;
    for (auto _ : state) {
        const mvviewerrun few = RunViewer(viewer, folder, folder.CurvesPage(FewCurves));
        const mvviewerrun curves = RunViewer(viewer, folder, folder.CurvesPage(Curves));
        if (!few.ran || !curves.ran) {
            state.SkipWithError("the viewer failed");
            return;
        }
        perCurve += (curves.peakBytes - few.peakBytes) / (Curves - FewCurves);
        state.SetIterationTime(curves.cpuSeconds);
    }
    perCurve /= static_cast<double>(state.iterations());
    state.counters["bytes_per_curve"] = perCurve;
    state.counters["ratio_to_limit"] = perCurve / LimitBytesPerCurve;
}
BENCHMARK(BM_ViewerMemoryPerCurve)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The shipped viewer's live start beside a bare GTK 3 program
// (bench/baregtk/mvbaregtkwindow, built with the benchmarks) that shows an
// 800 x 600 window. Each program is started on an X server of this
// program's own (Xvfb), the viewer on an empty 2D page of 800 x 600 pixels
// (an HTML page naming an empty page file),
// the bare program on its empty window, in the same environment, and is
// killed once it has settled (SettleSpan): its start's CPU time is that of
// all its threads by then, its wall time that from the spawn until 98% of
// that CPU time was used. Either pauses mid-start on a loaded machine, so
// a start is not taken to end at the first pause.
// The programs alternate; the counters give the medians of each and the
// viewer's ratios to the bare program's.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/mvbenchsavedpage.h"
#include "bench/mvbenchviewer.h"

extern char** environ;

namespace {

using stopwatch = std::chrono::steady_clock;
// Each program runs this long from its spawn (and at least a second after
// its window is mapped), long after either has settled: its CPU time by
// then is its start's. The start's wall time ends when 98% of that CPU time
// is used, so that a stray tick afterwards does not count.
constexpr auto SettleSpan = std::chrono::milliseconds(2000);
constexpr auto SettledAfterMap = std::chrono::milliseconds(1000);
constexpr double StartedShare = 0.98;
constexpr auto Patience = std::chrono::seconds(60);
constexpr int Runs = 5;

std::string BareGtkPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "mvbaregtkwindow").string();
}

// Xvfb on a free display number, with this program's connection watching
// for top-level windows to be mapped; stopped with the object.
class mvbenchxserver {
public:
    mvbenchxserver() {
        int channel[2];
        if (pipe(channel) != 0) {
            return;
        }
        const std::string fd = std::to_string(channel[1]);
        const char* arguments[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                                   "1024x768x24", "-nolisten",  "tcp",      nullptr};
        server_ = fork();
        if (server_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(channel[0]);
            execvp("Xvfb", const_cast<char**>(arguments));
            _exit(127);
        }
        close(channel[1]);
        std::string number;
        pollfd ready{channel[0], POLLIN, 0};
        char c = 0;
        while (server_ > 0 && poll(&ready, 1, 20000) == 1 && read(channel[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(channel[0]);
        name_ = ":" + number;
        if (number.empty()) {
            return;
        }
        connection_ = xcb_connect(name_.c_str(), nullptr);
        if (xcb_connection_has_error(connection_) != 0) {
            return;
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        running_ = true;
        Drain();
    }
    ~mvbenchxserver() {
        if (connection_ != nullptr) {
            xcb_disconnect(connection_);
        }
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    mvbenchxserver(const mvbenchxserver&) = delete;
    mvbenchxserver& operator=(const mvbenchxserver&) = delete;

    bool IsRunning() const { return running_; }
    const std::string& Name() const { return name_; }

    // Forgets the maps seen so far (after a round trip, so that all have come).
    void Drain() {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            std::free(event);
        }
    }
    // Waits until a top-level window is mapped: false when none is by the
    // deadline.
    bool WaitForMap(stopwatch::time_point deadline) {
        while (stopwatch::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                                    reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect == 0;
                std::free(event);
                if (mapped) {
                    return true;
                }
            }
            pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&ready, 1, 5);
        }
        return false;
    }

private:
    pid_t server_ = 0;
    std::string name_;
    xcb_connection_t* connection_ = nullptr;
    bool running_ = false;
};

struct mvstart {
    bool started = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
};

double CpuSecondsOf(clockid_t clock) {
    timespec used{};
    clock_gettime(clock, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

// Runs the program until it has settled after mapping its window, and
// kills it.
mvstart RunUntilStarted(mvbenchxserver& server, const std::vector<std::string>& arguments,
                        const std::string& settings) {
    std::vector<std::string> environment = {"DISPLAY=" + server.Name(), "GSETTINGS_BACKEND=memory",
                                            "NO_AT_BRIDGE=1", "MV_SETTINGS_DIR=" + settings};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const bool replaced =
            std::any_of(environment.begin(), environment.begin() + 4, [&](const std::string& own) {
                return text.starts_with(own.substr(0, own.find('=') + 1));
            });
        if (!replaced && !text.starts_with("MV_DISPLAY=")) {
            environment.push_back(text);
        }
    }
    std::vector<char*> envp;
    for (std::string& text : environment) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> argumentTexts = arguments;
    std::vector<char*> argv;
    for (std::string& text : argumentTexts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    server.Drain();
    mvstart run;
    const auto start = stopwatch::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return run;
    }
    clockid_t clock{};
    const bool timed = clock_getcpuclockid(child, &clock) == 0;
    if (timed && server.WaitForMap(start + Patience)) {
        // The CPU time used as it grows, until the settling span has passed
        // (from the spawn, and at least SettledAfterMap after the map).
        const auto end = std::max(start + SettleSpan, stopwatch::now() + SettledAfterMap);
        std::vector<std::pair<stopwatch::time_point, double>> used = {
            {stopwatch::now(), CpuSecondsOf(clock)}};
        while (stopwatch::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (const double now = CpuSecondsOf(clock); now != used.back().second) {
                used.emplace_back(stopwatch::now(), now);
            }
        }
        const double total = used.back().second;
        const auto done = std::find_if(used.begin(), used.end(), [&](const auto& point) {
            return point.second >= StartedShare * total;
        });
        run.started = true;
        run.wallSeconds = std::chrono::duration<double>(done->first - start).count();
        run.cpuSeconds = total;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_LiveStartAgainstBareGtk(benchmark::State& state) {
    mvbenchxserver server;
    if (!server.IsRunning()) {
        state.SkipWithError("Xvfb could not be started");
        return;
    }
    char pattern[] = "/tmp/mvviewerliveXXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no folder for the page");
        return;
    }
    const std::string folder = pattern;
    const std::string page = folder + "/empty.html";
    std::ofstream(page) << EmptyPageHtml;
    if (!SaveBenchGraphPage(folder + "/" + EmptyPageFile, 0)) {
        state.SkipWithError("the empty page could not be saved");
        return;
    }
    const std::vector<std::string> viewer = {ViewerPath(), page};
    const std::vector<std::string> bare = {BareGtkPath()};
    std::vector<double> viewerWall, viewerCpu, bareWall, bareCpu;
    for (auto _ : state) {
        const mvstart yardstick = RunUntilStarted(server, bare, folder);
        const mvstart shown = RunUntilStarted(server, viewer, folder);
        if (!yardstick.started || !shown.started) {
            state.SkipWithError(yardstick.started ? "the viewer did not start"
                                                  : "the bare GTK program did not start");
            break;
        }
        bareWall.push_back(yardstick.wallSeconds);
        bareCpu.push_back(yardstick.cpuSeconds);
        viewerWall.push_back(shown.wallSeconds);
        viewerCpu.push_back(shown.cpuSeconds);
        state.SetIterationTime(shown.wallSeconds);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (viewerWall.empty()) {
        return;
    }
    state.counters["viewer_wall_ms"] = Median(viewerWall) * 1e3;
    state.counters["viewer_cpu_ms"] = Median(viewerCpu) * 1e3;
    state.counters["gtk_wall_ms"] = Median(bareWall) * 1e3;
    state.counters["gtk_cpu_ms"] = Median(bareCpu) * 1e3;
    state.counters["wall_ratio"] = Median(viewerWall) / Median(bareWall);
    state.counters["cpu_ratio"] = Median(viewerCpu) / Median(bareCpu);
}
BENCHMARK(BM_LiveStartAgainstBareGtk)->UseManualTime()->Iterations(Runs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

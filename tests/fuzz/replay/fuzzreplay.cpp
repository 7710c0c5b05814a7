// Runs a fuzz harness over every file of the given corpus folders (and any
// files given directly), once each, without libFuzzer: the regression replay
// of the test build. A crash, a sanitizer report or a broken property ends
// the run with the path of the input that was running printed after it.
// Fails when no input was found, so a lost corpus does not pass unnoticed.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
// Present when the program runs with a sanitizer.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

// The path of the input being run, for the report of a run that dies.
std::string running;
volatile std::sig_atomic_t reported = 0;

// Called as the process dies: by the sanitizers after their report, and on
// abort() (a broken property, or a sanitizer that aborts on error). Only
// async-signal-safe calls.
void ReportRunningInput() {
    if (reported != 0 || running.empty()) {
        return;
    }
    reported = 1;
    static const char prefix[] = "\nthe input that was running: ";
    ssize_t ignored = write(STDERR_FILENO, prefix, sizeof prefix - 1);
    ignored = write(STDERR_FILENO, running.data(), running.size());
    ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
}

void OnAbort(int signal) {
    ReportRunningInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::vector<std::filesystem::path> CollectInputs(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (!std::filesystem::is_directory(path)) {
            inputs.push_back(path);
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// The whole file in a block of exactly its size, so that the address
// sanitizer catches a read one byte past the input.
bool RunInput(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::unique_ptr<uint8_t[]> data(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), data.get());
    running = path.string();
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGABRT, OnAbort);
    if (__sanitizer_set_death_callback != nullptr) {
        __sanitizer_set_death_callback(ReportRunningInput);
    }
    if (LLVMFuzzerInitialize != nullptr) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    const std::vector<std::filesystem::path> inputs = CollectInputs(argc, argv);
    size_t run = 0;
    for (const auto& path : inputs) {
        run += RunInput(path) ? 1 : 0;
    }
    std::printf("replayed %zu of %zu inputs\n", run, inputs.size());
    return run > 0 && run == inputs.size() ? 0 : 1;
}

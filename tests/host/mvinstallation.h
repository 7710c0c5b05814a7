// The build installed as a user's machine has it: cmake --install into a
// temporary prefix, once per test process, removed when the process ends.
// Its programs are run from a folder of their own, traced (strace), so
// that a test can tell whether they touched the source or build folders.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class mvinstallation {
public:
    // The installation of this process; its prefix is empty when
    // cmake --install failed.
    static const mvinstallation& Get();
    ~mvinstallation();
    mvinstallation(const mvinstallation&) = delete;
    mvinstallation& operator=(const mvinstallation&) = delete;

    const std::filesystem::path& Prefix() const { return prefix_; }
    std::filesystem::path Program(const std::string& name) const { return prefix_ / "bin" / name; }
    std::filesystem::path Data() const { return prefix_ / "share" / "mirovanta"; }

    // The shell text that runs the command after it in the run folder,
    // traced into the trace folder, with the sanitizers' suppression files
    // read from copies (the ones named in the environment lie in the source).
    std::string TracedRun() const;
    // The files that the runs since the last call touched under the source
    // or build folders (each as the trace names it); the traces are removed.
    std::vector<std::string> TakeForbiddenPaths() const;

private:
    mvinstallation();

    std::filesystem::path folder_;
    std::filesystem::path prefix_;
    std::string environment_;
};

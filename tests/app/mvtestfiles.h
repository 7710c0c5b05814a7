// File helpers of the page-file tests: a temporary folder removed with its
// content, whole-file reads and writes, and a limit on the size of the files
// the process writes, which makes writing fail as on a full disk.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/mvstring.h"

class mvtestfolder {
public:
    mvtestfolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mvpage-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~mvtestfolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    mvtestfolder(const mvtestfolder&) = delete;
    mvtestfolder& operator=(const mvtestfolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& Path() const { return path_; }
    // The names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

// A path as the pages and the programs take it.
inline mvstring PathText(const std::filesystem::path& path) {
    return mvstring::FromUtf8(path.string());
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// While it lives, no file of the process can grow past the given size: a
// write beyond it fails (EFBIG), as on a full disk, and the signal that
// would otherwise end the process is ignored.
class mvscopedfilesizelimit {
public:
    explicit mvscopedfilesizelimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        const rlimit limit = {bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~mvscopedfilesizelimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    mvscopedfilesizelimit(const mvscopedfilesizelimit&) = delete;
    mvscopedfilesizelimit& operator=(const mvscopedfilesizelimit&) = delete;

private:
    rlimit previous_ = {};
    void (*previousHandler_)(int) = nullptr;
};

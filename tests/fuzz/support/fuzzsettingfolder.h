// The temporary folder a harness runs in: made on construction, with the
// settings store, the configuration folder and the display choice pointed
// at it (headless) from then on, so that a run never touches the user's
// settings or screen; removed with everything in it on destruction. In
// memory where the system offers it, so that writing files stays quick.
// Made before the application or the control library starts, which read
// their settings from there.
#pragma once

#include <filesystem>
#include <string_view>

class fuzzsettingfolder {
public:
    fuzzsettingfolder();
    ~fuzzsettingfolder();
    fuzzsettingfolder(const fuzzsettingfolder&) = delete;
    fuzzsettingfolder& operator=(const fuzzsettingfolder&) = delete;

    const std::filesystem::path& Path() const { return folder_; }
    // A file of the folder by its name.
    std::filesystem::path File(std::string_view name) const { return folder_ / name; }
    // Removes every file of the folder.
    void RemoveFiles() const;

private:
    std::filesystem::path folder_;
};

// A temporary folder standing in for the one that holds the library: an
// application module compiled by rcgen from the given strings, and language
// modules compiled into its "Languages" folder. The module is freed and the
// folder removed when the object goes.
#pragma once

#include <filesystem>
#include <string>

#include "platform/win/windef.h"

class mvtestapplicationfolder {
public:
    // ownStrings: the body of the application module's string table.
    explicit mvtestapplicationfolder(const std::string& ownStrings);
    ~mvtestapplicationfolder();
    mvtestapplicationfolder(const mvtestapplicationfolder&) = delete;
    mvtestapplicationfolder& operator=(const mvtestapplicationfolder&) = delete;

    // The application module, loaded from the folder.
    HINSTANCE Module() const { return module_; }
    const std::filesystem::path& Folder() const { return folder_; }

    // Compiles Languages/<fileName> from a string-table body; true when rcgen
    // succeeded.
    bool AddLanguageModule(const std::string& fileName, const std::string& strings);
    // Writes a file of the given text below the folder, making its folders.
    void AddFile(const std::filesystem::path& relativePath, const std::string& text);

private:
    bool Compile(const std::filesystem::path& output, const std::string& strings);

    std::filesystem::path folder_;
    HINSTANCE module_ = nullptr;
};

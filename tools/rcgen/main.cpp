// rcgen --cpp OUTPUT.cpp --name LIBRARY [--function NAME --header HEADER] SOURCE.rc...
// rcgen --module OUTPUT SOURCE.rc...
// Compiles text resources; see rcsource.h for the format. Writes the output
// only when it changed, so an unchanged resource set rebuilds nothing.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "rcsource.h"
#include "rcwriter.h"

namespace {

// Turns the command line into one output file: the arguments are parsed and checked, each source
// is read and parsed into a shared list of resources, and that list becomes one binary module
// image. The image is then written either as it is or wrapped in C++ source. Failures travel as
// exceptions to main, which prints the message and returns 1. As output comes last, a parse error
// leaves an existing output untouched.
struct options {
    std::string cppOutput;
    std::string moduleOutput;
    rcgen::librarysourcenames names;
    std::vector<std::string> sources;
};

options ParseArguments(int argc, char** argv) {
    options parsed;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // Captures i by reference and moves it on to the value, so the loop's own increment then
        // lands on the next option. For "--cpp a.cpp x.rc", i goes from 1 to 2 here and the loop
        // continues at 3.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw std::runtime_error(argument + " needs a value");
            }
            return argv[++i];
        };
        if (argument == "--cpp") {
            parsed.cppOutput = value();
        } else if (argument == "--module") {
            parsed.moduleOutput = value();
        } else if (argument == "--name") {
            parsed.names.libraryName = value();
        } else if (argument == "--function") {
            parsed.names.function = value();
        } else if (argument == "--header") {
            parsed.names.header = value();
        } else {
            parsed.sources.push_back(argument);
        }
    }
    // The two are equal when both outputs are missing or both are given, so one comparison rejects
    // both cases.
    if (parsed.cppOutput.empty() == parsed.moduleOutput.empty()) {
        throw std::runtime_error("give exactly one of --cpp and --module");
    }
    if (!parsed.cppOutput.empty() && parsed.names.libraryName.empty()) {
        throw std::runtime_error("--cpp needs --name");
    }
    return parsed;
}

std::string ReadFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        throw std::runtime_error(fileName + ": cannot be read");
    }
    std::ostringstream text;
    // For an empty file this insertion sets the stream's fail bit, but str() still returns an
    // empty string, so an empty source is not an error here.
    text << file.rdbuf();
    return text.str();
}

void WriteIfChanged(const std::string& fileName, const std::string& content) {
    std::ifstream existing(fileName, std::ios::binary);
    if (existing) {
        std::ostringstream old;
        old << existing.rdbuf();
        if (old.str() == content) {
            return;
        }
    }
    // The temporary sits beside the target, so the rename stays within one directory.
    const std::string temporary = fileName + ".tmp";
    {
        // The inner block closes the stream before the rename. A failed open or write also shows
        // up in the flush check, since the stream keeps its error state.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!file.flush()) {
            throw std::runtime_error(fileName + ": cannot be written");
        }
    }
    if (std::rename(temporary.c_str(), fileName.c_str()) != 0) {
        throw std::runtime_error(fileName + ": cannot be written");
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        const options parsed = ParseArguments(argc, argv);
        std::vector<rcgen::resource> resources;
        // Sources are parsed in command-line order into the same list, so later files add to what
        // earlier ones gave.
        for (const std::string& source : parsed.sources) {
            rcgen::ParseResourceSource(source, ReadFile(source), resources);
        }
        const std::vector<uint8_t> image = rcgen::BuildModuleImage(resources);
        if (!parsed.cppOutput.empty()) {
            WriteIfChanged(parsed.cppOutput, rcgen::BuildLibrarySource(image, parsed.names));
        } else {
            WriteIfChanged(parsed.moduleOutput, std::string(image.begin(), image.end()));
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "rcgen: " << error.what() << '\n';
        return 1;
    }
}

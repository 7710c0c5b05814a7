// The 2D graph page of the page harness and of its seeds, and the setting
// both run in. The page is a small top-level window on the headless display,
// hidden unless a user is to work in it (which costs the painting of every
// change);
// the setting makes every run alike (English locale, a clock that stands
// still, settings and files in a temporary folder of its own) and provides
// the application object that a page needs to lay itself out and paint.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIComplexNumbersChild.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/TMVantaMDIStatisticsChild.h"
#include "fuzz/support/fuzzsettingfolder.h"
#include "platform/win/clock.h"
#include "platform/win/locale.h"

class fuzzgraphpage : public TMVantaMDIGraphChild {
public:
    // Small, so that painting stays quick: the curves are sampled per pixel.
    static constexpr int Width = 160;
    static constexpr int Height = 120;

    explicit fuzzgraphpage(bool visible = false);
};

// The 3D page of the page harness: the same small window, its device on
// the software rasteriser.
class fuzz3dpage : public TMVantaMDIDirectX3dGraphChild {
public:
    explicit fuzz3dpage(bool visible = false);
};

// The complex-numbers page of the page harness: the same small window.
class fuzzcomplexpage : public TMVantaMDIComplexNumbersChild {
public:
    explicit fuzzcomplexpage(bool visible = false);
};

// The statistics page of the page harness: the same small window.
class fuzzstatisticspage : public TMVantaMDIStatisticsChild {
public:
    explicit fuzzstatisticspage(bool visible = false);
};

class fuzzpagesetting {
public:
    // A file of the setting's folder by its name.
    std::filesystem::path File(std::string_view name) const { return folder_.File(name); }
    // Removes every file of the folder.
    void RemoveFiles() const { folder_.RemoveFiles(); }

    mvscopedmanualclock& Clock() { return clock_; }

private:
    // The folder comes first: the environment points at it before the
    // application starts.
    fuzzsettingfolder folder_;
    mvscopedlocale english_{0x0409};
    mvscopedmanualclock clock_{1000};
    TMVantaApp application_;
};

// The bytes of a whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
// Replaces the file with the bytes: false when they could not all be written.
bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// The page as its writer puts it into memory (frame, body and history).
std::string PageImage(TMVantaMDIBaseChild& page);
// Paints the page's scene into a memory bitmap of the page's size, under the
// page's own mapping.
void PaintIntoMemory(TMVantaMDIBaseChild& page);

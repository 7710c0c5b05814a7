#include "fuzz/support/fuzzpage.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/mvmemoryoutstream.h"
#include "platform/owl/TBitmap.h"
#include "platform/owl/TMemoryDC.h"
#include "platform/owl/TScreenDC.h"
#include "platform/win/winmessages.h"

namespace {

// A new temporary folder, which the settings store and the display choice
// follow from now on: a run never touches the user's settings or screen.
// In memory where the system offers it, so that saving a page (which syncs
// the file and its folder) stays quick.
std::filesystem::path MakeSettingFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "mvfuzzpage-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    setenv("MV_SETTINGS_DIR", pattern.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (std::filesystem::path(pattern) / "xdg").c_str(), 1);
    setenv("MV_DISPLAY", "headless", 1);
    return pattern;
}

} // namespace

fuzzgraphpage::fuzzgraphpage(bool visible) : TMVantaMDIGraphChild(nullptr) {
    Attr.X = 0;
    Attr.Y = 0;
    Attr.W = Width;
    Attr.H = Height;
    Attr.Style = WS_POPUP | (visible ? WS_VISIBLE : 0);
}

fuzzpagesetting::fuzzpagesetting() : folder_(MakeSettingFolder()) {}

fuzzpagesetting::~fuzzpagesetting() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void fuzzpagesetting::RemoveFiles() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

std::string PageImage(TMVantaMDIBaseChild& page) {
    std::stringbuf buffer(std::ios::out);
    mvmemoryoutstream os(&buffer, false);
    page.WritePage(os);
    return buffer.str();
}

void PaintIntoMemory(TMVantaMDIGraphChild& page) {
    const TScreenDC screen;
    TMemoryDC memory(screen);
    const TBitmap bitmap(screen, fuzzgraphpage::Width, fuzzgraphpage::Height);
    memory.SelectObject(bitmap);
    page.PrepareDC(memory);
    page.PaintScene(memory);
    memory.RestoreBitmap();
}

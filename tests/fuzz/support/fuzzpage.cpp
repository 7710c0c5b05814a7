/*
 * Gives the four page classes one small popup frame, and moves pages and files to and from byte
 * strings. A page can be written to memory with PageImage or painted off screen with
 * PaintIntoMemory, which uses the same width and height as the frame.
 */
#include "fuzz/support/fuzzpage.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "core/mvmemoryoutstream.h"
#include "platform/owl/TBitmap.h"
#include "platform/owl/TMemoryDC.h"
#include "platform/owl/TScreenDC.h"
#include "platform/win/winmessages.h"

namespace {

void PlaceSmall(TWindow& page, bool visible) {
    page.Attr.X = 0;
    page.Attr.Y = 0;
    page.Attr.W = fuzzgraphpage::Width;
    page.Attr.H = fuzzgraphpage::Height;
    page.Attr.Style = WS_POPUP | (visible ? WS_VISIBLE : 0);
}

} // namespace

fuzzgraphpage::fuzzgraphpage(bool visible) : TMVantaMDIGraphChild(nullptr) {
    PlaceSmall(*this, visible);
}

fuzz3dpage::fuzz3dpage(bool visible) : TMVantaMDIDirectX3dGraphChild(nullptr) {
    PlaceSmall(*this, visible);
}

fuzzcomplexpage::fuzzcomplexpage(bool visible) : TMVantaMDIComplexNumbersChild(nullptr) {
    PlaceSmall(*this, visible);
}

fuzzstatisticspage::fuzzstatisticspage(bool visible) : TMVantaMDIStatisticsChild(nullptr) {
    PlaceSmall(*this, visible);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that did not open yields an iterator already at its end, hence the empty string.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the check must come after it to notice a write
    // that fails only then.
    file.close();
    return !file.fail();
}

std::string PageImage(TMVantaMDIBaseChild& page) {
    std::stringbuf buffer(std::ios::out);
    mvmemoryoutstream os(&buffer, false);
    page.WritePage(os);
    return buffer.str();
}

void PaintIntoMemory(TMVantaMDIBaseChild& page) {
    const TScreenDC screen;
    TMemoryDC memory(screen);
    const TBitmap bitmap(screen, fuzzgraphpage::Width, fuzzgraphpage::Height);
    memory.SelectObject(bitmap);
    // The mapping has to be set on the memory context before the scene is drawn through it.
    page.PrepareDC(memory);
    page.PaintScene(memory);
    // The bitmap is declared after the context and so is destroyed first; it must be deselected by
    // then.
    memory.RestoreBitmap();
}

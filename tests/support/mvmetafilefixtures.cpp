#include "mvmetafilefixtures.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>

extern "C" {
#include <uemf.h>
#include <uwmf.h>
}

namespace {

constexpr int PictureWidth = 100;
constexpr int PictureHeight = 50;

std::vector<uint8_t> ReadAndRemove(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    if (bytes.empty()) {
        throw std::runtime_error("libuemf wrote no metafile");
    }
    return bytes;
}

std::string TemporaryPath(const char* extension) {
    static int count = 0;
    return "/tmp/mvmetafile-" + std::to_string(getpid()) + "-" + std::to_string(++count) + extension;
}

void AppendEnhanced(char* record, EMFTRACK* track) {
    if (record == nullptr || emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), track, 1) != 0) {
        throw std::runtime_error("libuemf could not append an EMF record");
    }
}

void AppendWindows(char* record, WMFTRACK* track) {
    if (record == nullptr || wmf_append(reinterpret_cast<U_METARECORD*>(record), track, 1) != 0) {
        throw std::runtime_error("libuemf could not append a WMF record");
    }
}

} // namespace

std::vector<uint8_t> mvTestEnhancedMetafile() {
    const std::string path = TemporaryPath(".emf");
    EMFTRACK* track = nullptr;
    EMFHANDLES* handles = nullptr;
    if (emf_start(path.c_str(), 4096, 4096, &track) != 0 || emf_htable_create(16, 16, &handles) != 0) {
        throw std::runtime_error("libuemf could not start an EMF");
    }
    // One reference pixel per millimetre: the frame is 100 x 50 mm.
    U_SIZEL device{};
    U_SIZEL millimetres{};
    device_size(PictureWidth, PictureHeight, 1.0f, &device, &millimetres);
    const U_RECTL bounds = rectl_set(point32_set(0, 0), point32_set(PictureWidth - 1, PictureHeight - 1));
    const U_RECTL frame = rectl_set(point32_set(0, 0), point32_set(PictureWidth * 100, PictureHeight * 100));
    AppendEnhanced(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, device, millimetres, 0), track);
    AppendEnhanced(U_EMRSELECTOBJECT_set(U_NULL_PEN), track);
    uint32_t red = 0;
    AppendEnhanced(
        createbrushindirect_set(&red, handles, logbrush_set(U_BS_SOLID, colorref_set(255, 0, 0), 0)), track);
    AppendEnhanced(selectobject_set(red, handles), track);
    AppendEnhanced(U_EMRRECTANGLE_set(rectl_set(point32_set(0, 0), point32_set(50, 50))), track);
    uint32_t blue = 0;
    AppendEnhanced(
        createbrushindirect_set(&blue, handles, logbrush_set(U_BS_SOLID, colorref_set(0, 0, 255), 0)), track);
    AppendEnhanced(selectobject_set(blue, handles), track);
    AppendEnhanced(U_EMRRECTANGLE_set(rectl_set(point32_set(50, 25), point32_set(100, 50))), track);
    AppendEnhanced(U_EMREOF_set(0, nullptr, track), track);
    emf_finish(track, handles);
    emf_free(&track);
    emf_htable_free(&handles);
    return ReadAndRemove(path);
}

std::vector<uint8_t> mvTestWindowsMetafile() {
    const std::string path = TemporaryPath(".wmf");
    WMFTRACK* track = nullptr;
    WMFHANDLES* handles = nullptr;
    if (wmf_start(path.c_str(), 4096, 4096, &track) != 0 || wmf_htable_create(16, 16, &handles) != 0) {
        throw std::runtime_error("libuemf could not start a WMF");
    }
    // 100 x 50 logical units at 96 units per inch: 100 x 50 pixels.
    U_PAIRF size{PictureWidth / 96.0f, PictureHeight / 96.0f};
    char* header = U_WMRHEADER_set(&size, 96);
    if (header == nullptr || wmf_header_append(reinterpret_cast<U_METARECORD*>(header), track, 1) != 0) {
        throw std::runtime_error("libuemf could not append the WMF header");
    }
    AppendWindows(U_WMRSETWINDOWORG_set(point16_set(0, 0)), track);
    AppendWindows(U_WMRSETWINDOWEXT_set(point16_set(PictureWidth, PictureHeight)), track);
    uint32_t pen = 0;
    AppendWindows(wcreatepenindirect_set(&pen, handles, U_PEN_set(U_PS_NULL, 0, colorref_set(0, 0, 0))),
                  track);
    AppendWindows(wselectobject_set(pen, handles), track);
    uint32_t red = 0;
    AppendWindows(
        wcreatebrushindirect_set(&red, handles, U_WLOGBRUSH_set(U_BS_SOLID, colorref_set(255, 0, 0), 0)),
        track);
    AppendWindows(wselectobject_set(red, handles), track);
    AppendWindows(U_WMRRECTANGLE_set(U_RECT16_set(point16_set(0, 0), point16_set(50, 50))), track);
    uint32_t blue = 0;
    AppendWindows(
        wcreatebrushindirect_set(&blue, handles, U_WLOGBRUSH_set(U_BS_SOLID, colorref_set(0, 0, 255), 0)),
        track);
    AppendWindows(wselectobject_set(blue, handles), track);
    AppendWindows(U_WMRRECTANGLE_set(U_RECT16_set(point16_set(50, 25), point16_set(100, 50))), track);
    AppendWindows(U_WMREOF_set(), track);
    wmf_finish(track);
    wmf_free(&track);
    wmf_htable_free(&handles);
    return ReadAndRemove(path);
}

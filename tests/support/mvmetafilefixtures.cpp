/*
 * Makes small EMF and WMF pictures with libuemf for tests, and checks the colour of a picture once
 * it is played. The EMF builders share a writer that starts the file and its header, takes records
 * in playing order, and on Finish closes the file and returns its bytes. The WMF builder goes
 * through the same stages by itself. Both formats pass through a temporary file that is deleted as
 * it is read back, and a failure reported by libuemf while starting or appending becomes a
 * runtime_error.
 */
#include "mvmetafilefixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include <cairo.h>
#include <cstring>

#include "platform/win/mvmetafile.h"

extern "C" {
#include <uemf.h>
#include <uwmf.h>
}

namespace {

constexpr int PictureWidth = 100;
constexpr int PictureHeight = 50;

// The file is removed before the check, so it is gone even when this throws. A file that could not
// be opened reads as empty and ends in the same error.
std::vector<uint8_t> ReadAndRemove(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    if (bytes.empty()) {
        throw std::runtime_error("libuemf wrote no metafile");
    }
    return bytes;
}

// The process id keeps test programs running side by side apart, and the counter keeps the files
// of one program apart: the first name ends in "-1" and the extension.
std::string TemporaryPath(const char* extension) {
    static int count = 0;
    return "/tmp/mvmetafile-" + std::to_string(getpid()) + "-" + std::to_string(++count) + extension;
}

// Takes a record straight from its builder, so a builder that failed and returned null is caught
// here too. The last argument, 1, makes libuemf free the record once appended: callers must not
// use or free it afterwards.
void AppendEnhanced(char* record, EMFTRACK* track) {
    if (record == nullptr || emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), track, 1) != 0) {
        throw std::runtime_error("libuemf could not append an EMF record");
    }
}

// Takes over the record just as AppendEnhanced does, for the WMF track.
void AppendWindows(char* record, WMFTRACK* track) {
    if (record == nullptr || wmf_append(reinterpret_cast<U_METARECORD*>(record), track, 1) != 0) {
        throw std::runtime_error("libuemf could not append a WMF record");
    }
}

// An EMF being written to a temporary file, its header already written:
// the frame 100 x 50 pixels at 96 per inch, on a reference device (a
// screen of 40 inches square) with this many units in each of its pixels.
struct mvenhancedwriter {
    const std::string path = TemporaryPath(".emf");
    EMFTRACK* track = nullptr;
    EMFHANDLES* handles = nullptr;
    const int units;

    explicit mvenhancedwriter(int unitsPerPixel = 1) : units(unitsPerPixel) {
        if (emf_start(path.c_str(), 4096, 4096, &track) != 0 || emf_htable_create(16, 16, &handles) != 0) {
            throw std::runtime_error("libuemf could not start an EMF");
        }
        // The units grow with unitsPerPixel while the millimetres stay at 1016 (40 x 25.4), so a
        // finer device records larger coordinates for a picture of the same physical size. One
        // unit per pixel gives 3840 units across, two give 7680.
        const U_SIZEL device{96 * 40 * units, 96 * 40 * units};
        const U_SIZEL millimetres{1016, 1016};
        // The frame is in hundredths of a millimetre, and adding 48, half of 96, rounds to the
        // nearest: 254048 / 96 gives 2646 across and 127048 / 96 gives 1323 down.
        const U_RECTL frame = rectl_set(point32_set(0, 0), point32_set((PictureWidth * 2540 + 48) / 96,
                                                                       (PictureHeight * 2540 + 48) / 96));
        AppendEnhanced(U_EMRHEADER_set(Bounds(), frame, nullptr, 0, nullptr, device, millimetres, 0), track);
    }
    mvenhancedwriter(const mvenhancedwriter&) = delete;
    mvenhancedwriter& operator=(const mvenhancedwriter&) = delete;
    // Frees the track and the handle table also when a record throws midway, so the builders need
    // no cleanup of their own for them.
    ~mvenhancedwriter() {
        emf_free(&track);
        emf_htable_free(&handles);
    }
    // The bounds include their last row and column, hence the -1: 0, 0 to 99, 49 at one unit per
    // pixel, and to 199, 99 at two.
    U_RECTL Bounds() const {
        return rectl_set(point32_set(0, 0), point32_set(PictureWidth * units - 1, PictureHeight * units - 1));
    }
    // A box given in pixels, in the device's units.
    U_RECTL Box(int left, int top, int right, int bottom) const {
        // The edges are scaled as given, without the -1 of Bounds: at two units per pixel, 50, 25,
        // 100, 50 becomes 100, 50, 200, 100.
        return rectl_set(point32_set(left * units, top * units), point32_set(right * units, bottom * units));
    }
    // The end record, and the file's bytes.
    std::vector<uint8_t> Finish() {
        // The end record has to be the last one, and emf_finish completes the header and writes
        // the file, so the bytes can be read only after it. A writer can be finished once.
        AppendEnhanced(U_EMREOF_set(0, nullptr, track), track);
        emf_finish(track, handles);
        return ReadAndRemove(path);
    }
};

} // namespace

// A red square fills the left half and a blue rectangle the lower right quarter; the upper right
// quarter stays unpainted. The argument changes the recorded units, not the picture's size.
std::vector<uint8_t> mvTestEnhancedMetafile(int unitsPerPixel) {
    mvenhancedwriter emf(unitsPerPixel);
    EMFTRACK* track = emf.track;
    EMFHANDLES* handles = emf.handles;
    // Without a pen the rectangles get no outline, whose colour would otherwise show at their
    // edges. This is a stock object, so it takes no slot in the handle table.
    AppendEnhanced(U_EMRSELECTOBJECT_set(U_NULL_PEN), track);
    // Creating the brush fills in its handle number, which the select record then refers to, so
    // the two must stay in this order.
    uint32_t red = 0;
    AppendEnhanced(
        createbrushindirect_set(&red, handles, logbrush_set(U_BS_SOLID, colorref_set(255, 0, 0), 0)), track);
    AppendEnhanced(selectobject_set(red, handles), track);
    AppendEnhanced(U_EMRRECTANGLE_set(emf.Box(0, 0, 50, 50)), track);
    uint32_t blue = 0;
    AppendEnhanced(
        createbrushindirect_set(&blue, handles, logbrush_set(U_BS_SOLID, colorref_set(0, 0, 255), 0)), track);
    AppendEnhanced(selectobject_set(blue, handles), track);
    AppendEnhanced(U_EMRRECTANGLE_set(emf.Box(50, 25, 100, 50)), track);
    return emf.Finish();
}

// With a bitCount of 8 the pixels are palette indices. Any other value writes three bytes for each
// pixel, which fits a bitCount of 24.
std::vector<uint8_t> mvTestBitmapMetafile(uint16_t bitCount, bool topDown) {
    mvenhancedwriter emf;
    EMFTRACK* track = emf.track;
    const U_RECTL bounds = emf.Bounds();
    // 2 x 2 pixels, rows padded to four bytes: red and green on top, red
    // and blue below; by colour index (red, blue, green) or as B, G, R.
    const uint8_t red[] = {0, 0, 255};
    const uint8_t green[] = {0, 255, 0};
    const uint8_t blue[] = {255, 0, 0};
    const uint8_t* top[] = {red, green};
    const uint8_t* bottom[] = {red, blue};
    std::vector<uint8_t> rows;
    // A bitmap's rows are stored from the bottom up unless its height is negative, so this order
    // and the sign of the height in the header below must change together.
    for (const uint8_t* const* row : topDown ? std::vector{top, bottom} : std::vector{bottom, top}) {
        std::vector<uint8_t> bytes;
        for (int column = 0; column < 2; ++column) {
            if (bitCount == 8) {
                // The pointers are compared, not the colour bytes, so the rows must refer to these
                // very arrays. The numbers follow the order of the palette below.
                bytes.push_back(row[column] == red ? 0 : row[column] == blue ? 1 : 2);
            } else {
                bytes.insert(bytes.end(), row[column], row[column] + 3);
            }
        }
        // Two indices grow from 2 bytes to 4, and two B, G, R pixels from 6 to 8, so the whole
        // image is 8 or 16 bytes.
        bytes.resize(4 * ((bytes.size() + 3) / 4), 0);
        rows.insert(rows.end(), bytes.begin(), bytes.end());
    }
    U_RGBQUAD colours[] = {rgbquad_set(255, 0, 0, 0), rgbquad_set(0, 0, 255, 0), rgbquad_set(0, 255, 0, 0)};
    const U_BITMAPINFOHEADER header =
        bitmapinfoheader_set(2, topDown ? -2 : 2, 1, bitCount, U_BI_RGB, static_cast<uint32_t>(rows.size()),
                             0, 0, bitCount == 8 ? 3 : 0, 0);
    PU_BITMAPINFO info = bitmapinfo_set(header, bitCount == 8 ? colours : nullptr);
    // Each source pixel covers 50 x 25 pixels of the picture: red on the left half, green at the
    // upper right and blue at the lower right, whichever way the rows are stored.
    AppendEnhanced(U_EMRSTRETCHDIBITS_set(bounds, point32_set(0, 0), point32_set(PictureWidth, PictureHeight),
                                          point32_set(0, 0), point32_set(2, 2), U_DIB_RGB_COLORS, U_SRCCOPY,
                                          info, static_cast<uint32_t>(rows.size()),
                                          reinterpret_cast<char*>(rows.data())),
                   track);
    // The record holds its own copy of the header and palette, so this block is still ours to
    // free.
    std::free(info);
    return emf.Finish();
}

std::vector<uint8_t> mvTestTextMetafile() {
    mvenhancedwriter emf;
    EMFTRACK* track = emf.track;
    EMFHANDLES* handles = emf.handles;
    const U_RECTL bounds = emf.Bounds();
    uint16_t face[U_LF_FACESIZE] = {};
    // A negative height asks for the size of the characters themselves, 30 units, rather than of
    // the line cell.
    U_LOGFONT font = logfont_set(-30, 0, 0, 0, U_FW_NORMAL, 0, 0, 0, U_DEFAULT_CHARSET, U_OUT_DEFAULT_PRECIS,
                                 U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH, face);
    uint32_t index = 0;
    AppendEnhanced(extcreatefontindirectw_set(&index, handles, reinterpret_cast<const char*>(&font), nullptr),
                   track);
    AppendEnhanced(selectobject_set(index, handles), track);
    AppendEnhanced(U_EMRSETTEXTCOLOR_set(colorref_set(0, 255, 0)), track);
    // With no background painted behind the text, the green comes from the letters alone.
    AppendEnhanced(U_EMRSETBKMODE_set(U_TRANSPARENT), track);
    AppendEnhanced(U_EMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT), track);
    // The two letters have no terminator; their count is passed instead. The fixed advances of 30
    // start M at x = 10 and W at x = 40, whatever widths the font has, and with the baseline
    // alignment above y = 40 is the line they stand on.
    uint16_t text[] = {u'M', u'W'};
    uint32_t spacing[] = {30, 30};
    char* run = emrtext_set(point32_set(10, 40), 2, 2, text, U_ETO_NONE,
                            rectl_set(point32_set(0, 0), point32_set(0, 0)), spacing);
    AppendEnhanced(
        U_EMREXTTEXTOUTW_set(bounds, U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(run)), track);
    // The text block was copied into the record, which libuemf has freed itself; the block is
    // freed here.
    std::free(run);
    return emf.Finish();
}

// Draws the picture of mvTestEnhancedMetafile at one unit per pixel, as a WMF.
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
    // The header goes in through a call of its own and must come before the other records.
    if (header == nullptr || wmf_header_append(reinterpret_cast<U_METARECORD*>(header), track, 1) != 0) {
        throw std::runtime_error("libuemf could not append the WMF header");
    }
    // The origin and extent set the logical units that the rectangles below are given in.
    AppendWindows(U_WMRSETWINDOWORG_set(point16_set(0, 0)), track);
    AppendWindows(U_WMRSETWINDOWEXT_set(point16_set(PictureWidth, PictureHeight)), track);
    // WMF has no stock objects to select, so the empty pen is created and takes a handle like the
    // brushes.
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
    // This writes the file out, so it must come before the track is freed and the bytes are read.
    wmf_finish(track);
    wmf_free(&track);
    wmf_htable_free(&handles);
    return ReadAndRemove(path);
}

// "Near" applies to the place, not the colour: some pixel within one of x, y must be fully opaque
// and match exactly. Bytes that cannot be read or rendered give false.
bool mvPlayedColourNear(const std::string& bytes, int x, int y, COLORREF colour) {
    const std::shared_ptr<const mvmetafile> metafile = mvmetafile::FromBytes(bytes.data(), bytes.size());
    if (metafile == nullptr) {
        return false;
    }
    const int width = metafile->Width();
    const int height = metafile->Height();
    cairo_surface_t* played = metafile->Render(0, 0, width, height, width, height);
    if (played == nullptr) {
        return false;
    }
    // Cairo requires a flush before its pixels are read directly, so that pending drawing has
    // reached them.
    cairo_surface_flush(played);
    bool found = false;
    // The 3 x 3 block is clipped to the picture: at y = 0 it covers rows 0 and 1. A point well
    // outside leaves the loops empty, and the result is false.
    for (int row = std::max(y - 1, 0); row <= std::min(y + 1, height - 1); ++row) {
        for (int column = std::max(x - 1, 0); column <= std::min(x + 1, width - 1); ++column) {
            uint32_t argb = 0;
            // Rows are stepped by the stride, which may be larger than four bytes times the width.
            std::memcpy(&argb,
                        cairo_image_surface_get_data(played) +
                            static_cast<size_t>(row) * cairo_image_surface_get_stride(played) +
                            static_cast<size_t>(column) * 4,
                        sizeof(argb));
            // The pixel holds red above green above blue, while a COLORREF has red lowest, so the
            // channels are taken apart and put together again: 0xFFFF0000 becomes RGB(255, 0, 0).
            // Cairo stores colours multiplied by alpha, so they compare directly only at full
            // alpha.
            found = found || ((argb >> 24) == 255 &&
                              RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF) == colour);
        }
    }
    cairo_surface_destroy(played);
    return found;
}

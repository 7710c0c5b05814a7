// TMetaFileDC: a device context whose drawing becomes an enhanced metafile
// (EMF). It draws as a memory context of the given size in pixels at the
// reference context's resolution would (on white paper), so that GDI+ figures, text and
// anti-aliasing come out as they do on the screen; Close turns the picture
// into the metafile's bytes: the header (bounds in pixels, frame in
// hundredths of a millimetre at that resolution), one record stretching a
// 24-bit device-independent bitmap over the frame, and the end record.
//
// Not here: vector records (each line, shape and text as its own record),
// metafile handles and playing a metafile back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/owl/TDibSectionDC.h"

class TMetaFileDC : public TDibSectionDC {
public:
    // The metafile's record types and its signature.
    static constexpr uint32_t EMR_HEADER = 1;
    static constexpr uint32_t EMR_EOF = 14;
    static constexpr uint32_t EMR_STRETCHDIBITS = 81;
    static constexpr uint32_t ENHMETA_SIGNATURE = 0x464D4520; // " EMF"

    TMetaFileDC(const TDC& reference, int width, int height);

    // The metafile's bytes; the context draws nothing more. Empty when the
    // picture could not be made (no memory, a size of 0 or too large).
    std::vector<uint8_t> Close();
    // Close, then the bytes written to a file (replacing it): false when
    // the file could not be written whole.
    bool CloseToFile(const std::string& path);

private:
    bool closed_ = false;
    int dpiX_ = 96;
    int dpiY_ = 96;
};

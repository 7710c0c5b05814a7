// TMetaFileDC: a device context whose drawing becomes an enhanced metafile
// (EMF). It draws as a memory context of the given size in pixels at the
// reference context's resolution would (on white paper), and records each
// line, shape, text and bitmap drawn on it, GDI+ figures included, as the
// metafile's records in device pixels (mvemfdriver); Close gives the
// metafile's bytes: the header (bounds in pixels, frame in hundredths of a
// millimetre at that resolution), the records and the end record.
//
// Not here: metafile handles and playing a metafile back.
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

    // The metafile's bytes; the context records nothing more. Empty when
    // the picture could not be made (no memory, a size of 0 or too large).
    std::vector<uint8_t> Close();
    // Close, then the bytes written to a file (replacing it): false when
    // the file could not be written whole.
    bool CloseToFile(const std::string& path);

private:
    bool recording_ = false;
};

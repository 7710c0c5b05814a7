/*
 * Records what is drawn on a bitmap-backed context and hands it over as metafile bytes. Recording
 * starts only if the bitmap exists, and Close ends it, so a second Close returns nothing.
 */
#include "platform/owl/TMetaFileDC.h"

#include <fstream>

#include "platform/win/mvemfdriver.h"

TMetaFileDC::TMetaFileDC(const TDC& reference, int width, int height)
    : TDibSectionDC(reference, width, height) {
    if (Bits() != nullptr) {
        recording_ = mvemfdriver::Install(GetHDC(), GetDeviceCaps(LOGPIXELSX), GetDeviceCaps(LOGPIXELSY));
    }
}

std::vector<uint8_t> TMetaFileDC::Close() {
    mvemfdriver* driver = recording_ ? mvemfdriver::Of(GetHDC()) : nullptr;
    if (driver == nullptr) {
        return {};
    }
    recording_ = false;
    RestoreObjects();
    std::vector<uint8_t> bytes = driver->Finish();
    if (bytes.size() > UINT32_MAX) {
        return {};
    }
    return bytes;
}

bool TMetaFileDC::CloseToFile(const std::string& path) {
    const std::vector<uint8_t> bytes = Close();
    // Nothing recorded means the file is not opened, so an existing one keeps its contents.
    if (bytes.empty()) {
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last bytes, so the failure test has to come after it.
    file.close();
    return !file.fail();
}

/*
 * Creates a memory context and, on destruction, restores its objects and bitmap before deleting
 * the handle.
 */
#include "platform/owl/TMemoryDC.h"

TMemoryDC::TMemoryDC() {
    SetHandle(CreateCompatibleDC(nullptr));
}

TMemoryDC::TMemoryDC(const TDC& compatible) {
    SetHandle(CreateCompatibleDC(compatible.GetHDC()));
}

TMemoryDC::~TMemoryDC() {
    RestoreObjects();
    RestoreBitmap();
    if (GetHDC() != nullptr) {
        DeleteDC(GetHDC());
    }
}

/*
 * Keeps metafiles behind handles in one table for the whole program. Bytes are parsed into a
 * shared, read-only metafile, and the table entry holds one share of it; reading the bytes back
 * and rendering both reach it through the same lookup. Deleting a handle gives up only the table's
 * share, so a caller that still holds the pointer can finish with it.
 */
#include "platform/win/winmetafile.h"

#include <algorithm>

#include "platform/win/mvhandletable.h"
#include "platform/win/mvmetafile.h"

namespace {

constexpr uintptr_t FirstMetafileHandle = 0x07000000;

struct mvmetafilehandle {
    std::shared_ptr<const mvmetafile> metafile;
};

mvhandletable<HENHMETAFILE, mvmetafilehandle>& Metafiles() {
    static mvhandletable<HENHMETAFILE, mvmetafilehandle> table(FirstMetafileHandle);
    return table;
}

} // namespace

// Parses before adding, so refused bytes take up no handle.
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data) {
    std::shared_ptr<const mvmetafile> metafile = mvmetafile::FromBytes(data, size);
    if (metafile == nullptr) {
        return nullptr;
    }
    return Metafiles().Add(std::make_unique<mvmetafilehandle>(mvmetafilehandle{std::move(metafile)}));
}

UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* buffer) {
    std::shared_ptr<const mvmetafile> found = mvFindEnhMetaFile(metafile);
    if (found == nullptr) {
        return 0;
    }
    const auto count = static_cast<UINT>(found->Bytes().size());
    if (buffer != nullptr) {
        // All or nothing: a short buffer gets no bytes and the answer 0. Callers ask for the count
        // with a null buffer first, then pass one of that size.
        if (size < count) {
            return 0;
        }
        std::copy(found->Bytes().begin(), found->Bytes().end(), buffer);
    }
    return count;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) {
    return Metafiles().Remove(metafile) != nullptr ? TRUE : FALSE;
}

std::shared_ptr<const mvmetafile> mvFindEnhMetaFile(HENHMETAFILE metafile) {
    const mvmetafilehandle* found = Metafiles().Find(metafile);
    return found != nullptr ? found->metafile : nullptr;
}

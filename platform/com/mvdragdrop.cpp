// The drop targets registered for windows, the mediums they are handed,
// and the data object that carries a drag from another program.
#include <map>

#include "platform/com/oleidl.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windropfiles.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace {

// Every call comes on the user-interface thread.
std::map<HWND, IDropTarget*>& Targets() {
    // Holds one reference for each registered window, taken in RegisterDragDrop and given back in
    // RevokeDragDrop.
    static std::map<HWND, IDropTarget*> targets;
    return targets;
}

IDropTarget* TargetOf(HWND window) {
    const auto found = Targets().find(window);
    return found != Targets().end() ? found->second : nullptr;
}

} // namespace

HRESULT RegisterDragDrop(HWND window, IDropTarget* target) {
    if (target == nullptr) {
        return E_INVALIDARG;
    }
    if (!IsWindow(window)) {
        return DRAGDROP_E_INVALIDHWND;
    }
    if (TargetOf(window) != nullptr) {
        return DRAGDROP_E_ALREADYREGISTERED;
    }
    target->AddRef();
    Targets()[window] = target;
    return S_OK;
}

HRESULT RevokeDragDrop(HWND window) {
    IDropTarget* target = TargetOf(window);
    if (target == nullptr) {
        return DRAGDROP_E_NOTREGISTERED;
    }
    // The entry goes first, because Release may destroy the target, and code run from its
    // destructor must not find a dangling pointer in the map.
    Targets().erase(window);
    target->Release();
    return S_OK;
}

void ReleaseStgMedium(STGMEDIUM* medium) {
    if (medium == nullptr) {
        return;
    }
    // A medium with pUnkForRelease belongs to that object, so its handle is left alone here; only
    // without one does tymed decide how the handle is freed.
    if (medium->pUnkForRelease != nullptr) {
        medium->pUnkForRelease->Release();
    } else {
        switch (medium->tymed) {
        case TYMED_HGLOBAL:
            GlobalFree(medium->hGlobal);
            break;
        case TYMED_GDI:
            DeleteObject(medium->hBitmap);
            break;
        case TYMED_ENHMF:
            DeleteEnhMetaFile(medium->hEnhMetaFile);
            break;
        case TYMED_ISTREAM:
            if (medium->pstm != nullptr) {
                medium->pstm->Release();
            }
            break;
        default:
            break;
        }
    }
    *medium = STGMEDIUM();
}

// Plays a whole drag in one call: DragEnter, then Drop or DragLeave, depending on the effect the
// target answers. False means that no window with a target was found at the point; a refused drag
// still returns true, with DROPEFFECT_NONE as its effect unless DragLeave is not reached.
bool mvDragOnto(POINT screen, IDataObject* data, DWORD keys, DWORD allowed, DWORD* effect) {
    HWND window = mvDropWindowAt(screen, [](HWND candidate) { return TargetOf(candidate) != nullptr; });
    IDropTarget* target = TargetOf(window);
    if (target == nullptr) {
        return false;
    }
    // The target may revoke itself while it handles the drop.
    target->AddRef();
    const POINTL point{screen.x, screen.y};
    DWORD shown = allowed;
    target->DragEnter(data, keys, point, &shown);
    if (shown != DROPEFFECT_NONE) {
        // The effect goes in as what is allowed and comes out as what was chosen, so it is reset
        // before Drop. With copy and move allowed (3), a DragEnter that answers copy (1) is still
        // followed by a Drop that is given 3.
        shown = allowed;
        target->Drop(data, keys, point, &shown);
    } else {
        target->DragLeave();
    }
    target->Release();
    if (effect != nullptr) {
        *effect = shown;
    }
    return true;
}

// mvdataobject

mvdataobject* mvdataobject::Create() {
    return new mvdataobject();
}

// Duplicates are not checked for: Find returns the first match, so a second entry of the same
// format is never handed out.
void mvdataobject::Add(WORD format, std::vector<uint8_t> bytes) {
    entries_.emplace_back(format, std::move(bytes));
}

HRESULT mvdataobject::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IDataObject) {
        *out = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG mvdataobject::AddRef() {
    return ++references_;
}

ULONG mvdataobject::Release() {
    const ULONG left = --references_;
    if (left == 0) {
        delete this;
    }
    return left;
}

// Each call makes a fresh global block that passes to the caller; as pUnkForRelease stays null,
// ReleaseStgMedium frees it with GlobalFree.
HRESULT mvdataobject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (format == nullptr || medium == nullptr) {
        return E_INVALIDARG;
    }
    const std::vector<uint8_t>* bytes = Find(format);
    if (bytes == nullptr) {
        return DV_E_FORMATETC;
    }
    HGLOBAL block = mvGlobalCopy(bytes->data(), bytes->size());
    if (block == nullptr) {
        return E_OUTOFMEMORY;
    }
    *medium = STGMEDIUM();
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block;
    return S_OK;
}

HRESULT mvdataobject::QueryGetData(FORMATETC* format) {
    return format != nullptr && Find(format) != nullptr ? S_OK : DV_E_FORMATETC;
}

const std::vector<uint8_t>* mvdataobject::Find(const FORMATETC* format) const {
    // tymed is a set of bits: a request for TYMED_HGLOBAL together with TYMED_ISTREAM matches too,
    // and is served as a global block.
    if ((format->tymed & TYMED_HGLOBAL) == 0 || format->dwAspect != DVASPECT_CONTENT) {
        return nullptr;
    }
    for (const auto& [entryFormat, bytes] : entries_) {
        if (entryFormat == format->cfFormat) {
            return &bytes;
        }
    }
    return nullptr;
}

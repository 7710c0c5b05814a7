/*
 * Serves OLE's drag calls for one window. Entering a drag settles which of the added formats to
 * take, moving works the effect out again from the keys, and the drop fetches the data and passes
 * it on. allowDrop_ and currentFormat_ carry the decision from DragEnter to Drop and are cleared
 * when the drag leaves or ends, so formats have to be added before a drag enters.
 */
#include "app/CIDropTarget.h"

#include "platform/com/mvcomponentregistry.h"
#include "platform/win/winkeys.h"

namespace {

POINT ScreenPoint(POINTL point) {
    return POINT{point.x, point.y};
}

} // namespace

// Construction

// The shell's helper is not registered on every system: without it the
// target works without drag images.
CIDropTarget::CIDropTarget(HWND target) : targetWindow_(target) {
    void* helper = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_IDropTargetHelper,
                                   &helper))) {
        helper_ = static_cast<IDropTargetHelper*>(helper);
    }
}

CIDropTarget::~CIDropTarget() {
    if (helper_ != nullptr) {
        helper_->Release();
    }
}

// IUnknown

HRESULT CIDropTarget::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IDropTarget) {
        *out = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG CIDropTarget::AddRef() {
    return ++references_;
}

ULONG CIDropTarget::Release() {
    // Kept in a local because references_ is gone after delete this. The count starts at 0, so an
    // owner has to call AddRef before it may call Release.
    const ULONG left = --references_;
    if (left == 0) {
        delete this;
    }
    return left;
}

// IDropTarget

HRESULT CIDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
    if (data == nullptr || effect == nullptr) {
        return E_INVALIDARG;
    }
    POINT screen = ScreenPoint(point);
    if (helper_ != nullptr) {
        helper_->DragEnter(targetWindow_, data, &screen, *effect);
    }
    // Clears what an earlier drag left, so that a data object offering none of the listed formats
    // ends with allowDrop_ false and no index.
    ForgetDrag();
    for (size_t i = 0; i < formats_.size(); ++i) {
        allowDrop_ = data->QueryGetData(&formats_[i]) == S_OK;
        if (allowDrop_) {
            currentFormat_ = i;
            break;
        }
    }
    ChooseEffect(keys, effect);
    return S_OK;
}

HRESULT CIDropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect) {
    if (effect == nullptr) {
        return E_INVALIDARG;
    }
    POINT screen = ScreenPoint(point);
    if (helper_ != nullptr) {
        helper_->DragOver(&screen, *effect);
    }
    ChooseEffect(keys, effect);
    return S_OK;
}

HRESULT CIDropTarget::DragLeave() {
    if (helper_ != nullptr) {
        helper_->DragLeave();
    }
    ForgetDrag();
    return S_OK;
}

// The source is always told that nothing was done to its data, so that it
// never deletes what it offered after a move.
HRESULT CIDropTarget::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
    if (data == nullptr || effect == nullptr) {
        return E_INVALIDARG;
    }
    POINT screen = ScreenPoint(point);
    if (helper_ != nullptr) {
        helper_->Drop(data, &screen, *effect);
    }
    // The keys may have changed since the last DragOver, so the effect is chosen afresh; when
    // nothing may be dropped, the data is not even fetched.
    if (ChooseEffect(keys, effect) && allowDrop_ && currentFormat_.has_value()) {
        FORMATETC format = formats_[*currentFormat_];
        STGMEDIUM medium;
        if (data->GetData(&format, &medium) == S_OK && AcceptData(format, medium, effect, screen)) {
            ReleaseStgMedium(&medium);
        }
    }
    // OLE sends no DragLeave after a drop, so the state has to be cleared here as well.
    ForgetDrag();
    *effect = DROPEFFECT_NONE;
    return S_OK;
}

// Formats

void CIDropTarget::AddSupportedFormat(const FORMATETC& format) {
    formats_.push_back(format);
}

// Helpers

bool CIDropTarget::ChooseEffect(DWORD keys, DWORD* effect) const {
    // On entry *effect holds the effects the source allows; it is read before the branches below
    // overwrite it with the choice.
    const DWORD allowed = *effect;
    if (!allowDrop_) {
        *effect = DROPEFFECT_NONE;
        return false;
    }
    const bool control = (keys & MK_CONTROL) != 0;
    const bool shift = (keys & MK_SHIFT) != 0;
    DWORD asked = DROPEFFECT_NONE;
    if (control && shift) {
        asked = DROPEFFECT_LINK;
    } else if (control) {
        asked = DROPEFFECT_COPY;
    } else if (shift) {
        asked = DROPEFFECT_MOVE;
    }
    // Held keys are binding: Ctrl with Shift asks for a link, and a source allowing only copy and
    // move then gets no drop. Without them the first allowed of copy, move and link wins, so a
    // source allowing move and link gets move.
    if (asked != DROPEFFECT_NONE) {
        *effect = (allowed & asked) != 0 ? asked : DROPEFFECT_NONE;
    } else if ((allowed & DROPEFFECT_COPY) != 0) {
        *effect = DROPEFFECT_COPY;
    } else if ((allowed & DROPEFFECT_MOVE) != 0) {
        *effect = DROPEFFECT_MOVE;
    } else if ((allowed & DROPEFFECT_LINK) != 0) {
        *effect = DROPEFFECT_LINK;
    } else {
        *effect = DROPEFFECT_NONE;
    }
    return *effect != DROPEFFECT_NONE;
}

void CIDropTarget::ForgetDrag() {
    allowDrop_ = false;
    currentFormat_.reset();
}

// OLE drag and drop on the receiving side: a window registers a drop
// target (RegisterDragDrop); a drag over it calls the target's DragEnter,
// then DragOver while it moves, and DragLeave or Drop at the end, each
// with the key state, the point on the screen and, in and out, the
// effect. Drags come from the display (files and pictures dragged in from
// other programs, platform/display) or from tests, through mvDragOnto;
// the shell's drag-image helper does not exist here, so creating it fails
// and targets draw no drag images.
//
// Not here: dragging out (DoDragDrop, IDropSource), IDataObject's other
// calls (enumeration, advise sinks, SetData), and mediums other than
// memory blocks, bitmaps, enhanced metafiles and streams.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/com/objidl.h"

// What a drop would do to the source's data.
constexpr DWORD DROPEFFECT_NONE = 0;
constexpr DWORD DROPEFFECT_COPY = 1;
constexpr DWORD DROPEFFECT_MOVE = 2;
constexpr DWORD DROPEFFECT_LINK = 4;

constexpr HRESULT DV_E_FORMATETC = MakeFailure(0x80040064);               // the format is not offered
constexpr HRESULT DRAGDROP_E_NOTREGISTERED = MakeFailure(0x80040100);     // the window has no drop target
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = MakeFailure(0x80040101); // the window has one already
constexpr HRESULT DRAGDROP_E_INVALIDHWND = MakeFailure(0x80040102);       // no such window

struct POINTL {
    LONG x = 0;
    LONG y = 0;
};

class IDropTarget : public IUnknown {
public:
    static constexpr IID Iid = mvguid("00000122-0000-0000-C000-000000000046");

    virtual HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) = 0;
    virtual HRESULT DragOver(DWORD keys, POINTL point, DWORD* effect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) = 0;

protected:
    ~IDropTarget() = default;
};

// The shell's drag-image helper, which targets tell about the drag.
class IDropTargetHelper : public IUnknown {
public:
    static constexpr IID Iid = mvguid("4657278B-411B-11D2-839A-00C04FD918D0");

    virtual HRESULT DragEnter(HWND target, IDataObject* data, POINT* point, DWORD effect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT DragOver(POINT* point, DWORD effect) = 0;
    virtual HRESULT Drop(IDataObject* data, POINT* point, DWORD effect) = 0;
    virtual HRESULT Show(BOOL show) = 0;

protected:
    ~IDropTargetHelper() = default;
};

inline constexpr const IID& IID_IDropTarget = IDropTarget::Iid;
inline constexpr const IID& IID_IDropTargetHelper = IDropTargetHelper::Iid;
inline constexpr CLSID CLSID_DragDropHelper = mvguid("4657278A-411B-11D2-839A-00C04FD918D0");

// The target takes a reference, given back by RevokeDragDrop.
HRESULT RegisterDragDrop(HWND window, IDropTarget* target);
HRESULT RevokeDragDrop(HWND window);
// Frees what a medium holds (memory block, bitmap, metafile, stream), or
// releases its pUnkForRelease instead; the medium is left empty.
void ReleaseStgMedium(STGMEDIUM* medium);

// A drag entering at a screen point and dropped there at once: the
// registered target of the window under the point (or of its nearest
// ancestor that has one) gets DragEnter, then Drop when it showed an
// effect, else DragLeave. False when no window there has a target; the
// effect the target returned goes to *effect when given.
bool mvDragOnto(POINT screen, IDataObject* data, DWORD keys, DWORD allowed, DWORD* effect = nullptr);

// Data in memory blocks, one per clipboard format, offered in the order
// added on TYMED_HGLOBAL: what the display builds of a drag from another
// program. Each GetData hands out a new copy of the block.
class mvdataobject final : public IDataObject {
public:
    static mvdataobject* Create();

    void Add(WORD format, std::vector<uint8_t> bytes);
    bool IsEmpty() const { return entries_.empty(); }

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT QueryGetData(FORMATETC* format) override;

private:
    mvdataobject() = default;
    ~mvdataobject() = default;
    const std::vector<uint8_t>* Find(const FORMATETC* format) const;

    ULONG references_ = 1;
    std::vector<std::pair<WORD, std::vector<uint8_t>>> entries_;
};

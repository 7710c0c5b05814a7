// CIDropTarget: the drop target of one window. It chooses the first format
// of its list (in the order the derived class added them) that a drag's
// data object offers, shows the drop effect the keys and the source allow,
// fetches the data in that format at the drop and hands it to the derived
// class's AcceptData. It tells the shell's drag-image helper about the
// drag when one exists; without one, drags show no image.
#pragma once

#include <optional>
#include <vector>

#include "platform/com/oleidl.h"

class CIDropTarget : public IDropTarget {
public:
    explicit CIDropTarget(HWND target);
    CIDropTarget(const CIDropTarget&) = delete;
    CIDropTarget& operator=(const CIDropTarget&) = delete;

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT DragLeave() override;
    HRESULT Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

    // Appends a format; the order of adding is the order of preference.
    void AddSupportedFormat(const FORMATETC& format);

protected:
    virtual ~CIDropTarget();
    // The data of an accepted drop at a screen point, in the format chosen;
    // true tells the base to release the medium, false leaves its handle
    // to the receiver.
    virtual bool AcceptData(const FORMATETC& format, STGMEDIUM& medium, DWORD* effect, POINT point) = 0;

    HWND GetTargetWindow() const { return targetWindow_; }

private:
    // Sets *effect from the keys and the effects the source allows; false
    // when nothing may be dropped.
    bool ChooseEffect(DWORD keys, DWORD* effect) const;
    void ForgetDrag();

    ULONG references_ = 0;
    bool allowDrop_ = false;
    IDropTargetHelper* helper_ = nullptr;
    std::vector<FORMATETC> formats_;
    std::optional<size_t> currentFormat_;
    HWND targetWindow_;
};

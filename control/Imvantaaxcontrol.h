// Imvantaaxcontrol: the control's dual interface, the properties a page's
// script and the container reach by name or dispatch id.
#pragma once

#include "control/mvantaaxids.h"
#include "platform/com/oleauto.h"

// Each property's get and put pair is joined under one dispatch id in the implementing class's
// table, so calls by name and direct calls end in the same functions.
class Imvantaaxcontrol : public IDispatch {
public:
    static constexpr IID Iid = IID_Imvantaaxcontrol;

    // Directly bound callers reach these functions by their slot in the virtual table, so their
    // order must stay.
    virtual HRESULT put_BackColor(OLE_COLOR value) = 0;
    virtual HRESULT get_BackColor(OLE_COLOR* value) = 0;
    virtual HRESULT put_BackStyle(LONG value) = 0;
    virtual HRESULT get_BackStyle(LONG* value) = 0;
    virtual HRESULT put_ForeColor(OLE_COLOR value) = 0;
    virtual HRESULT get_ForeColor(OLE_COLOR* value) = 0;
    virtual HRESULT put_Enabled(VARIANT_BOOL value) = 0;
    virtual HRESULT get_Enabled(VARIANT_BOOL* value) = 0;
    virtual HRESULT get_File(BSTR* value) = 0;
    virtual HRESULT put_File(BSTR value) = 0;
    virtual HRESULT get_PageType(BSTR* value) = 0;
    virtual HRESULT put_PageType(BSTR value) = 0;
    virtual HRESULT get_ShowToolbar(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_ShowToolbar(VARIANT_BOOL value) = 0;

protected:
    // Not virtual and protected: a holder of this interface cannot delete the object through it
    // and lets go with Release.
    ~Imvantaaxcontrol() = default;
};

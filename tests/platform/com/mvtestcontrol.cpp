/*
 * Implements a control whose state is reached by direct calls, by dispatch id or through a
 * property bag. Two static tables tie names and ids to accessors and fields, and Load and Save
 * leave the whole transfer to the property map. Setting File asks the notify connection point
 * first and reports to it afterwards, while the other setters store the value without notifying. A
 * shared count follows construction and destruction; the string and the connections are given up
 * separately, in FinalRelease.
 */
#include "mvtestcontrol.h"

#include <array>

mvtestcontrol::mvtestcontrol() {
    AddConnectionPoint(notify);
    AddConnectionPoint(events);
    ++Live();
}

mvtestcontrol::~mvtestcontrol() {
    --Live();
}

int& mvtestcontrol::Live() {
    static int live = 0;
    return live;
}

// The destructor only lowers the count, so the string and the connections must go here. Clearing
// the pointer keeps a second call from freeing the string again.
void mvtestcontrol::FinalRelease() {
    SysFreeString(file);
    file = nullptr;
    notify.DisconnectAll();
    events.DisconnectAll();
}

const mvdispatchtable& mvtestcontrol::DispatchTable() {
    static const std::array<mvdispatchmember, 5> members = {
        MV_DISPATCH_PROPERTY(mvtestcontrol, DispidFile, u"File", get_File, put_File),
        MV_DISPATCH_PROPERTY(mvtestcontrol, DispidShowToolbar, u"ShowToolbar", get_ShowToolbar,
                             put_ShowToolbar),
        MV_DISPATCH_PROPERTY(mvtestcontrol, DISPID_BACKCOLOR, u"BackColor", get_BackColor, put_BackColor),
        MV_DISPATCH_PROPERTY_GET(mvtestcontrol, DispidCount, u"Count", get_Count),
        MV_DISPATCH_METHOD(DispidBounds, u"Bounds", &mvtestcontrol::Bounds),
    };
    static const mvdispatchtable table(members);
    return table;
}

const mvpropertymap& mvtestcontrol::PropertyMap() {
    // BackColor is given by dispatch id and the others by data member, which is why Load and Save
    // pass both the object and its IDispatch.
    static const std::array<mvpropertymapentry, 4> entries = {
        MV_PROPERTY_DATA(u"_cx", mvtestcontrol, extentX, VT_UI4),
        MV_PROPERTY_DISPATCH(u"BackColor", DISPID_BACKCOLOR, VT_UI4),
        MV_PROPERTY_DATA(u"File", mvtestcontrol, file, VT_BSTR),
        MV_PROPERTY_DATA(u"ShowToolbar", mvtestcontrol, showToolbar, VT_BOOL),
    };
    static const mvpropertymap map(entries);
    return map;
}

HRESULT mvtestcontrol::get_File(BSTR* value) {
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = SysAllocStringLen(file, SysStringLen(file));
    return S_OK;
}

HRESULT mvtestcontrol::put_File(BSTR value) {
    // Null and empty count as equal, and an equal value notifies nobody. This also returns early
    // when the caller passes the stored string itself, which would otherwise be freed before it is
    // copied.
    if (std::u16string_view(value ? value : u"") == std::u16string_view(file ? file : u"")) {
        return S_OK;
    }
    // Asked before anything changes: on S_FALSE the old string stays and no change is reported.
    if (notify.FireOnRequestEdit(DispidFile) == S_FALSE) {
        return S_FALSE;
    }
    SysFreeString(file);
    file = SysAllocStringLen(value, SysStringLen(value));
    notify.FireOnChanged(DispidFile);
    return S_OK;
}

HRESULT mvtestcontrol::get_ShowToolbar(VARIANT_BOOL* value) {
    *value = static_cast<VARIANT_BOOL>(showToolbar);
    return S_OK;
}

HRESULT mvtestcontrol::put_ShowToolbar(VARIANT_BOOL value) {
    showToolbar = value;
    return S_OK;
}

HRESULT mvtestcontrol::get_BackColor(OLE_COLOR* value) {
    *value = backColor;
    return S_OK;
}

HRESULT mvtestcontrol::put_BackColor(OLE_COLOR value) {
    backColor = value;
    ++backColorPuts;
    return S_OK;
}

HRESULT mvtestcontrol::get_Count(LONG* value) {
    *value = 3;
    return S_OK;
}

// left, top, right, bottom by reference, scaled by the optional fifth argument.
HRESULT mvtestcontrol::Bounds(void*, std::span<VARIANT> arguments, VARIANT* result) {
    if (arguments.size() < 4 || arguments.size() > 5) {
        return DISP_E_BADPARAMCOUNT;
    }
    LONG scale = 1;
    // VT_ERROR marks an omitted optional argument, so the scale stays 1. With a scale of 2 the
    // four results are 2, 4, 60 and 80.
    if (arguments.size() == 5 && arguments[4].vt != VT_ERROR) {
        mvvariant given(arguments[4]);
        if (FAILED(given.ChangeType(VT_I4))) {
            return DISP_E_TYPEMISMATCH;
        }
        scale = given.lVal;
    }
    const LONG values[4] = {1, 2, 30, 40};
    for (size_t i = 0; i < 4; ++i) {
        // No conversion here: the result is written through plVal, so the caller must supply a
        // LONG by reference.
        if (arguments[i].vt != (VT_I4 | VT_BYREF)) {
            return DISP_E_TYPEMISMATCH;
        }
        *arguments[i].plVal = values[i] * scale;
    }
    result->vt = VT_I4;
    result->lVal = 4;
    return S_OK;
}

HRESULT mvtestcontrol::GetClassID(CLSID* clsid) {
    *clsid = CLSID_TestControl;
    return S_OK;
}

HRESULT mvtestcontrol::Load(IPropertyBag* bag, IErrorLog* errorLog) {
    return PropertyMap().Load(bag, errorLog, this, static_cast<IDispatch*>(this));
}

HRESULT mvtestcontrol::Save(IPropertyBag* bag, BOOL, BOOL) {
    return PropertyMap().Save(bag, this, static_cast<IDispatch*>(this));
}

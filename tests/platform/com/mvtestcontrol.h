// A small control for the component tests: properties by dispatch id with
// the request-edit protocol of controls, a method with arguments by
// reference, a property map, connection points for property changes and
// for events.
#pragma once

#include <span>

#include "platform/com/mvcomobject.h"
#include "platform/com/mvconnectionpointcontainer.h"
#include "platform/com/mvdispatchimpl.h"
#include "platform/com/mvpropertymap.h"
#include "platform/com/mvpropertynotifypoint.h"

inline constexpr CLSID CLSID_TestControl = mvguid("6E0F3A8C-51B2-4D7E-9A63-0C1D2E3F4A5B");
inline constexpr IID DIID_TestControlEvents = mvguid("6E0F3A8D-51B2-4D7E-9A63-0C1D2E3F4A5B");

constexpr DISPID DispidFile = 100;
constexpr DISPID DispidShowToolbar = 102;
constexpr DISPID DispidCount = 1;  // read-only
constexpr DISPID DispidBounds = 8; // method: four LONGs by reference, an optional scale

class mvtestcontrol : public mvdispatchimpl<mvtestcontrol>,
                      public mvconnectionpointcontainer,
                      public IPersistPropertyBag {
public:
    mvtestcontrol();
    ~mvtestcontrol();
    static int& Live();

    void* FindInterface(REFIID iid) {
        return mvfindinterface<IDispatch, IConnectionPointContainer, IPersistPropertyBag, IPersist>(this,
                                                                                                    iid);
    }
    void FinalRelease();

    static const mvdispatchtable& DispatchTable();
    static const mvpropertymap& PropertyMap();

    HRESULT get_File(BSTR* value);
    HRESULT put_File(BSTR value);
    HRESULT get_ShowToolbar(VARIANT_BOOL* value);
    HRESULT put_ShowToolbar(VARIANT_BOOL value);
    HRESULT get_BackColor(OLE_COLOR* value);
    HRESULT put_BackColor(OLE_COLOR value);
    HRESULT get_Count(LONG* value);
    static HRESULT Bounds(void* object, std::span<VARIANT> arguments, VARIANT* result);

    HRESULT GetClassID(CLSID* clsid) override;
    HRESULT InitNew() override { return S_OK; }
    HRESULT Load(IPropertyBag* bag, IErrorLog* errorLog) override;
    HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAllProperties) override;

    BSTR file = nullptr;
    LONG showToolbar = 1;
    OLE_COLOR backColor = 0;
    ULONG extentX = 0;
    int backColorPuts = 0;
    mvpropertynotifypoint notify{*this};
    mvconnectionpoint events{*this, DIID_TestControlEvents};
};

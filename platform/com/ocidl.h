// Interfaces of controls and their containers: connection points (events
// and property-change notifications), the property bag that a container
// fills from an object element's params, and the service provider through
// which a control reaches the container's services. Enumerators are
// declared but not offered (EnumConnectionPoints and EnumConnections answer
// E_NOTIMPL).
#pragma once

#include "platform/com/oleauto.h"

class IConnectionPointContainer;
class IEnumConnections;
class IEnumConnectionPoints;

class IConnectionPoint : public IUnknown {
public:
    static constexpr IID Iid = mvguid("B196B286-BAB4-101A-B69C-00AA00341D07");

    virtual HRESULT GetConnectionInterface(IID* iid) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
    // Connects sink (which must offer the point's interface); *cookie names the connection.
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** connections) = 0;

protected:
    ~IConnectionPoint() = default;
};

class IConnectionPointContainer : public IUnknown {
public:
    static constexpr IID Iid = mvguid("B196B284-BAB4-101A-B69C-00AA00341D07");

    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) = 0;
    // The point for the outgoing interface iid: CONNECT_E_NOCONNECTION when there is none.
    virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;

protected:
    ~IConnectionPointContainer() = default;
};

// The container's side of property changes of a control.
class IPropertyNotifySink : public IUnknown {
public:
    static constexpr IID Iid = mvguid("9BFBBC02-EFF1-101A-84ED-00AA00341D07");

    virtual HRESULT OnChanged(DISPID id) = 0;
    // S_OK lets the property change, S_FALSE refuses it.
    virtual HRESULT OnRequestEdit(DISPID id) = 0;

protected:
    ~IPropertyNotifySink() = default;
};

class IErrorLog : public IUnknown {
public:
    static constexpr IID Iid = mvguid("3127CA40-446E-11CE-8135-00AA004BB851");

    virtual HRESULT AddError(LPCOLESTR propertyName, EXCEPINFO* error) = 0;

protected:
    ~IErrorLog() = default;
};

class IPropertyBag : public IUnknown {
public:
    static constexpr IID Iid = mvguid("55272A00-42CB-11CE-8135-00AA004BB851");

    // On entry value->vt is the type wanted (VT_EMPTY: as stored) and the
    // rest of *value is ignored; E_INVALIDARG when the bag has no such
    // property, the conversion's failure when the value has no such form.
    virtual HRESULT Read(LPCOLESTR name, VARIANT* value, IErrorLog* errorLog) = 0;
    virtual HRESULT Write(LPCOLESTR name, VARIANT* value) = 0;

protected:
    ~IPropertyBag() = default;
};

class IPersist : public IUnknown {
public:
    static constexpr IID Iid = mvguid("0000010C-0000-0000-C000-000000000046");

    virtual HRESULT GetClassID(CLSID* clsid) = 0;

protected:
    ~IPersist() = default;
};

class IPersistPropertyBag : public IPersist {
public:
    static constexpr IID Iid = mvguid("37D84F60-42CB-11CE-8135-00AA004BB851");

    virtual HRESULT InitNew() = 0;
    virtual HRESULT Load(IPropertyBag* bag, IErrorLog* errorLog) = 0;
    virtual HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAllProperties) = 0;

protected:
    ~IPersistPropertyBag() = default;
};

class IServiceProvider : public IUnknown {
public:
    static constexpr IID Iid = mvguid("6D5140C1-7436-11CE-8034-00AA006009FA");

    // The service named service, asked for iid: E_NOINTERFACE when the
    // provider has no such service or the service lacks iid.
    virtual HRESULT QueryService(REFGUID service, REFIID iid, void** out) = 0;

protected:
    ~IServiceProvider() = default;
};

inline constexpr const IID& IID_IConnectionPoint = IConnectionPoint::Iid;
inline constexpr const IID& IID_IConnectionPointContainer = IConnectionPointContainer::Iid;
inline constexpr const IID& IID_IPropertyNotifySink = IPropertyNotifySink::Iid;
inline constexpr const IID& IID_IPropertyBag = IPropertyBag::Iid;
inline constexpr const IID& IID_IPersistPropertyBag = IPersistPropertyBag::Iid;
inline constexpr const IID& IID_IServiceProvider = IServiceProvider::Iid;

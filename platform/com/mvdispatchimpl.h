// IDispatch (or a dual interface I derived from it) for a class T whose
// members are listed in `static const mvdispatchtable& DispatchTable()`.
// No type information is offered.
#pragma once

#include "platform/com/mvdispatchtable.h"

template <class T, class I = IDispatch> class mvdispatchimpl : public I {
public:
    HRESULT GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info != nullptr) {
            *info = nullptr;
        }
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (riid != IID_NULL) {
            return DISP_E_UNKNOWNINTERFACE;
        }
        return T::DispatchTable().IdsOfNames(names, count, ids);
    }
    HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                   EXCEPINFO*, UINT* argumentError) override {
        return T::DispatchTable().Invoke(static_cast<T*>(this), id, riid, flags, parameters, result,
                                         argumentError);
    }

protected:
    ~mvdispatchimpl() = default;
};

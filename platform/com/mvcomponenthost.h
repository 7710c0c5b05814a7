// Placing a component inside a window of its container, as the template
// library's control hosting does: the component is created by program id
// (or braced class id) from the platform's components and, when it shows
// itself in a window (IHostedComponent), it makes its windows as children
// of the container's window. Not here: the hosting window object, in-place
// activation verbs, ambient properties, persistence from the stream.
#pragma once

#include "platform/com/ocidl.h"

class IStream;

class IHostedComponent : public IUnknown {
public:
    static constexpr IID Iid = mvguid("5C2B7E10-8F4A-4C63-9D1E-2A7B6C5D4E30");

    // Makes the component's windows as children of container (once:
    // E_UNEXPECTED when it already has a container).
    virtual HRESULT AttachToWindow(HWND container) = 0;
    // Destroys the component's windows and lets go of the container.
    virtual HRESULT DetachFromWindow() = 0;

protected:
    ~IHostedComponent() = default;
};

// The component named name, shown in window: its IUnknown in *control (a
// reference for the caller). No hosting object is made, so *container is
// set to null. With a sink, the sink is connected to the component's point
// for iidSink (the connection lasts until the component goes).
HRESULT AtlAxCreateControlEx(LPCOLESTR name, HWND window, IStream* stream, IUnknown** container,
                             IUnknown** control, REFIID iidSink = IID_NULL, IUnknown* sink = nullptr);

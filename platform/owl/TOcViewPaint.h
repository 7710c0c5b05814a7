// The OLE layer's events to a view window come as one message, whose
// wParam names the event and whose lParam points to the event's record.
// The view-paint event asks the view for its picture in a device context
// (a container drawing the document into its own context, or printing it).
#pragma once

#include "platform/win/windef.h"

constexpr UINT WM_OCEVENT = 0x7FF6;
// The view-paint event: lParam points to a TOcViewPaint.
constexpr WPARAM OC_VIEWPAINT = 774;

// Where the view draws: the device context and the position rectangle,
// whose left and top are in the context's pixels and whose right and
// bottom are in hundredths of a millimetre.
struct TOcViewPaint {
    HDC DC = nullptr;
    const RECT* Pos = nullptr;
};

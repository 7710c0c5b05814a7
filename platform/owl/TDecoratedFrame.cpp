/*
 * Lays out decorations along a frame's top and bottom and gives the client window what is left.
 * Insert adopts and records each decoration; LayoutClient walks the list in insertion order and
 * cuts each one's height off the free rectangle.
 */
#include "platform/owl/TDecoratedFrame.h"

#include "platform/owl/TGadgetWindow.h"

namespace {

int HeightOf(TWindow& decoration) {
    if (auto* gadgets = dynamic_cast<TGadgetWindow*>(&decoration)) {
        return gadgets->GetDesiredSize().cy;
    }
    return decoration.IsWindow() ? decoration.GetWindowRect().Height() : decoration.Attr.H;
}

} // namespace

TDecoratedFrame::TDecoratedFrame(TWindow* parent, LPCWSTR title, TWindow* clientWnd, bool, TModule* module)
    : TFrameWindow(parent, title, clientWnd, false, module) {}

void TDecoratedFrame::Insert(TWindow& decoration, TLocation location) {
    decoration.SetParent(this);
    decoration.Attr.Style =
        (decoration.Attr.Style & ~(WS_OVERLAPPEDWINDOW | WS_POPUP)) | WS_CHILD | WS_VISIBLE;
    decoration.EnableAutoCreate();
    decorations_.push_back({&decoration, location});
    // Without a frame window yet, the decoration waits for automatic creation.
    if (IsWindow()) {
        decoration.Create();
        LayoutClient();
    }
}

void TDecoratedFrame::LayoutClient() {
    TRect free = GetClientRect();
    // In a client area 300 high, a Top decoration of 30 and a Bottom one of 20 leave the client 30
    // to 280.
    for (const TDecoration& decoration : decorations_) {
        const int height = HeightOf(*decoration.Window);
        TRect place = free;
        if (decoration.Location == Top) {
            place.bottom = place.top + height;
            free.top = place.bottom;
        } else {
            place.top = place.bottom - height;
            free.bottom = place.top;
        }
        // A decoration without a window still takes up its height.
        if (decoration.Window->IsWindow()) {
            decoration.Window->MoveWindow(place, true);
        }
    }
    if (TWindow* client = GetClientWindow(); client != nullptr && client->IsWindow()) {
        client->MoveWindow(free, true);
    }
}

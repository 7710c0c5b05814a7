// TDecoratedFrame: a frame window with decorations (tool bars, status
// bars) along its edges: each is inserted at the top or the bottom, in the
// order given from the edge inwards, as tall as it asks (a gadget window's
// desired height, else its own), as wide as the frame; the client window
// takes the rest.
//
// Not here: decorations at the left and right, and menu-hint tracking.
#pragma once

#include <vector>

#include "platform/owl/TFrameWindow.h"

class TDecoratedFrame : public TFrameWindow {
public:
    enum TLocation { Top, Bottom };

    TDecoratedFrame(TWindow* parent, LPCWSTR title, TWindow* clientWnd, bool trackMenuSelection = false,
                    TModule* module = nullptr);

    // The decoration becomes a child of the frame, made with it.
    void Insert(TWindow& decoration, TLocation location = Top);

protected:
    void LayoutClient() override;

private:
    struct TDecoration {
        TWindow* Window;
        TLocation Location;
    };
    std::vector<TDecoration> decorations_;
};

// TLayoutWindow: a window that places its children by their layout
// metrics (TLayoutMetrics) whenever it is laid out: on Layout and when its
// size changes. Children without metrics stay where they are.
//
// Constraints are solved in passes: each pass applies every constraint
// whose window and edge are known, until all are or a pass changes nothing
// (a constraint left then, by a cycle or a missing sibling, keeps the
// child's edge as it is). Under a right-to-left layout (WS_EX_LAYOUTRTL)
// the edges are measured from the right: the children show mirrored.
#pragma once

#include <vector>

#include "platform/owl/TLayoutMetrics.h"
#include "platform/owl/TWindow.h"

class TLayoutWindow : public TWindow {
public:
    explicit TLayoutWindow(TWindow* parent, LPCWSTR title = nullptr, TModule* module = nullptr);

    void SetChildLayoutMetrics(TWindow& child, const TLayoutMetrics& metrics);
    bool RemoveChildLayoutMetrics(const TWindow& child);
    // Places every child that has metrics.
    virtual void Layout();
    // The rectangle the last layout gave a child (client coordinates).
    TRect GetChildRect(const TWindow& child) const;

    // Layout units in pixels: an eighth of the window's font height each.
    int LayoutUnitsToPixels(int value) const;

protected:
    void EvSize(UINT sizeType, const TSize& size);

private:
    struct TChildMetrics {
        TWindow* Child;
        TLayoutMetrics Metrics;
        TRect Placed;
    };
    TChildMetrics* Find(const TWindow& child);
    const TChildMetrics* Find(const TWindow& child) const;

    std::vector<TChildMetrics> children_;

    DECLARE_RESPONSE_TABLE(TLayoutWindow);
};

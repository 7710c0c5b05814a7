/*
 * Solves the edges and size of each child from its constraints, then moves the child there. Layout
 * builds one TPlace for each entry of children_ and runs passes in which apply writes solved
 * values and valueOf reads them, so one child's result can feed another's. The two vectors share
 * their indexes, so children_ must not change during a layout. The result goes to Placed, which
 * GetChildRect reads, and to the child's window.
 */
#include "platform/owl/TLayoutWindow.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/owl/TClientDC.h"

namespace {

// A layout unit is this fraction of the font's height.
constexpr int LayoutUnitsPerEm = 8;

// One axis of a child's place being solved: its start (left or top), end
// and size, each known or not.
struct TAxis {
    std::optional<int> start;
    std::optional<int> end;
    std::optional<int> size;

    // Fills in what two known values give.
    void Complete() {
        // Two known values fix the third: start 10 and size 30 give end 40. Known values are never
        // overwritten, and an end before the start gives a negative size.
        if (start && size && !end) {
            end = *start + *size;
        }
        if (end && size && !start) {
            start = *end - *size;
        }
        if (start && end && !size) {
            size = *end - *start;
        }
    }
    std::optional<int>* Slot(int edge) {
        switch (edge) {
        case lmLeft:
        case lmTop:
            return &start;
        case lmRight:
        case lmBottom:
            return &end;
        default:
            return &size;
        }
    }
};

struct TPlace {
    TAxis x;
    TAxis y;
};

bool IsHorizontal(int edge) {
    return edge == lmLeft || edge == lmRight || edge == lmWidth;
}

// A rectangle's place along one axis, all known.
TAxis AxisOf(const TRect& rect, bool horizontal) {
    return horizontal ? TAxis{rect.left, rect.right, rect.Width()}
                      : TAxis{rect.top, rect.bottom, rect.Height()};
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TLayoutWindow, TWindow)
    EV_WM_SIZE,
END_RESPONSE_TABLE;
// clang-format on

TLayoutWindow::TLayoutWindow(TWindow* parent, LPCWSTR title, TModule* module)
    : TWindow(parent, title, module) {}

// Updates the entry a child already has, so there is at most one for each. The metrics take effect
// at the next Layout. The entry holds the child's address, so it must be removed before the child
// goes away.
void TLayoutWindow::SetChildLayoutMetrics(TWindow& child, const TLayoutMetrics& metrics) {
    if (TChildMetrics* found = Find(child)) {
        found->Metrics = metrics;
        return;
    }
    children_.push_back({&child, metrics, TRect()});
}

// Other children's constraints may still name this child: valueOf then takes its current window
// place instead of a solved one.
bool TLayoutWindow::RemoveChildLayoutMetrics(const TWindow& child) {
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [&](const TChildMetrics& entry) { return entry.Child == &child; });
    if (found == children_.end()) {
        return false;
    }
    children_.erase(found);
    return true;
}

TRect TLayoutWindow::GetChildRect(const TWindow& child) const {
    const TChildMetrics* found = Find(child);
    return found != nullptr ? found->Placed : TRect();
}

int TLayoutWindow::LayoutUnitsToPixels(int value) const {
    TEXTMETRICW metrics{};
    {
        TClientDC dc(HWindow);
        dc.GetTextMetrics(metrics);
    }
    // The minimum of 1 covers a height of zero. Adding half the divisor rounds to nearest: 3 units
    // at height 13 give (39 + 4) / 8 = 5 pixels.
    const long height = std::max<long>(metrics.tmHeight, 1);
    return static_cast<int>((value * height + LayoutUnitsPerEm / 2) / LayoutUnitsPerEm);
}

void TLayoutWindow::Layout() {
    if (HWindow == nullptr) {
        return;
    }
    const TRect client = GetClientRect();
    // Eight units come out as exactly the font height, so apply can convert units without opening
    // a device context for each constraint.
    const int unit = LayoutUnitsToPixels(LayoutUnitsPerEm);
    // A right-to-left layout places from the right edge: edges are measured
    // from there, and the children shown mirrored.
    const bool mirrored = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    std::vector<TPlace> places(children_.size());

    // The current place of a window, in this window's client coordinates.
    const auto current = [&](const TWindow& window) {
        // The window rectangle is in screen coordinates, hence the two conversions. When mirrored,
        // a child at 10 to 60 in a client 300 wide reads as 240 to 290.
        TRect rect = window.IsWindow() ? window.GetWindowRect() : TRect();
        TPoint topLeft = rect.TopLeft();
        TPoint bottomRight = rect.BottomRight();
        ScreenToClient(topLeft);
        ScreenToClient(bottomRight);
        return mirrored
                   ? TRect(client.right - bottomRight.x, topLeft.y, client.right - topLeft.x, bottomRight.y)
                   : TRect(topLeft, bottomRight);
    };
    // The value of a window's edge or size, when known.
    const auto valueOf = [&](const TWindow* window, int edge, bool horizontal) -> std::optional<int> {
        TAxis axis;
        // The parent is known at once, and so is a window without metrics. A sibling with metrics
        // gives only what the passes have solved so far, so the result may be empty.
        if (window == lmParent) {
            axis = AxisOf(client, horizontal);
        } else if (const TChildMetrics* found = Find(*window)) {
            const size_t index = static_cast<size_t>(found - children_.data());
            axis = horizontal ? places[index].x : places[index].y;
        } else {
            axis = AxisOf(current(*window), horizontal);
        }
        return *axis.Slot(edge);
    };
    // Applies one constraint when what it relates to is known: true when it is done.
    const auto apply = [&](size_t index, const TLayoutConstraint& constraint, bool horizontal) {
        TAxis& axis = horizontal ? places[index].x : places[index].y;
        std::optional<int>* slot = axis.Slot(constraint.MyEdge);
        // A value already settled, directly or through Complete, wins over a later constraint,
        // which then counts as done.
        if (*slot) {
            return true;
        }
        const int value = constraint.Units == lmPixels
                              ? constraint.Value
                              : (constraint.Value * unit + LayoutUnitsPerEm / 2) / LayoutUnitsPerEm;
        std::optional<int> result;
        if (constraint.Relationship == lmAsIs) {
            TAxis now = AxisOf(current(*children_[index].Child), horizontal);
            result = *now.Slot(constraint.MyEdge);
        } else {
            // The axis follows the other edge, not this one, so a height can be tied to a width.
            const std::optional<int> other =
                valueOf(constraint.RelWin, constraint.OtherEdge, IsHorizontal(constraint.OtherEdge));
            if (!other) {
                return false;
            }
            switch (constraint.Relationship) {
            case lmPercentOf:
                // Takes the raw Value as a percentage, whatever the units: 50 of a width of 200
                // gives 100.
                result = static_cast<int>(static_cast<long>(*other) * constraint.Value / 100);
                break;
            case lmLeftOf:
                result = *other - value;
                break;
            default: // lmRightOf, lmSameAs
                result = *other + value;
                break;
            }
        }
        *slot = result;
        axis.Complete();
        return true;
    };

    std::vector<std::array<bool, 4>> done(children_.size(), {false, false, false, false});
    // A constraint may wait for a child later in the list, so passes repeat. Each repeat needs at
    // least one newly settled constraint, so the loop ends even with a cycle.
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t i = 0; i < children_.size(); ++i) {
            const TLayoutMetrics& metrics = children_[i].Metrics;
            const TLayoutConstraint* constraints[4] = {&metrics.X, &metrics.Width, &metrics.Y,
                                                       &metrics.Height};
            for (size_t c = 0; c < 4; ++c) {
                if (!done[i][c] && apply(i, *constraints[c], c < 2)) {
                    done[i][c] = true;
                    progress = true;
                }
            }
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        TChildMetrics& entry = children_[i];
        const TRect now = current(*entry.Child);
        TAxis& x = places[i].x;
        TAxis& y = places[i].y;
        // What no constraint could settle stays as it is.
        for (TAxis* axis : {&x, &y}) {
            const bool horizontal = axis == &x;
            // The present size is used only when the end is unknown too: a solved end of 90 with a
            // present start of 20 gives size 70. These values come after the passes and feed no
            // other child.
            if (!axis->start) {
                axis->start = horizontal ? now.left : now.top;
            }
            if (!axis->size && !axis->end) {
                axis->size = horizontal ? now.Width() : now.Height();
            }
            axis->Complete();
        }
        // An end before the start becomes an empty extent. When mirrored, Placed keeps its edges
        // measured from the right; only the rectangle for MoveWindow is flipped back.
        entry.Placed = TRect(*x.start, *y.start, std::max(*x.end, *x.start), std::max(*y.end, *y.start));
        if (entry.Child->IsWindow()) {
            TRect shown = entry.Placed;
            if (mirrored) {
                shown = TRect(client.right - entry.Placed.right, shown.top, client.right - entry.Placed.left,
                              shown.bottom);
            }
            entry.Child->MoveWindow(shown, true);
        }
    }
}

void TLayoutWindow::EvSize(UINT sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    Layout();
}

TLayoutWindow::TChildMetrics* TLayoutWindow::Find(const TWindow& child) {
    const TLayoutWindow& self = *this;
    return const_cast<TChildMetrics*>(self.Find(child));
}

const TLayoutWindow::TChildMetrics* TLayoutWindow::Find(const TWindow& child) const {
    // Matches by address. The pointer returned is into children_, so adding or removing an entry
    // can invalidate it.
    for (const TChildMetrics& entry : children_) {
        if (entry.Child == &child) {
            return &entry;
        }
    }
    return nullptr;
}

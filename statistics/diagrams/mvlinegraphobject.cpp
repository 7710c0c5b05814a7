/*
 * Draws a grouped data set as nodes joined by straight segments, one node per class at the class's
 * middle and as high as its frequency, and lets the user alter frequencies by mouse or keyboard.
 * Recalculate builds the nodes from the data set; drawing, hit testing and the text all read them.
 * current_ names the node that input acts on, and Select moves the highlight. A Ctrl-drag or an
 * arrow key ends in ChangeFrequency, which updates the node, the segments beside it and the
 * dependants. Such changes live only in the nodes, so the next Recalculate replaces them with the
 * data set's frequencies.
 */
#include "statistics/diagrams/mvlinegraphobject.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "core/mvwholenumbers.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winkeys.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvline.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// Passed to NiceAxisBound to say which end of an axis is being rounded.
constexpr int LowerBound = 1;
constexpr int UpperBound = 0;
// Leaves a tenth of free space above the tallest node: a highest frequency of 20 asks for an axis
// up to 22 before rounding.
constexpr double ExtentHeadroom = 1.1;
constexpr TColor DefaultLineColour(152, 251, 152);
// A node's move: the exclusive-or feedback and its dependants recalculated.
constexpr int NodeMove = mvcursor::MOVE_XOR_FEEDBACK | mvcursor::MOVE_RECALCULATE_DEPENDANTS;

} // namespace

// Construction

mvlinegraphobject::mvlinegraphobject() {
    drawOptions_.lineColour = DefaultLineColour;
}

mvlinegraphobject::mvlinegraphobject(StreamableInit) : mvaxisobject(streamableInit) {}

mvlinegraphobject::~mvlinegraphobject() = default;

// Overridden operations

mvstring mvlinegraphobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// Without a data set the existing nodes are kept. Otherwise they are all replaced, and with them
// go edited frequencies and the selection, which each node holds for itself; pointers obtained
// from GetNode become invalid.
void mvlinegraphobject::Recalculate() {
    if (data_ == nullptr) {
        return;
    }
    nodes_.clear();
    current_ = 0;
    // Discrete classes are centred on the values they contain: bounds 10 and 20 with unit 1 give
    // 15 - 0.5 = 14.5, the middle of the whole numbers 10 to 19. Continuous classes use the plain
    // mid-point, 15.
    const double shift = data_->discrete != 0 ? data_->unit / 2.0 : 0.0;
    for (const mvgroupeddataclass& c : data_->GetClasses()) {
        auto node = std::make_unique<mvfrequencynode>((c.lower + c.upper) / 2.0 - shift, c.frequency);
        node->SetAxis(grid_);
        nodes_.push_back(std::move(node));
    }
}

// The x range is taken from the first and last node, so it relies on the data set listing its
// classes in ascending order. With no nodes both x bounds are 0.
void mvlinegraphobject::GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) {
    const mvnumericutilities numbers;
    *xFrom = nodes_.empty() ? 0.0 : numbers.NiceAxisBound(nodes_.front()->GetX(), LowerBound);
    *xTo = nodes_.empty() ? 0.0 : numbers.NiceAxisBound(nodes_.back()->GetX(), UpperBound);
    int highest = 0;
    for (const auto& node : nodes_) {
        highest = std::max(highest, std::abs(node->frequency));
    }
    *yFrom = 0.0;
    *yTo = numbers.NiceAxisBound(ExtentHeadroom * highest, UpperBound);
}

void mvlinegraphobject::Draw(TDC* dc, int mode, int drawMode) {
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    // Optional, so that only the tools of the mode in use are created; whether graphics or pen
    // holds a value later tells which mode was set up.
    std::optional<Gdiplus::Graphics> graphics;
    std::optional<Gdiplus::Pen> smoothPen;
    std::optional<TPen> pen;
    int previousRop = 0;
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        graphics.emplace(dc->GetHDC());
        ScaleForPrinterDC(*graphics, *dc);
        graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        smoothPen.emplace(Gdiplus::Color(colour.Red(), colour.Green(), colour.Blue()),
                          static_cast<Gdiplus::REAL>(drawOptions_.lineThickness * 100.0));
        SetGdiplusPenLineStyle(*smoothPen, drawOptions_.dashStyle);
    } else {
        pen.emplace(colour, static_cast<int>(drawOptions_.lineThickness * 100.0));
        dc->SelectObject(*pen);
        if (drawOptions_.drawingMode == DrawingModeXor) {
            previousRop = dc->SetROP2(R2_NOTXORPEN);
        }
    }
    // A segment is drawn before the node it leads to, so that node lies on top of it. The first
    // node has no segment before it, and a single node is drawn alone.
    for (size_t i = 0; i < nodes_.size(); ++i) {
        if (i > 0) {
            const TPoint from = PixelOf(*nodes_[i - 1]);
            const TPoint to = PixelOf(*nodes_[i]);
            if (graphics.has_value()) {
                graphics->DrawLine(&*smoothPen, from.x, from.y, to.x, to.y);
            } else {
                dc->MoveTo(from);
                dc->LineTo(to);
            }
        }
        nodes_[i]->Draw(dc, mode, drawMode);
    }
    // Undoes the plain set-up in reverse, raster operation first and pen second, while the pen
    // still exists.
    if (pen.has_value()) {
        if (drawOptions_.drawingMode == DrawingModeXor) {
            dc->SetROP2(previousRop);
        }
        dc->RestorePen();
    }
    dc->SelectClipRgn(saved);
}

int mvlinegraphobject::HandleMouse(TWindow*, TDC* dc, UINT message, UINT keys, TPoint* point) {
    if (grid_ == nullptr || dc == nullptr || point == nullptr) {
        return 0;
    }
    switch (message) {
    case WM_LBUTTONDOWN: {
        for (size_t i = 0; i < nodes_.size(); ++i) {
            if (nodes_[i]->HitTest(point) != 0) {
                // The old node is deselected before current_ changes, because afterwards its index
                // would be lost. The two results are combined so that a redraw asked for by either
                // step is reported.
                int result = Select(*dc, current_, false);
                current_ = static_cast<int>(i);
                dragging_ = 1;
                return result | Select(*dc, current_, true);
            }
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        // A frequency changes only while both the left button and Ctrl are held. Releasing Ctrl
        // does not end the drag, so pressing it again resumes with the same node. The empty test
        // matters because the nodes may have been cleared since the button went down, and
        // ChangeFrequency indexes them unchecked.
        if (dragging_ == 0 || (keys & MK_LBUTTON) == 0 || (keys & MK_CONTROL) == 0 || nodes_.empty()) {
            return 0;
        }
        // Rounds the pointer's height to the nearest whole frequency: 6.4 becomes 6 and 6.5
        // becomes 7.
        ChangeFrequency(
            *dc, grid_->ZeroIfNegligible(std::floor(grid_->PixelToWorldY(point->y) + 0.5), mvgrid::KIND_X));
        return UPDATE_REDRAW;
    case WM_LBUTTONUP:
        if (dragging_ == 0) {
            return 0;
        }
        dragging_ = 0;
        return UPDATE_STATUS;
    default:
        return 0;
    }
}

// Steps through the nodes in a circle: with five nodes, index 4 is followed by 0.
int mvlinegraphobject::SelectNextPart(TDC* dc) {
    if (dc == nullptr || nodes_.empty()) {
        return 0;
    }
    Select(*dc, current_, false);
    current_ = (current_ + 1) % GetNodeCount();
    return Select(*dc, current_, true);
}

int mvlinegraphobject::KeyDown(TDC* dc, UINT virtualKey) {
    if (dc == nullptr || nodes_.empty()) {
        return 0;
    }
    switch (virtualKey) {
    case VK_LEFT:
    case VK_RIGHT: {
        const int next = current_ + (virtualKey == VK_RIGHT ? 1 : -1);
        // Unlike SelectNextPart, the arrow keys stop at the ends and leave the selection alone
        // there.
        if (next < 0 || next >= GetNodeCount()) {
            return 0;
        }
        Select(*dc, current_, false);
        current_ = next;
        return Select(*dc, current_, true);
    }
    case VK_UP:
    case VK_DOWN:
        // The current node may be unselected, as after a rebuild, and then the key must not alter
        // it. The grid is needed for the limits in ChangeFrequency.
        if (grid_ == nullptr || nodes_[static_cast<size_t>(current_)]->IsSelected() == 0) {
            return 0;
        }
        ChangeFrequency(*dc,
                        nodes_[static_cast<size_t>(current_)]->frequency + (virtualKey == VK_UP ? 1 : -1));
        return UPDATE_STATUS | UPDATE_REDRAW;
    default:
        return 0;
    }
}

int mvlinegraphobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    // Returns 2 for a node and 1 for a segment. Both end nodes of a segment are tested before the
    // segment itself, so a point where they overlap counts as the node.
    for (size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i]->HitTest(point) != 0) {
            return 2;
        }
        if (i > 0 && mvline(PixelOf(*nodes_[i - 1]), PixelOf(*nodes_[i])).HitTest(*point) != 0) {
            return 1;
        }
    }
    return 0;
}

// A parent of another type leaves data_ null, just as a null parent does. The nodes are not
// rebuilt here but by the next Recalculate.
void mvlinegraphobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        data_ = dynamic_cast<mvgroupeddatasetobject*>(parent);
    }
}

// The nodes were derived from this data set, so they go with it, and current_ returns to 0 to suit
// the empty list.
void mvlinegraphobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent != nullptr && parent == data_) {
        data_ = nullptr;
        nodes_.clear();
        current_ = 0;
    }
}

mvaxisobject* mvlinegraphobject::GetParent(int index) const {
    return index == 0 ? data_ : nullptr;
}

mvstring mvlinegraphobject::GetDetailsText(int flags) {
    mvstring text;
    const bool named = (flags & DETAILS_NO_NAME) == 0;
    if (named) {
        text = GetName();
    }
    if (grid_ == nullptr || data_ == nullptr) {
        return text;
    }
    // The frequency is given only while the current node is selected; otherwise the text consists
    // of the name and the base's details.
    const mvfrequencynode* node = NodeOrCurrent(current_);
    if (node != nullptr && node->IsSelected() != 0) {
        if (named) {
            text += mvstring(u": ");
        }
        text +=
            mvstring((flags & DETAILS_RIGHT_TO_LEFT) != 0 ? u"\u0643=" : u"f=") + mvstring(node->frequency);
    }
    return text + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// Nodes

double mvlinegraphobject::GetNodeX(int i) const {
    // An index out of range, such as -1, answers for the current node; 0 is returned only when
    // there are no nodes. GetNode is stricter and returns null for such an index.
    const mvfrequencynode* node = NodeOrCurrent(i);
    return node != nullptr ? node->GetX() : 0.0;
}

int mvlinegraphobject::GetNodeFrequency(int i) const {
    const mvfrequencynode* node = NodeOrCurrent(i);
    return node != nullptr ? node->frequency : 0;
}

mvfrequencynode* mvlinegraphobject::GetNode(int i) const {
    return i >= 0 && i < GetNodeCount() ? nodes_[static_cast<size_t>(i)].get() : nullptr;
}

// Helpers

const mvfrequencynode* mvlinegraphobject::NodeOrCurrent(int i) const {
    if (nodes_.empty()) {
        return nullptr;
    }
    // The fallback needs current_ to be a valid index, which is why it is reset wherever the nodes
    // are cleared.
    return i >= 0 && i < GetNodeCount() ? nodes_[static_cast<size_t>(i)].get()
                                        : nodes_[static_cast<size_t>(current_)].get();
}

int mvlinegraphobject::Select(TDC& dc, int index, bool selected) {
    mvfrequencynode* node = GetNode(index);
    // Nothing is drawn when the state would not change, and an index without a node is harmless.
    if (node == nullptr || (node->IsSelected() != 0) == selected) {
        return 0;
    }
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    // The node is hidden in its old state and shown in its new one. Setting the flag before Hide
    // could make exclusive-or drawing erase a different picture from the one on the page.
    node->Hide(dc, exclusive);
    node->SetSelected(selected ? 1 : 0);
    node->Show(dc, exclusive);
    return UPDATE_REDRAW;
}

// Callers must make sure that there is a grid and at least one node, as neither is checked here.
void mvlinegraphobject::ChangeFrequency(TDC& dc, double value) {
    mvfrequencynode& node = *nodes_[static_cast<size_t>(current_)];
    node.MoveTo(&dc, node.GetX(), value, NodeMove);
    // PixelOf reads the node's frequency, so the assignment has to stay between the two feedback
    // passes: in exclusive-or mode the first removes the segments at the old height and the second
    // draws them at the new one.
    SegmentFeedback(dc);
    RecalculateDependents(&dc, RECALCULATE_REDRAW);
    // The limit is applied before the conversion to a whole number: with yMax at 12.5, a value of
    // 15 is cut to 12.5 and stored as 12.
    node.frequency = mvTruncateToInt(std::clamp(value, grid_->yMin, grid_->yMax));
    SegmentFeedback(dc);
    RecalculateDependents(&dc, RECALCULATE_REDRAW);
}

void mvlinegraphobject::SegmentFeedback(TDC& dc) {
    if (drawOptions_.drawingMode != DrawingModeXor || grid_ == nullptr || dc.GetHDC() == nullptr) {
        return;
    }
    TRegion saved;
    grid_->ClipToPlotArea(saved, dc);
    const TPen pen(drawOptions_.lineColour, static_cast<int>(drawOptions_.lineThickness * 100.0));
    dc.SelectObject(pen);
    const int previousRop = dc.SetROP2(R2_NOTXORPEN);
    // Only the segments touching the current node are affected. For node 2 of five, first is 1 and
    // last is 3, giving segments 1-2 and 2-3; for node 0 only segment 0-1 remains.
    const int first = std::max(current_ - 1, 0);
    const int last = std::min(current_ + 1, GetNodeCount() - 1);
    for (int k = first; k < last; ++k) {
        DrawSegment(dc, *nodes_[static_cast<size_t>(k)], *nodes_[static_cast<size_t>(k) + 1]);
    }
    // Runs one step further than the segment loop, since two segments have three nodes.
    for (int k = first; k <= last; ++k) {
        nodes_[static_cast<size_t>(k)]->Draw(&dc, 0, DrawingModeXor);
    }
    dc.SetROP2(previousRop);
    dc.RestorePen();
    dc.SelectClipRgn(saved);
}

void mvlinegraphobject::DrawSegment(TDC& dc, const mvfrequencynode& from, const mvfrequencynode& to) const {
    dc.MoveTo(PixelOf(from));
    dc.LineTo(PixelOf(to));
}

// Uses the node's whole-number frequency for the height, so segments end at the stored value. The
// grid must be present; the drawing and hit-testing paths check that first.
TPoint mvlinegraphobject::PixelOf(const mvfrequencynode& node) const {
    return TPoint(grid_->WorldToPixelX(node.GetX()), grid_->WorldToPixelY(node.frequency));
}

// Persistence
//
// Record, version 1: word32 4 and the mvaxisobject part (the data set as
// its parent). The nodes, changed frequencies and the drag are not stored.
// Any other version fails with PS_UNKNOWN_VERSION.

void mvlinegraphobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvaxisobject>(GetObject(), os);
}

int mvlinegraphobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    // Only the base part is restored, so a loaded graph has no nodes until Recalculate has run
    // with its data set in place.
    ReadBaseObject<mvaxisobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvlinegraphobject);
REGISTER_OBJECT_TYPE(mvlinegraphobject, mvlinegraphobject::TypeId);

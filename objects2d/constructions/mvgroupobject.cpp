/*
 * Implements a polygon whose corners are shared point objects, with its perimeter, area, drawing,
 * hit tests, dragging and storage. Two lists carry the state: vertices_ refers to the corner
 * points, and values_ holds coordinate pairs copied from them. RebuildVertexValues recreates the
 * pairs when the set of corners changes, and Recalculate refreshes their coordinates after a move.
 * Drawing, edge searches and measurements read the pairs, while dragging and vertex hits go to the
 * points themselves. endIndex_ names the pair at which the outline's last segment ends, so code
 * that inserts or removes corners has to keep it in step.
 */
#include "objects2d/constructions/mvgroupobject.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "app/TMVantaApp.h"
#include "core/mvstreams.h"
#include "core/mvvalidatedpairedvalues.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgroupobjectdialog.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"
#include "resources/mvresources.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvline.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

constexpr int PerimeterStringId = 18000;
constexpr int AreaStringId = 18001;
// Matches GetMeasurement, where index 0 is the perimeter and index 1 the area.
constexpr int MeasurementCount = 2;
constexpr double MillimetresPerPoint = 0.3514598;
// A percentage: DrawSmoothPath turns 40 into an alpha of 255 - 102 = 153.
constexpr double DefaultTransparency = 40.0;
// The widening of an edge's box within which its foot counts as on it.
constexpr double FootTolerance = 1e-8;
// The cursor over a shape being dragged.
constexpr int DragCursorId = 24016;
// mvaxisobject flags of a new shape: dragged as a whole, hit after others.
constexpr uint32_t NewShapeFlags = mvgroupobject::FLAG_DRAGGABLE | mvaxisobject::FLAG_FILLED;
// Results of HandleMouse: the status text, a redraw.
constexpr int ResultStatus = 1;
constexpr int ResultRedraw = 2;
// The application's ordinary (select) mouse mode.
constexpr int SelectMouseMode = 0;
// Moves of the vertices: allowed outside the axes, no coincident test, and
// the dependants left to the drag, which recalculates them once.
constexpr int ProbeMove =
    mvcursor::MOVE_OUTSIDE_AXES | mvcursor::MOVE_SKIP_COINCIDENT_TEST | mvcursor::MOVE_LEAVE_DEPENDANTS;
// Unlike ProbeMove this draws the exclusive-or feedback and leaves the coincident test on, since
// it makes the move that stays.
constexpr int DragMove =
    mvcursor::MOVE_XOR_FEEDBACK | mvcursor::MOVE_OUTSIDE_AXES | mvcursor::MOVE_LEAVE_DEPENDANTS;
// Stream versions.
constexpr uint32_t FirstVersion = 1;

bool IsMouseModeOrdinary() {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    // Without an application object there is no other mode to respect, so the shape reacts to the
    // mouse.
    return application == nullptr || application->MouseMode == SelectMouseMode;
}

} // namespace

// Construction

mvgroupobject::mvgroupobject() {
    // The points belong to the page and may serve other objects, so this list must not delete
    // them.
    vertices_.GetInstance()->SetOwnsObjects(false);
    flags_ |= NewShapeFlags;
    curveKind_ = CURVE_THETA;
    drawOptions_.transparent = true;
    drawOptions_.transparency = DefaultTransparency;
}

// No defaults for new shapes are set here: the base part of the record brings the flags, and Read
// adds what its version needs.
mvgroupobject::mvgroupobject(StreamableInit) : mvaxisobject(streamableInit) {
    vertices_.GetInstance()->SetOwnsObjects(false);
}

// Dependants too: a transformation image holds its corners as dependants,
// and a damaged file may leave one out of the vertex list.
mvgroupobject::~mvgroupobject() {
    for (mvcursor* point : VertexPoints()) {
        // The back pointer is cleared only where it still names this shape, so a point that has
        // been given to another shape keeps its owner.
        if (point->GetOwningShape() == this) {
            point->SetOwningShape(nullptr);
        }
    }
    for (const mvdoublelistnode* node = children_.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        auto* point = dynamic_cast<mvcursor*>(node->object);
        if (point != nullptr && point->GetOwningShape() == this) {
            point->SetOwningShape(nullptr);
        }
    }
}

// Overridden operations, in the base's slot order

mvstring mvgroupobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// Invalid pairs keep their values and take no vertex, so that the vertices
// fill the valid pairs in order.
void mvgroupobject::Recalculate() {
    const mvdoublelistnode* vertex = vertices_.GetInstance()->GetHead();
    for (const mvdoublelistnode* node = values_.GetInstance()->GetHead();
         node != nullptr && vertex != nullptr; node = node->next) {
        auto* pair = dynamic_cast<mvvalidatedpairedvalues*>(node->object);
        const auto* point = dynamic_cast<const mvcursor*>(vertex->object);
        // The vertex advances only when a pair has taken its coordinates, which keeps the
        // remaining valid pairs matched with the remaining points.
        if (pair != nullptr && point != nullptr && point->GetOwningShape() != nullptr && pair->IsValid()) {
            pair->first = point->GetX();
            pair->second = point->GetY();
            vertex = vertex->next;
        }
    }
    ComputePerimeterAndArea();
}

int mvgroupobject::Edit(TWindow* parent, mvstring&) {
    mvgroupobjectdialog::mvtransfer transfer;
    transfer.userDefined = BST_CHECKED;
    transfer.fill = (shapeFlags_ & SHAPE_FILLED) != 0 ? BST_CHECKED : BST_UNCHECKED;
    transfer.SetEndIndex(endIndex_);
    mvgroupobjectdialog dialog(parent, *this, &transfer);
    const int result = dialog.Execute();
    if (result == IDOK) {
        // Only the SHAPE_FILLED bit follows the dialog; the other bits, SHAPE_OUTLINE among them,
        // stay as they were.
        shapeFlags_ = transfer.fill == BST_CHECKED ? shapeFlags_ | SHAPE_FILLED : shapeFlags_ & ~SHAPE_FILLED;
        endIndex_ = transfer.GetEndIndex();
    }
    return result;
}

void mvgroupobject::SetAxis(mvgrid* grid) {
    mvaxisobject::SetAxis(grid);
    RebuildVertexValues();
}

// The outputs are written only when a valid pair exists, so the caller must give them values
// beforehand. The first valid pair replaces those values and the later ones widen the range.
void mvgroupobject::GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) {
    bool first = true;
    for (const mvvalidatedpairedvalues* pair : Pairs()) {
        if (!pair->IsValid()) {
            continue;
        }
        *xFrom = first ? pair->first : std::min(*xFrom, pair->first);
        *xTo = first ? pair->first : std::max(*xTo, pair->first);
        *yFrom = first ? pair->second : std::min(*yFrom, pair->second);
        *yTo = first ? pair->second : std::max(*yTo, pair->second);
        first = false;
    }
}

void mvgroupobject::Draw(TDC* dc, int, int) {
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr ||
        values_.GetInstance()->GetCount() == 0) {
        return;
    }
    const std::vector<TPoint> path = PathPixels();
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        DrawSmooth(*dc, path);
    } else {
        DrawPlain(*dc, path);
    }
}

int mvgroupobject::HandleMouse(TWindow* window, TDC* dc, UINT message, UINT, TPoint* point) {
    // Button up passes in every mouse mode, so that a drag can still end if the mode changed while
    // the button was down.
    if (point == nullptr || (message != WM_LBUTTONUP && !IsMouseModeOrdinary())) {
        return 0;
    }
    switch (message) {
    case WM_LBUTTONDOWN:
        // A press on a vertex starts no drag of the whole shape, even though the vertex lies on
        // the outline.
        if (HitTestInterior(*point) != 0 && HitTestVertices(*point) == 0) {
            dragAnchorX_ = point->x;
            dragAnchorY_ = point->y;
            dragging_ = 1;
        }
        return 0;
    case WM_MOUSEMOVE: {
        if (grid_ == nullptr || dragging_ == 0) {
            return 0;
        }
        // Dividing by the grid's scale turns the pixel distance from the anchor into page units,
        // which is what MoveBy takes.
        double dx = (point->x - dragAnchorX_) / grid_->GetXScale();
        double dy = (point->y - dragAnchorY_) / grid_->GetYScale();
        // The anchor stays put when nothing moved, so small mouse steps add up until they are
        // large enough to reach the next snap position.
        if (MoveBy(dc, &dx, &dy) == 0) {
            return 0;
        }
        // The anchor advances by the distance applied, not by the distance the mouse went. At 50
        // pixels per unit, a mouse step of 30 pixels asks for 0.6; if snapping grants 0.5, the
        // anchor moves 25 pixels and the other 5 count towards the next step.
        dragAnchorX_ += static_cast<int32_t>(grid_->GetXScale() * dx);
        dragAnchorY_ += static_cast<int32_t>(grid_->GetYScale() * dy);
        if (window != nullptr) {
            if (HCURSOR cursor = LoadCursor(GetLibraryInstance(), MAKEINTRESOURCEW(DragCursorId))) {
                SetCursor(cursor);
            }
        }
        return ResultRedraw;
    }
    case WM_LBUTTONUP:
        if (dragging_ == 0) {
            return 0;
        }
        dragging_ = 0;
        return ResultStatus;
    default:
        return 0;
    }
}

// Vertex 0 tries the move first: its snapped displacement is the one every
// vertex takes. The dependants of all the vertices are erased once before
// and recalculated once after, however many vertices they hang on.
int mvgroupobject::MoveBy(TDC* dc, double* dx, double* dy) {
    if ((flags_ & FLAG_DRAGGABLE) == 0 || grid_ == nullptr) {
        return 0;
    }
    // A move is ignored when it is tiny against the visible range on both axes. With precision 3
    // the divisor is 10 to the power 6, so on an axis 10 units long a step of up to 0.00001 counts
    // as nothing.
    const double negligible = std::pow(10.0, 2 * grid_->precision);
    if (std::fabs(*dx) <= (grid_->xMax - grid_->xMin) / negligible &&
        std::fabs(*dy) <= (grid_->yMax - grid_->yMin) / negligible) {
        return 0;
    }
    const std::vector<mvcursor*> points = VertexPoints();
    // VertexPoints leaves out list entries that are not points, so this makes sure that the point
    // used for the probe really is vertex 0.
    if (points.empty() || points.front() != vertices_.GetInstance()->GetHead()->object) {
        return 0;
    }
    mvcursor& first = *points.front();
    const double x0 = first.GetX();
    const double y0 = first.GetY();
    const int32_t snapping = first.GetSnapping();
    // Snapping is forced on for the probe whatever the vertex's own setting, and the displacement
    // is then read from where the vertex landed.
    first.SetSnapping(1);
    first.MoveTo(dc, x0 + *dx, y0 + *dy, ProbeMove);
    const double applied[2] = {first.GetX() - x0, first.GetY() - y0};
    // Snapping has to be off for the way back, or the vertex could land on a lattice position
    // instead of its exact old place.
    first.SetSnapping(0);
    first.MoveTo(dc, x0, y0, ProbeMove);
    first.SetSnapping(snapping);
    if (applied[0] == 0.0 && applied[1] == 0.0) {
        return 0;
    }
    const std::vector<mvaxisobject*> dependants =
        DependantsOf(std::vector<mvaxisobject*>(points.begin(), points.end()));
    DrawDependantsInOrder(dependants, dc);
    // With snapping off every point takes exactly the same displacement, so the shape keeps its
    // form. Left on, each corner could be pulled to a different lattice position. The point's own
    // setting is restored after its move.
    for (mvcursor* point : points) {
        const int32_t own = point->GetSnapping();
        point->SetSnapping(0);
        point->MoveTo(dc, point->GetX() + applied[0], point->GetY() + applied[1], DragMove);
        point->SetSnapping(own);
    }
    RecalculateDependantsInOrder(dependants, dc, RECALCULATE_REDRAW);
    *dx = applied[0];
    *dy = applied[1];
    return 1;
}

int mvgroupobject::HitTest(TPoint* point) {
    if (point == nullptr) {
        return 0;
    }
    // Vertices are tried before the body, so a corner can still be picked where the filled area
    // covers it.
    const int vertex = HitTestVertices(*point);
    return vertex != 0 ? vertex : HitTestInterior(*point);
}

int mvgroupobject::IsInRect(TRect* rect) {
    const std::vector<mvcursor*> points = VertexPoints();
    if (grid_ == nullptr || rect == nullptr || points.empty()) {
        return 0;
    }
    // A selection rectangle may have been dragged in any direction, so its sides are put in order
    // before the containment test.
    const TRect area = rect->Normalized();
    for (const mvcursor* point : points) {
        if (!area.Contains(
                TPoint(grid_->WorldToPixelX(point->GetX()), grid_->WorldToPixelY(point->GetY())))) {
            return 0;
        }
    }
    return 1;
}

int mvgroupobject::ConstrainPoint(mvgridsnap*, double* x, double* y, int) {
    // The coordinates are replaced by the foot found on an edge, and the snap settings play no
    // part. With no usable edge the coordinates stay as given.
    FindNearestEdge(x, y);
    return 0;
}

int mvgroupobject::GetMeasurementCount() {
    return MeasurementCount;
}

double mvgroupobject::GetMeasurement(int index) {
    // Any index other than 0 returns the area, whereas GetMeasurementNames returns an empty text
    // for an index other than 0 and 1.
    return index == 0 ? perimeter_ : area_;
}

mvstring mvgroupobject::GetMeasurementNames(int index) {
    if (index == 0) {
        return mvstring::LoadLanguageText(PerimeterStringId);
    }
    return index == 1 ? mvstring::LoadLanguageText(AreaStringId) : mvstring();
}

void mvgroupobject::SetParent(mvaxisobject* parent, int) {
    // The pairs are not touched here; they pick up the new point when RebuildVertexValues next
    // runs, for example through SetAxis.
    vertices_.GetInstance()->Append(parent);
}

void mvgroupobject::RemoveParent(mvaxisobject* parent, int) {
    vertices_.GetInstance()->RemoveObject(parent, mvdoublelistinstance::KeepObject);
    // Rebuilding also pulls endIndex_ back into range when the removed corner was the last one.
    RebuildVertexValues();
}

void mvgroupobject::DetachFromParents(int first, int last) {
    mvdoublelistinstance* vertices = vertices_.GetInstance();
    if (last == -1) {
        last = vertices->GetCount() - 1;
    }
    // The last vertex's child list may hold the last reference to this
    // shape: it then goes once the loop is done with it.
    const bool held = AddReference() > 1;
    // The loop runs downwards because each removal shifts the later entries; the indices still to
    // be visited stay correct.
    for (int index = last; index >= first; --index) {
        if (index < 0 || index >= vertices->GetCount()) {
            continue;
        }
        auto* vertex = dynamic_cast<mvaxisobject*>(vertices->GetAt(index));
        if (vertex == nullptr) {
            continue;
        }
        vertex->RemoveChild(this);
        if (auto* point = dynamic_cast<mvcursor*>(vertex)) {
            point->SetOwningShape(nullptr);
        }
        vertices->RemoveObject(vertex, mvdoublelistinstance::KeepObject);
    }
    // Deletion needs both a count that has dropped to nothing and a reference held by someone else
    // at the start. A count of 1 becomes 2, RemoveChild takes it back to 1, and this release
    // reaches 0. A shape that nobody had counted is left to its owner. The caller must not assume
    // that the object still exists afterwards.
    if (ReleaseReference() < 1 && held) {
        delete this;
    }
}

int mvgroupobject::GetParentCount() const {
    return vertices_.GetInstance()->GetCount();
}

mvaxisobject* mvgroupobject::GetParent(int index) const {
    const mvdoublelistinstance* vertices = vertices_.GetInstance();
    return index >= 0 && index < vertices->GetCount() ? dynamic_cast<mvaxisobject*>(vertices->GetAt(index))
                                                      : nullptr;
}

mvstring mvgroupobject::GetDetailsText(int flags) {
    return GetName() + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// The shape family's operations

void mvgroupobject::RebuildVertexValues() {
    // Pointers obtained earlier from Pairs must not be used after this call, since the old pairs
    // may be deleted.
    values_.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    for (const mvcursor* point : VertexPoints()) {
        // A point without an owning shape gets no pair, so callers have to set the owner before
        // they rebuild.
        if (point->GetOwningShape() == nullptr) {
            continue;
        }
        auto* pair = new (std::nothrow) mvvalidatedpairedvalues(point->GetX(), point->GetY());
        // If a pair cannot be allocated or appended, the rebuild stops and the shape goes on with
        // the pairs made so far.
        if (pair == nullptr || values_.GetInstance()->Append(pair) < 0) {
            delete pair;
            break;
        }
    }
    const int32_t count = values_.GetInstance()->GetCount();
    // The end index must name an existing pair: with three pairs left, an index of 3 becomes 2. An
    // empty list leaves it unchanged.
    if (count > 0 && endIndex_ >= count) {
        endIndex_ = count - 1;
    }
}

int mvgroupobject::ComputePerimeterAndArea() {
    const std::vector<const mvvalidatedpairedvalues*> pairs = Pairs();
    const size_t n = pairs.size();
    double perimeter = 0.0;
    double twiceArea = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const mvvalidatedpairedvalues& a = *pairs[i];
        // The modulus joins the last pair to the first, so the sums run round the whole polygon.
        const mvvalidatedpairedvalues& b = *pairs[(i + 1) % n];
        if (!a.IsValid() || !b.IsValid()) {
            continue;
        }
        perimeter += std::hypot(b.first - a.first, b.second - a.second);
        // These are the terms of the shoelace formula. For (0, 0), (4, 0), (0, 3) they are 0, 12
        // and 0, giving an area of 6, and the edges 4, 5 and 3 give a perimeter of 12.
        twiceArea += a.first * b.second - b.first * a.second;
    }
    perimeter_ = perimeter;
    // The sum is negative when the corners run the other way round, so its sign is dropped.
    area_ = std::fabs(twiceArea * 0.5);
    return 1;
}

int mvgroupobject::HitTestEdge(const TPoint& point) {
    if (grid_ == nullptr || (shapeFlags_ & (SHAPE_OUTLINE | SHAPE_FILLED)) == 0) {
        return 0;
    }
    const std::vector<TPoint> path = PathPixels();
    // PathPixels has already appended the end point, so the last segment tested here is the
    // closing edge.
    for (size_t i = 1; i < path.size(); ++i) {
        if (mvline(path[i - 1].x, path[i - 1].y, path[i].x, path[i].y).HitTest(point) != 0) {
            return 1;
        }
    }
    return 0;
}

void mvgroupobject::InsertVertex(mvcursor* point, int edge, bool atEdge) {
    if (point == nullptr) {
        return;
    }
    // With atEdge set the caller's edge number is used as it is; otherwise the point's position
    // decides, and a shape without a usable edge gives -1 and takes no point.
    if (!atEdge) {
        double x = point->GetX();
        double y = point->GetY();
        edge = FindNearestEdge(&x, &y);
    }
    if (edge < 0) {
        return;
    }
    // The owner is set before RebuildVertexValues runs below, because that function skips points
    // without one.
    point->SetOwningShape(this);
    point->AddChild(this);
    mvdoublelistinstance* vertices = vertices_.GetInstance();
    // Edge i starts at vertex i, so the new point goes directly after that vertex. For the edge
    // that starts at the last vertex this means the end of the list.
    if (edge >= vertices->GetCount() - 1) {
        vertices->Append(point);
    } else {
        // InsertAfter works at the list's current position, so that position is saved and put back
        // around the insertion.
        const int32_t cursor = vertices->GetCurrentIndex();
        vertices->MoveTo(edge);
        vertices->InsertAfter(point);
        vertices->MoveTo(cursor < 0 ? 0 : cursor);
    }
    RebuildVertexValues();
    // Corners behind the insertion have moved up by one. With endIndex_ 2 and a point inserted on
    // edge 0, the same end corner is now at index 3.
    if (edge < endIndex_) {
        ++endIndex_;
    }
}

// Further operations

int mvgroupobject::FindEdgeIndex(const mvpoint& a, const mvpoint& b) const {
    const std::vector<const mvvalidatedpairedvalues*> pairs = Pairs();
    const size_t n = pairs.size();
    if (n == 0) {
        return -1;
    }
    // Positions 0 to n - 1 are the pairs in order, and position n stands for the end of the last
    // edge, the pair at endIndex_.
    const auto at = [&](size_t position) {
        const mvvalidatedpairedvalues& pair =
            *pairs[position < n ? position : static_cast<size_t>(endIndex_) % n];
        return mvpoint(pair.first, pair.second, 0.0);
    };
    for (size_t i = 1; i <= n; ++i) {
        const mvpoint from = at(i - 1);
        const mvpoint to = at(i);
        // An edge matches in either direction, so the caller need not know which end comes first.
        if ((from == a && to == b) || (from == b && to == a)) {
            return static_cast<int>(i - 1);
        }
    }
    return -1;
}

// Edges touching an invalid pair are passed over; the foot on a zero-length
// edge is its vertex.
int mvgroupobject::FindNearestEdge(double* x, double* y) const {
    const std::vector<const mvvalidatedpairedvalues*> pairs = Pairs();
    const size_t n = pairs.size();
    if (n == 0) {
        return -1;
    }
    // The index is clamped because it is used directly as a subscript, and a value read from a
    // stream need not fit the number of pairs.
    const mvvalidatedpairedvalues* end =
        pairs[static_cast<size_t>(std::clamp(endIndex_, 0, static_cast<int32_t>(n - 1)))];
    int best = -1;
    double bestDistance = 0.0;
    double bestX = *x;
    double bestY = *y;
    for (size_t i = 1; i <= n; ++i) {
        const mvvalidatedpairedvalues& a = *pairs[i - 1];
        const mvvalidatedpairedvalues& b = i < n ? *pairs[i] : *end;
        if (!a.IsValid() || !b.IsValid()) {
            continue;
        }
        const double dx = b.first - a.first;
        const double dy = b.second - a.second;
        const double squared = dx * dx + dy * dy;
        double footX = a.first;
        double footY = a.second;
        double distance = std::hypot(*x - a.first, *y - a.second);
        if (squared > 0.0) {
            // The cross product u gives both the distance and the foot of the perpendicular. For
            // the edge (0, 0) to (4, 0) and the point (1, 2), u is -8, the distance 8 / 4 = 2 and
            // the foot (1, 2 + 4 * -8 / 16) = (1, 0).
            const double u = dy * (*x - a.first) - dx * (*y - a.second);
            distance = std::fabs(u) / std::sqrt(squared);
            footX = *x - dy * u / squared;
            footY = *y + dx * u / squared;
        }
        // The box of a horizontal or vertical edge has no width in one direction, so without the
        // tolerance a rounding error in the foot would put it off the edge.
        const bool onEdge = footX >= std::min(a.first, b.first) - FootTolerance &&
                            footX <= std::max(a.first, b.first) + FootTolerance &&
                            footY >= std::min(a.second, b.second) - FootTolerance &&
                            footY <= std::max(a.second, b.second) + FootTolerance;
        // The first usable edge is accepted even when the foot lies beyond its ends, so there is a
        // result whenever one edge has two valid pairs. A later edge replaces it only if it is
        // nearer and its foot lies on it.
        if (best < 0 || (distance < bestDistance && onEdge)) {
            best = static_cast<int>(i - 1);
            bestDistance = distance;
            bestX = footX;
            bestY = footY;
        }
    }
    if (best >= 0) {
        *x = bestX;
        *y = bestY;
    }
    return best;
}

void mvgroupobject::CollectVertices(mvdoublelist* list, bool remove) {
    if (list == nullptr) {
        return;
    }
    mvdoublelistinstance* instance = list->GetInstance();
    for (mvcursor* point : VertexPoints()) {
        if (remove) {
            instance->RemoveObject(point, mvdoublelistinstance::RemoveByFlag);
        } else if (instance->IndexOf(point, 0) == -1) {
            instance->Append(point);
        }
    }
}

void mvgroupobject::RemoveVertexFromAll(mvaxisobject* object) {
    mvdoublelist dependants;
    dependants.GetInstance()->SetOwnsObjects(false);
    // The dependants are collected before this shape gives up the point, so the set is complete
    // before any parent list changes.
    CollectDependents(dependants);
    RemoveParent(object, 0);
    for (const mvdoublelistnode* node = dependants.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        if (auto* dependant = dynamic_cast<mvaxisobject*>(node->object)) {
            dependant->RemoveParent(object, 0);
        }
    }
}

int mvgroupobject::CountValidVertices() const {
    const std::vector<const mvvalidatedpairedvalues*> pairs = Pairs();
    return static_cast<int>(
        std::count_if(pairs.begin(), pairs.end(), [](const auto* pair) { return pair->IsValid(); }));
}

int mvgroupobject::HitTestVertices(const TPoint& point) {
    for (mvcursor* vertex : VertexPoints()) {
        // HitTest takes a pointer it could write through, so each vertex gets its own copy of the
        // position.
        TPoint probe = point;
        if (const int hit = vertex->HitTest(&probe)) {
            return hit;
        }
    }
    return 0;
}

int mvgroupobject::HitTestInterior(const TPoint& point) {
    if ((shapeFlags_ & SHAPE_FILLED) != 0 && grid_ != nullptr) {
        const std::vector<TPoint> path = PathPixels();
        if (path.size() >= 2 && InsidePolygon(path, point)) {
            return 1;
        }
    }
    // A shape that is not filled can still be picked by its outline, and so can a filled one just
    // outside its area.
    return HitTestEdge(point);
}

void mvgroupobject::ForgetVertex(const mvcursor* point) {
    // The list takes a non-const pointer, hence the cast. The pairs are left alone, so a caller
    // that needs them current must rebuild them.
    vertices_.GetInstance()->RemoveObject(const_cast<mvcursor*>(point), mvdoublelistinstance::KeepObject);
}

bool mvgroupobject::InsidePolygon(const std::vector<TPoint>& polygon, const TPoint& point) {
    bool inside = false;
    // Starting j at the last corner makes the closing edge part of the test, whether or not the
    // path repeats its first point.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const double xi = polygon[i].x;
        const double yi = polygon[i].y;
        const double xj = polygon[j].x;
        const double yj = polygon[j].y;
        // Counts the edges crossed to the right of the point; an odd count means inside. For a
        // square from (0, 0) to (10, 10) and the point (5, 5), only the side at x = 10 counts.
        // Comparing the two ends with the same strict test counts a shared corner once and skips
        // horizontal edges, so yj - yi is never 0 in the division.
        if ((yi > point.y) != (yj > point.y) && point.x < (xj - xi) * (point.y - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
    }
    return inside;
}

// Helpers

std::vector<TPoint> mvgroupobject::PathPixels() const {
    std::vector<TPoint> path;
    if (grid_ == nullptr) {
        return path;
    }
    const std::vector<const mvvalidatedpairedvalues*> pairs = Pairs();
    path.reserve(pairs.size() + 1);
    for (const mvvalidatedpairedvalues* pair : pairs) {
        if (pair->IsValid()) {
            path.emplace_back(grid_->WorldToPixelX(pair->first), grid_->WorldToPixelY(pair->second));
        }
    }
    // The end point is appended once more to draw the last edge. Three corners with end index 0
    // give P0 P1 P2 P0, a closed triangle, while end index 2 gives P0 P1 P2 P2, which looks open.
    // An invalid end pair adds nothing.
    if (endIndex_ >= 0 && static_cast<size_t>(endIndex_) < pairs.size() &&
        pairs[static_cast<size_t>(endIndex_)]->IsValid()) {
        const mvvalidatedpairedvalues& end = *pairs[static_cast<size_t>(endIndex_)];
        path.emplace_back(grid_->WorldToPixelX(end.first), grid_->WorldToPixelY(end.second));
    }
    return path;
}

std::vector<const mvvalidatedpairedvalues*> mvgroupobject::Pairs() const {
    std::vector<const mvvalidatedpairedvalues*> pairs;
    // The result refers to the pairs in values_ without owning them, so it is good only until the
    // next rebuild.
    pairs.reserve(static_cast<size_t>(values_.GetInstance()->GetCount()));
    for (const mvdoublelistnode* node = values_.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        if (const auto* pair = dynamic_cast<const mvvalidatedpairedvalues*>(node->object)) {
            pairs.push_back(pair);
        }
    }
    return pairs;
}

std::vector<mvcursor*> mvgroupobject::VertexPoints() const {
    std::vector<mvcursor*> points;
    // The copy lets a caller go through the points while the vertex list itself changes. Entries
    // that are not points are left out, so positions here can differ from those in vertices_.
    points.reserve(static_cast<size_t>(vertices_.GetInstance()->GetCount()));
    for (const mvdoublelistnode* node = vertices_.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        if (auto* point = dynamic_cast<mvcursor*>(node->object)) {
            points.push_back(point);
        }
    }
    return points;
}

// The outline as an open polyline along the path (its last segment is the
// closing edge), then the fill: solid, or a gradient to the fourth colour
// over the path's box; both at the fill transparency.
void mvgroupobject::DrawSmooth(TDC& dc, const std::vector<TPoint>& path) {
    DrawSmoothPath(dc, path, drawOptions_, shapeFlags_, drawOptions_.fillColour1);
}

void mvgroupobject::DrawSmoothPath(TDC& dc, const std::vector<TPoint>& path,
                                   const mvaxisobjectdrawoptions& options, int32_t shapeFlags, TColor fill) {
    // The outline flag governs the whole drawing: without SHAPE_OUTLINE the fill is not drawn
    // either.
    if (path.size() < 2 || (shapeFlags & SHAPE_OUTLINE) == 0) {
        return;
    }
    Gdiplus::Graphics graphics(dc.GetHDC());
    ScaleForPrinterDC(graphics, dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    std::vector<Gdiplus::Point> points;
    points.reserve(path.size());
    TRect box(path.front(), path.front());
    for (const TPoint& p : path) {
        points.emplace_back(p.x, p.y);
        box = TRect(std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                    std::max(box.bottom, p.y));
    }
    const TColor line = options.lineColour;
    Gdiplus::Pen pen(Gdiplus::Color(line.Red(), line.Green(), line.Blue()),
                     static_cast<Gdiplus::REAL>(options.lineThickness * 100.0));
    SetGdiplusPenLineStyle(pen, options.dashStyle);
    graphics.DrawLines(&pen, points.data(), static_cast<INT>(points.size()));
    if ((shapeFlags & SHAPE_FILLED) == 0 || fill.IsNone()) {
        return;
    }
    // The percentage is turned round into an alpha value: 0 gives 255, fully opaque, and 100 gives
    // 0, invisible.
    const auto alpha = static_cast<BYTE>(
        options.transparent ? static_cast<int>(255.0 - options.transparency / 100.0 * 255.0) : 255);
    const Gdiplus::Color first(alpha, fill.Red(), fill.Green(), fill.Blue());
    if (options.gradientFill) {
        const TColor to = options.fillColour2;
        // The gradient runs over the box gathered above. GDI+ counts angles clockwise, so the sign
        // is reversed for an angle counted anticlockwise.
        Gdiplus::LinearGradientBrush brush(Gdiplus::Rect(box.left, box.top, box.Width(), box.Height()), first,
                                           Gdiplus::Color(alpha, to.Red(), to.Green(), to.Blue()),
                                           static_cast<Gdiplus::REAL>(-options.gradientAngle), FALSE);
        brush.SetGammaCorrection(TRUE);
        graphics.FillPolygon(&brush, points.data(), static_cast<INT>(points.size()));
    } else {
        const Gdiplus::SolidBrush brush(first);
        graphics.FillPolygon(&brush, points.data(), static_cast<INT>(points.size()));
    }
}

void mvgroupobject::DrawPlain(TDC& dc, const std::vector<TPoint>& path) {
    const TPen pen(drawOptions_.lineColour, static_cast<int>(drawOptions_.lineThickness * 100.0));
    const TBrush brush(drawOptions_.fillColour1);
    dc.SelectObject(pen);
    dc.SelectObject(brush);
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    // With this raster operation a second identical drawing restores the background, which is how
    // a shape drawn in this mode is erased.
    const int previous = exclusive ? dc.SetROP2(R2_NOTXORPEN) : 0;
    const int32_t pairs = values_.GetInstance()->GetCount();
    if (pairs > 2 && path.size() >= 2) {
        const bool fill = (shapeFlags_ & SHAPE_FILLED) != 0 && !drawOptions_.fillColour1.IsNone();
        if (fill) {
            // Thin means a line of at most one point, with the thickness taken in millimetres.
            const bool thin = drawOptions_.lineThickness / MillimetresPerPoint <= 1.0;
            if (exclusive && thin && endIndex_ != 0) {
                // The polygon call closes the path back to P0: draw that
                // segment once more, so that the exclusive-or removes it.
                dc.MoveTo(path.back());
                dc.LineTo(path.front());
            }
            if (exclusive && thin && drawOptions_.fillColour1 == drawOptions_.lineColour) {
                dc.SelectStockObject(NULL_PEN);
            }
            dc.Polygon(path.data(), static_cast<int>(path.size()));
        } else if ((shapeFlags_ & SHAPE_OUTLINE) != 0) {
            dc.Polyline(path.data(), static_cast<int>(path.size()));
        }
    } else if (pairs == 2 && CountValidVertices() == 2 && (shapeFlags_ & SHAPE_OUTLINE) != 0) {
        dc.MoveTo(path[0]);
        dc.LineTo(path[1]);
    }
    if (exclusive) {
        dc.SetROP2(previous);
    }
    // The pen and brush are locals, and GDI does not delete an object that is still selected, so
    // both are deselected before they go out of scope.
    dc.RestorePen();
    dc.RestoreBrush();
}

// Persistence
//
// Record, version 2:
//   word32 4, the mvaxisobject part (the vertices are its parents)
//   word32 style, shape flags, end index
// The pairs are not stored: the reader rebuilds them from the vertices.
// Version 1 has no style word and one more word after the end index, and
// its shapes are draggable and hit after other objects (flags 0x500).

void mvgroupobject::Streamer::Write(opstream& os) const {
    const mvgroupobject& shape = *GetObject();
    WriteBaseObject<mvaxisobject>(&shape, os);
    // The order of these words is the file format, and Read must take them in the same order.
    for (int32_t word : {shape.style_, shape.shapeFlags_, shape.endIndex_}) {
        os.writeWord32(static_cast<uint32_t>(word));
    }
}

int mvgroupobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < FirstVersion || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvgroupobject& shape = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&shape, is) != PS_OK) {
        return is.result();
    }
    // A version 1 record has no style word, so the style keeps the value it got at construction.
    if (classVersion > FirstVersion) {
        shape.style_ = static_cast<int32_t>(is.readWord32());
    }
    shape.shapeFlags_ = static_cast<int32_t>(is.readWord32());
    shape.endIndex_ = static_cast<int32_t>(is.readWord32());
    if (classVersion == FirstVersion) {
        // The extra word of version 1 is read and dropped, so that the stream stands at the start
        // of whatever follows.
        is.readWord32();
    }
    if (!is.good()) {
        return is.result();
    }
    // This has to come after both the base part, which brings the vertices, and the end index,
    // which is checked against the new number of pairs.
    shape.RebuildVertexValues();
    // The bits are added to the flags from the base part. Version 1 also gets the filled flag,
    // while later records are only made draggable.
    shape.flags_ |= classVersion == FirstVersion ? NewShapeFlags : FLAG_DRAGGABLE;
    return is.result();
}

REGISTER_STREAMABLE(mvgroupobject);
REGISTER_OBJECT_TYPE(mvgroupobject, mvgroupobject::TypeId);

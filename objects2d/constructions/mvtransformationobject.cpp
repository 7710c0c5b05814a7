/*
 * Keeps a shape that is the image of a source shape under some point mapping. Setting the source
 * copies its value pairs; a kind's Recalculate then hands its mapping to MapSourcePairs, which
 * overwrites the copies, moves the vertex points and refreshes the measurements. All parents share
 * one index range: the source at 0, then the extra parents, then the vertices from
 * GetVertexParentOffset on. Kinds that supply a transformation parameter get their constants,
 * stepping and values handled here, while the others fall back to the group object.
 */
#include "objects2d/constructions/mvtransformationobject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/mvstreams.h"
#include "core/mvvalidatedpairedvalues.h"
#include "expressions/mvconstantlist.h"
#include "objects2d/constructions/mvconstructionsupport.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvtransformationparameter.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/win/wingdi.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

constexpr int DetailsOwnOnly = 0x2;
constexpr int FactorStringId = 16302;

// Image vertices move wherever the image goes, and what hangs on them follows.
constexpr int VertexMove = mvcursor::MOVE_RECALCULATE_DEPENDANTS | mvcursor::MOVE_OUTSIDE_AXES;

// Collects the pairs in list order and skips objects of other types. The pointers are borrowed, so
// the result must not outlive a change that deletes entries of the list.
std::vector<mvvalidatedpairedvalues*> PairsOf(const mvdoublelist& list) {
    std::vector<mvvalidatedpairedvalues*> pairs;
    for (const mvdoublelistnode* node = list.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        if (auto* pair = dynamic_cast<mvvalidatedpairedvalues*>(node->object)) {
            pairs.push_back(pair);
        }
    }
    return pairs;
}

} // namespace

// Construction

mvtransformationobject::mvtransformationobject(mvgroupobject* source) : source_(source) {
    // The image's position follows from its source, so it is not dragged by itself.
    flags_ &= ~FLAG_DRAGGABLE;
}

mvtransformationobject::mvtransformationobject(StreamableInit) : mvgroupobject(streamableInit) {}

// Overridden operations, in the base's slot order

int mvtransformationobject::Edit(TWindow*, mvstring&) {
    // Shows no dialog and reports 1, the same answer a kind with a dialog gives after OK.
    return 1;
}

void mvtransformationobject::SetParent(mvaxisobject* parent, int index) {
    const int offset = GetVertexParentOffset();
    if (index == 0) {
        source_ = dynamic_cast<mvgroupobject*>(parent);
        // Rebuilding at once gives the image one pair per source pair before any mapping runs. If
        // the parent is not a group object the source becomes null and the old values stay.
        RebuildVertexValues();
        return;
    }
    if (index < offset) {
        SetExtraParent(parent, index - 1);
        return;
    }
    mvdoublelistinstance* vertices = vertices_.GetInstance();
    const int vertex = index - offset;
    if (vertex < vertices->GetCount()) {
        // Replaces the vertex in its place. With A, B, C and X for index 1, the insertion gives A,
        // B, X, C and removing B leaves A, X, C. The second MoveTo makes sure the removal hits the
        // old vertex wherever the insertion left the list's position, and KeepObject keeps the old
        // vertex alive.
        const int32_t cursor = vertices->GetCurrentIndex();
        vertices->MoveTo(vertex);
        vertices->InsertAfter(parent);
        vertices->MoveTo(vertex);
        vertices->RemoveCurrent(mvdoublelistinstance::KeepObject);
        // The list's current position is shared state, so it is put back; a negative one, meaning
        // no valid position, becomes 0.
        vertices->MoveTo(std::max(cursor, 0));
    } else if (vertex == vertices->GetCount()) {
        // Vertices arrive in order, each at the index just past the last one; an index further out
        // is ignored.
        vertices->Append(parent);
    }
}

// The place the index names goes. A damaged file may make the source a
// vertex too: a vertex that is the source takes the source with it, since
// the vertex values are rebuilt from a source that may be going.
void mvtransformationobject::RemoveParent(mvaxisobject* parent, int index) {
    const int offset = GetVertexParentOffset();
    if (parent == nullptr) {
        return;
    }
    if (index >= offset) {
        if (parent == source_) {
            source_ = nullptr;
        }
        // The group object numbers its vertices from 0, so the offset is taken off.
        mvgroupobject::RemoveParent(parent, index - offset);
        return;
    }
    if (index > 0 && GetExtraParent(index - 1) == parent) {
        SetExtraParent(nullptr, index - 1);
        return;
    }
    // From here on the parent is matched by identity, because the index did not name its place:
    // first the source, then each extra parent, then whatever the group object finds.
    if (parent == source_) {
        source_ = nullptr;
        return;
    }
    for (int extra = 0; extra < GetExtraParentCount(); ++extra) {
        if (GetExtraParent(extra) == parent) {
            SetExtraParent(nullptr, extra);
            return;
        }
    }
    mvgroupobject::RemoveParent(parent, index);
}

// The image may hang by its last reference on the source's child list.
void mvtransformationobject::DetachFromParents(int first, int last) {
    const int offset = GetVertexParentOffset();
    if (last == -1) {
        last = GetParentCount() - 1;
    }
    // Takes a reference of its own so that the image survives the RemoveChild calls below. held
    // records whether anyone else had one before; an image that nobody referenced must not be
    // deleted here.
    const bool held = AddReference() > 1;
    if (last >= offset) {
        // Vertices go first, with both bounds shifted to the group object's numbering. With an
        // offset of 1, detaching 0 to 4 passes 0 to 3 here and leaves index 0 to the loop.
        mvgroupobject::DetachFromParents(std::max(first - offset, 0), last - offset);
    }
    // Covers only the source and the extra parents, clipped to the requested range and walked
    // downwards, so the source goes last.
    for (int index = std::min(last, offset - 1); index >= std::max(first, 0); --index) {
        mvaxisobject* parent = GetParent(index);
        if (parent == nullptr) {
            continue;
        }
        parent->RemoveChild(this);
        if (index == 0) {
            source_ = nullptr;
        } else {
            SetExtraParent(nullptr, index - 1);
        }
    }
    // With a single outside reference the count goes 1, 2, then 1 when the parent lets go, and 0
    // here, so the image deletes itself. Callers must not touch it after this call unless they
    // hold a reference.
    if (ReleaseReference() < 1 && held) {
        delete this;
    }
}

int mvtransformationobject::GetParentCount() const {
    return GetVertexParentOffset() + vertices_.GetInstance()->GetCount();
}

// A negative index or an empty place gives null, so callers have to check even within the parent
// count. With an offset of 1, index 3 is vertex 2.
mvaxisobject* mvtransformationobject::GetParent(int index) const {
    const int offset = GetVertexParentOffset();
    if (index == 0) {
        return source_;
    }
    if (index > 0 && index < offset) {
        return GetExtraParent(index - 1);
    }
    return index > 0 ? mvgroupobject::GetParent(index - offset) : nullptr;
}

mvstring mvtransformationobject::GetDetailsText(int) {
    return GetName() + mvstring(u"\t");
}

void mvtransformationobject::OnConstantChanged(TDC* dc, const mvstring& name, int flag) {
    mvtransformationparameter* parameter = GetTransformationParameter();
    if (parameter == nullptr) {
        mvgroupobject::OnConstantChanged(dc, name, flag);
        return;
    }
    // A constant the parameter does not follow changes nothing, so the recalculation and redisplay
    // are skipped.
    if (!parameter->FollowConstant(name)) {
        return;
    }
    // The shape is recomputed first, so that the hook and the display step after it work from the
    // new values.
    Recalculate();
    ParameterFollowedConstant();
    ShowConstantChange(*this, dc);
}

// The parameter's constants replace the group object's answer instead of adding to it.
void mvtransformationobject::GetConstants(mvconstantlist& constants) {
    if (mvtransformationparameter* parameter = GetTransformationParameter()) {
        constants.AppendAll(parameter->constants);
    } else {
        mvgroupobject::GetConstants(constants);
    }
}

void mvtransformationobject::ApplyAnimationTexts() {
    if (mvtransformationparameter* parameter = GetTransformationParameter()) {
        parameter->adjustable.ApplyTexts();
    } else {
        mvgroupobject::ApplyAnimationTexts();
    }
}

void mvtransformationobject::AdjustStep(TWindow* window, int action, double value, int index) {
    mvtransformationparameter* parameter = GetTransformationParameter();
    if (parameter == nullptr) {
        mvgroupobject::AdjustStep(window, action, value, index);
    } else if (grid_ != nullptr) {
        // The index is not used, since a kind has one parameter at most. Without a page the step
        // is dropped.
        parameter->adjustable.StepOnPage(*this, window, action, value, true);
    }
}

double mvtransformationobject::GetValue(int index) {
    mvtransformationparameter* parameter = GetTransformationParameter();
    return parameter != nullptr ? parameter->GetValue() : mvgroupobject::GetValue(index);
}

double mvtransformationobject::GetAltValue(int index) {
    mvtransformationparameter* parameter = GetTransformationParameter();
    return parameter != nullptr ? parameter->GetStep() : mvgroupobject::GetAltValue(index);
}

// The shape family's operations

void mvtransformationobject::RebuildVertexValues() {
    // Without a source the present values stay as they are.
    if (source_ == nullptr) {
        return;
    }
    mvdoublelistinstance* values = values_.GetInstance();
    values->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    for (const mvvalidatedpairedvalues* from : PairsOf(source_->GetValues())) {
        // Copies are made instead of sharing the source's pairs, because MapSourcePairs writes its
        // results into them and would otherwise change the source.
        auto* pair = new (std::nothrow) mvvalidatedpairedvalues(from->first, from->second);
        if (pair == nullptr || values->Append(pair) < 0) {
            // A pair that was not appended still belongs to this function. Stopping leaves a
            // shorter list, which MapSourcePairs copes with by running only to the shorter length.
            delete pair;
            break;
        }
        pair->firstCode = from->firstCode;
        pair->secondCode = from->secondCode;
    }
}

// Helpers for the kinds

void mvtransformationobject::MapSourcePairs(const std::function<mvpoint(double x, double y)>& map) {
    // Maps pair i of the source onto pair i of the image, always starting from the source's
    // values, so repeated calls do not accumulate. It adds no pairs; RebuildVertexValues must have
    // made them.
    if (source_ == nullptr) {
        return;
    }
    const std::vector<mvvalidatedpairedvalues*> from = PairsOf(source_->GetValues());
    const std::vector<mvvalidatedpairedvalues*> to = PairsOf(values_);
    std::vector<mvcursor*> points;
    for (const mvdoublelistnode* node = vertices_.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        // An object that is not a cursor is kept as null, so that points and pairs still match by
        // position.
        points.push_back(dynamic_cast<mvcursor*>(node->object));
    }
    // Points move only when there is exactly one per pair. With 3 points and 4 pairs the values
    // are still mapped but no point is moved.
    const bool movePoints = points.size() == to.size();
    TDC noDevice(nullptr);
    for (size_t i = 0; i < std::min(from.size(), to.size()); ++i) {
        const mvpoint image = map(from[i]->first, from[i]->second);
        to[i]->first = image.x;
        to[i]->second = image.y;
        // A result that is infinite or not a number is stored in the pair, but the point stays at
        // its last finite place.
        if (movePoints && points[i] != nullptr && std::isfinite(image.x) && std::isfinite(image.y)) {
            points[i]->MoveTo(&noDevice, image.x, image.y, VertexMove);
        }
    }
    endIndex_ = source_->GetEndIndex();
    // Runs after the loop, once all the pairs hold their mapped values.
    ComputePerimeterAndArea();
}

// Gives the name, a colon, the value and a tab, or the value and tab alone when the flag is set.
// Without a page the text is empty.
mvstring mvtransformationobject::ValueDetails(int flags, const mvstring& value) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    mvstring text;
    if ((flags & DetailsOwnOnly) == 0) {
        text = GetName() + mvstring(u": ");
    }
    return text + value + mvstring(u"\t");
}

mvstring mvtransformationobject::FactorDetails(int flags) {
    mvtransformationparameter* parameter = GetTransformationParameter();
    if (grid_ == nullptr || parameter == nullptr) {
        // Returns early because the code below reads both the page's precision and the parameter.
        // With a page but no parameter, the text still has its name and tab.
        return ValueDetails(flags, mvstring());
    }
    return ValueDetails(flags, mvstring::LoadLanguageText(FactorStringId) + mvstring(u" = ") +
                                   mvstring(parameter->GetValue(), grid_->precision));
}

// Needs a page. The ends are converted once and captured by reference, which holds because
// DrawDashed calls its callbacks before it returns.
void mvtransformationobject::DrawDashedSegment(TDC& dc, double x0, double y0, double x1, double y1) {
    const TPoint from(grid_->WorldToPixelX(x0), grid_->WorldToPixelY(y0));
    const TPoint to(grid_->WorldToPixelX(x1), grid_->WorldToPixelY(y1));
    DrawDashed(
        dc,
        [&](Gdiplus::Graphics& graphics, Gdiplus::Pen& pen) {
            graphics.DrawLine(&pen, from.x, from.y, to.x, to.y);
        },
        [&] {
            dc.MoveTo(from);
            dc.LineTo(to);
        });
}

// The box runs from the mapped corner (cx - r, cy - r) over the mapped
// lengths of 2r, whichever way the page's axes point.
void mvtransformationobject::DrawDashedEllipse(TDC& dc, double cx, double cy, double radius) {
    const int left = grid_->WorldToPixelX(cx - radius);
    const int right = grid_->WorldToPixelX(cx + radius);
    const int bottom = grid_->WorldToPixelY(cy - radius);
    const int top = grid_->WorldToPixelY(cy + radius);
    DrawDashed(
        dc,
        [&](Gdiplus::Graphics& graphics, Gdiplus::Pen& pen) {
            // GDI+ takes a corner with a width and a height, so an axis that runs backwards is put
            // in order: left 300 and right 100 give x = 100 and width 200.
            graphics.DrawEllipse(&pen, std::min(left, right), std::min(top, bottom), std::abs(right - left),
                                 std::abs(top - bottom));
        },
        [&] {
            // The empty brush keeps the ellipse from painting over what lies inside it.
            dc.SelectStockObject(NULL_BRUSH);
            dc.Ellipse(left, top, right, bottom);
            dc.RestoreBrush();
        });
}

// Sets up the pen and calls exactly one of the two callbacks: smooth in the anti-aliased mode,
// plain otherwise. The callbacks only issue the drawing calls.
void mvtransformationobject::DrawDashed(TDC& dc,
                                        const std::function<void(Gdiplus::Graphics&, Gdiplus::Pen&)>& smooth,
                                        const std::function<void()>& plain) {
    const TColor colour = drawOptions_.lineColour;
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        Gdiplus::Graphics graphics(dc.GetHDC());
        ScaleForPrinterDC(graphics, dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Pen pen(Gdiplus::Color(colour.Red(), colour.Green(), colour.Blue()),
                         static_cast<Gdiplus::REAL>(drawOptions_.lineThickness * 100.0));
        pen.SetDashStyle(Gdiplus::DashStyleDash);
        smooth(graphics, pen);
        return;
    }
    // The width is fixed at 1 and the line thickness ignored, since GDI draws wider pens of this
    // kind solid instead of dotted.
    const TPen pen(colour, 1, PS_DOT);
    dc.SelectObject(pen);
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    // Drawing the same outline twice in this mode restores the pixels below it. The former mode is
    // kept so that it can be put back.
    const int previous = exclusive ? dc.SetROP2(R2_NOTXORPEN) : 0;
    plain();
    if (exclusive) {
        dc.SetROP2(previous);
    }
    // Takes the local pen out of the device context before it is destroyed.
    dc.RestorePen();
}

// Persistence
//
// Base part of every image's record:
//   word32 2, the mvgroupobject record (source, extra parents and vertices
//   are the parents of its mvaxisobject part; the kind is its variant word)

void mvtransformationobject::WriteImageBase(const mvtransformationobject& image, opstream& os) {
    WriteBaseObject<mvgroupobject>(&image, os);
}

int mvtransformationobject::ReadImageBase(mvtransformationobject& image, ipstream& is) {
    const int result = ReadBaseObject<mvgroupobject>(&image, is);
    // The streaming constructor does not clear this flag, so it is cleared here, after the base
    // record has been read and whether or not that succeeded.
    image.flags_ &= ~FLAG_DRAGGABLE;
    return result;
}

// Reads the record of a kind that stores nothing beyond the base part. Any version but the
// expected one is refused before a byte is read.
int mvtransformationobject::ReadImageRecord(mvtransformationobject& image, ipstream& is,
                                            uint32_t classVersion, uint32_t version) {
    return classVersion == version ? ReadImageBase(image, is) : PS_UNKNOWN_VERSION;
}

/*
 * Samples two measurements at each recalculation, scales and shifts them, and collects the results
 * as a trail in world coordinates. The sources come from the two parent objects, by default when
 * the plot is bound to a page or by choice in the dialog, and sampling pauses while either is
 * null. Drawing and hit testing convert the trail to pixels afresh, while point constraining works
 * on the world coordinates. Stored points are finished results, so a new scale, origin or source
 * affects only points added later. Dialog choices travel as indices into a list that is built
 * again when they are applied.
 */
#include "statistics/data/mvxyattributeplotobject.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "platform/win/numberformat.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvxyattributeplotdialog.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

constexpr int DeleteTrailQuestionId = 6009;
constexpr int AttributePlotWarningCaptionId = 6000;
constexpr int HitPixels = 5;
// A stored trail point: its frame and three doubles at the least.
constexpr size_t TrailPointBytes = 24;

// A typed number in the user's locale; 0 for a text that is none.
double TypedNumber(const mvequationstring& text) {
    double value = 0.0;
    return ScanDouble(text.View(), GetUserDecimalSeparator(), value) ? value : 0.0;
}

mvequationstring NumberText(double value) {
    return mvequationstring(mvstring(value));
}

} // namespace

// Construction

mvxyattributeplotobject::mvxyattributeplotobject() {
    curveKind_ = CURVE_THETA;
}

// Sets the curve kind again, because this constructor does not run the default one.
mvxyattributeplotobject::mvxyattributeplotobject(StreamableInit) : mvaxisobject(streamableInit) {
    curveKind_ = CURVE_THETA;
}

// Overridden operations

mvstring mvxyattributeplotobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvxyattributeplotobject::Recalculate() {
    // A source becomes null when its object is removed; the trail collected so far stays, and
    // nothing is added until both sources are set again.
    if (xSource_ == nullptr || ySource_ == nullptr) {
        return;
    }
    // A measurement of 12 with scale 0.5 and origin 3 gives 12 × 0.5 + 3 = 9. Only the last point
    // is compared below, so moving from A to B and back to A stores three points.
    const double x = xSource_->GetMeasurement(xAttribute_) * xScale + xOrigin;
    const double y = ySource_->GetMeasurement(yAttribute_) * yScale + yOrigin;
    // The page recalculates its objects after opening and after edits that
    // change nothing measured: the same point again adds nothing to see.
    if (!trail_.empty() && trail_.back().x == x && trail_.back().y == y) {
        return;
    }
    trail_.emplace_back(x, y, 0.0);
}

int mvxyattributeplotobject::Edit(TWindow* parent, mvstring&) {
    if (parents_[0] == nullptr) {
        return IDCANCEL;
    }
    std::vector<mvstring> texts;
    // texts[k] and entries[k] describe the same item, and k is also its place in both lists;
    // ApplyDialogTransfer depends on that order.
    const std::vector<std::pair<mvaxisobject*, int>> entries = AttributeEntries(&texts);
    mvxyattributeplottransfer transfer;
    for (size_t k = 0; k < entries.size(); ++k) {
        const auto [object, index] = entries[k];
        // The current source is preselected by object and measurement index together, since both
        // objects can offer the same index.
        transfer.xAttributes.AddStringItem(texts[k].GetText(), static_cast<LPARAM>(k),
                                           object == xSource_ && index == xAttribute_);
        transfer.yAttributes.AddStringItem(texts[k].GetText(), static_cast<LPARAM>(k),
                                           object == ySource_ && index == yAttribute_);
    }
    transfer.xOrigin = NumberText(xOrigin);
    transfer.xScale = NumberText(xScale);
    transfer.yOrigin = NumberText(yOrigin);
    transfer.yScale = NumberText(yScale);
    mvxyattributeplotdialog dialog(parent, &transfer);
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result;
    }
    // Applied before the question, so answering No keeps the old points, computed with the old
    // settings, and the next recalculation continues the same trail with the new ones. The
    // question comes after every OK with a trail, even if nothing was altered.
    ApplyDialogTransfer(transfer);
    if (!trail_.empty() && MessageBoxW(parent != nullptr ? parent->GetHandle() : nullptr,
                                       mvstring::LoadLanguageText(DeleteTrailQuestionId).GetText(),
                                       mvstring::LoadLanguageText(AttributePlotWarningCaptionId).GetText(),
                                       MB_YESNO | MB_ICONQUESTION) == IDYES) {
        trail_.clear();
    }
    return result;
}

void mvxyattributeplotobject::SetAxis(mvgrid* grid) {
    mvaxisobject::SetAxis(grid);
    // The null test matters because an empty parent slot is null as well, and a missing source
    // would otherwise pass as a parent.
    const auto isParent = [this](const mvaxisobject* source) {
        return source != nullptr && (source == parents_[0] || source == parents_[1]);
    };
    if (isParent(xSource_) && isParent(ySource_)) {
        return;
    }
    // Reached when either source fails the test, and then both are chosen anew, so a valid choice
    // for the other axis is dropped too. With one object, x takes measurement 0 and y measurement
    // 1; with two, each gives its measurement 0.
    xSource_ = parents_[0];
    xAttribute_ = 0;
    ySource_ = parents_[1] != nullptr ? parents_[1] : parents_[0];
    yAttribute_ = parents_[1] != nullptr ? 0 : 1;
}

// The trail's smooth look is a shape's open outline.
void mvxyattributeplotobject::Draw(TDC* dc, int, int) {
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr || trail_.size() < 2) {
        return;
    }
    const std::vector<TPoint> path = TrailPixels();
    // A copy, so the selection colour set below does not get into the plot's own options.
    mvaxisobjectdrawoptions options = drawOptions_;
    if (selected_ != 0) {
        options.lineColour = options.selectedColour;
    }
    if (options.drawingMode == DrawingModeSmooth) {
        mvgroupobject::DrawSmoothPath(*dc, path, options, mvgroupobject::SHAPE_OUTLINE, options.fillColour1);
        return;
    }
    // A thickness of 0.5 becomes a pen width of 50, in the logical units of the device context.
    const TPen pen(options.lineColour, static_cast<int>(options.lineThickness * 100.0));
    dc->SelectObject(pen);
    dc->Polyline(path.data(), static_cast<int>(path.size()));
    // The earlier pen must be back in the device context before the local pen is destroyed at the
    // end of the function, as GDI objects may not be deleted while selected.
    dc->RestorePen();
}

int mvxyattributeplotobject::HitTest(TPoint* point) {
    // The grid is tested here because TrailPixels uses it without a check.
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    const double tx = HitPixels * grid_->GetXPixelExact();
    const double ty = HitPixels * grid_->GetYPixelExact();
    const std::vector<TPoint> path = TrailPixels();
    for (size_t k = 1; k < path.size(); ++k) {
        const double x1 = path[k - 1].x;
        const double y1 = path[k - 1].y;
        const double dx = path[k].x - x1;
        const double dy = path[k].y - y1;
        const double length = std::hypot(dx, dy);
        // Neighbouring trail points can fall on the same pixel; such a segment has no direction,
        // and its length would be a zero divisor below.
        if (length == 0.0) {
            continue;
        }
        // The distance below is to the endless line through the segment, so this box, widened by
        // the tolerance, keeps hits near the segment itself. For (0, 0) to (100, 0) with a
        // tolerance of 5, a point at (110, 0) lies on the line but outside the box.
        const bool inBox = point->x >= std::min<double>(x1, path[k].x) - tx &&
                           point->x <= std::max<double>(x1, path[k].x) + tx &&
                           point->y >= std::min<double>(y1, path[k].y) - ty &&
                           point->y <= std::max<double>(y1, path[k].y) + ty;
        // The cross product divided by the length is the perpendicular distance: for (0, 0) to
        // (100, 0) and the point (50, 4) it is 100 × 4 / 100 = 4, a hit when both tolerances are
        // 5.
        const double distance = std::fabs(dx * (point->y - y1) - dy * (point->x - x1)) / length;
        if (inBox && distance <= (tx + ty) / 2.0) {
            return 1;
        }
    }
    return 0;
}

int mvxyattributeplotobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int) {
    if (snap == nullptr) {
        return 0;
    }
    snap->SetSnapMode(0);
    double nearestX = 0.0;
    double nearestY = 0.0;
    // Starting at infinity lets the first point at a finite distance win, and the strict
    // comparison keeps the earliest of equally near points. Distances are in world units, so
    // unequal axis scales can make another point look nearer on screen. The caller's x and y are
    // written only after the loop, since each pass measures from them.
    double best = std::numeric_limits<double>::infinity();
    for (const mvpoint& p : trail_) {
        const double distance = std::hypot(p.x - *x, p.y - *y);
        if (distance < best) {
            best = distance;
            nearestX = p.x;
            nearestY = p.y;
        }
    }
    *x = nearestX;
    *y = nearestY;
    return 0;
}

// A trail can pass the same x several times and so has no single y to offer; every x gets 0.
int mvxyattributeplotobject::EvaluateY(double* out, double) {
    *out = 0.0;
    return 0;
}

// Changes the slot alone. The sources keep their values until SetAxis or the dialog chooses them.
void mvxyattributeplotobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0 || index == 1) {
        parents_[index] = parent;
    }
}

// The index is ignored and both slots are searched, so an object used twice leaves both. The other
// object does not move up: with slot 0 empty, Edit returns IDCANCEL even if slot 1 is filled.
void mvxyattributeplotobject::RemoveParent(mvaxisobject* parent, int) {
    for (mvaxisobject*& slot : parents_) {
        if (slot == parent) {
            slot = nullptr;
        }
    }
    if (xSource_ == parent) {
        xSource_ = nullptr;
    }
    if (ySource_ == parent) {
        ySource_ = nullptr;
    }
}

// Any index other than 0 reads the second slot, so no index reaches outside the array.
mvaxisobject* mvxyattributeplotobject::GetParent(int index) const {
    return parents_[index == 0 ? 0 : 1];
}

mvstring mvxyattributeplotobject::GetDetailsText(int flags) {
    return GetName() + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// New operations

std::vector<std::pair<mvaxisobject*, int>>
mvxyattributeplotobject::AttributeEntries(std::vector<mvstring>* texts) const {
    mvstring names[2];
    for (int k = 0; k < 2; ++k) {
        if (parents_[k] != nullptr) {
            names[k] = parents_[k]->GetName();
        }
    }
    if (parents_[0] != nullptr && parents_[1] != nullptr && names[0] == names[1]) {
        names[0] += mvstring(u" 1");
        names[1] += mvstring(u" 2");
    }
    // The first object's measurements come first, then the second's: with 3 and 2 measurements,
    // entry 3 is measurement 0 of the second object. An empty slot adds nothing.
    std::vector<std::pair<mvaxisobject*, int>> entries;
    for (int k = 0; k < 2; ++k) {
        mvaxisobject* object = parents_[k];
        for (int i = 0; object != nullptr && i < object->GetMeasurementCount(); ++i) {
            entries.emplace_back(object, i);
            // Texts are appended without clearing, so the vector must arrive empty for its indices
            // to match the entries.
            if (texts != nullptr) {
                texts->push_back(names[k] + mvstring(u": ") + object->GetMeasurementNames(i));
            }
        }
    }
    return entries;
}

void mvxyattributeplotobject::ApplyDialogTransfer(const mvxyattributeplottransfer& transfer) {
    // Rebuilt, not passed in, so the parents and their measurement counts must be the same as when
    // the lists were filled; otherwise an index would mean another entry.
    const std::vector<std::pair<mvaxisobject*, int>> entries = AttributeEntries(nullptr);
    const auto chosen = [&entries](const TComboBoxData& list, mvaxisobject*& source, int32_t& attribute) {
        const int index = list.GetSelIndex();
        // Without a usable selection the source and its attribute stay as they were.
        if (index >= 0 && static_cast<size_t>(index) < entries.size()) {
            source = entries[static_cast<size_t>(index)].first;
            attribute = entries[static_cast<size_t>(index)].second;
        }
    };
    chosen(transfer.xAttributes, xSource_, xAttribute_);
    chosen(transfer.yAttributes, ySource_, yAttribute_);
    xOrigin = TypedNumber(transfer.xOrigin);
    // A scale text that is no number becomes 0, and each later point then has x equal to the x
    // origin.
    xScale = TypedNumber(transfer.xScale);
    yOrigin = TypedNumber(transfer.yOrigin);
    yScale = TypedNumber(transfer.yScale);
}

// Helpers

std::vector<TPoint> mvxyattributeplotobject::TrailPixels() const {
    // Needs a grid, which Draw and HitTest check before calling. Nothing is cached, so the path
    // follows the grid's current mapping.
    std::vector<TPoint> path;
    path.reserve(trail_.size());
    for (const mvpoint& p : trail_) {
        path.emplace_back(grid_->WorldToPixelX(p.x), grid_->WorldToPixelY(p.y));
    }
    return path;
}

// Persistence
//
// Record, version 1:
//   word32 4, the mvaxisobject part (parent 0 and parent 1, which may be
//   an empty reference)
//   word32 trail count, word32 the trail's cursor index (ignored)
//   each trail point: an embedded mvpoint
//   the x source and the y source: object references (program streams)
//   word32 x attribute, word32 y attribute
//   double x origin, y origin, x scale, y scale
// The count is checked against what is left before the trail is made.

void mvxyattributeplotobject::Streamer::Write(opstream& os) const {
    const mvxyattributeplotobject& plot = *GetObject();
    WriteBaseObject<mvaxisobject>(&plot, os);
    os.writeWord32(static_cast<uint32_t>(plot.trail_.size()));
    os.writeWord32(plot.trail_.empty() ? 0 : static_cast<uint32_t>(plot.trail_.size() - 1));
    for (const mvpoint& p : plot.trail_) {
        WriteEmbeddedObject(os, p);
    }
    WriteObjectReference(os, plot.xSource_);
    WriteObjectReference(os, plot.ySource_);
    os.writeWord32(static_cast<uint32_t>(plot.xAttribute_));
    os.writeWord32(static_cast<uint32_t>(plot.yAttribute_));
    // Both origins come before both scales, unlike the dialog's order; Read assigns its four
    // numbers by these positions.
    for (double value : {plot.xOrigin, plot.yOrigin, plot.xScale, plot.yScale}) {
        os.writeDouble(value);
    }
}

int mvxyattributeplotobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvxyattributeplotobject& plot = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&plot, is) != PS_OK) {
        return is.result();
    }
    const uint32_t count = is.readWord32();
    // The cursor index is read only to move the stream on to the first trail point.
    is.readWord32();
    if (!is.good() || !is.checkCount(count, TrailPointBytes)) {
        return is.result();
    }
    std::vector<mvpoint> trail(count);
    for (mvpoint& p : trail) {
        ReadEmbeddedObject(is, p);
    }
    // From the trail onwards everything is read into locals and handed to the plot after the last
    // check, so a record that breaks off leaves the plot's trail, sources and numbers as they
    // were. The base part has already been read into it by then.
    mvaxisobject* sources[2] = {};
    for (mvaxisobject*& source : sources) {
        const int found = ReadObjectReference(is, source, plot.grid_);
        if (found < 0) {
            // A failed reference is recorded in the stream, so the result returned here reports it
            // to the caller.
            is.setError(found);
            return is.result();
        }
    }
    const auto xAttribute = static_cast<int32_t>(is.readWord32());
    const auto yAttribute = static_cast<int32_t>(is.readWord32());
    double numbers[4] = {};
    for (double& value : numbers) {
        value = is.readDouble();
    }
    if (!is.good()) {
        return is.result();
    }
    plot.trail_ = std::move(trail);
    plot.xSource_ = sources[0];
    plot.ySource_ = sources[1];
    plot.xAttribute_ = xAttribute;
    plot.yAttribute_ = yAttribute;
    plot.xOrigin = numbers[0];
    plot.yOrigin = numbers[1];
    plot.xScale = numbers[2];
    plot.yScale = numbers[3];
    return is.result();
}

REGISTER_STREAMABLE(mvxyattributeplotobject);
REGISTER_OBJECT_TYPE(mvxyattributeplotobject, mvxyattributeplotobject::TypeId);

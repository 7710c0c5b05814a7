// mvxyattributeplotobject: one measurement of an object plotted against a
// measurement of the same or a second object on the 2D page (type id 281),
// for example a shape's area against its perimeter. Every recalculation
// appends the point (x measurement × x scale + x origin, y measurement ×
// y scale + y origin) to a trail, so dragging what the objects depend on
// draws the relation; the trail is drawn as one polyline, keeps points on
// its nearest point, and is stored with the page.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvpoint.h"
#include "core/mvtypeids.h"

struct mvxyattributeplottransfer;

class mvxyattributeplotobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_XY_ATTRIBUTE_PLOT;
    static constexpr int NameStringId = 15115; // "XY Attribute Plot"

    // Not a curve; no parents, no sources, scales 1.
    mvxyattributeplotobject();
    explicit mvxyattributeplotobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // Appends one trail point while both sources are set, unless it is the
    // last point again.
    void Recalculate() override;
    // "Edit XY Attribute Plot": 1 after OK, which takes the attributes and
    // the typed numbers and, with a trail, asks whether to delete it; 2
    // after Cancel or without a first object.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    // Binding to a page chooses the default sources (the first object's
    // first measurement for x; the second object's first, or the first
    // object's second, for y) unless the sources are already among the
    // parents (chosen in the dialog, or read from the page).
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    // Within 5 pixels of a segment of the trail.
    int HitTest(TPoint* point) override;
    // Moves (x, y) to the nearest trail point ((0, 0) without one) when a
    // grid snap is given, whose snapping it turns off. Returns 0.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    int EvaluateY(double* out, double x) override;
    // Index 0 the first object, 1 the second; other indices are ignored.
    void SetParent(mvaxisobject* parent, int index) override;
    // The object leaves the plot, and stops being a source.
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // The entries of the attribute lists: (object, measurement index), with
    // their texts ("<name>: Perimeter", names " 1" and " 2" when equal).
    std::vector<std::pair<mvaxisobject*, int>> AttributeEntries(std::vector<mvstring>* texts) const;
    // OK of the dialog: the chosen entries and the numbers typed (a text
    // that is no number reads as 0).
    void ApplyDialogTransfer(const mvxyattributeplottransfer& transfer);

    const std::vector<mvpoint>& GetTrail() const { return trail_; }
    void ClearTrail() { trail_.clear(); }
    mvaxisobject* GetXSource() const { return xSource_; }
    mvaxisobject* GetYSource() const { return ySource_; }
    int32_t GetXAttribute() const { return xAttribute_; }
    int32_t GetYAttribute() const { return yAttribute_; }

    double xOrigin = 0.0;
    double yOrigin = 0.0;
    double xScale = 1.0;
    double yScale = 1.0;

    DECLARE_STREAMER(mvxyattributeplotobject, 1);

private:
    std::vector<TPoint> TrailPixels() const;

    mvaxisobject* parents_[2] = {};
    std::vector<mvpoint> trail_;
    mvaxisobject* xSource_ = nullptr;
    mvaxisobject* ySource_ = nullptr;
    int32_t xAttribute_ = 0;
    int32_t yAttribute_ = 0;
};

// mvanglemeasureobject: marks and measures an angle on the 2D page (type id
// 280): the angle at a vertex from one arm to the other, given by three
// points (arm point, vertex, arm point; variant 0) or by two straight lines
// (variant 1). It draws a filled sector at the vertex, or a small square
// for a right angle, shows the angle in its details and in a label at a
// set distance from the vertex, and follows its parents. Without reflex
// angles the shorter way round is shown.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvpoint.h"
#include "core/mvtypeids.h"

class mvcursor;
class mvdependenttextbox;
class TPoint;
struct mvanglemeasuretransfer;

class mvanglemeasureobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_ANGLE_MEASURE;
    enum : int32_t { FROM_POINTS = 0, FROM_LINES = 1 };
    static constexpr int NameStringId = 15114;
    static constexpr double DefaultAngle = 1.570796327;
    static constexpr double DefaultArcSize = 800.0;        // logical units: 8 mm
    static constexpr double DefaultLabelDistance = 1000.0; // logical units
    static constexpr double DefaultFillTransparency = 70.0;
    // A new label sits this many arc sizes from the vertex.
    static constexpr double LabelDistanceFactor = 1.25;

    mvanglemeasureobject();
    explicit mvanglemeasureobject(StreamableInit);
    ~mvanglemeasureobject() override;
    mvanglemeasureobject(const mvanglemeasureobject&) = delete;
    mvanglemeasureobject& operator=(const mvanglemeasureobject&) = delete;

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    void SetSelected(int selected) override;
    // The "Edit Angle Measure" dialog: its result.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) override;
    int HitTest(TPoint* point) override;
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override;
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // The angle as shown: the short way round unless reflex angles are allowed.
    double GetShownAngle() const;
    double GetAngle() const { return angle_; }
    bool IsInvalid() const { return invalid_ != 0; }
    double GetDrawnStart() const { return drawnStart_; }
    double GetDrawnSweep() const { return drawnSweep_; }
    const mvpoint& GetVertex() const { return vertex_; }
    mvdependenttextbox* GetLabel() const { return label_; }
    double GetArcSize() const { return arcSize_; }
    double GetLabelDistance() const { return labelDistance_; }
    bool IsLabelShown() const { return showLabel_; }
    bool AllowsReflex() const { return allowReflex_; }

    // The dialog's record from the object, and the object from the record.
    void FillTransfer(mvanglemeasuretransfer& transfer) const;
    void ApplyTransfer(const mvanglemeasuretransfer& transfer);

    DECLARE_STREAMER(mvanglemeasureobject, 2);

private:
    // Where the arms point on the page: the drawn start and sweep.
    void ComputeDrawnSector();
    // The sector's outline in logical units: the vertex, then the arc.
    std::vector<TPoint> SectorOutline() const;
    bool IsRightAngle() const;
    void DrawShape(TDC& dc, int32_t drawingMode);
    void PlaceLabel();
    void SetLabel(mvdependenttextbox* label);
    bool FromLines();

    mvcursor* firstPoint_ = nullptr; // not owned
    mvcursor* vertexPoint_ = nullptr;
    mvcursor* secondPoint_ = nullptr;
    mvaxisobject* firstLine_ = nullptr;
    mvaxisobject* secondLine_ = nullptr;
    mvdependenttextbox* label_ = nullptr; // owned (one reference)
    mvpoint first_;
    mvpoint vertex_;
    mvpoint second_;
    double angle_ = DefaultAngle;
    double drawnStart_ = 0.0;
    double drawnSweep_ = 0.0;
    bool allowReflex_ = false;
    double arcSize_ = DefaultArcSize;
    bool showLabel_ = true;
    double labelDistance_ = DefaultLabelDistance;
    bool labelToBePlaced_ = false;
    bool fixedPlaces_ = false;
    int32_t places_ = 1;
    int32_t invalid_ = 0;
};

// mv3dgrid: the view of the older 3D page, drawn with plain GDI. It maps
// axes values into a box normalised to -1..1, projects that box in
// perspective from an eye turned by azimuth (about z) and elevation (from
// z), and draws the box's three far faces, three labelled axis arrows with
// ticks and numbers, and a built-in sample surface as filled quadrilaterals
// sorted by depth, farthest first. Its view settings are not stored.
#pragma once

#include <cstdint>
#include <memory>

#include "core/mvobject.h"
#include "core/mvstring.h"
#include "platform/owl/TPoint.h"
#include "platform/owl/TRect.h"

class SurfaceMeshGrid;
class TDC;

class mv3dgrid : public mvobject {
public:
    // Projected coordinates are held within this many logical units, so
    // that a point at or behind the eye still rounds to an int.
    static constexpr double FarthestCoordinate = 1 << 27;
    static constexpr double NearestEye = 0.0001;
    static constexpr double NarrowestView = 0.01;
    static constexpr double WidestView = 179.0;
    static constexpr int SampleSize = 35;

    // The view's defaults, labels "x", "y" and "z".
    mv3dgrid();
    // Labels empty, everything else at the defaults.
    explicit mv3dgrid(StreamableInit);
    ~mv3dgrid() override;

    // The plot rectangle: rect inset by 2 % a side; the pixel size from the
    // context's mapping.
    void SetPlotRect(TDC& dc, const TRect& rect);
    // Stored, and the view updated, only when every maximum is above its
    // minimum.
    void SetRanges(double xMin, double yMin, double zMin, double xMax, double yMax, double zMax);
    // Clamps the eye and the view angle, then caches the trigonometry, the
    // normalisation, the screen mapping and the far corner.
    void UpdateView();
    void WorldToScreen(double x, double y, double z, int* sx, int* sy) const;
    // The distance from the eye to the value point, in normalised units.
    double EyeDistance(double x, double y, double z) const;

    void Draw(TDC& dc);
    void DrawBox(TDC& dc);
    void DrawAxes(TDC& dc, int xDivisions, int yDivisions, int zDivisions, int xPosition, int yPosition,
                  int zPosition);
    void DrawSurface(TDC& dc, const SurfaceMeshGrid* mesh, bool filled);
    void DrawSegment(TDC& dc, const double a[3], const double b[3]);
    void DrawArrow(TDC& dc, const double a[3], const double b[3]);

    // The sample surface, made on the first Draw (null before).
    const SurfaceMeshGrid* GetSampleSurface() const { return sample_.get(); }

    TRect plotRect{0, 0, 0, 0};
    mvstring xLabel, yLabel, zLabel;
    double minimum[3] = {0, 0, 0};
    double range[3] = {1.0, 1.0, 1.0};
    double eyeDistance = 4.5;
    double viewAngle = 4.5;
    double azimuth = 45.0;
    double elevation = 67.0;
    double sinA = 0, cosA = 0, sinE = 0, cosE = 0, tanView = 0;
    double cornerValue[3] = {0, 0, 0};   // the far corner's values (x0, y0, z0)
    double oppositeValue[3] = {0, 0, 0}; // the values opposite it (x1, y1, z1)
    double scale[3] = {1.0, 1.0, 1.0};
    double offset[3] = {0, 0, 0};
    double screenScaleX = 1.0, screenCentreX = 0, screenScaleY = 1.0, screenCentreY = 0;
    uint8_t uniformScale = 1;
    int32_t pixelX = 0, pixelY = 0;

    DECLARE_STREAMER(mv3dgrid, 1);

private:
    // The normalised projection before the screen mapping, and the depth
    // toward the eye.
    void Project(const double n[3], double* px, double* py, double* depth) const;
    void Normalise(const double value[3], double n[3]) const;
    void FindFarCorner();
    TPoint ScreenPoint(const double value[3]) const;
    void DrawTicks(TDC& dc, int axis, int divisions, const double along[3]);
    void BuildSampleSurface();

    std::unique_ptr<SurfaceMeshGrid> sample_;
};

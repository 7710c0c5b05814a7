// Gdiplus::Graphics: draws on a device context with anti-aliasing, float
// pen widths, dashes and alpha, over cairo.
//
// Coordinates: the device context's logical space is the graphics' device
// space, so drawing follows the context's mapping mode and origins (as they
// were when the graphics was made) and its clip region. The page unit and
// scale give how many of those units one drawing unit measures: UnitDisplay
// and UnitPixel one, UnitDocument dpi/300, and so on, times the page scale.
// Pixel centres lie on whole device coordinates. Pens narrower than one
// device pixel draw one pixel wide. The raster operation of the context is
// not used: shapes paint over what is there.
//
// Brushes: solid, linear gradient and texture. Paths: figures filled
// together (FillPath). Cardinal splines (DrawCurve) are flattened on the
// device and stroked with round joins. Images: drawn stretched over a rectangle from
// a part of their pixels (bilinear), a metafile played at the size it
// covers, with the colour matrix of image attributes. A graphics can draw
// into a raster image (Bitmap) as well as onto a context: its pixels are
// then the device, at 96 dots per inch.
//
// Not here: world transforms, open paths, regions, text, clipping of its
// own, compositing and pixel-offset modes, interpolation modes.
#pragma once

#include <functional>
#include <vector>

#include "platform/gdiplus/gdiplusbrush.h"
#include "platform/gdiplus/gdiplusimageattributes.h"
#include "platform/gdiplus/gdipluspath.h"
#include "platform/gdiplus/gdipluspen.h"
#include "platform/gdiplus/gdiplustypes.h"
#include "platform/win/mvgdiregion.h"

namespace Gdiplus {

class Image;

class Graphics {
public:
    explicit Graphics(HDC dc);
    // Draws into the pixels of a raster image; a metafile or an empty image
    // gives a graphics whose drawing fails with InvalidParameter.
    explicit Graphics(Image* image);
    static Graphics* FromHDC(HDC dc) { return new Graphics(dc); }
    static Graphics* FromImage(Image* image) { return new Graphics(image); }
    ~Graphics() = default;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return smoothingMode_; }
    // UnitWorld is refused.
    Status SetPageUnit(Unit unit);
    Unit GetPageUnit() const { return pageUnit_; }
    // The scale must be above 0.
    Status SetPageScale(REAL scale);
    REAL GetPageScale() const { return pageScale_; }
    // Device dots per inch of the context.
    REAL GetDpiX() const { return static_cast<REAL>(dpiX_); }
    REAL GetDpiY() const { return static_cast<REAL>(dpiY_); }

    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawLine(const Pen* pen, const Point& from, const Point& to);
    Status DrawLine(const Pen* pen, const PointF& from, const PointF& to);
    // Joined segments through at least two points.
    Status DrawLines(const Pen* pen, const Point* points, INT count);
    Status DrawLines(const Pen* pen, const PointF* points, INT count);
    // The cardinal spline through at least two points (see
    // GraphicsPath::AddCurve for the tension).
    Status DrawCurve(const Pen* pen, const Point* points, INT count, REAL tension = 0.5f);
    Status DrawCurve(const Pen* pen, const PointF* points, INT count, REAL tension = 0.5f);
    Status DrawPolygon(const Pen* pen, const Point* points, INT count);
    Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
    Status FillPolygon(const Brush* brush, const Point* points, INT count, FillMode mode = FillModeAlternate);
    Status FillPolygon(const Brush* brush, const PointF* points, INT count,
                       FillMode mode = FillModeAlternate);
    Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height);
    Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
    Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    // The ellipse inside the box; a negative width or height spans the box
    // the other way from (x, y).
    Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height);
    Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height);
    Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    // The part of the ellipse inside the box from startAngle through
    // sweepAngle degrees, both clockwise from the x axis of the drawing
    // space (towards its y axis); a sweep beyond a full turn draws it whole.
    Status DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);

    // The image stretched over the rectangle.
    Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
    Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
    // The part (srcx, srcy, srcwidth, srcheight) of the image in source
    // units (UnitPixel only) stretched over the destination rectangle, its
    // colours changed by the attributes' colour matrix.
    Status DrawImage(Image* image, const Rect& destination, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                     Unit srcUnit, const ImageAttributes* attributes = nullptr);
    Status DrawImage(Image* image, const RectF& destination, REAL srcx, REAL srcy, REAL srcwidth,
                     REAL srcheight, Unit srcUnit, const ImageAttributes* attributes = nullptr);

    // The last failure since the previous call (then Ok again).
    Status GetLastStatus() const;

private:
    bool HasTarget() const { return dc_ != nullptr || image_ != nullptr; }
    // Units of the context's logical space per drawing unit, at a resolution.
    double PageFactor(int dpi) const;
    mvpointd ToDevice(double x, double y) const;
    // The same with the page factors of both axes given.
    mvpointd ToDevice(double x, double y, double factorX, double factorY) const;
    double DevicePenWidth(const Pen& pen) const;
    // Puts the device points of a shape in `device` (which arrives empty),
    // given the box of device pixels it is cut to: detail wholly outside
    // that box may be left out.
    using DeviceOutline = std::function<void(const RECT& kept, std::vector<mvpointd>& device)>;
    // An ellipse as it lies on the device.
    struct DeviceEllipse {
        double cx;
        double cy;
        double rx;
        double ry;
        // Chords close enough to the curve; the ellipse must outlive them.
        DeviceOutline Outline() const;
        // The same for stroking: none when the kept box lies inside the
        // ellipse, clear of its chords, where no stroke can reach the box.
        DeviceOutline RingOutline() const;
    };
    // How an outline is stroked: as an open or closed polyline, whose
    // corners are mitred, or as the chords of a closed or open curve, whose
    // corners are not the curve's and are rounded over.
    enum class outlinekind { Open, Closed, Curve, OpenCurve };
    Status Stroke(const Pen* pen, const std::vector<mvpointd>& points, bool closed);
    Status Stroke(const Pen* pen, const DeviceOutline& outline, outlinekind kind);
    Status StrokeCurve(const Pen* pen, const std::vector<mvpointd>& points, REAL tension);
    Status Fill(const Brush* brush, const std::vector<mvpointd>& points, FillMode mode);
    Status Fill(const Brush* brush, const DeviceOutline& outline, FillMode mode);
    // The figures filled as one: each clipped and closed, under the mode.
    Status Fill(const Brush* brush, const std::vector<DeviceOutline>& outlines, FillMode mode);
    bool MakeOutline(const DeviceOutline& outline, const RECT& safe);
    DeviceOutline Logical(const std::vector<mvpointd>& points) const;
    DeviceEllipse Ellipse(double x, double y, double width, double height) const;
    Status SetStatus(Status status) const;

    HDC dc_ = nullptr;
    // The raster image drawn into, when there is no context.
    Image* image_ = nullptr;
    // The device points of the shape being drawn, kept to spare an allocation per shape.
    std::vector<mvpointd> device_;
    // Logical to device mapping of the context: device = (logical - window origin) * scale + viewport origin.
    double windowOriginX_ = 0;
    double windowOriginY_ = 0;
    double viewportOriginX_ = 0;
    double viewportOriginY_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    int dpiX_ = 96;
    int dpiY_ = 96;
    bool printer_ = false;
    SmoothingMode smoothingMode_ = SmoothingModeDefault;
    Unit pageUnit_ = UnitDisplay;
    REAL pageScale_ = 1.0f;
    mutable Status lastStatus_ = Ok;
};

} // namespace Gdiplus

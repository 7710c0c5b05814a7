// mvgrid: the coordinate system of a 2D page. It maps world coordinates
// (the mathematical x and y) to logical coordinates of the page's device
// context (0.01 mm, y upwards) and back, lays out the plot rectangle in a
// client area, chooses the spacing of ticks and of printed numbers, formats
// coordinates, converts between Cartesian and polar coordinates and clips
// drawing to the plot area. Each axes object holds one and lays it out when
// the window, the ranges or the fonts change; every drawn object maps
// through it.
//
// The settings (ranges, steps, options, labels, draw options, precision,
// angle unit) are public: the axes and their dialogs set them, then call
// Layout. What Layout derives from them (axis positions, ticks, numbers,
// plot rectangle, mapping, pixel sizes) is read through accessors.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/mvobject.h"
#include "core/mvstring.h"
#include "platform/owl/TPoint.h"
#include "platform/owl/TRect.h"
#include "platform/owl/TSize.h"
#include "platform/win/wingdi.h"
#include "scenes2d/mvgriddrawoptions.h"

class TDC;
class TRegion;
class TWindow;
class mvgridpainter;

class mvgrid : public mvobject {
public:
    // Option bits.
    enum : uint32_t {
        OPTION_GRID_LINES = 0x1,
        OPTION_POLAR_GRID = 0x2,  // polar grid in place of Cartesian grid lines
        OPTION_AUTO_X_STEP = 0x4, // the x tick step is chosen by the range
        OPTION_AUTO_Y_STEP = 0x8,
        OPTION_X_IN_PI = 0x10, // x ticks and numbers in multiples of pi
        OPTION_Y_IN_PI = 0x20,
        OPTION_AUTO_X_NUMBERS = 0x40, // the x number step is chosen by the ticks
        OPTION_AUTO_Y_NUMBERS = 0x80,
        OPTION_AXES = 0x100,          // both axes shown
        OPTION_X_AXIS_ONLY = 0x200,   // with OPTION_AXES clear: the x axis and its numbers only
        OPTION_AXES_AT_EDGES = 0x400, // axes at the plot's edges, never through 0
        OPTION_ARROWS = 0x800,        // arrowheads at the positive ends of the axes
    };
    static constexpr uint32_t DefaultOptions = 0x1CD;
    // Whether a stored range can be shown: both ends numbers, the minimum
    // below the maximum and the span a number too. The grid's and the axes'
    // records refuse any other.
    static bool IsSoundRange(double minimum, double maximum);
    // What a version 1 or 2 record switches on: automatic ticks and numbers.
    static constexpr uint32_t AutomaticSteps = 0xCC;
    // Range-state bits.
    enum : uint32_t {
        RANGE_X_HAS_ZERO = 0x2,
        RANGE_Y_HAS_ZERO = 0x4,
        RANGE_ORIGIN_INSIDE = 0x8, // both ranges hold 0 and the axes are not at the edges
    };
    // Where the axes lie.
    enum : int32_t {
        X_AXIS_AT_Y_MIN = 0,
        X_AXIS_AT_Y_MAX = 1,
        Y_AXIS_AT_X_MIN = 2,
        Y_AXIS_AT_X_MAX = 3,
    };
    // Kinds of values for ZeroIfNegligible and FormatCoordinate.
    enum : int {
        KIND_X = 0,
        KIND_Y = 1,
        KIND_ANGLE = 2, // also "both": the mean of the two ranges
        KIND_POLAR_ANGLE = 3,
    };
    // Angle units.
    enum : int32_t {
        DEGREES = 0,
        RADIANS = 1,
    };
    // The logical coordinate of DBL_MAX, which callers use for "no value".
    static constexpr int UndefinedLogical = 32767;
    // Automatic steps give at most a few dozen ticks; a stored step can ask
    // for any number, of which no device could show more than these.
    static constexpr int MaxTickCount = 10000;

    // Ranges 0..1, automatic steps, grid lines and axes shown, precision 4,
    // degrees; white background, black axes and texts, light grey grid lines.
    mvgrid();
    // For reading: default draw options; the record fills the rest.
    explicit mvgrid(StreamableInit);
    mvgrid(const mvgrid& other) = default;
    mvgrid& operator=(const mvgrid& other) = default;
    ~mvgrid() override = default;

    // Copies everything, the spare texts included.
    void Assign(const mvgrid& other) { *this = other; }

    // Recomputes axis positions, ticks, plot rectangle, mapping and pixel
    // sizes for a client rectangle (logical units, top above bottom). The
    // caller has set the ranges and labels.
    void Layout(TDC& dc, const TRect& client);
    void UpdateAxisPositions();
    void ComputeTicks();
    void ComputeMapping();
    void ComputePixelSizes(TDC& dc);
    // The spacing of printed numbers on an axis of the given range, tick
    // count, tick step and number reference.
    double ComputeNumberStep(double minimum, double maximum, int tickCount, double tickStep, double reference,
                             bool inPi) const;
    // The rules behind it, shared with the 3D axes box: limit is the size
    // below which an end counts as a whole number of tenths.
    static double NumberStepRules(double minimum, double maximum, int tickCount, double tickStep,
                                  double reference, bool inPi, double limit);
    // Widens the x range for an equal scale on both axes (the ticks follow;
    // the mapping waits for the next layout).
    void FitSquare();

    // World to logical: the nearest integer (halves away from zero), within
    // the 32-bit range; DBL_MAX and NaN give UndefinedLogical.
    int WorldToPixelX(double x) const {
        return x == DBL_MAX ? UndefinedLogical : RoundToLogical(x * xScale_ + xOffset_);
    }
    int WorldToPixelY(double y) const {
        return y == DBL_MAX ? UndefinedLogical : RoundToLogical(y * yScale_ + yOffset_);
    }
    // The same for count values at once, into out: without a branch per
    // value, so that a sampler's batch costs little more than the products.
    void WorldToPixelsX(const double* xs, int count, int32_t* out) const {
        WorldToPixels(xs, count, xScale_, xOffset_, out);
    }
    void WorldToPixelsY(const double* ys, int count, int32_t* out) const {
        WorldToPixels(ys, count, yScale_, yOffset_, out);
    }
    double PixelToWorldX(double x) const { return (x - xOffset_) / xScale_; }
    double PixelToWorldY(double y) const { return (y - yOffset_) / yScale_; }

    // Saves the context's clip region into saved (no region when it had
    // none) and clips to the plot rectangle; select saved again to undo.
    void ClipToPlotArea(TRegion& saved, TDC& dc) const;
    // 1 when the point (logical) lies on a shown axis, else 0.
    int HitTestAxes(const TPoint& point) const;

    // 0 for a value below the range of its kind divided by 10^(2 precision);
    // unknown kinds pass unchanged.
    double ZeroIfNegligible(double value, int kind) const;
    // A coordinate as shown to the user: negligible values as 0, multiples
    // of pi where the axis (or, for angles, the unit) asks, else at the
    // grid's precision. Empty for an unknown kind. Returns out.
    mvstring& FormatCoordinate(mvstring& out, double value, int kind) const;
    mvstring& FormatPiMultiple(mvstring& out, double value) const;

    // In place: (x, y) becomes (r, angle) with the angle in [0, 2 pi), in
    // degrees unless the grid is in radians.
    void CartesianToPolar(double& x, double& y) const;
    // In place: (r, angle) becomes (x, y).
    void PolarToCartesian(double& r, double& theta) const;
    void SetAngleModeAndPrecision(int unit, int newPrecision);

    // Drawing, behind the page's objects, from the last layout: the polar
    // grid or the grid lines, ticks, axes with their arrowheads and origin
    // ring, numbers and axis names, plainly or smoothly as the draw options
    // say. Changes no field; puts back the context's pen, brush, font and
    // clip region, and leaves its text colour, alignment and background mode
    // as the grid set them.
    void Paint(TDC& dc) const;
    void PaintPolarGrid(TDC& dc) const;
    void PaintGridLines(TDC& dc) const;
    void PaintNumbers(TDC& dc, TEXTMETRICW numbersMetrics) const;
    void PaintLabels(TDC& dc, TEXTMETRICW numbersMetrics) const;
    // The printed text of a number: multiples of pi on a pi axis, else ten
    // significant figures; smooth drawing writes the minus sign U+2212.
    mvstring NumberText(double value, bool inPi, bool smooth) const;

    // mvobject: the grid settings dialog ("Show Grid", "Polar Grid"): 1
    // after OK, with the grid-line options changed; 2 after cancel.
    int Edit(TWindow* parent, mvstring& caption) override;
    // The dialog's transfer words from the options, and back after OK.
    void LoadDialogTransfer();
    void ApplyDialogTransfer();

    // x in pi: the option is set and pi <= x range <= 20 pi (likewise y).
    bool IsXPiScale() const;
    bool IsYPiScale() const;
    bool IsXAxisShown() const { return (options & (OPTION_AXES | OPTION_X_AXIS_ONLY)) != 0; }
    bool IsYAxisShown() const { return (options & OPTION_AXES) != 0; }
    // Numbers in multiples of pi on the axis: its pi flag is set and its
    // range spans pi to 20 pi (mvgridpilabels.cpp).
    bool UsesPiLabelsX() const;
    bool UsesPiLabelsY() const;
    bool IsOriginInside() const { return (rangeState_ & RANGE_ORIGIN_INSIDE) != 0; }

    const TRect& GetPlotRect() const { return plotRect_; }
    int32_t GetXAxisSide() const { return xAxisSide_; }
    int32_t GetYAxisSide() const { return yAxisSide_; }
    uint32_t GetRangeState() const { return rangeState_; }
    double GetXAxisY() const { return xAxisY_; }
    double GetYAxisX() const { return yAxisX_; }
    double GetXScale() const { return xScale_; }
    double GetXOffset() const { return xOffset_; }
    double GetYScale() const { return yScale_; }
    double GetYOffset() const { return yOffset_; }
    double GetFirstXTick() const { return firstXTick_; }
    double GetFirstYTick() const { return firstYTick_; }
    int32_t GetXTickCount() const { return xTickCount_; }
    int32_t GetYTickCount() const { return yTickCount_; }
    double GetFirstXNumber() const { return firstXNumber_; }
    double GetFirstYNumber() const { return firstYNumber_; }
    double GetLastXNumber() const { return lastXNumber_; }
    double GetLastYNumber() const { return lastYNumber_; }
    // Logical units per device pixel: whole (integer quotient) and exact.
    int32_t GetXPixel() const { return xPixel_; }
    int32_t GetYPixel() const { return yPixel_; }
    double GetXPixelExact() const { return xPixelExact_; }
    double GetYPixelExact() const { return yPixelExact_; }
    // World units per device pixel (0 before the first layout).
    double GetXPixelWorld() const { return xPixelWorld_; }
    double GetYPixelWorld() const { return yPixelWorld_; }
    // What places a curve's samples on the page: the ranges, the plot area,
    // the scales between them, the angle unit and the options. Samples taken
    // under one mapping stand under an equal one.
    struct mapping {
        TRect plot;
        double ranges[4];
        double scales[4];
        double pixels[2];
        int32_t angleUnit;
        uint32_t options;
        bool operator==(const mapping&) const = default;
    };
    mapping GetMapping() const {
        return {plotRect_,
                {xMin, xMax, yMin, yMax},
                {xScale_, xOffset_, yScale_, yOffset_},
                {xPixelExact_, yPixelExact_},
                angleUnit,
                options};
    }

    mvgriddrawoptions drawOptions;
    mvstring xLabel; // drawn at the end of the x axis ("x", "Re")
    mvstring yLabel;
    mvstring spareTexts[4]; // copied with the grid, never stored or drawn
    double xMin = 0.0;
    double yMin = 0.0;
    double xMax = 1.0;
    double yMax = 1.0;
    double xTickStep = 1.0; // distance between major ticks (chosen when automatic)
    double yTickStep = 1.0;
    double xNumberStep = 1.0; // spacing of printed numbers (chosen when automatic)
    double yNumberStep = 1.0;
    int32_t minorDivisions = 0; // minor grid lines per tick step
    uint32_t options = DefaultOptions;
    int32_t angleUnit = DEGREES;
    int32_t precision = 4; // significant figures of coordinate texts
    // Transfer buffer of the grid settings dialog: the check states of its
    // boxes in the order the dialog makes them.
    struct mvdialogtransfer {
        uint16_t showGrid = 0;
        uint16_t polarGrid = 0;
    } dialogTransfer;

    DECLARE_STREAMER(mvgrid, 4);

private:
    static int RoundToLogical(double logical) {
        if (logical >= 0) {
            return logical < 2147483647.0 ? static_cast<int>(logical + 0.5) : INT32_MAX;
        }
        if (logical > -2147483648.0) {
            return static_cast<int>(logical - 0.5);
        }
        return std::isnan(logical) ? UndefinedLogical : INT32_MIN;
    }
    // RoundToLogical as selects: the sum with a half of the value's sign,
    // held to the 32-bit range, truncates to the same integer.
    static void WorldToPixels(const double* values, int count, double scale, double offset, int32_t* out) {
        for (int i = 0; i < count; ++i) {
            const double logical = values[i] * scale + offset;
            const double rounded = logical + (logical >= 0 ? 0.5 : -0.5);
            const double held = std::min(std::max(rounded, -2147483648.0), 2147483647.0);
            const bool undefined = values[i] == DBL_MAX || std::isnan(logical);
            out[i] = undefined ? UndefinedLogical : static_cast<int32_t>(undefined ? 0.0 : held);
        }
    }
    // The widths (logical units) of the texts that Layout keeps clear of the
    // plot: the first and one-past-last x tick, the widest y tick, the y label.
    struct mvtextwidths {
        int firstX = 0;
        int pastLastX = 0;
        int widestY = 0;
        int yLabel = 0;
        int numbersHeight = 0;
    };
    mvtextwidths MeasureTexts(TDC& dc) const;
    // What text widths on a device context depend on: the selected font and
    // the mapping from logical units to the device's pixels.
    struct mvtextmeasure {
        LOGFONTW font{};
        int mapMode = 0;
        TSize windowExt;
        TSize viewportExt;
        int pixelsX = 0;
        int pixelsY = 0;

        bool operator==(const mvtextmeasure& other) const;
    };
    // The numbers font on dc; none when the grid has no numbers font.
    std::optional<mvtextmeasure> NumbersMeasure(TDC& dc) const;
    // The y tick texts, each run of one text once, and what they were made
    // from. A page is laid out many times over with the same ticks, and
    // formatting ten thousand multiples of pi each time would dwarf the rest
    // of a layout.
    struct mvyticktexts {
        double firstTick = 0.0;
        double step = 0.0;
        int32_t count = 0;
        bool inPi = false;
        double negligible = 0.0;
        int32_t precision = 0;
        mvstring piSign;
        std::u16string decimalSeparator;
        std::vector<mvstring> distinct;
        // The widest of them, and the font and mapping it was measured with.
        mutable std::optional<mvtextmeasure> measuredWith;
        mutable int widest = 0;

        bool SameTicks(const mvyticktexts& other) const;
    };
    const mvyticktexts& YTickTexts() const;
    int WidestYTickText(TDC& dc) const;
    void FitTextsInClient(const mvtextwidths& widths, const TRect& client, int marginX, int marginY);
    mvstring TickText(double value, bool inPi, double negligible) const;
    // The value from which printed numbers are counted on an axis not
    // passing through 0.
    double NumberReference(double firstTick, double tickStep, int tickCount) const;
    // Steps of the paint.
    void PaintAxes(mvgridpainter& painter) const;
    void PaintArrowheads(mvgridpainter& painter) const;
    void PaintOriginRing(mvgridpainter& painter) const;
    void PaintXNumbers(mvgridpainter& painter, int tickLength, int tickHalf,
                       const TEXTMETRICW& metrics) const;
    void PaintYNumbers(mvgridpainter& painter, int tickLength, int tickHalf,
                       const TEXTMETRICW& metrics) const;

    TRect plotRect_;
    int32_t xAxisSide_ = 2;
    int32_t yAxisSide_ = 0;
    uint32_t rangeState_ = RANGE_X_HAS_ZERO | RANGE_Y_HAS_ZERO | RANGE_ORIGIN_INSIDE;
    double xAxisY_ = 0.0;
    double yAxisX_ = 0.0;
    double xScale_ = 0.0;
    double xOffset_ = 0.0;
    double yScale_ = 0.0;
    double yOffset_ = 0.0;
    double firstXTick_ = 0.0;
    double firstYTick_ = 0.0;
    int32_t xTickCount_ = 0;
    int32_t yTickCount_ = 0;
    double firstXNumber_ = 0.0;
    double firstYNumber_ = 0.0;
    double lastXNumber_ = 0.0;
    double lastYNumber_ = 0.0;
    int32_t xPixel_ = 0;
    int32_t yPixel_ = 0;
    double xPixelWorld_ = 0.0;
    double yPixelWorld_ = 0.0;
    double xPixelExact_ = 0.0;
    double yPixelExact_ = 0.0;
    mutable std::shared_ptr<const mvyticktexts> yTickTexts_;
};

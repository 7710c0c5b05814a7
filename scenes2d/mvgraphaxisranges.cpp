// The default ranges of the 2D graph scene, its range texts and zoom to fit.
#include <algorithm>

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "core/mvnumericutilities.h"
#include "core/mvtypeids.h"
#include "expressions/mvequation.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxiswalk.h"

namespace {

// Which pi-label switch a row sets.
enum class mvpiaxis { None, X, Y };

// A row of the default-range table: the string ids of the range texts in
// X_MIN, Y_MIN, X_MAX, Y_MAX order, and the axis labelled in pi.
struct mvdefaultranges {
    int stringIds[4];
    mvpiaxis pi;
};

// Second code of the current equation: none (0 or 99), direct trigonometry
// (1) or another.
enum { SecondPlain = 0, SecondTrig = 1, SecondOther = 2 };

// For an equation of y (and for none), indexed by second code and angle
// unit (degrees, radians). An equation of x (x=f(y), x inequality) uses the
// same rows with the axes exchanged.
constexpr mvdefaultranges DefaultRanges[3][2] = {
    {{{15408, 15409, 15410, 15411}, mvpiaxis::None}, {{15408, 15409, 15410, 15411}, mvpiaxis::None}},
    {{{15412, 15413, 15414, 15415}, mvpiaxis::None}, {{15420, 15421, 15422, 15423}, mvpiaxis::X}},
    {{{15416, 15417, 15418, 15419}, mvpiaxis::None}, {{15424, 15425, 15426, 15427}, mvpiaxis::Y}},
};
// Polar, theta and parametric equations: -r..r on both axes.
constexpr int PolarRangeStringId = 15428;

bool IsEquationOfX(int typeCode) {
    return typeCode == 10 || typeCode == 11;
}

bool IsPolarOrParametric(int typeCode) {
    return typeCode == 40 || typeCode == 41 || typeCode == 50;
}

int SecondCodeRow(int secondCode) {
    if (secondCode == 0 || secondCode == mvgraphaxis::NoEquationCode) {
        return SecondPlain;
    }
    return secondCode == 1 ? SecondTrig : SecondOther;
}

// Shapes and their transformations, and data-set groups: the groups of
// vertex points.
bool IsShape(const mvaxisobject& object) {
    const int typeId = object.GetTypeId();
    return IsGroupOrTransformationType(typeId) || typeId == TYPE_DATA_SET_GROUP;
}

} // namespace

int mvgraphaxis::SetDefaultRanges() {
    if (TMVantaApp::GetApplicationObject() == nullptr) {
        return 0;
    }
    LoadDefaultRangeTexts();
    SetGridPiFlags();
    const int result = ParseRangeTexts();
    WidenToShapes();
    CopyRangesToGrid();
    return result;
}

void mvgraphaxis::LoadDefaultRangeTexts() {
    const int typeCode = GetCurrentEquationType();
    xPiLabels = 0;
    yPiLabels = 0;
    mvstring texts[4];
    if (IsPolarOrParametric(typeCode)) {
        const mvstring radius = LanguageString(PolarRangeStringId);
        const mvstring negative = mvstring(u"-") + radius;
        texts[X_MIN] = negative;
        texts[Y_MIN] = negative;
        texts[X_MAX] = radius;
        texts[Y_MAX] = radius;
        SetRangeTexts(texts);
        return;
    }
    const int unit = angleUnit == mvgrid::RADIANS ? 1 : 0;
    const mvdefaultranges& row = DefaultRanges[SecondCodeRow(GetCurrentEquationSecondCode())][unit];
    // An equation of x takes the y texts on its x axis and the x texts on its y axis.
    const bool exchange = IsEquationOfX(typeCode);
    for (int index = 0; index < 4; ++index) {
        const int source = exchange ? (index ^ 1) : index;
        texts[index] = LanguageString(row.stringIds[source]);
    }
    const mvpiaxis pi =
        exchange && row.pi != mvpiaxis::None ? (row.pi == mvpiaxis::X ? mvpiaxis::Y : mvpiaxis::X) : row.pi;
    xPiLabels = pi == mvpiaxis::X ? 1 : 0;
    yPiLabels = pi == mvpiaxis::Y ? 1 : 0;
    SetRangeTexts(texts);
}

// With a shape on the page the default view never shows less than every
// equation and object.
void mvgraphaxis::WidenToShapes() {
    const bool anyShape =
        !ForEachMember<mvaxisobject>(objects, [](mvaxisobject& object) { return !IsShape(object); });
    if (!anyShape) {
        return;
    }
    double defaults[4];
    std::copy(std::begin(ranges), std::end(ranges), defaults);
    ZoomToFit();
    ranges[X_MIN] = std::min(ranges[X_MIN], defaults[X_MIN]);
    ranges[Y_MIN] = std::min(ranges[Y_MIN], defaults[Y_MIN]);
    ranges[X_MAX] = std::max(ranges[X_MAX], defaults[X_MAX]);
    ranges[Y_MAX] = std::max(ranges[Y_MAX], defaults[Y_MAX]);
    CopyRangesToGrid();
}

int mvgraphaxis::ApplyRangeTexts() {
    if (IsEquationOfX(GetCurrentEquationType())) {
        rangeTexts[X_MIN] = rangeTexts[Y_MIN];
        rangeTexts[X_MAX] = rangeTexts[Y_MAX];
    } else {
        rangeTexts[Y_MIN] = rangeTexts[X_MIN];
        rangeTexts[Y_MAX] = rangeTexts[X_MAX];
    }
    const int result = ParseRangeTexts();
    CopyRangesToGrid();
    return result;
}

// The extents of every equation, then every object, widen each other; an
// axis whose extent is a real range other than the present one takes it,
// rounded outward to a nice bound, and its range texts follow.
void mvgraphaxis::ZoomToFit() {
    double extent[4];
    std::copy(std::begin(ranges), std::end(ranges), extent);
    bool first = true;
    const auto widen = [&](mvaxisobject& object) {
        double found[4] = {extent[X_MIN], extent[X_MAX], extent[Y_MIN], extent[Y_MAX]};
        object.GetExtent(&found[0], &found[1], &found[2], &found[3]);
        if (first) {
            extent[X_MIN] = found[0];
            extent[X_MAX] = found[1];
            extent[Y_MIN] = found[2];
            extent[Y_MAX] = found[3];
            first = false;
            return;
        }
        extent[X_MIN] = std::min(extent[X_MIN], found[0]);
        extent[X_MAX] = std::max(extent[X_MAX], found[1]);
        extent[Y_MIN] = std::min(extent[Y_MIN], found[2]);
        extent[Y_MAX] = std::max(extent[Y_MAX], found[3]);
    };
    ForEachMember<mvaxisobject>(equations, widen);
    ForEachMember<mvaxisobject>(objects, widen);

    const mvnumericutilities numbers;
    for (int minimum : {X_MIN, Y_MIN}) {
        const int maximum = minimum + 2;
        const bool differs = extent[minimum] != ranges[minimum] || extent[maximum] != ranges[maximum];
        if (!differs || !(extent[minimum] < extent[maximum])) {
            continue;
        }
        ranges[minimum] = numbers.NiceAxisBound(extent[minimum], 1);
        ranges[maximum] = numbers.NiceAxisBound(extent[maximum], 0);
        for (int index : {minimum, maximum}) {
            rangeTexts[index] = mvequationstring(mvstring(ranges[index]));
            rangeTexts[index].ToInternalForm();
        }
    }
    CopyRangesToGrid();
}

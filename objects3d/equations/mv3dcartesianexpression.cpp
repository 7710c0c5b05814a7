#include "objects3d/equations/mv3dcartesianexpression.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "expressions/mvexpressionresults.h"
#include "expressions/mvsecondaryterm.h"
#include "objects3d/equations/SurfaceMeshGrid.h"
#include "objects3d/equations/mv3dcartesianequationstartupoptions.h"
#include "objects3d/equations/mvwidelanes.h"
#include "scene3d/mv3dgridsnap.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

// The variables of the evaluator by axis.
const mvstring VariableNames[3] = {mvstring(u"x"), mvstring(u"y"), mvstring(u"z")};
// A branch's text starts with its subject and "=".
constexpr int SubjectPrefixLength = 2;

// The values of the grid's rows and columns, and where they lie in the
// scene (in the vertices' single precision): one set for every mesh the
// thread samples, kept from one to the next.
struct samplingvalues {
    std::vector<double> as, bs;
    std::vector<float> sceneAs, sceneBs;
};
samplingvalues& Sampling() {
    static thread_local samplingvalues values;
    return values;
}

// A row's coordinates along an axis (0 x, 1 y, 2 z).
float* CoordinatesOf(const SurfaceMeshGrid::rowslot& row, int axis) {
    return axis == 0 ? row.x : (axis == 1 ? row.y : row.z);
}

// A column's values as its rows take them: each defined where its code is
// EvaluateOk and it is finite, its place in the scene (scale * value +
// offset) held within the scene's reach, and zero where undefined.
[[gnu::always_inline]] inline void PlaceColumn(const double* __restrict values, const int* __restrict codes,
                                               int32_t count, double scale, double offset, double reach,
                                               float* __restrict places, uint8_t* __restrict defined) {
    for (int32_t k = 0; k < count; ++k) {
        const bool valid = (codes[k] == mvexpressionresults::EvaluateOk) & std::isfinite(values[k]);
        const double value = std::clamp(scale * values[k] + offset, -reach, reach);
        places[k] = valid ? static_cast<float>(value) : 0.0f;
        defined[k] = valid ? 1 : 0;
    }
}
MV_WIDE_TARGET void PlaceColumnWide(const double* values, const int* codes, int32_t count, double scale,
                                    double offset, double reach, float* places, uint8_t* defined) {
    PlaceColumn(values, codes, count, scale, offset, reach, places, defined);
}
void PlaceColumnNarrow(const double* values, const int* codes, int32_t count, double scale, double offset,
                       double reach, float* places, uint8_t* defined) {
    PlaceColumn(values, codes, count, scale, offset, reach, places, defined);
}

// A row's other two coordinates, its own place along its axis and each
// column's along the columns' axis, zero where the vertex is undefined
// (masked bit by bit, so that the loop runs several vertices at a time).
[[gnu::always_inline]] inline void PlaceRow(const uint8_t* __restrict valid, uint32_t along,
                                            const float* __restrict across, int32_t columns,
                                            float* __restrict alongOut, float* __restrict acrossOut) {
    for (int32_t j = 0; j < columns; ++j) {
        const uint32_t kept = 0u - static_cast<uint32_t>(valid[j]);
        alongOut[j] = std::bit_cast<float>(along & kept);
        acrossOut[j] = std::bit_cast<float>(std::bit_cast<uint32_t>(across[j]) & kept);
    }
}
MV_WIDE_TARGET void PlaceRowWide(const uint8_t* valid, uint32_t along, const float* across, int32_t columns,
                                 float* alongOut, float* acrossOut) {
    PlaceRow(valid, along, across, columns, alongOut, acrossOut);
}
void PlaceRowNarrow(const uint8_t* valid, uint32_t along, const float* across, int32_t columns,
                    float* alongOut, float* acrossOut) {
    PlaceRow(valid, along, across, columns, alongOut, acrossOut);
}

} // namespace

// Construction

mv3dcartesianexpression::mv3dcartesianexpression(const mv3dcartesianaxes& axes) : axes_(axes) {
    curveKind_ = axes.curveKind;
}

mv3dcartesianexpression::mv3dcartesianexpression(const mv3dcartesianaxes& axes, mv3dequation* owner,
                                                 const mvstring& branchText)
    : mv3dexpression(owner, branchText), axes_(axes) {
    curveKind_ = axes.curveKind;
}

mv3dcartesianexpression::mv3dcartesianexpression(const mv3dcartesianaxes& axes, StreamableInit)
    : mv3dexpression(streamableInit), axes_(axes) {}

// Overridden operations

HRESULT mv3dcartesianexpression::Render(IDirect3DDevice9* device, int) {
    return RenderCutAlong(device, axes_.subject);
}

int mv3dcartesianexpression::EvaluateAt(double* out, double a, double b) {
    if (secondaryTerm_ == nullptr) {
        return mvexpressionresults::EvaluateUndefined;
    }
    secondaryTerm_->SetValue(b);
    return evaluator.Evaluate(out, a);
}

int mv3dcartesianexpression::ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double*,
                                            double*, int flags) {
    if (snap == nullptr) {
        return mvexpressionresults::EvaluateUndefined;
    }
    if ((flags & 1) != 0) {
        snap->SetSnapMode(axes_.snapMode);
        snap->Snap(x, y, z);
    }
    double* coordinates[3] = {x, y, z};
    double value = 0.0;
    const int result = EvaluateAt(&value, *coordinates[axes_.rows], *coordinates[axes_.columns]);
    if (result == mvexpressionresults::EvaluateOk) {
        *coordinates[axes_.subject] = value;
    }
    return result;
}

// Options of another class leave the branch without options; none given
// keep the branch's.
void mv3dcartesianexpression::SetContext(mvdirectx3dgrid* grid, mvconstantlist* constantList,
                                         mv3dequationstartupoptions* newOptions, int32_t angleUseCode,
                                         int32_t curveKind) {
    mv3dexpression::SetContext(grid, constantList, options, angleUseCode, curveKind);
    if (newOptions != nullptr) {
        options = dynamic_cast<mv3dcartesianequationstartupoptions*>(newOptions);
    }
}

HRESULT mv3dcartesianexpression::BuildMesh(IDirect3DDevice9* device) {
    if (grid3d_ == nullptr) {
        return 0;
    }
    int32_t rows = 0;
    int32_t columns = 0;
    GetGridSize(&rows, &columns);
    scratchgrid scratch(rows, columns);
    SurfaceMeshGrid& grid = scratch.Get();
    if (!grid.IsAllocated()) {
        return 0;
    }
    PrepareSampling(grid);
    return BuildMeshFromSamples(
        device, grid, false, RowsTogether,
        [this, columns](int32_t first, int32_t count, const SurfaceMeshGrid::rowslot* rows) {
            SampleRows(columns, first, count, rows);
        });
}

int mv3dcartesianexpression::PrepareEvaluator() {
    secondaryTerm_ = nullptr;
    const int prepared = mv3dexpression::PrepareEvaluator();
    if (prepared < 1) {
        return prepared;
    }
    const mvstring& secondary = VariableNames[axes_.columns];
    evaluator.SetMainVariableName(VariableNames[axes_.rows]);
    if (evaluator.FindSecondaryTerm(secondary) == nullptr &&
        evaluator.AddSecondaryTerm(secondary, 0.0) != 1) {
        return mvexpressionresults::OutOfMemory;
    }
    const int parsed = evaluator.Parse(text.Mid(SubjectPrefixLength, text.GetLength() - 1));
    if (parsed == mvexpressionresults::ParseOk) {
        secondaryTerm_ = evaluator.FindSecondaryTerm(secondary);
    }
    return parsed;
}

void mv3dcartesianexpression::ForgetStartupOptions(const mv3dequationstartupoptions* gone) {
    if (gone != nullptr && options == gone) {
        options = nullptr;
    }
}

// New operations

// The values of each row and column of the grid, and where they lie in the
// scene.
void mv3dcartesianexpression::PrepareSampling(const SurfaceMeshGrid& grid) {
    const int32_t rows = grid.GetRows();
    const int32_t columns = grid.GetColumns();
    const axisrange rowRange = RangeOf(*grid3d_, axes_.rows);
    const axisrange columnRange = RangeOf(*grid3d_, axes_.columns);
    samplingvalues& sampling = Sampling();
    sampling.as.resize(static_cast<size_t>(rows));
    sampling.sceneAs.resize(sampling.as.size());
    sampling.bs.resize(static_cast<size_t>(columns));
    sampling.sceneBs.resize(sampling.bs.size());
    for (int32_t i = 0; i < rows; ++i) {
        sampling.as[i] = rowRange.minimum + (rowRange.maximum - rowRange.minimum) * i / (rows - 1);
        sampling.sceneAs[i] = static_cast<float>(ToScene(*grid3d_, axes_.rows, sampling.as[i]));
    }
    for (int32_t j = 0; j < columns; ++j) {
        sampling.bs[j] =
            columnRange.minimum + (columnRange.maximum - columnRange.minimum) * j / (columns - 1);
        sampling.sceneBs[j] = static_cast<float>(ToScene(*grid3d_, axes_.columns, sampling.bs[j]));
    }
}

// Column by column: the rows' values of the main variable go through the
// evaluator together (mvevaluator::EvaluateMany), which gives each the
// value and code EvaluateAt gives at far less than the cost of a call
// apiece. The subject goes into each row as it comes; the two other
// coordinates, the row's and the column's places, follow row by row.
void mv3dcartesianexpression::SampleRows(int32_t columns, int32_t first, int32_t count,
                                         const SurfaceMeshGrid::rowslot* rows) {
    const samplingvalues& sampling = Sampling();
    const double* as = &sampling.as[static_cast<size_t>(first)];
    double values[RowsTogether];
    int codes[RowsTogether];
    float* subjects[RowsTogether];
    uint8_t* valids[RowsTogether];
    count = std::min(count, RowsTogether);
    for (int32_t k = 0; k < count; ++k) {
        subjects[k] = CoordinatesOf(rows[k], axes_.subject);
        valids[k] = rows[k].valid;
    }
    const axismap subject = SceneMapOf(*grid3d_, axes_.subject);
    const bool wide = HasWideLanes();
    for (int32_t j = 0; j < columns; ++j) {
        if (secondaryTerm_ != nullptr) {
            secondaryTerm_->SetValue(sampling.bs[j]);
            evaluator.EvaluateMany(as, count, values, codes);
        } else {
            std::fill_n(values, count, 0.0);
            std::fill_n(codes, count, mvexpressionresults::EvaluateUndefined);
        }
        // The column's values made together, then put into their rows.
        float places[RowsTogether];
        uint8_t defined[RowsTogether];
        (wide ? PlaceColumnWide : PlaceColumnNarrow)(values, codes, count, subject.scale, subject.offset,
                                                     SceneReach, places, defined);
        for (int32_t k = 0; k < count; ++k) {
            subjects[k][j] = places[k];
        }
        for (int32_t k = 0; k < count; ++k) {
            valids[k][j] = defined[k];
        }
    }
    for (int32_t k = 0; k < count; ++k) {
        const auto along = std::bit_cast<uint32_t>(sampling.sceneAs[static_cast<size_t>(first + k)]);
        (wide ? PlaceRowWide : PlaceRowNarrow)(rows[k].valid, along, sampling.sceneBs.data(), columns,
                                               CoordinatesOf(rows[k], axes_.rows),
                                               CoordinatesOf(rows[k], axes_.columns));
    }
}

void mv3dcartesianexpression::GetGridSize(int32_t* rows, int32_t* columns) const {
    *rows = DefaultGridSize;
    *columns = DefaultGridSize;
    if (options != nullptr && mv3dcartesianequationstartupoptions::AreDivisionsUsable(
                                  options->firstDivisions, options->secondDivisions)) {
        *rows = options->firstDivisions + 1;
        *columns = options->secondDivisions + 1;
    }
}

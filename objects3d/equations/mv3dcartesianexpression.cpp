#include "objects3d/equations/mv3dcartesianexpression.h"

#include <algorithm>
#include <cmath>

#include "expressions/mvexpressionresults.h"
#include "expressions/mvsecondaryterm.h"
#include "objects3d/equations/SurfaceMeshGrid.h"
#include "objects3d/equations/mv3dcartesianequationstartupoptions.h"
#include "scene3d/mv3dgridsnap.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

// The variables of the evaluator by axis.
const mvstring VariableNames[3] = {mvstring(u"x"), mvstring(u"y"), mvstring(u"z")};
// A branch's text starts with its subject and "=".
constexpr int SubjectPrefixLength = 2;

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
    const axisrange rowRange = RangeOf(*grid3d_, axes_.rows);
    const axisrange columnRange = RangeOf(*grid3d_, axes_.columns);
    SurfaceMeshGrid grid(rows, columns);
    if (!grid.IsAllocated()) {
        return 0;
    }
    double scene[3] = {0, 0, 0};
    for (int32_t i = 0; i < rows; ++i) {
        const double a = rowRange.minimum + (rowRange.maximum - rowRange.minimum) * i / (rows - 1);
        scene[axes_.rows] = ToScene(*grid3d_, axes_.rows, a);
        for (int32_t j = 0; j < columns; ++j) {
            const double b =
                columnRange.minimum + (columnRange.maximum - columnRange.minimum) * j / (columns - 1);
            double value = 0.0;
            if (EvaluateAt(&value, a, b) != mvexpressionresults::EvaluateOk || !std::isfinite(value)) {
                grid.SetVertex(i, j, 0.0, 0.0, 0.0, 0);
                continue;
            }
            scene[axes_.columns] = ToScene(*grid3d_, axes_.columns, b);
            scene[axes_.subject] =
                std::clamp(ToScene(*grid3d_, axes_.subject, value), -SceneReach, SceneReach);
            grid.SetVertex(i, j, scene[0], scene[1], scene[2], 1);
        }
    }
    grid.BuildCells();
    grid.ComputeCellData(false);
    const HRESULT result = BuildMeshFromGrid(device, grid, false);
    grid.Free();
    return result;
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

void mv3dcartesianexpression::GetGridSize(int32_t* rows, int32_t* columns) const {
    *rows = DefaultGridSize;
    *columns = DefaultGridSize;
    if (options != nullptr && mv3dcartesianequationstartupoptions::AreDivisionsUsable(
                                  options->firstDivisions, options->secondDivisions)) {
        *rows = options->firstDivisions + 1;
        *columns = options->secondDivisions + 1;
    }
}

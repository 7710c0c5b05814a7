// The start-up options of an equation: made for its type code, applied to
// its branches, fitted to the window and edited; and the start points of
// differential equations, placed by clicks on the page or taken from a
// point object.
#include <algorithm>
#include <vector>

#include "core/mvresults.h"
#include "expressions/mvapplicationlink.h"
#include "expressions/mvdestartupoptions.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationstartupoptions.h"
#include "expressions/mvstartupoptionsregistration.h"
#include "platform/owl/TPoint.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// HandleMouse's result bits: a status to show, a redraw to make.
constexpr int StatusAndRedraw = 3;
// SetStartPointFromObject: a rebuilt branch is not in the list (the code of
// a failed allocation, which is what keeps it out).
constexpr int MissingBranch = MV_OUT_OF_MEMORY;

bool HasStartPoints(int32_t code) {
    return code == mvequation::TYPE_FIRST_ORDER_DE || code == mvequation::TYPE_SECOND_ORDER_DE ||
           code == mvequation::TYPE_INTEGRAL;
}

// Whether index 0 of the type's branches is kept for the slope field.
bool ReservesSlopeField(int32_t code) {
    return code == mvequation::TYPE_FIRST_ORDER_DE || code == mvequation::TYPE_INTEGRAL;
}

int32_t NewBranchPlotState(const mvapplicationlink& application) {
    return application.GetFastPlotting() != 0 ? PLOT_ALL_NOW : PLOT_START;
}

// The equations whose options are being applied, so that a graph of
// dependants that leads back to one of them ends there.
std::vector<const mvequation*>& EquationsBeingApplied() {
    static std::vector<const mvequation*> applying;
    return applying;
}

} // namespace

int mvequation::CreateStartupOptions() {
    delete GetStartupOptions();
    SetStartupOptions(mvstartupoptionsregistration::CreateOptions(GetTypeCode()));
    if (GetStartupOptions() == nullptr) {
        return 0;
    }
    GetStartupOptions()->SetPage(grid_, GetTrigCode());
    GetStartupOptions()->SetEquationText(GetText());
    GetStartupOptions()->TakeEquationSettings(GetTypeCode(), GetCurveKind(), grid_);
    return 1;
}

void mvequation::ApplyStartupOptions() {
    std::vector<const mvequation*>& applying = EquationsBeingApplied();
    if (GetStartupOptions() == nullptr ||
        std::find(applying.begin(), applying.end(), this) != applying.end()) {
        return;
    }
    applying.push_back(this);
    GetStartupOptions()->SetEquationText(GetText());
    GetStartupOptions()->SetTrigCode(GetTrigCode());
    FitStartupRangeToWindow();
    ForEachBranch([](mvexpression& branch) { branch.CopyStartupOptions(); });
    for (const mvdoublelistnode* node = children_.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        if (auto* derived = dynamic_cast<mvequation*>(node->object)) {
            derived->ApplyStartupOptions();
        }
    }
    applying.pop_back();
}

void mvequation::FitStartupRangeToWindow() {
    const int32_t kind = GetCurveKind();
    if (GetStartupOptions() != nullptr && (kind == CURVE_X_OF_Y || kind == CURVE_Y_OF_X)) {
        GetStartupOptions()->FitRangeToWindow(kind);
    }
}

int mvequation::EditStartupOptions(TWindow* parent, mvstring& caption) {
    int result = 1;
    if (GetStartupOptions() != nullptr) {
        ApplyStartupOptions();
        result = GetStartupOptions()->Edit(parent, caption);
        if (result == 1) {
            ApplyStartupOptions();
        }
    }
    SetPlotState(PLOT_IDLE);
    return result;
}

// A point object drives the solution curve: each new start point rebuilds
// the branches after the slope field, and the rebuilt branch follows the
// point as its dependant.
int mvequation::SetStartPointFromObject(mvaxisobject* point) {
    const mvapplicationlink* application = mvapplicationlink::Get();
    auto* options = dynamic_cast<mvdestartupoptions*>(GetStartupOptions());
    if (point == nullptr || application == nullptr || !HasStartPoints(GetTypeCode()) || options == nullptr ||
        options->startPointMode != mvdestartupoptions::MODE_POINT) {
        return 0;
    }
    double x = 0.0;
    double y = 0.0;
    point->GetPosition(&x, &y);
    const int added = options->AddStartPoints(x, y);
    int index = 0;
    int result = 1;
    // The index jumps over the slope field's place, so the loop ends once it
    // is past the points added.
    while (added >= 1 && result >= 1 && index < added) {
        if (ReservesSlopeField(GetTypeCode())) {
            ++index;
        }
        mvexpression* branch =
            ReplaceBranch(index, GetInternalForm(), mvstring(), false) ? GetBranch(index) : nullptr;
        if (branch == nullptr) {
            result = MissingBranch;
        } else {
            branch->SetParent(point, 0);
            point->AddChild(branch);
            result = branch->PrepareEvaluator();
            branch->SetPlotState(NewBranchPlotState(*application));
            branch->Recalculate();
        }
        ++index;
    }
    RemoveBranchesFrom(index);
    return result;
}

// Helpers of the equation's own operations.

int mvequation::PlaceStartPointsByClick(TDC* dc, UINT message, const TPoint& point) {
    const mvapplicationlink* application = mvapplicationlink::Get();
    auto* options = dynamic_cast<mvdestartupoptions*>(GetStartupOptions());
    if (message != WM_LBUTTONDOWN || grid_ == nullptr || application == nullptr ||
        !HasStartPoints(GetTypeCode()) ||
        application->GetPlacementMode() != mvapplicationlink::PlaceStartPoints || options == nullptr ||
        options->startPointMode != mvdestartupoptions::MODE_MANUAL) {
        return 0;
    }
    const int added = options->AddStartPoints(grid_->PixelToWorldX(point.x), grid_->PixelToWorldY(point.y));
    const bool drawAtOnce = drawOptions_.drawingMode == DrawingModeXor;
    // A first-order equation keeps index 0 for its slope field even while
    // it is not shown: the solutions' indices then run one past their
    // places, and none may become the slope field.
    const int unbuiltSlopeField = GetTypeCode() == TYPE_FIRST_ORDER_DE && !options->ShowsSlopeField() ? 1 : 0;
    for (int i = 0; i < added; ++i) {
        mvexpression* branch =
            CreateBranch(GetBranchCount() + unbuiltSlopeField, GetInternalForm(), mvstring());
        if (branch == nullptr) {
            continue;
        }
        branch->PrepareEvaluator();
        branch->SetPlotState(NewBranchPlotState(*application));
        if (!drawAtOnce) {
            branch->Invalidate(0);
            branch->Prepare(0);
        }
    }
    if (drawAtOnce) {
        Draw(dc, 0, 1);
        return 1;
    }
    return StatusAndRedraw;
}

bool mvequation::GetDifferentialLayout(DifferentialLayout& layout) const {
    const auto* options = dynamic_cast<const mvdestartupoptions*>(GetStartupOptions());
    if (options == nullptr) {
        return false;
    }
    layout.startPointCount = options->GetStartPointCount();
    layout.slopeField = options->ShowsSlopeField();
    layout.startPointMode = options->startPointMode;
    return true;
}

// Rebuilding an equation's branches when one of its constants changes: one
// curve (or the positive and negative pair of a "±" text) for a constant
// played by hand or animated, and a family of curves, one per value, for a
// constant in family-plot mode. A differential equation whose start points
// are all one point draws its family from that point: one start point per
// member.
#include <vector>

#include "core/mvpoint.h"
#include "expressions/mvconstant.h"
#include "expressions/mvdestartupoptions.h"
#include "expressions/mvequation.h"
#include "platform/owl/TDC.h"
#include "platform/win/resource.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// RecalculateDependents after the branches were rebuilt, with a context
// that has no device.
constexpr int RecalculateAfterRebuild = 0x20;

mvstring LoadLabel(int id) {
    mvstring label;
    label.LoadString(id, GetLanguageModule());
    return label;
}

// One branch to build: its text and label.
struct BranchText {
    mvstring text;
    mvstring label;
};

// The branches from index first on become the texts given; the ones after
// them go. Stops at a branch that cannot be made.
void ReplaceBranchesFrom(mvequation& equation, int first, const std::vector<BranchText>& texts) {
    int index = first;
    for (const BranchText& branch : texts) {
        if (!equation.ReplaceBranch(index, branch.text, branch.label, false)) {
            break;
        }
        ++index;
    }
    equation.RemoveBranchesFrom(index);
}

bool IsDifferentialType(int32_t code) {
    return code == mvequation::TYPE_FIRST_ORDER_DE || code == mvequation::TYPE_SECOND_ORDER_DE ||
           code == mvequation::TYPE_INTEGRAL;
}

// The text with every occurrence of the constant's name replaced by the
// bracketed value.
mvstring WithValue(const mvstring& form, const mvstring& constantName, const mvstring& value) {
    mvstring substituted = form;
    substituted.Replace(constantName, mvstring(u"(") + value + mvstring(u")"));
    return substituted;
}

// The differential options of an equation whose curves all start at one
// point (none counts when allowed), else null.
mvdestartupoptions* SharedStartOptions(const mvequation& equation, bool noneAllowed) {
    auto* options = dynamic_cast<mvdestartupoptions*>(equation.GetStartupOptions());
    if (!IsDifferentialType(equation.GetTypeCode()) || options == nullptr ||
        !options->AllStartPointsEqual() || (!noneAllowed && options->GetStartPointCount() == 0)) {
        return nullptr;
    }
    return options;
}

// The index of the first solution branch: a first-order equation keeps
// index 0 for its slope field.
int FirstSolutionIndex(const mvequation& equation) {
    return equation.GetTypeCode() == mvequation::TYPE_FIRST_ORDER_DE ? 1 : 0;
}

// Makes the shared start point count times again: the first point, or
// (0, 0, 0) when there was none.
void RepeatSharedStart(mvdestartupoptions& options, int count) {
    const mvpoint start = options.GetStartPoint(0);
    options.RemoveAllStartPoints();
    for (int i = 0; i < count; ++i) {
        options.AddStartPoints(start.x, start.y);
    }
}

// One curve: a single branch, or the positive and negative branches.
void RebuildOneCurve(mvequation& equation) {
    const mvstring& form = equation.GetInternalForm();
    if (IsDifferentialType(equation.GetTypeCode())) {
        if (mvdestartupoptions* options = SharedStartOptions(equation, false)) {
            RepeatSharedStart(*options, 1);
            ReplaceBranchesFrom(equation, FirstSolutionIndex(equation), {{form, mvstring()}});
        }
        return;
    }
    mvstring positive = form;
    mvstring negative = form;
    if (equation.SplitPlusMinus(positive, negative) == 1) {
        const mvstring space(u" ");
        ReplaceBranchesFrom(equation, 0,
                            {{positive, space + LoadLabel(mvequation::PositiveBranchStringId)},
                             {negative, space + LoadLabel(mvequation::NegativeBranchStringId)}});
    } else {
        ReplaceBranchesFrom(equation, 0, {{form, mvstring()}});
    }
}

// A family: one curve (or pair) per member value of the constant.
void RebuildFamily(mvequation& equation, const mvconstant& constant) {
    const mvstring name = constant.GetName();
    const mvstring& form = equation.GetInternalForm();
    const int32_t members = constant.GetFamilyCount();
    std::vector<BranchText> texts;
    if (IsDifferentialType(equation.GetTypeCode())) {
        mvdestartupoptions* options = SharedStartOptions(equation, true);
        if (options == nullptr) {
            return;
        }
        RepeatSharedStart(*options, members);
        for (int32_t j = 0; j < members; ++j) {
            const mvstring value(constant.GetFamilyValue(j));
            texts.push_back({WithValue(form, name, value), name + mvstring(u"=") + value});
        }
        ReplaceBranchesFrom(equation, FirstSolutionIndex(equation), texts);
        return;
    }
    mvstring positive = form;
    mvstring negative = form;
    const bool split = equation.SplitPlusMinus(positive, negative) == 1;
    const mvstring positiveLabel = mvstring(u"\t") + LoadLabel(mvequation::PositiveBranchStringId);
    const mvstring negativeLabel = mvstring(u"\t") + LoadLabel(mvequation::NegativeBranchStringId);
    for (int32_t j = 0; j < members; ++j) {
        const mvstring value(constant.GetFamilyValue(j));
        const mvstring member = name + mvstring(u"=") + value;
        if (split) {
            texts.push_back({WithValue(positive, name, value), member + positiveLabel});
            texts.push_back({WithValue(negative, name, value), member + negativeLabel});
        } else {
            texts.push_back({WithValue(form, name, value), member});
        }
    }
    ReplaceBranchesFrom(equation, 0, texts);
}

} // namespace

void mvequation::OnConstantChanged(TDC* dc, const mvstring& constantName, int flag) {
    const mvconstant* changed = nullptr;
    for (const mvdoublelistnode* node = GetConstantList().GetInstance()->GetHead();
         node != nullptr && changed == nullptr; node = node->next) {
        const auto* constant = dynamic_cast<const mvconstant*>(node->object);
        if (constant != nullptr && constant->GetName() == constantName) {
            changed = constant;
        }
    }
    if (changed == nullptr) {
        return;
    }
    const bool rebuild = flag != 0;
    if (rebuild) {
        switch (changed->animationMode) {
        case mvconstant::ANIMATION_FAMILY_PLOT:
            RebuildFamily(*this, *changed);
            break;
        case mvconstant::ANIMATION_MANUAL:
        case mvconstant::ANIMATION_REPEAT:
        case mvconstant::ANIMATION_UP_AND_DOWN:
            RebuildOneCurve(*this);
            break;
        default:
            break;
        }
    }
    // A slow plot (state 1) stays slow; anything else is plotted again.
    SetPlotState(plotState_ == PLOT_START ? PLOT_START : PLOT_ALL_NOW);
    if (!rebuild && drawOptions_.drawingMode == DrawingModeXor) {
        Draw(dc, 0, 1);
    }
    RecalculateDependents(dc, rebuild ? RECALCULATE_REBUILD_BRANCHES : RECALCULATE_REDRAW);
    if (!rebuild) {
        // The page's next repaint samples the curve at the new value; without
        // this a step from the Constant Controller left the old curve shown.
        if (drawOptions_.drawingMode != DrawingModeXor) {
            Invalidate(1);
            Prepare(1);
        }
        return;
    }
    PrepareBranches();
    TDC noDevice(nullptr);
    RecalculateDependents(&noDevice, RecalculateAfterRebuild);
    if (drawOptions_.drawingMode != DrawingModeXor) {
        Invalidate(1);
        Prepare(1);
    }
}

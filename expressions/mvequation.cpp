/*
 * Turns the internal form of an equation into a list of plottable branches and keeps that list
 * usable while the equation is edited, rebuilt or destroyed. BuildBranches picks the differential
 * or the plain builder; both work through ReplaceBranch, which makes a branch with CreateBranch,
 * moves the dependants over and releases the former branch. Operations on the whole equation visit
 * the branches with ForEachBranch, while value and point queries go to the branch at the list's
 * cursor, which HitTest moves. Branches point back to the equation and its constant list, so they
 * have to leave through ReleaseBranch. Changes to recorded fields go through recordStamp_, from
 * which GetRecordStamp tells whether anything changed.
 */
#include "expressions/mvequation.h"

#include <algorithm>
#include <new>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "core/mvplotareaclip.h"
#include "core/mvresults.h"
#include "expressions/mvapplicationlink.h"
#include "expressions/mvbranchlist.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvconstant.h"
#include "expressions/mvequationstartupoptions.h"
#include "expressions/mvequationtext.h"
#include "platform/symbolic/mvmirovantaparser.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"

namespace {

// Every draw-options member (the branches take the equation's).
constexpr int AllDrawOptions = 0x3FFF;
// The variant of a first-order branch at index 0: the slope field, which no
// start point drives.
constexpr int32_t SlopeFieldVariant = 1;

// Shared by all equations and set through SetDialogRunner. While it is null, Edit still fills the
// transfer record but then returns IDCANCEL.
mvequation::DialogRunner dialogRunner = nullptr;

// One row of the lookup that GetCurveKind searches. A type code without a row counts as y=f(x), so
// a new type needs a row only if its curves are of another kind.
struct CurveKindOfType {
    int32_t typeCode;
    int32_t curveKind;
};

// Type codes whose curves are not y=f(x).
constexpr CurveKindOfType curveKindOfType[] = {
    {mvequation::TYPE_X_OF_Y, mvaxisobject::CURVE_X_OF_Y},
    {mvequation::TYPE_X_INEQUALITY, mvaxisobject::CURVE_X_OF_Y},
    {mvequation::TYPE_IMPLICIT, mvaxisobject::CURVE_IMPLICIT},
    {mvequation::TYPE_FIRST_ORDER_DE, mvaxisobject::CURVE_IMPLICIT},
    {mvequation::TYPE_SECOND_ORDER_DE, mvaxisobject::CURVE_IMPLICIT},
    {mvequation::TYPE_POLAR, mvaxisobject::CURVE_POLAR},
    {mvequation::TYPE_THETA, mvaxisobject::CURVE_THETA},
    {mvequation::TYPE_PARAMETRIC, mvaxisobject::CURVE_PARAMETRIC},
};

// Wider than the test in BuildBranches: integral equations are built as plain branches, yet
// HandOver must move their parents just as it does for y'= equations.
bool IsDifferentialType(int32_t code) {
    return code == mvequation::TYPE_FIRST_ORDER_DE || code == mvequation::TYPE_SECOND_ORDER_DE ||
           code == mvequation::TYPE_INTEGRAL;
}

mvstring LoadLabel(int id) {
    mvstring label;
    label.LoadString(id, GetLanguageModule());
    return label;
}

} // namespace

// Construction.

mvequation::mvequation() : xName_(u"x"), yName_(u"y") {}

// Delegating first gives the variable names their defaults x and y; only then is the type code set
// over TYPE_UNCLASSIFIED.
mvequation::mvequation(int32_t code) : mvequation() {
    SetTypeCode(code);
}

mvequation::mvequation(StreamableInit) : mvaxisobject(streamableInit) {}

// Branches held by other lists outlive the equation, so each one is cut loose here, in the body,
// while constants_ and branches_ still exist. Releasing inside the visit is allowed because
// ForEachBranch collects the branches before the first call.
mvequation::~mvequation() {
    delete GetStartupOptions();
    ForEachBranch([this](mvexpression& branch) { ReleaseBranch(branch); });
}

// Overridden operations, in the base's slot order.

mvstring mvequation::GetDescription() const {
    return (flags_ & FLAG_HIDE_DESCRIPTION) != 0 ? mvstring() : GetText();
}

void mvequation::SetSelected(int selected) {
    recordStamp_.Set(selected_, selected);
    ForEachBranch([selected](mvexpression& branch) { branch.SetSelected(selected); });
}

// The transfer record is the only way texts pass to and from the dialog. Edit fills the name and
// the text and, after IDOK, relies on the dialog having applied the record. It does not call
// BuildBranches itself, so the branches still show the former text until the caller rebuilds them.
int mvequation::Edit(TWindow* parent, mvstring& caption) {
    // One place is kept for the terminator: with 255 places, a name of 300 characters is cut to
    // 254 and the zero goes to index 254.
    const int nameLength = std::min(GetName().GetLength(), TransferNameLength - 1);
    std::copy_n(GetName().GetText(), nameLength, transferName);
    transferName[nameLength] = 0;
    transferText = mvequationstring(GetText());
    // Without a dialog the equation counts as not edited.
    if (dialogRunner == nullptr || dialogRunner(*this, parent, caption) != IDOK) {
        return IDCANCEL;
    }
    ApplyStartupOptions();
    if (mvapplicationlink* application = mvapplicationlink::Get()) {
        DifferentialLayout layout;
        // The layout must be read successfully before its mode is tested, because a fresh
        // DifferentialLayout already has startPointMode 0 and would pass for manual placement. In
        // all other cases the mode is set to 0, which ends a placement left on by an earlier edit.
        const bool placeByClicks =
            (GetTypeCode() == TYPE_FIRST_ORDER_DE || GetTypeCode() == TYPE_SECOND_ORDER_DE) &&
            GetDifferentialLayout(layout) && layout.startPointMode == 0;
        application->SetPlacementMode(placeByClicks ? mvapplicationlink::PlaceStartPoints : 0);
    }
    // Comes after the dialog has stored the new internal form, since the constants are looked for
    // in that form.
    BuildConstants();
    SetPlotState(PLOT_IDLE);
    return IDOK;
}

// Options read with a page know its grid only from here on.
void mvequation::SetAxis(mvgrid* grid) {
    // A null grid is ignored, so the equation keeps the grid it had.
    if (grid != nullptr) {
        mvaxisobject::SetAxis(grid);
        if (GetStartupOptions() != nullptr) {
            GetStartupOptions()->SetPage(grid, GetTrigCode());
        }
    }
}

// Works from the type code on every call and not from the stored curveKind_. For example, code 11
// finds its row and gives CURVE_X_OF_Y, while code 7 has no row and gives CURVE_Y_OF_X.
int mvequation::GetCurveKind() const {
    for (const CurveKindOfType& entry : curveKindOfType) {
        if (entry.typeCode == GetTypeCode()) {
            return entry.curveKind;
        }
    }
    return CURVE_Y_OF_X;
}

// Asks the current branch only and keeps the answer in FLAG_STRAIGHT_LINE. Only a result of
// exactly 1 sets the flag; any other result, or having no branch, clears it, so the flag is as
// fresh as the last call.
int mvequation::GetStraightLine(double* m, double* c) {
    mvexpression* branch = GetBranch(-1);
    const int result = branch != nullptr ? branch->GetStraightLine(m, c) : 0;
    recordStamp_.Set(flags_, result == 1 ? flags_ | FLAG_STRAIGHT_LINE : flags_ & ~FLAG_STRAIGHT_LINE);
    return result;
}

void mvequation::GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) {
    ForEachBranch([&](mvexpression& branch) { branch.GetExtent(xFrom, xTo, yFrom, yTo); });
}

// Forces one state on the equation and all its branches. The opposite direction, from the
// branches' states to the equation's, is taken by Draw.
void mvequation::SetPlotState(int state) {
    recordStamp_.Set(plotState_, state);
    ForEachBranch([state](mvexpression& branch) { branch.SetPlotState(state); });
}

const mvaxisobjectdrawoptions& mvequation::SetDrawOptions(const mvaxisobjectdrawoptions& options, int mask) {
    mvaxisobject::SetDrawOptions(options, mask);
    ForEachBranch([&](mvexpression& branch) { branch.SetDrawOptions(options, mask); });
    return options;
}

// The options go to the branches first, so that they are prepared with current settings.
// ForEachBranch cannot be left early; the test on result skips the remaining branches after the
// first one that returns less than 1. The base class is prepared only if all branches succeeded,
// or if there are none.
int mvequation::Prepare(int flags) {
    ApplyStartupOptions();
    int result = 1;
    ForEachBranch([&](mvexpression& branch) {
        if (result >= 1) {
            result = branch.Prepare(flags);
        }
    });
    return result < 1 ? result : mvaxisobject::Prepare(flags);
}

int mvequation::Invalidate(int flags) {
    int result = 1;
    ForEachBranch([&](mvexpression& branch) {
        // Only a negative result stops the asking here, whereas Prepare also stops at 0. With
        // results 1, -1 the next branch is skipped and -1 is returned without calling the base
        // class.
        if (result >= 0) {
            result = branch.Invalidate(flags);
        }
    });
    return result < 1 ? result : mvaxisobject::Invalidate(flags);
}

// Progressive plotting goes on inside the branches; the page's plot timer
// draws again while the equation's state says that one still plots.
void mvequation::Draw(TDC* dc, int mode, int) {
    // The chunk size for each branch comes from the application, so without one nothing is drawn
    // and the plot state stays as it was.
    const mvapplicationlink* application = mvapplicationlink::Get();
    if (application == nullptr) {
        return;
    }
    // Starts as true and hidden branches are skipped, so an equation whose branches are all
    // hidden, or that has none, ends as PLOT_COMPLETE and asks for no further drawing.
    bool allComplete = true;
    bool anyGoingOn = false;
    bool anyPaused = false;
    {
        // The clip lives only for this block, so it covers the drawing of all branches and ends
        // before the states are summed up.
        const mvplotareaclip clip(dc, grid_);
        ForEachBranch([&](mvexpression& branch) {
            if ((branch.GetFlags() & FLAG_HIDDEN) != 0) {
                return;
            }
            branch.SetChunkSize(application->GetDrawChunk());
            branch.Draw(dc, mode, 1);
            const int32_t state = branch.GetPlotState();
            allComplete = allComplete && state == PLOT_COMPLETE;
            anyGoingOn = anyGoingOn || state == PLOT_PLOTTING;
            anyPaused = anyPaused || state == PLOT_PAUSED;
        });
    }
    // Plotting outranks paused: branches that are complete, paused and plotting give
    // PLOT_PLOTTING. If no branch is plotting or paused and not all are complete, the former state
    // is kept.
    if (allComplete) {
        recordStamp_.Set(plotState_, PLOT_COMPLETE);
    } else if (anyGoingOn) {
        recordStamp_.Set(plotState_, PLOT_PLOTTING);
    } else if (anyPaused) {
        recordStamp_.Set(plotState_, PLOT_PAUSED);
    }
}

int mvequation::HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) {
    int result = point != nullptr ? PlaceStartPointsByClick(dc, message, *point) : 0;
    // The current branch is fetched after the placing of start points, so that a pointer taken
    // earlier cannot go stale if the placing changes the list. The status bits of both steps are
    // joined.
    if (mvexpression* branch = GetBranch(-1)) {
        result |= branch->HandleMouse(window, dc, message, keys, point);
    }
    return result;
}

// List order decides between overlapping curves: the branch with the lowest index wins. The cursor
// is saved first and put back on a miss, so a click beside the curves does not change which branch
// answers later queries.
int mvequation::HitTest(TPoint* point) {
    mvdoublelistinstance* instance = GetBranches().GetInstance();
    const int32_t former = instance->GetCurrentIndex();
    for (int32_t index = 0; index < instance->GetCount(); ++index) {
        auto* branch = dynamic_cast<mvexpression*>(instance->GetAt(index));
        if (branch != nullptr && branch->HitTest(point) != 0) {
            instance->MoveTo(index);
            return 1;
        }
    }
    instance->MoveTo(former);
    return 0;
}

// Like the evaluating methods below, this asks the current branch alone. For a "±" equation the
// answer therefore belongs to one of the two curves, not to both.
int mvequation::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    return mvbranchlist::AskCurrent(GetBranch(-1), &mvaxisobject::ConstrainPoint, snap, x, y, flags);
}

int mvequation::GetPointParameter(mvgridsnap* snap, double* x, double* y, double* parameter, int flags) {
    return mvbranchlist::AskCurrent(GetBranch(-1), &mvaxisobject::GetPointParameter, snap, x, y, parameter,
                                    flags);
}

// Adds to the caller's list without emptying it, so the constants of several equations can be
// gathered in one list. Objects of another class are passed over by the cast.
void mvequation::GetConstants(mvconstantlist& list) {
    for (const mvdoublelistnode* node = GetConstantList().GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        if (auto* constant = dynamic_cast<mvconstant*>(node->object)) {
            list.GetInstance()->Append(constant);
        }
    }
}

int mvequation::EvaluateY(double* out, double x) {
    return mvbranchlist::AskCurrent(GetBranch(-1), &mvaxisobject::EvaluateY, out, x);
}

int mvequation::EvaluateXAt(double* out, double value) {
    return mvbranchlist::AskCurrent(GetBranch(-1), &mvaxisobject::EvaluateXAt, out, value);
}

int mvequation::EvaluateYAt(double* out, double t) {
    return mvbranchlist::AskCurrent(GetBranch(-1), &mvaxisobject::EvaluateYAt, out, t);
}

int mvequation::EvaluateRadiusAt(double* out, double theta) {
    return mvbranchlist::AskCurrent(GetBranch(-1), &mvaxisobject::EvaluateRadiusAt, out, theta);
}

int mvequation::EvaluateGradient(double* out, double x) {
    return mvbranchlist::AskCurrent(GetBranch(-1), &mvaxisobject::EvaluateGradient, out, x);
}

// The range applies to the equation's own parents only; the branches get the same arguments as in
// Orphan, whatever range the caller gave.
void mvequation::DetachFromParents(int first, int last) {
    mvaxisobject::DetachFromParents(first, last);
    ForEachBranch([](mvexpression& branch) { branch.DetachFromParents(0, -1); });
}

// A name "A" with the text "y=2x" gives "A: y=2x", a tab and then the base class's details; flag
// 0x2 leaves out "A: ". With flag 0x10 the markup is returned alone, without name or details.
mvstring mvequation::GetDetailsText(int flags) {
    mvequationstring details;
    if ((flags & DETAILS_WITHOUT_NAME) == 0) {
        details = mvequationstring(GetName() + mvstring(u": "));
    }
    if ((flags & DETAILS_MATHML) != 0) {
        return GetMathML();
    }
    return details + GetText() + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// The branches' dependants are the equation's too.
void mvequation::CollectDependents(mvdoublelist& list) {
    mvaxisobject::CollectDependents(list);
    ForEachBranch([&list](mvexpression& branch) { branch.CollectDependents(list); });
}

bool mvequation::HasDependants() const {
    return mvaxisobject::HasDependants() || AnyHasDependants<mvexpression>(branches_);
}

void mvequation::RemoveDependents(mvdoublelist* first, mvdoublelist* second, mvdoublelist* third,
                                  mvdoublelist* fourth, mvdoublelist* fifth, mvdoublelist* sixth,
                                  mvdoublelist* seventh) {
    mvaxisobject::RemoveDependents(first, second, third, fourth, fifth, sixth, seventh);
    ForEachBranch([&](mvexpression& branch) {
        branch.RemoveDependents(first, second, third, fourth, fifth, sixth, seventh);
    });
}

const mvapplicationoptions& mvequation::ApplyDefaults(const mvapplicationoptions& preferences, int flags) {
    mvaxisobject::ApplyDefaults(preferences, flags);
    ForEachBranch([&](mvexpression& branch) { branch.ApplyDefaults(preferences, flags); });
    SetPlotState(PLOT_ALL_NOW);
    return preferences;
}

// New operations, in slot order.

int mvequation::BuildBranches() {
    // A differential equation without differential options leaves its branches untouched and still
    // reports success.
    if (GetTypeCode() == TYPE_FIRST_ORDER_DE || GetTypeCode() == TYPE_SECOND_ORDER_DE) {
        DifferentialLayout layout;
        return GetDifferentialLayout(layout) ? BuildDifferentialBranches(layout) : 1;
    }
    return BuildPlainBranches();
}

// Sets the branch up completely before it enters the list. InsertBranch deletes a branch that the
// list cannot take, so callers must use the returned pointer and be ready for null.
mvexpression* mvequation::CreateBranch(int index, const mvstring& branchText, const mvstring& branchLabel) {
    mvexpression* branch = mvbranchregistration::CreateBranch(GetTypeCode(), this, branchText);
    if (branch == nullptr) {
        return nullptr;
    }
    // The test uses the requested index. BuildDifferentialBranches asks for the first start point
    // of a first-order equation at index 1, which keeps it from getting this variant; second-order
    // equations do start at 0 and are left out by their type.
    if (index == 0 && (GetTypeCode() == TYPE_FIRST_ORDER_DE || GetTypeCode() == TYPE_INTEGRAL)) {
        branch->SetConstructionVariant(SlopeFieldVariant);
    }
    const mvstring equationName = GetName();
    const mvstring equationDescription = GetDescription();
    branch->SetName(equationName);
    branch->SetDescription(equationDescription);
    branch->SetBranchIndex(index);
    branch->CopyStartupOptions();
    branch->SetVariableNames(GetXName(), GetYName());
    // The branch receives a pointer to the equation's own constant list, which is why
    // ReleaseBranch has to clear it on branches that live on.
    branch->AttachToEquation(grid_, &GetConstantList(), GetTrigCode(), GetCurveKind());
    branch->SetFrozen(IsFrozen());
    branch->SetDrawOptions(drawOptions_, AllDrawOptions);
    branch->branchFlag = branchFlag;
    branch->SetLabel(branchLabel);
    return InsertBranch(index, branch);
}

void mvequation::RebuildDependentBranches() {
    if (GetTypeCode() == TYPE_PIECEWISE || GetTypeCode() == TYPE_FIRST_ORDER_DE ||
        GetTypeCode() == TYPE_SECOND_ORDER_DE) {
        BuildBranches();
        PrepareBranches();
    }
}

int mvequation::PrepareBranches() {
    int result = 0;
    ForEachBranch([&result](mvexpression& branch) { result = branch.PrepareEvaluator(); });
    return result;
}

int mvequation::EvaluateXY(double* out, double x, double y) {
    return mvbranchlist::AskCurrent(GetBranch(-1), &mvexpression::EvaluateXY, out, x, y);
}

// Branches.

mvexpression* mvequation::GetBranch(int index) const {
    return mvbranchlist::At<mvexpression>(branches_, index);
}

int mvequation::GetBranchCount() const {
    return mvbranchlist::Count(branches_);
}

// The heir of the branch at index is a new branch built from the text
// (inserted right after it), or with remove the branch before it. The
// first branch has none to hand to when it is removed: its dependants then
// lose it as a parent.
bool mvequation::ReplaceBranch(int index, const mvstring& branchText, const mvstring& branchLabel,
                               bool remove) {
    // Looked up before CreateBranch, because the insertion shifts the indices. With branches A, B
    // and index 0 the list becomes A, new, B, and after the release new, B, so the new branch ends
    // at the old one's index. The range test also keeps -1 from meaning the current branch. An
    // index past the end has no old branch and simply adds one.
    mvexpression* old = index >= 0 && index < GetBranchCount() ? GetBranch(index) : nullptr;
    mvexpression* heir = nullptr;
    if (remove) {
        heir = index > 0 ? GetBranch(index - 1) : nullptr;
    } else {
        heir = CreateBranch(index, branchText, branchLabel);
    }
    if (old != nullptr) {
        if (heir != nullptr) {
            HandOver(*old, *heir);
        } else {
            // Also reached when CreateBranch failed: the old branch is still dropped, and the
            // method returns false.
            Orphan(*old);
        }
        ReleaseBranch(*old);
    }
    return heir != nullptr;
}

void mvequation::RemoveBranchesFrom(int index) {
    // Going backwards keeps the remaining indices valid and passes dependants down step by step.
    // With four branches and index 2, branch 3 hands over to 2, then 2 to 1. With index 0 the last
    // one left has no heir and is orphaned.
    for (int i = GetBranchCount() - 1; i >= index && i >= 0; --i) {
        ReplaceBranch(i, mvstring(), mvstring(), true);
    }
}

// Only releases: unlike RemoveBranchesFrom(0), it neither hands children and dependants on nor
// repoints them.
void mvequation::DeleteAllBranches() {
    ForEachBranch([this](mvexpression& branch) { ReleaseBranch(branch); });
}

// Compares strictly, so a branch with the value y0 itself is passed over, and of equal values the
// first one stays. With values 1, 3 and 5, y0 = 2 and direction 0, the value 1 fails, 3 is taken
// and 5 is not nearer, so the branch at 3 is returned. A direction other than 0 searches below.
mvexpression* mvequation::FindAdjacentBranch(double y0, double x, int direction) {
    if (grid_ == nullptr) {
        return nullptr;
    }
    mvexpression* found = nullptr;
    double nearest = 0.0;
    ForEachBranch([&](mvexpression& branch) {
        double v = 0.0;
        const int kind = branch.GetCurveKind();
        // EvaluateY reports success with 0, so a branch that is undefined at x drops out here.
        if ((kind != CURVE_Y_OF_X && kind != CURVE_X_OF_Y) || branch.EvaluateY(&v, x) != 0) {
            return;
        }
        const bool yOfX = kind == CURVE_Y_OF_X;
        // For an x=f(y) branch the value lies along the x axis, so it is checked against the x
        // range of the window.
        const double low = yOfX ? grid_->yMin : grid_->xMin;
        const double high = yOfX ? grid_->yMax : grid_->xMax;
        if (v < low || v > high) {
            return;
        }
        const bool beyond = direction == 0 ? v > y0 : v < y0;
        const bool nearer = found == nullptr || (direction == 0 ? v < nearest : v > nearest);
        if (beyond && nearer) {
            found = &branch;
            nearest = v;
        }
    });
    return found;
}

void mvequation::SelectBranches(TDC* dc, const mvdoublelist& list) {
    const mvapplicationlink* application = mvapplicationlink::Get();
    const bool drawChanges = application != nullptr && application->GetSelectionDrawing() == 1;
    const mvdoublelistinstance* chosen = list.GetInstance();
    ForEachBranch([&](mvexpression& branch) {
        // A list without an instance contains nothing, so every selected branch is unselected.
        const bool inList = chosen != nullptr && chosen->IndexOf(&branch, 0) >= 0;
        const bool selected = branch.IsSelected() != 0;
        if (inList == selected) {
            return;
        }
        // The first drawing must see the old selection state and the second the new one, so
        // SetSelected has to stay between them. Branches whose state does not change were left
        // above and are not redrawn.
        if (drawChanges) {
            branch.Draw(dc, 1, 1);
        }
        branch.SetSelected(inList ? 1 : 0);
        if (drawChanges) {
            branch.Draw(dc, 1, 1);
        }
    });
}

// Names, definitions, constants, dialog.

void mvequation::SetVariableNames(const mvstring& newXName, const mvstring& newYName) {
    // Stored in the equation as well as in the branches, because CreateBranch takes the names for
    // later branches from the equation.
    SetXName(newXName);
    SetYName(newYName);
    ForEachBranch([&](mvexpression& branch) { branch.SetVariableNames(newXName, newYName); });
}

void mvequation::SetFDefinition(const mvequationstring& definition) {
    fDefinition_ = definition;
    recordStamp_.Renew();
}

void mvequation::SetGDefinition(const mvequationstring& definition) {
    gDefinition_ = definition;
    recordStamp_.Renew();
}

uint64_t mvequation::GetRecordStamp() const {
    // A derived class may have fields whose changes do not renew the stamp, so only the exact
    // class is tracked; 0 means untracked.
    if (typeid(*this) != typeid(mvequation)) {
        return 0;
    }
    return std::max({GetAxisObjectStamp(), branches_.GetChangeStamp(), constants_.GetChangeStamp()});
}

uint64_t mvequation::GetStampWithBranches() const {
    uint64_t stamp = GetRecordStamp();
    const mvdoublelistinstance* branches = branches_.GetInstance();
    for (const mvdoublelistnode* node = branches != nullptr ? branches->GetHead() : nullptr;
         stamp != 0 && node != nullptr; node = node->next) {
        const uint64_t branch = node->object != nullptr ? node->object->GetRecordStamp() : 0;
        // Zero has to win over the maximum and ends the loop. An equation stamp of 12 with
        // branches 9 and 15 gives 15, but with branches 0 and 15 it gives 0. An empty node counts
        // as untracked too.
        stamp = branch == 0 ? 0 : std::max(stamp, branch);
    }
    return stamp;
}

void mvequation::GetFunctionDefinitions(mvequationstring& f, mvequationstring& g) const {
    f = GetFDefinition();
    g = GetGDefinition();
}

void mvequation::AppendConstant(mvconstant* constant) {
    GetConstantList().GetInstance()->Append(constant);
}

// Stores the dialog's classification as it stands: the type code is read from the digits in the
// record, and Classify is not called. The trigonometric code and the branches are not touched.
void mvequation::ApplyDialogTransfer() {
    SetName(mvstring(transferName, TransferNameLength));
    SetText(static_cast<const mvstring&>(transferText));
    SetInternalForm(transferText.GetInternalForm());
    SetTypeCode(mvequationtext::LeadingNumber(transferTypeCode, TransferTypeCodeLength));
}

// The printed markup is plain ASCII (other characters are written as
// references), so any code page reads it the same way.
mvstring mvequation::GetMathML() const {
    return MathMLOf(GetText());
}

// Parses the text, prints the expression as markup and converts it to UTF-16. A parsing failure
// leaves the result empty; other exceptions pass through to the caller.
mvstring mvequation::MathMLOf(const mvstring& typedText) {
    mvstring result;
    MathematicalObjects::mvstandardobjects standardObjects;
    MathematicalObjects::mvuserobjects userObjects;
    userObjects.AddStandardMirovantaObjects();
    Parsing::mvmirovantaparser parser(standardObjects, userObjects);
    const std::u16string_view typed = typedText.View();
    try {
        const Expressions::mvsymbolicexpression expression =
            parser.ParseExpressionOrEquation(std::wstring(typed.begin(), typed.end()));
        std::ostringstream printed;
        expression.MathMLExpression().Print(printed, 1);
        result = mvstring(std::u16string_view(Utf8ToUtf16(printed.str())));
    } catch (const Parsing::mvparsingfailureexception&) {
        // An unreadable text has no markup.
    }
    return result;
}

void mvequation::CopyFrom(const mvequation& other) {
    SetName(other.GetName());
    SetText(other.GetText());
    SetInternalForm(other.GetInternalForm());
    SetFDefinition(other.GetFDefinition());
    SetGDefinition(other.GetGDefinition());
    SetXName(other.GetXName());
    SetYName(other.GetYName());
    SetTypeCode(other.GetTypeCode());
    SetTrigCode(other.GetTrigCode());
    branchFlag = other.branchFlag;
    mvbranchlist::CopyConstants(other.GetConstantList(), GetConstantList());
    // Must follow SetTypeCode, since the type code decides which options are made. The option
    // values are copied only if both equations have options.
    CreateStartupOptions();
    if (GetStartupOptions() != nullptr && other.GetStartupOptions() != nullptr) {
        GetStartupOptions()->grid = other.GetStartupOptions()->grid;
        GetStartupOptions()->SetEquationText(other.GetStartupOptions()->GetEquationText());
        GetStartupOptions()->SetTrigCode(other.GetStartupOptions()->GetTrigCode());
    }
}

// SetTypeCode does not update curveKind_, so the stored kind lags behind GetCurveKind until this
// is called.
int mvequation::RefreshCurveKind() {
    recordStamp_.Set(curveKind_, GetCurveKind());
    return curveKind_;
}

mvequation::DialogRunner mvequation::SetDialogRunner(DialogRunner runner) {
    const DialogRunner previous = dialogRunner;
    dialogRunner = runner;
    return previous;
}

// Helpers.

void mvequation::ReleaseBranch(mvexpression& branch) {
    // One reference is this equation's list, so a higher count means another holder. Parsing an
    // empty text afterwards replaces the tree that was built on the constants.
    if (branch.GetReferenceCount() > 1) {
        // Held elsewhere: it must not reach the equation or its constants
        // (its parsed tree reads their values) once they are gone.
        branch.equation = nullptr;
        branch.constants = nullptr;
        branch.evaluator.SetConstantList(nullptr);
        branch.evaluator.Parse(mvstring());
    }
    // Has to be the last step: the removal may end the branch's life, so the reference must not be
    // used afterwards.
    GetBranches().GetInstance()->RemoveObject(&branch, mvdoublelistinstance::RemoveByFlag);
}

mvexpression* mvequation::InsertBranch(int index, mvexpression* branch) {
    return mvbranchlist::Insert(branches_, index, branch);
}

// Differential equations: an optional slope field at index 0 (first-order
// equations keep index 0 for it even while it is not shown), then one
// branch per start point.
int mvequation::BuildDifferentialBranches(const DifferentialLayout& layout) {
    // With three start points, a first-order equation fills indices 1 to 3 and drops branches from
    // 4 on; a second-order equation fills 0 to 2 and drops from 3 on. A failure returns before the
    // surplus branches are dropped.
    int reserved = 0;
    if (GetTypeCode() == TYPE_FIRST_ORDER_DE) {
        if (layout.slopeField && !ReplaceBranch(0, GetInternalForm(), mvstring(), false)) {
            return 0;
        }
        reserved = 1;
    }
    for (int k = 0; k < layout.startPointCount; ++k) {
        if (!ReplaceBranch(k + reserved, GetInternalForm(), mvstring(), false)) {
            return 0;
        }
    }
    RemoveBranchesFrom(layout.startPointCount + reserved);
    return 1;
}

// One branch, or two for a text with one "±".
int mvequation::BuildPlainBranches() {
    // Both texts must start as copies of the internal form, which SplitPlusMinus expects. If a "±"
    // is edited out of the text, branch 0 is rebuilt and the former negative branch hands its
    // dependants to it.
    mvstring positive = GetInternalForm();
    mvstring negative = GetInternalForm();
    if (SplitPlusMinus(positive, negative) != 1) {
        if (!ReplaceBranch(0, GetInternalForm(), mvstring(), false)) {
            return 0;
        }
        RemoveBranchesFrom(1);
        return 1;
    }
    if (!ReplaceBranch(0, positive, LoadLabel(PositiveBranchStringId), false) ||
        !ReplaceBranch(1, negative, LoadLabel(NegativeBranchStringId), false)) {
        return 0;
    }
    RemoveBranchesFrom(2);
    return 1;
}

// The heir takes the old branch's flags, children and dependants (and, for
// differential equations, its parents: the start points it follows).
void mvequation::HandOver(mvexpression& old, mvexpression& heir) {
    // The flags are joined, not replaced, because when a branch is removed the heir is an existing
    // branch with flags of its own.
    heir.SetFlags(heir.GetFlags() | old.GetFlags());
    mvbranchlist::HandChildren(old, heir);
    if (IsDifferentialType(GetTypeCode())) {
        for (int i = 0; i < old.GetParentCount(); ++i) {
            mvaxisobject* parent = old.GetParent(i);
            // Each parent goes into the same slot i, so its role is kept. The heir is added as a
            // child before the old branch is taken away, and the old branch's own parent slots are
            // cleared only after the loop, which still reads them.
            heir.SetParent(parent, i);
            if (parent != nullptr) {
                parent->AddChild(&heir);
                parent->RemoveChild(&old);
            }
        }
        old.DetachFromParents(0, -1);
    }
    // Follows HandChildren, so the dependants are now found through the heir, and their pointers
    // to the old branch are turned to it.
    mvbranchlist::RepointDependants(heir, old, &heir);
}

// A branch removed without an heir: nothing may keep pointing at it.
void mvequation::Orphan(mvexpression& old) {
    old.DetachFromParents(0, -1);
    // No children were handed on here, so the old branch is itself the one whose dependants are
    // walked, and their pointers to it become null.
    mvbranchlist::RepointDependants(old, old, nullptr);
}

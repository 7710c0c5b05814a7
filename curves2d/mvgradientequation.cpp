/*
 * Builds an equation whose branches are gradient curves of a source equation's branches, and keeps
 * them in step with that source. RebuildDependentBranches is the main path: it copies the source's
 * constants, remakes the start-up options when the source has changed family, then builds,
 * prepares and recalculates the branches. Two family codes are kept: sourceCurveKind_ is the one
 * the options were made for, curveKind_ the one the branches were made for. A branch is linked
 * both to this equation and to the source branch it differentiates, so replacing or dropping one
 * has to undo both links.
 */
#include "curves2d/mvgradientequation.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "core/mvstreams.h"
#include "core/mvtypeidregistration.h"
#include "curves2d/mvcartesiangradientequationstartupoptions.h"
#include "curves2d/mvintegralequationdialog.h"
#include "curves2d/mvparametricgradientequationstartupoptions.h"
#include "curves2d/mvparametricgradientexpression.h"
#include "curves2d/mvpolargradientequationstartupoptions.h"
#include "curves2d/mvpolargradientexpression.h"
#include "curves2d/mvxfygradientexpression.h"
#include "curves2d/mvyfxgradientexpression.h"
#include "expressions/mvequationlist.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"

namespace {

// The ordinals "1st" ... "4th", the suffix of later ones ("5th") and the
// phrase of the title.
constexpr int FirstOrdinalStringId = 14100;
// Ids 14100 to 14103 must stay consecutive, because Ordinal reaches them by adding n - 1 to the
// first.
constexpr int OrdinalCount = 4;
constexpr int OrdinalSuffixStringId = 14104;
constexpr int GradientOfStringId = 14105;
// A chain of gradient functions longer than this is a damaged page.
constexpr int MaxOrder = 1000;
// The draw options a branch takes from its equation.
constexpr int BranchDrawOptions =
    mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR | mvaxisobjectdrawoptions::CHANGE_LINE_THICKNESS |
    mvaxisobjectdrawoptions::CHANGE_DASH_STYLE | mvaxisobjectdrawoptions::CHANGE_DRAWING_MODE;

// Ordinal(2) loads string 14101 and Ordinal(4) string 14103; from 5 on the number is written out
// and the suffix string 14104 is appended.
mvstring Ordinal(int n) {
    if (n >= 1 && n <= OrdinalCount) {
        return mvstring::LoadLanguageText(FirstOrdinalStringId + n - 1);
    }
    return mvstring(static_cast<double>(n), 10) + mvstring::LoadLanguageText(OrdinalSuffixStringId);
}

// The derived-equation command of the equation list makes gradient functions.
mvequation* BuildGradient(mvequation* source) {
    // Gives null when there is no memory for the object, so whoever calls the builder has to
    // expect that.
    return new (std::nothrow) mvgradientequation(source);
}

// Initialising this constant is what registers the builder, before any page can ask for a gradient
// function; its value is not needed afterwards, hence maybe_unused.
[[maybe_unused]] const mvequationlist::DerivedBuilder gradientReplacedBuilder =
    mvequationlist::SetDerivedBuilder(mvgradientequation::TypeCode, BuildGradient);

// Keeps an object alive while links to it are undone.
class held {
public:
    // Null is accepted, so BuildBranches can pass an index that has no branch yet without a test
    // of its own.
    explicit held(mvobject* object) : object_(object) {
        if (object_ != nullptr) {
            object_->AddReference();
        }
    }
    // The object dies here when this was the last reference, so a pointer to it must not be used
    // once the holder has left its scope.
    ~held() {
        if (object_ != nullptr && object_->ReleaseReference() == 0) {
            delete object_;
        }
    }
    // A copy would release a reference it had never added, and the object could be deleted while
    // still in use.
    held(const held&) = delete;
    held& operator=(const held&) = delete;

private:
    mvobject* object_;
};

} // namespace

// Construction.

mvgradientequation::mvgradientequation() : mvequation(TypeCode) {
    // The constructor that takes a source delegates to this one and so gets the same dashes.
    drawOptions_.dashStyle = GradientLineStyle;
}

mvgradientequation::mvgradientequation(mvequation* source) : mvgradientequation() {
    // Only the link is made here. The options wait for SetAxis, and the branches for
    // BuildBranches.
    source_ = source;
}

mvgradientequation::mvgradientequation(StreamableInit) : mvequation(streamableInit) {
    // The streaming constructor of the base is not given a type code, so it is set here.
    SetTypeCode(TypeCode);
}

// Branches held by their source branches let go of them first.
mvgradientequation::~mvgradientequation() {
    // This works through the parents each branch knows, not through source_, so it also runs when
    // the source link has already been cleared.
    ForEachBranch([](mvexpression& branch) { branch.DetachFromParents(0, -1); });
}

// Overridden operations, in the base's slot order.

int mvgradientequation::Edit(TWindow* parent, mvstring&) {
    mvintegralequationdialog::TTransfer transfer;
    transfer.Fill(GetName(), source_ != nullptr ? source_->GetDescription() : mvstring());
    const int result = mvintegralequationdialog::Run(*this, parent, transfer, DialogResourceId);
    if (result != IDOK) {
        return result;
    }
    // The name and title are set before the rebuild, because CreateBranch copies both into each
    // new branch.
    SetName(mvstring(transfer.name, mvintegralequationdialog::TTransfer::NameLength));
    UpdateTitle();
    // The argument is ignored by this class; the call is made to take over the source's trig code,
    // which the new branches are attached with.
    PrepareText(1);
    ApplyStartupOptions();
    RebuildDependentBranches();
    SetPlotState(PLOT_IDLE);
    return result;
}

void mvgradientequation::SetAxis(mvgrid* grid) {
    // The base goes first because the options made below use grid_ for their page and for the
    // limits of their range.
    mvequation::SetAxis(grid);
    if (GetStartupOptions() == nullptr ||
        (source_ != nullptr && source_->GetCurveKind() != sourceCurveKind_)) {
        CreateStartupOptions();
    }
}

void mvgradientequation::OnConstantChanged(TDC*, const mvstring&, int) {}

void mvgradientequation::SetParent(mvaxisobject* parent, int) {
    // A null parent, or one that is not an equation, leaves the present source in place;
    // RemoveParent is what clears it.
    if (auto* equation = dynamic_cast<mvequation*>(parent)) {
        source_ = equation;
    }
}

void mvgradientequation::RemoveParent(mvaxisobject* parent, int) {
    // Removing an object that is no longer the source must not cut the link to the one that
    // replaced it.
    if (parent == source_) {
        source_ = nullptr;
    }
}

mvaxisobject* mvgradientequation::GetParent(int) const {
    // There is a single parent, so the index is ignored. GetOrder climbs a chain of gradient
    // functions through this call.
    return source_;
}

const mvapplicationoptions& mvgradientequation::ApplyDefaults(const mvapplicationoptions& preferences,
                                                              int flags) {
    mvequation::ApplyDefaults(preferences, flags);
    if (!IsFrozen()) {
        UpdateTitle();
    }
    return preferences;
}

int mvgradientequation::CreateStartupOptions() {
    // The pointer is cleared straight after the delete, so the early returns below leave no
    // options instead of a stale address.
    delete GetStartupOptions();
    SetStartupOptions(nullptr);
    if (source_ == nullptr) {
        return 0;
    }
    // An unclassified source has no family to report yet, so the family of this equation's own
    // branches is used in its place.
    const int32_t kind = source_->GetTypeCode() == TYPE_UNCLASSIFIED ? curveKind_ : source_->GetCurveKind();
    // SetAxis and RebuildDependentBranches compare this with the source's present family to decide
    // whether the options must be made again.
    sourceCurveKind_ = kind;
    const mvequationstartupoptions* sourceOptions = source_->GetStartupOptions();
    if (kind == CURVE_POLAR || kind == CURVE_PARAMETRIC) {
        mvparametricequationstartupoptions* options = nullptr;
        if (kind == CURVE_POLAR) {
            options = new (std::nothrow) mvpolargradientequationstartupoptions();
        } else {
            options = new (std::nothrow) mvparametricgradientequationstartupoptions();
        }
        if (options == nullptr) {
            return 0;
        }
        // When the source has no options, or options of another family, the cast gives null and
        // the new object keeps the range it was constructed with.
        if (const auto* range = dynamic_cast<const mvparametricequationstartupoptions*>(sourceOptions)) {
            options->start = range->start;
            options->finish = range->finish;
            options->step = range->step;
        }
        SetStartupOptions(options);
    } else {
        auto* options = new (std::nothrow) mvcartesiangradientequationstartupoptions();
        if (options == nullptr) {
            return 0;
        }
        // The options must be installed before FitCartesianRange is called, because it looks them
        // up through GetStartupOptions.
        SetStartupOptions(options);
        options->SetCurveKind(kind);
        FitCartesianRange();
        options->pauseAvailable = kind == CURVE_Y_OF_X ? 1 : 0;
    }
    GetStartupOptions()->SetPage(grid_, GetTrigCode());
    GetStartupOptions()->SetEquationText(GetText());
    return 1;
}

void mvgradientequation::FitStartupRangeToWindow() {
    if (source_ == nullptr) {
        return;
    }
    if (curveKind_ == CURVE_POLAR || curveKind_ == CURVE_PARAMETRIC) {
        auto* options = dynamic_cast<mvparametricequationstartupoptions*>(GetStartupOptions());
        const auto* range =
            dynamic_cast<const mvparametricequationstartupoptions*>(source_->GetStartupOptions());
        // Only an automatic range follows the source; one set by hand is kept.
        if (options != nullptr && range != nullptr && options->IsAutomatic()) {
            options->start = range->start;
            options->finish = range->finish;
            options->step = range->step;
        }
        return;
    }
    auto* options = dynamic_cast<mvcartesianequationstartupoptions*>(GetStartupOptions());
    if (options == nullptr) {
        return;
    }
    if (options->IsAutomatic()) {
        FitCartesianRange();
    }
    options->SetCurveKind(curveKind_);
}

// Branches that are replaced or dropped are held until their source
// branches have let go of them.
int mvgradientequation::BuildBranches() {
    if (source_ == nullptr) {
        return 1;
    }
    const int count = source_->GetBranchCount();
    int result = 1;
    // The loop stops at the first branch that fails, but the surplus branches below are still
    // removed, and the failure is what gets returned.
    for (int i = 0; i < count && result >= 1; ++i) {
        const mvexpression* sourceBranch = source_->GetBranch(i);
        // A gap in the source leaves whatever branch stands at that index untouched.
        if (sourceBranch == nullptr) {
            continue;
        }
        mvexpression* old = i < GetBranchCount() ? GetBranch(i) : nullptr;
        // Taken before ReplaceBranch, which may give up the equation's reference to the old branch
        // while DetachBranch still has to work on it. The holder lets go at the end of each pass.
        const held keep(old);
        result = ReplaceBranch(i, GetInternalForm(), sourceBranch->GetLabel(), false) ? 1 : 0;
        if (old != nullptr) {
            DetachBranch(*old);
        }
    }
    // The surplus is gathered first, since these branches cannot be reached by index once they are
    // removed. If the source goes from 3 branches to 1, those at 1 and 2 are collected, held,
    // removed and then detached.
    std::vector<mvexpression*> dropped;
    for (int i = count; i < GetBranchCount(); ++i) {
        dropped.push_back(GetBranch(i));
    }
    // Holders cannot be copied or moved, so the vector stores pointers to them. They release the
    // branches when the method returns.
    std::vector<std::unique_ptr<held>> keep;
    for (mvexpression* branch : dropped) {
        keep.push_back(std::make_unique<held>(branch));
    }
    RemoveBranchesFrom(count);
    for (mvexpression* branch : dropped) {
        DetachBranch(*branch);
    }
    return result;
}

mvexpression* mvgradientequation::CreateBranch(int index, const mvstring& branchText,
                                               const mvstring& branchLabel) {
    if (source_ == nullptr) {
        return nullptr;
    }
    // The family is read again for each branch made, so curveKind_ follows a source that has
    // changed since the last build.
    curveKind_ = source_->GetCurveKind();
    mvexpression* branch = nullptr;
    switch (curveKind_) {
    case CURVE_POLAR:
        branch = new (std::nothrow) mvpolargradientexpression(this, branchText);
        break;
    case CURVE_PARAMETRIC:
        branch = new (std::nothrow) mvparametricgradientexpression(this, branchText);
        break;
    case CURVE_X_OF_Y:
        branch = new (std::nothrow) mvxfygradientexpression(this, branchText);
        break;
    // Any family not named above is treated as y=f(x).
    default:
        branch = new (std::nothrow) mvyfxgradientexpression(this, branchText);
        break;
    }
    if (branch == nullptr) {
        return nullptr;
    }
    branch->SetName(GetName());
    branch->SetDescription(GetText());
    branch->SetBranchIndex(index);
    // The branch takes a copy of the options, so the equation's own must be up to date before
    // branches are built.
    branch->CopyStartupOptions();
    branch->AttachToEquation(grid_, &GetConstantList(), GetTrigCode(), curveKind_);
    branch->SetFrozen(IsFrozen());
    branch->SetDrawOptions(drawOptions_, BranchDrawOptions);
    branch->SetLabel(branchLabel);
    if (InsertBranch(index, branch) == nullptr) {
        return nullptr;
    }
    // The curve it differentiates holds it as a dependant.
    if (mvexpression* sourceBranch = source_->GetBranch(index)) {
        // The link is made in both directions, and DetachBranch undoes both. It waits until
        // InsertBranch has succeeded, so that a branch that was refused is not left hanging on the
        // source.
        branch->SetParent(sourceBranch, 0);
        sourceBranch->AddChild(branch);
    }
    return branch;
}

void mvgradientequation::RebuildDependentBranches() {
    // Constants come first, because CreateBranch attaches each new branch to this equation's
    // constant list.
    BuildConstants();
    if (source_ != nullptr && source_->GetCurveKind() != sourceCurveKind_) {
        CreateStartupOptions();
        FitStartupRangeToWindow();
    }
    BuildBranches();
    PrepareBranches();
    // Recalculation comes last, when every branch has been built and prepared.
    ForEachBranch([](mvexpression& branch) { branch.Recalculate(); });
    if (!IsFrozen()) {
        UpdateTitle();
    }
}

int mvgradientequation::PrepareText(int) {
    if (source_ != nullptr) {
        // The options and the branches are both handed this code, so it must be taken before
        // either is made. Without a source the present code stays.
        SetTrigCode(source_->GetTrigCode());
    }
    return 1;
}

int mvgradientequation::BuildConstants() {
    if (source_ == nullptr) {
        return mvconstantlist::NEW_CONSTANTS;
    }
    // The list is emptied before the source fills it; otherwise constants the source no longer
    // uses would linger.
    GetConstantList().GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    source_->GetConstants(GetConstantList());
    return mvconstantlist::NEW_CONSTANTS;
}

// New operations.

// "1st Gradient of " + the source's text; a gradient of a gradient takes
// its source's title with the next ordinal.
void mvgradientequation::UpdateTitle() {
    if (source_ == nullptr) {
        return;
    }
    const int order = GetOrder();
    const mvstring described = source_->GetDescription();
    if (order == 1) {
        SetText(Ordinal(1) + mvstring(u" ") + mvstring::LoadLanguageText(GradientOfStringId) +
                mvstring(u" ") + described);
        return;
    }
    mvstring renamed = described;
    // For order 3 the source's text holds "2nd", which becomes "3rd". This relies on the source's
    // own title being up to date, so titles have to be made from the bottom of the chain upwards.
    renamed.Replace(Ordinal(order - 1), Ordinal(order));
    SetText(renamed);
}

int mvgradientequation::GetOrder() const {
    int order = 1;
    // Counts the unbroken run of gradient functions above this one: a plain source gives 1, a
    // gradient of a plain equation gives 2. The limit also ends a chain that loops back on itself.
    for (const mvaxisobject* up = source_; up != nullptr && up->GetTypeId() == TypeCode && order < MaxOrder;
         up = up->GetParent(0)) {
        ++order;
    }
    return order;
}

// Helpers.

void mvgradientequation::FitCartesianRange() {
    auto* options = dynamic_cast<mvcartesianequationstartupoptions*>(GetStartupOptions());
    const auto* range =
        source_ != nullptr
            ? dynamic_cast<const mvcartesianequationstartupoptions*>(source_->GetStartupOptions())
            : nullptr;
    if (options == nullptr || range == nullptr) {
        return;
    }
    options->SetStart(range->GetStart());
    options->SetFinish(range->GetFinish());
    options->SetStep(range->GetStep());
    if (grid_ != nullptr) {
        // This reads sourceCurveKind_, which CreateStartupOptions therefore sets before calling
        // here.
        const bool alongY = sourceCurveKind_ == CURVE_X_OF_Y;
        // The range is narrowed to the page, never widened: a source range of -20 to 20 on a page
        // from -10 to 10 becomes -10 to 10, while 0 to 5 stays as it is.
        options->SetStart(std::max(options->GetStart(), alongY ? grid_->yMin : grid_->xMin));
        options->SetFinish(std::min(options->GetFinish(), alongY ? grid_->yMax : grid_->xMax));
    }
}

void mvgradientequation::DetachBranch(mvexpression& branch) {
    if (source_ != nullptr) {
        // All source branches are tried, because the source may have been rebuilt and the index
        // need not match any more. Callers hold a reference to the branch meanwhile, since
        // RemoveChild may give one up before the last line uses it.
        for (int i = 0; i < source_->GetBranchCount(); ++i) {
            if (mvexpression* sourceBranch = source_->GetBranch(i)) {
                sourceBranch->RemoveChild(&branch);
            }
        }
    }
    branch.DetachFromParents(0, -1);
}

// Persistence
//
// Record, version 1: the mvequation part (word32 3, then its record, which
// holds the source as the single parent, the options and the branches).

void mvgradientequation::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvequation>(GetObject(), os);
}

int mvgradientequation::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // Tested before anything is read, so a record of another version leaves the object unchanged.
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvgradientequation& equation = *GetObject();
    // This brings in the options that the casts below examine, so it has to come before them.
    ReadBaseObject<mvequation>(&equation, is);
    // Whatever the record says, the class is the gradient function.
    equation.SetTypeCode(TypeCode);
    // The options read were made for the family they are of: they are
    // made again only when the source changes family.
    if (dynamic_cast<const mvpolargradientequationstartupoptions*>(equation.GetStartupOptions()) != nullptr) {
        equation.sourceCurveKind_ = CURVE_POLAR;
    } else if (dynamic_cast<const mvparametricgradientequationstartupoptions*>(
                   equation.GetStartupOptions()) != nullptr) {
        equation.sourceCurveKind_ = CURVE_PARAMETRIC;
    } else if (const auto* cartesian = dynamic_cast<const mvcartesiangradientequationstartupoptions*>(
                   equation.GetStartupOptions())) {
        // One options class serves both y=f(x) and x=f(y), so the family has to be asked of the
        // object. With no options at all the member keeps its initial CURVE_Y_OF_X.
        equation.sourceCurveKind_ = cartesian->GetCurveKind();
    }
    return is.result();
}

REGISTER_STREAMABLE(mvgradientequation);
REGISTER_OBJECT_TYPE(mvgradientequation, mvgradientequation::TypeCode);

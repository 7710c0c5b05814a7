/*
 * Runs a 3D equation as an owner of branches: the type code selects a row of a table, and that row
 * decides the branch class, the curve kind and the start-up options. Editing changes the text, the
 * codes and the options; building then turns the internal text into branches, and preparing
 * readies their evaluators. Device steps and settings are forwarded to the branches in order,
 * while evaluation and constraint questions go to the branch at the list's cursor, which picking
 * and building move. Branches hold plain pointers to the equation's grid, constants and options,
 * so the context is handed out again after a change, and the pointers are withdrawn before the
 * options are deleted.
 */
#include "objects3d/equations/mv3dequation.h"

#include <algorithm>
#include <new>
#include <type_traits>

#include "app/TMVantaApp.h"
#include "curves2d/mv3das2dcartesianequationstartupoptions.h"
#include "expressions/mvbranchlist.h"
#include "expressions/mvconstant.h"
#include "expressions/mvexpressionresults.h"
#include "objects3d/equations/mv3dcartesianequationstartupoptions.h"
#include "objects3d/equations/mv3dequationdialog.h"
#include "objects3d/equations/mv3dequationsnapshot.h"
#include "objects3d/equations/mv3dequationstartupoptions.h"
#include "objects3d/equations/mv3dexpression.h"
#include "objects3d/equations/mv3dimplicitequationstartupoptions.h"
#include "objects3d/equations/mv3dimplicitexpression.h"
#include "objects3d/equations/mv3dparametriccurveequationstartupoptions.h"
#include "objects3d/equations/mv3dparametriccurveexpression.h"
#include "objects3d/equations/mv3dparametricequationstartupoptions.h"
#include "objects3d/equations/mv3dparametricexpression.h"
#include "objects3d/equations/mv3dpolarequationstartupoptions.h"
#include "objects3d/equations/mv3dpolarexpression.h"
#include "objects3d/equations/mv3dxfyexpression.h"
#include "objects3d/equations/mv3dyfxexpression.h"
#include "objects3d/equations/mvxfyzexpression.h"
#include "objects3d/equations/mvyfxzexpression.h"
#include "objects3d/equations/mvzfxyexpression.h"
#include "platform/win/resource.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

// Smooth drawing, which 3D equations use.
constexpr int32_t SmoothDrawing = 2;

// The start-up options of the type codes that have them.
template <class Options> mv3dequationstartupoptions* MakeOptions() {
    // A failed allocation gives null instead of an exception; CreateStartupOptions treats that
    // like a type without options.
    return new (std::nothrow) Options();
}

// What each type code builds: its branch class (type id), the curve kind,
// whether its branches are surfaces (filled, no point options), and its
// start-up options.
struct typeform {
    int32_t typeCode;
    // Passed to Create3dObjectOfType by CreateExpression, so it must name a class derived from
    // mv3dexpression or no branch is made.
    int32_t branchTypeId;
    int32_t curveKind;
    // Becomes FLAG_SURFACE on the equation and from there on its branches.
    bool surface;
    // Returns a new object that the equation then owns and deletes.
    mv3dequationstartupoptions* (*makeOptions)();
};
// Rows are found by type code, not by curve kind, because the kinds repeat: TYPE_Y_OF_XZ and
// TYPE_Y_OF_X_IN_PLANE both use CURVE_Y_OF_XZ, yet only the first is a surface. A new type code
// needs a row here before branches or options can be made for it.
constexpr typeform TypeForms[] = {
    {mv3dequation::TYPE_Z_OF_XY, mvzfxyexpression::TypeId, mv3dexpression::CURVE_Z_OF_XY, true,
     &MakeOptions<mv3dcartesianequationstartupoptions>},
    {mv3dequation::TYPE_X_OF_YZ, mvxfyzexpression::TypeId, mv3dexpression::CURVE_X_OF_YZ, true,
     &MakeOptions<mv3dcartesianequationstartupoptions>},
    {mv3dequation::TYPE_Y_OF_XZ, mvyfxzexpression::TypeId, mv3dexpression::CURVE_Y_OF_XZ, true,
     &MakeOptions<mv3dcartesianequationstartupoptions>},
    {mv3dequation::TYPE_PARAMETRIC_SURFACE, mv3dparametricexpression::TYPE_PARAMETRIC_SURFACE,
     mv3dexpression::CURVE_PARAMETRIC_SURFACE, true, &MakeOptions<mv3dparametricequationstartupoptions>},
    {mv3dequation::TYPE_CYLINDRICAL, mv3dpolarexpression::TYPE_CYLINDRICAL, mv3dexpression::CURVE_CYLINDRICAL,
     true, &MakeOptions<mv3dpolarequationstartupoptions>},
    {mv3dequation::TYPE_SPACE_CURVE, mv3dparametriccurveexpression::TYPE_SPACE_CURVE,
     mv3dexpression::CURVE_SPACE_CURVE, false, &MakeOptions<mv3dparametriccurveequationstartupoptions>},
    {mv3dequation::TYPE_IMPLICIT, mv3dimplicitexpression::TYPE_IMPLICIT,
     mv3dexpression::CURVE_IMPLICIT_SURFACE, true, &MakeOptions<mv3dimplicitequationstartupoptions>},
    {mv3dequation::TYPE_Y_OF_X_IN_PLANE, mv3dyfxexpression::TypeId, mv3dexpression::CURVE_Y_OF_XZ, false,
     &MakeOptions<mv3das2dcartesianequationstartupoptions>},
    {mv3dequation::TYPE_X_OF_Y_IN_PLANE, mv3dxfyexpression::TypeId, mv3dexpression::CURVE_X_OF_YZ, false,
     &MakeOptions<mv3das2dcartesianequationstartupoptions>},
};

// Gives null for a code without a row, such as TYPE_INVALID or TYPE_UNCLASSIFIED, so callers have
// to test the result or supply a fallback.
const typeform* FormOf(int32_t typeCode) {
    for (const typeform& form : TypeForms) {
        if (form.typeCode == typeCode) {
            return &form;
        }
    }
    return nullptr;
}

// A cartesian surface's branch solved for another axis (the further forms
// of a "±" root) takes the class of the axis it is solved for.
const typeform* FormOfBranch(int32_t typeCode, const mvstring& branchText) {
    // The prefix is looked at only for the three cartesian surfaces. A parametric text such as
    // "x=cos(t),y=sin(t),z=t" also begins with "x=" and would otherwise be taken for a surface
    // x=f(y,z).
    const bool cartesian = typeCode == mv3dequation::TYPE_Z_OF_XY || typeCode == mv3dequation::TYPE_X_OF_YZ ||
                           typeCode == mv3dequation::TYPE_Y_OF_XZ;
    // The length test comes first so that characters 0 and 1 exist. In an equation of type 70, a
    // branch "x=..." gets the row of type 71, while a text without such a prefix falls through to
    // the equation's own row.
    if (cartesian && branchText.GetLength() >= 2 && branchText[1] == u'=') {
        switch (branchText[0]) {
        case u'z':
            return FormOf(mv3dequation::TYPE_Z_OF_XY);
        case u'x':
            return FormOf(mv3dequation::TYPE_X_OF_YZ);
        case u'y':
            return FormOf(mv3dequation::TYPE_Y_OF_XZ);
        default:
            break;
        }
    }
    return FormOf(typeCode);
}

// The range of an axis that a branch of the curve kind gives values of.
bool DependentRange(const mvdirectx3dgrid& grid, int32_t curveKind, double* minimum, double* maximum) {
    switch (curveKind) {
    case mv3dexpression::CURVE_Z_OF_XY:
        *minimum = grid.zMin;
        *maximum = grid.zMax;
        return true;
    case mv3dexpression::CURVE_X_OF_YZ:
        *minimum = grid.xMin;
        *maximum = grid.xMax;
        return true;
    case mv3dexpression::CURVE_Y_OF_XZ:
        *minimum = grid.yMin;
        *maximum = grid.yMax;
        return true;
    default:
        // The other kinds have no single dependent axis. The outputs stay as they were, and
        // FindExpressionHit passes over such a branch.
        return false;
    }
}

} // namespace

// Construction

mv3dequation::mv3dequation() {
    drawOptions_.drawingMode = SmoothDrawing;
}

mv3dequation::mv3dequation(StreamableInit) : mv3daxisobject(streamableInit) {
    drawOptions_.drawingMode = SmoothDrawing;
}

// The order matters: ReleaseExpression still hands the options pointer to branches that outlive
// the equation, so the options are deleted last.
mv3dequation::~mv3dequation() {
    Refresh();
    // Releasing takes a branch out of the list being visited. This works because ForEachExpression
    // collects the branches before the first visit.
    ForEachExpression([this](mv3dexpression& branch) { ReleaseExpression(branch); });
    delete startupOptions;
}

// Overridden operations, in the bases' slot order

mvstring mv3dequation::GetDescription() const {
    return (flags_ & FLAG_HIDE_DESCRIPTION) != 0 ? mvstring() : text;
}

// Cancel puts back everything the dialog's option buttons may have changed.
int mv3dequation::Edit(TWindow* parent, mvstring& caption) {
    // At most 254 characters are copied, which leaves the last element of the 255 for the
    // terminator written by the fill below.
    const int nameLength = std::min(name.GetLength(), mv3dequationtransfer::NameLength - 1);
    std::fill(std::begin(transfer.name), std::end(transfer.name), u'\0');
    std::copy_n(name.GetText(), nameLength, transfer.name);
    transfer.equation = mvequationstring(text);
    const mvstring code(static_cast<int>(typeCode));
    std::fill(std::begin(transfer.typeText), std::end(transfer.typeText), u'\0');
    // The field has room for two characters and a terminator, enough for codes such as "70" or
    // "-1"; the clip keeps a longer code from overrunning it.
    std::copy_n(code.GetText(), std::min(code.GetLength(), mv3dequationtransfer::TypeTextLength - 1),
                transfer.typeText);
    // The two words act as a pair of option buttons: polar kind 0 gives 1 and 0, polar kind 1
    // gives 0 and 1.
    transfer.cylindrical = polarKind == POLAR_CYLINDRICAL ? 1 : 0;
    transfer.spherical = polarKind == POLAR_SPHERICAL ? 1 : 0;
    transfer.plotAs2d = plotAs2d != 0 ? 1 : 0;

    // Must be taken before the dialog exists, because the dialog works directly on this equation
    // and not on a copy.
    mv3dequationsnapshot before(*this);
    mv3dequationdialog dialog(this, parent, transfer, DialogResourceId);
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    // Any result but IDOK counts as a cancel, so a caller sees only IDOK or IDCANCEL.
    if (dialog.Execute() != IDOK) {
        before.Restore(*this);
        return IDCANCEL;
    }
    // The text, type code or angle use may be new after OK, so the options and the present
    // branches are brought into line with them. The branches themselves are not rebuilt here;
    // BuildExpressions has to follow.
    RefreshStartupOptions();
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->MouseMode = 0;
    }
    BuildConstants();
    return IDOK;
}

int mv3dequation::GetCurveKind() const {
    const typeform* form = FormOf(typeCode);
    // A code without a row counts as z=f(x,y), so callers get a usable kind even before the text
    // is classified.
    return form != nullptr ? form->curveKind : mv3dexpression::CURVE_Z_OF_XY;
}

const mvaxisobjectdrawoptions& mv3dequation::SetDrawOptions(const mvaxisobjectdrawoptions& options,
                                                            int mask) {
    mvaxisobject::SetDrawOptions(options, mask);
    // Only the present branches are reached here; later ones receive the stored options in
    // CreateExpression.
    ForEachExpression([&](mv3dexpression& branch) { branch.SetDrawOptions(options, mask); });
    return options;
}

void mv3dequation::GetConstants(mvconstantlist& list) {
    // Walks the nodes directly, so the cursor of the equation's own constant list does not move.
    for (const mvdoublelistnode* node = constants.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        if (auto* constant = dynamic_cast<mvconstant*>(node->object)) {
            list.GetInstance()->Append(constant);
        }
    }
}

int mv3dequation::EvaluateXAt(double* out, double t) {
    // The branch at the cursor answers, so for an equation with several branches the value depends
    // on which was built or picked last.
    return mvbranchlist::AskCurrent(GetExpression(-1), &mvaxisobject::EvaluateXAt, out, t);
}

int mv3dequation::EvaluateYAt(double* out, double t) {
    return mvbranchlist::AskCurrent(GetExpression(-1), &mvaxisobject::EvaluateYAt, out, t);
}

void mv3dequation::DetachFromParents(int first, int last) {
    // The given range applies to the equation's own parents; the branches get 0 and -1 whatever
    // the range is.
    mvaxisobject::DetachFromParents(first, last);
    ForEachExpression([](mv3dexpression& branch) { branch.DetachFromParents(0, -1); });
}

mvstring mv3dequation::GetDetailsText(int flags) {
    mvstring details;
    // With the name, the result for name A and text z=x^2 is "A: z=x^2", a tab and then the base
    // class's details; with DETAILS_WITHOUT_NAME it starts at the text.
    if ((flags & mv3dexpression::DETAILS_WITHOUT_NAME) == 0) {
        details = name + mvstring(u": ");
    }
    return details + text + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// The branches' dependants are the equation's too.
void mv3dequation::CollectDependents(mvdoublelist& list) {
    mvaxisobject::CollectDependents(list);
    ForEachExpression([&list](mv3dexpression& branch) { branch.CollectDependents(list); });
}

bool mv3dequation::HasDependants() const {
    return mvaxisobject::HasDependants() || AnyHasDependants<mv3dexpression>(expressions);
}

void mv3dequation::RemoveDependents(mvdoublelist* first, mvdoublelist* second, mvdoublelist* third,
                                    mvdoublelist* fourth, mvdoublelist* fifth, mvdoublelist* sixth,
                                    mvdoublelist* seventh) {
    mvaxisobject::RemoveDependents(first, second, third, fourth, fifth, sixth, seventh);
    ForEachExpression([&](mv3dexpression& branch) {
        branch.RemoveDependents(first, second, third, fourth, fifth, sixth, seventh);
    });
}

const mvapplicationoptions& mv3dequation::ApplyDefaults(const mvapplicationoptions& preferences, int flags) {
    mvaxisobject::ApplyDefaults(preferences, flags);
    ForEachExpression([&](mv3dexpression& branch) { branch.ApplyDefaults(preferences, flags); });
    return preferences;
}

// The branches take the grid with the rest of their context, so that an
// equation read before its page had a grid is drawn once it has one.
void mv3dequation::Set3dGrid(mvdirectx3dgrid* grid) {
    grid3d_ = grid;
    ForEachExpression([this](mv3dexpression& branch) { GiveContext(branch); });
}

HRESULT mv3dequation::OneTimeSceneInit(IDirect3DDevice9* device, int flags) {
    return ForwardToExpressions(&mv3daxisobject::OneTimeSceneInit, device, flags);
}

HRESULT mv3dequation::InitDeviceObjects(IDirect3DDevice9* device, int flags) {
    return ForwardToExpressions(&mv3daxisobject::InitDeviceObjects, device, flags);
}

HRESULT mv3dequation::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    const HRESULT result = ForwardToExpressions(&mv3daxisobject::RestoreDeviceObjects, device, flags);
    // The branches are restored before the equation's own part, and a failure among them is
    // returned without starting that part.
    return result < 0 ? result : mv3daxisobject::RestoreDeviceObjects(device, flags);
}

HRESULT mv3dequation::FrameMove(IDirect3DDevice9* device, int flags) {
    return ForwardToExpressions(&mv3daxisobject::FrameMove, device, flags);
}

HRESULT mv3dequation::Render(IDirect3DDevice9* device, int flags) {
    return ForwardToExpressions(&mv3daxisobject::Render, device, flags);
}

HRESULT mv3dequation::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    const HRESULT result = ForwardToExpressions(&mv3daxisobject::InvalidateDeviceObjects, device, flags);
    // Same order as restoring: branches first, and the base class step only when none of them
    // failed.
    return result < 0 ? result : mv3daxisobject::InvalidateDeviceObjects(device, flags);
}

HRESULT mv3dequation::DeleteDeviceObjects(IDirect3DDevice9* device, int flags) {
    return ForwardToExpressions(&mv3daxisobject::DeleteDeviceObjects, device, flags);
}

HRESULT mv3dequation::FinalCleanup(IDirect3DDevice9* device, int flags) {
    return ForwardToExpressions(&mv3daxisobject::FinalCleanup, device, flags);
}

int mv3dequation::EvaluateAt(double* out, double a, double b) {
    return mvbranchlist::AskCurrent(GetExpression(-1), &mv3daxisobject::EvaluateAt, out, a, b);
}

int mv3dequation::EvaluateAtParameter(double* out, double t) {
    return mvbranchlist::AskCurrent(GetExpression(-1), &mv3daxisobject::EvaluateAtParameter, out, t);
}

double mv3dequation::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    mvdoublelistinstance* instance = expressions.GetInstance();
    // Read before the search so that a miss can leave the current branch as it was.
    const int32_t former = instance->GetCurrentIndex();
    double best = -1.0;
    int32_t bestIndex = -1;
    for (int32_t index = 0; index < instance->GetCount(); ++index) {
        auto* branch = dynamic_cast<mv3dexpression*>(instance->GetAt(index));
        // Further forms of a root surface carry this flag from CreateExpression, so a pick lands
        // on the form the equation itself is solved for.
        if (branch == nullptr || (branch->GetFlags() & mv3dexpression::FLAG_NEVER_PICKED) != 0) {
            continue;
        }
        const double distance = branch->PickDistance(origin, direction);
        // A negative distance is a miss. The test of bestIndex admits the first hit, since nothing
        // from 0 up could be below the starting -1. With distances 5, 3 and 3 the last branch
        // wins, because equality also replaces.
        if (distance >= 0.0 && (bestIndex < 0 || distance <= best)) {
            best = distance;
            bestIndex = index;
        }
    }
    // Moving the cursor is what makes the picked branch answer later calls such as EvaluateAt,
    // ConstrainPoint or GetPlane.
    instance->MoveTo(bestIndex >= 0 ? bestIndex : former);
    return best;
}

int mv3dequation::ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* parameter1,
                                 double* parameter2, int flags) {
    mv3dexpression* branch = GetExpression(-1);
    // Without a current branch the coordinates and parameters are left untouched and the answer is
    // "undefined".
    return branch != nullptr ? branch->ConstrainPoint(snap, x, y, z, parameter1, parameter2, flags)
                             : mvexpressionresults::EvaluateUndefined;
}

void mv3dequation::OnConstantChanged(IDirect3DDevice9* device, const mvstring& constantName) {
    // Equations that do not use the constant stop here and keep their device objects.
    if (constants.Find(constantName) == nullptr) {
        return;
    }
    // The recalculation precedes the device steps, and invalidating precedes restoring, so that
    // what is restored reflects the new value and does not replace objects still in use.
    RecalculateDependents3d(nullptr, 0);
    InvalidateDeviceObjects(device, DEVICE_FORWARD);
    RestoreDeviceObjects(device, DEVICE_FORWARD);
}

bool mv3dequation::GetStraightLine3d(double* x, double* y, double* z, double* dx, double* dy, double* dz) {
    mv3dexpression* branch = GetExpression(-1);
    if (branch == nullptr) {
        return false;
    }
    const bool line = branch->GetStraightLine3d(x, y, z, dx, dy, dz);
    // The flag remembers the latest answer, so it is cleared as well as set: a changed constant
    // can turn a line into a curve.
    flags_ = line ? flags_ | FLAG_STRAIGHT_LINE : flags_ & ~FLAG_STRAIGHT_LINE;
    return line;
}

bool mv3dequation::GetPlane(double* a, double* b, double* c, double* d) {
    mv3dexpression* branch = GetExpression(-1);
    if (branch == nullptr) {
        return false;
    }
    const bool plane = branch->GetPlane(a, b, c, d);
    // Kept in step with the latest answer in the same way as the straight-line flag.
    flags_ = plane ? flags_ | FLAG_PLANE : flags_ & ~FLAG_PLANE;
    return plane;
}

void mv3dequation::GetExtent3d(double* xMinimum, double* xMaximum, double* yMinimum, double* yMaximum,
                               double* zMinimum, double* zMaximum) {
    // The same six variables go to the branches in turn; with no branches they keep the caller's
    // values.
    ForEachExpression([&](mv3dexpression& branch) {
        branch.GetExtent3d(xMinimum, xMaximum, yMinimum, yMaximum, zMinimum, zMaximum);
    });
}

// New operations, in slot order

int mv3dequation::EditStartupOptions(TWindow* parent, mvstring& caption) {
    // Having no options is reported as IDOK, so a caller does not mistake it for a cancel.
    if (startupOptions == nullptr) {
        return IDOK;
    }
    // The options' dialog has to start from the present text, angle use and curve kind, which may
    // have changed since the options were made.
    RefreshStartupOptions();
    // A spherical "r=" shares its type code with ordinary parametric surfaces, so only the polar
    // kind tells them apart. The caller's caption string is overwritten.
    if (typeCode == TYPE_PARAMETRIC_SURFACE && polarKind == POLAR_SPHERICAL) {
        caption = mvstring::LoadLanguageText(PolarSettingsCaptionId);
    }
    const int result = startupOptions->Edit(parent, caption);
    if (result == IDOK) {
        // On OK the branches and the dependent equations take the context again; a cancel skips
        // this.
        RefreshStartupOptions();
    }
    return result;
}

// One branch, two for one "±"; a "±" root of a surface is also solved for
// the other two axes (each form its positive and negative branch). The
// cursor is left on the branch made last.
int mv3dequation::BuildExpressions() {
    const mvstring positiveLabel = mvstring::LoadLanguageText(PositiveBranchStringId);
    const mvstring negativeLabel = mvstring::LoadLanguageText(NegativeBranchStringId);
    // A "±" directly before a square root takes the longer path below, with a pair of branches for
    // each axis form; other texts give one or two branches.
    if (internalText.Find(mvstring(u"\u00B1SQR"), 0) < 0) {
        mvstring positive = internalText;
        mvstring negative = internalText;
        int result = 0;
        // Any result but 1 means the text was not split, so the whole internal text becomes a
        // single branch.
        if (SplitPlusMinus(positive, negative) != 1) {
            result = ReplaceExpression(0, internalText, mvstring(), false);
            // Surplus branches go only after the new branch 0 exists. When a two-branch equation
            // becomes a one-branch one, the dependants of branch 1 then have branch 0 to move to.
            if (result > 0) {
                RemoveExpressionsFrom(1);
            }
            return result;
        }
        result = ReplaceExpression(0, positive, positiveLabel, false);
        // The negative branch is tried only after the positive one exists, so index 1 is never
        // filled before index 0.
        if (result >= 1) {
            result = ReplaceExpression(1, negative, negativeLabel, false);
            if (result > 0) {
                RemoveExpressionsFrom(2);
            }
        }
        return result;
    }
    mvstring first;
    mvstring second;
    RearrangeForOtherAxes(first, second);
    // The equation's own form comes first and therefore keeps indexes 0 and 1; forms that could
    // not be solved are left out. Three forms give six branches.
    std::vector<mvstring> forms{internalText};
    for (const mvstring* further : {&first, &second}) {
        if (!further->IsEmpty()) {
            forms.push_back(*further);
        }
    }
    // SplitPlusMinus works on the member internalText, so the member holds each form in turn and
    // has to be put back after the loop.
    const mvstring saved = internalText;
    int made = 0;
    for (const mvstring& form : forms) {
        internalText = form;
        mvstring positive = form;
        mvstring negative = form;
        // Form number n, counted from 0, takes the indexes 2n and 2n+1: the third form fills 4 and
        // 5.
        if (SplitPlusMinus(positive, negative) == 1 &&
            ReplaceExpression(2 * made, positive, positiveLabel, false) == 1) {
            ReplaceExpression(2 * made + 1, negative, negativeLabel, false);
        }
        ++made;
    }
    // Drops what is left from an earlier build with more forms: when six branches existed and only
    // one form remains, removal starts at index 2.
    RemoveExpressionsFrom(2 * made);
    internalText = saved;
    return 1;
}

mv3dexpression* mv3dequation::CreateExpression(int index, const mvstring& branchText,
                                               const mvstring& branchLabel) {
    // The text takes part in the choice, so one equation can hold branches of different classes.
    const typeform* form = FormOfBranch(typeCode, branchText);
    if (form == nullptr) {
        return nullptr;
    }
    auto* branch = dynamic_cast<mv3dexpression*>(Create3dObjectOfType(form->branchTypeId));
    if (branch == nullptr) {
        return nullptr;
    }
    const uint32_t surfaceBits = form->surface ? uint32_t{FLAG_SURFACE} : 0u;
    // The equation's surface bits are replaced before its flags are passed on, so that a change
    // from a surface to a curve type does not leave the new branch marked as filled.
    flags_ = (flags_ & ~FLAG_SURFACE) | surfaceBits;
    // The flags are added to the branch's own, so whatever its class set at creation survives.
    branch->SetFlags(branch->GetFlags() | flags_);
    branch->owner = this;
    branch->text = branchText;
    branch->name = GetName();
    branch->description = GetDescription();
    branch->branchIndex = index;
    // The curve kind is that of the branch's form, not of the equation; for a branch "x=..." of a
    // z= surface the two differ. The pointers stay owned by the equation.
    branch->SetContext(grid3d_, &constants, startupOptions, angleUse, form->curveKind);
    branch->SetDrawOptions(drawOptions_, mvaxisobjectdrawoptions::CHANGE_ALL);
    branch->label = branchLabel;
    // Example: in a z= equation a branch "y=..." has CURVE_Y_OF_XZ, which differs from
    // CURVE_Z_OF_XY, so picking passes over it.
    if (form->curveKind != GetCurveKind()) {
        branch->SetFlags(branch->GetFlags() | mv3dexpression::FLAG_NEVER_PICKED);
    }
    return mvbranchlist::Insert(expressions, index, branch);
}

void mv3dequation::RebuildDependentExpressions() {}

int mv3dequation::PrepareExpressions() {
    int result = 0;
    ForEachExpression([&result](mv3dexpression& branch) { result = branch.PrepareEvaluator(); });
    return result;
}

int mv3dequation::SetConstantValue(const mvstring& constantName, double value) {
    int result = 0;
    ForEachExpression([&](mv3dexpression& branch) { result = branch.SetConstantValue(constantName, value); });
    return result;
}

// Non-virtual operations

mv3dequation& mv3dequation::Assign(const mv3dequation& other) {
    name = other.name;
    text = other.text;
    internalText = other.internalText;
    typeCode = other.typeCode;
    angleUse = other.angleUse;
    // Depends on the type code copied above.
    curveKind_ = GetCurveKind();
    mvbranchlist::CopyConstants(other.constants, constants);
    // Has to follow the copying of the type code, text and angle use, since it picks the class by
    // the code and fills the new options from the others. The branches still have to be built
    // afterwards.
    CreateStartupOptions();
    if (startupOptions != nullptr && other.startupOptions != nullptr) {
        startupOptions->grid = other.startupOptions->grid;
        startupOptions->text = other.startupOptions->text;
        startupOptions->angleUse = other.startupOptions->angleUse;
    }
    return *this;
}

int mv3dequation::CreateStartupOptions() {
    const typeform* form = FormOf(typeCode);
    mv3dequationstartupoptions* made =
        form != nullptr && form->makeOptions != nullptr ? form->makeOptions() : nullptr;
    if (made != nullptr) {
        // One options class serves all three cartesian surfaces, so the object has to be told
        // which form it is for.
        made->TakeCurveKind(GetCurveKind());
    }
    // The old options stay alive until the branches have been told to drop them; deleting them
    // earlier would leave the branches pointing at freed memory.
    mv3dequationstartupoptions* former = startupOptions;
    startupOptions = made;
    // No branch may keep the options that go.
    ForEachExpression([former](mv3dexpression& branch) { branch.ForgetStartupOptions(former); });
    delete former;
    if (startupOptions == nullptr) {
        return 0;
    }
    // New options know nothing of the equation yet, so they get the grid, angle use and text
    // before the branches are given their address.
    startupOptions->SetContext(grid3d_, angleUse);
    startupOptions->text = text;
    ForEachExpression([this](mv3dexpression& branch) { GiveContext(branch); });
    return 1;
}

void mv3dequation::RefreshStartupOptions() {
    // Updated before the test for options, so the stored kind follows the type code even for types
    // that have none.
    curveKind_ = GetCurveKind();
    if (startupOptions == nullptr) {
        return;
    }
    startupOptions->text = text;
    startupOptions->angleUse = angleUse;
    startupOptions->TakeCurveKind(curveKind_);
    ForEachExpression([this](mv3dexpression& branch) { GiveContext(branch); });
    const mvdoublelistinstance* children = children_.GetInstance();
    // Dependent equations refresh themselves and their own dependants in turn; the recursion ends
    // because it relies on no equation depending on itself through others.
    for (int32_t index = 0; index < children->GetCount(); ++index) {
        if (auto* dependant = dynamic_cast<mv3dequation*>(children->GetAt(index))) {
            dependant->RefreshStartupOptions();
        }
    }
}

mv3dexpression* mv3dequation::GetExpression(int index) const {
    return mvbranchlist::At<mv3dexpression>(expressions, index);
}

int mv3dequation::GetExpressionCount() const {
    return mvbranchlist::Count(expressions);
}

int mv3dequation::ReplaceExpression(int index, const mvstring& branchText, const mvstring& branchLabel,
                                    bool takePrevious) {
    // The range test is needed because GetExpression reads -1 as "the current branch", which must
    // not be replaced by accident. An index just past the end has no old branch and simply adds
    // one.
    mv3dexpression* old = index >= 0 && index < GetExpressionCount() ? GetExpression(index) : nullptr;
    mv3dexpression* heir = nullptr;
    if (takePrevious) {
        // Branch 0 has no predecessor, so removing it this way leaves no heir and the result is 0.
        heir = index > 0 ? GetExpression(index - 1) : nullptr;
    } else {
        // The new branch enters the list while the old one is still in it. From here on both are
        // used through pointers, because their indexes may have shifted.
        heir = CreateExpression(index, branchText, branchLabel);
    }
    // Children and dependants move over while both branches exist; after the release below the old
    // one may be gone.
    if (heir != nullptr && old != nullptr) {
        mvbranchlist::HandChildren(*old, *heir);
        mvbranchlist::RepointDependants(*heir, *old, heir);
    }
    if (old != nullptr) {
        // The old branch goes even when no new one could be made, so a result of 0 can also mean a
        // shorter list.
        ReleaseExpression(*old);
    }
    return heir != nullptr ? 1 : 0;
}

void mv3dequation::RemoveExpressionsFrom(int index) {
    // Going down from the end keeps the remaining indexes valid and passes dependants along step
    // by step: with six branches and index 2, the order is 5, 4, 3, 2, and all their dependants
    // end on branch 1.
    for (int i = GetExpressionCount() - 1; i >= index && i >= 0; --i) {
        ReplaceExpression(i, mvstring(), mvstring(), true);
    }
}

// Branches of the z, x and y forms count when their value lies in the
// range of their dependent axis, bounds included.
mv3dexpression* mv3dequation::FindExpressionHit(double a, double b, double c, int direction) {
    // Without a grid there are no axis ranges to test the values against.
    if (grid3d_ == nullptr) {
        return nullptr;
    }
    mv3dexpression* found = nullptr;
    // The start value stands for "nothing found yet" and is meaningful as a distance limit only
    // once found is set.
    double best = a;
    ForEachExpression([&](mv3dexpression& branch) {
        double minimum = 0.0;
        double maximum = 0.0;
        double v = 0.0;
        // The value is checked against the axis of the branch's own form, and a nonzero evaluation
        // result means there is no value at (b, c).
        if (!DependentRange(*grid3d_, branch.GetCurveKind(), &minimum, &maximum) ||
            branch.EvaluateAt(&v, b, c) != 0 || v < minimum || v > maximum) {
            return;
        }
        // The second half of each test admits the first candidate, the first half only closer
        // ones. For direction 0, a = 0 and values 5, 2, 3: 5 is taken as the first, 2 because it
        // lies between 0 and 5, and 3 is refused. A value equal to a is never a hit.
        const bool taken = direction == 0 ? (a < v && v < best) || (v > best && found == nullptr)
                                          : (best < v && v < a) || (v < best && found == nullptr);
        if (taken) {
            best = v;
            found = &branch;
        }
    });
    return found;
}

// Helpers

HRESULT mv3dequation::ForwardToExpressions(HRESULT (mv3daxisobject::*step)(IDirect3DDevice9*, int),
                                           IDirect3DDevice9* device, int flags) {
    // Zero is success, so an equation without branches lets Restore and Invalidate go on to the
    // base class step.
    HRESULT result = 0;
    ForEachExpression([&](mv3dexpression& branch) {
        // The visit cannot be broken off, so after a failure the remaining branches are still
        // visited but skipped, and the first failure code is what the caller gets.
        if (result >= 0) {
            result = (branch.*step)(device, flags);
        }
    });
    return result;
}

void mv3dequation::GiveContext(mv3dexpression& branch) {
    // The kind is worked out anew from the branch's text, so a further form such as "x=..." keeps
    // its own kind when the grid or the options change. The fallback covers a type code without a
    // row.
    const typeform* form = FormOfBranch(typeCode, branch.text);
    const int32_t kind = form != nullptr ? form->curveKind : GetCurveKind();
    branch.SetContext(grid3d_, &constants, startupOptions, angleUse, kind);
}

void mv3dequation::ReleaseExpression(mv3dexpression& branch) {
    // One reference belongs to this list; a higher count means the branch will live on after its
    // removal.
    if (branch.GetReferenceCount() > 1) {
        // Held elsewhere: it must not reach the equation, its constants
        // (its parsed tree reads their values) or its options once they go.
        branch.owner = nullptr;
        branch.constants = nullptr;
        branch.ForgetStartupOptions(startupOptions);
        branch.evaluator.SetConstantList(nullptr);
        branch.evaluator.Parse(mvstring());
    }
    // May drop the last reference, so the branch must not be used after this call.
    expressions.GetInstance()->RemoveObject(&branch, mvdoublelistinstance::RemoveByFlag);
}

// mv3dequation: an equation typed on the 3D page (z=x^2-y^2, x^2+y^2+z^2=9,
// r=2, x=cos(t),y=sin(t),z=t ...). It keeps the typed text, its internal
// form as prepared and rearranged, the type code the classifier gives it
// (which is also its type id), the named constants the text uses, its
// start-up options and its branches (mv3dexpression subclasses): one, two
// for a text with one "±", and up to six for a "±" square-root surface
// solved for the other two axes as well. Drawing, picking, evaluation and
// the device-object life cycle are handed to the branches; the branch at
// the branch list's cursor is the current one, which building leaves on
// the branch made last and picking moves to the branch hit.
//
// Life: made empty (type code 99) by the page's 3D equation list, given the
// grid, a name and draw options, edited (Edit runs the equation dialog,
// which applies the transfer record, prepares and classifies the text and
// makes options for a new type code), then BuildExpressions and
// PrepareExpressions.
//
// The operations are implemented by topic: the object, its branches and
// the device cycle (mv3dequation.cpp); text preparation, constants and the
// dialog's record (mv3dequationtext.cpp); the classifier and rearranger
// (mv3dequationclassify.cpp); the record (mv3dequationrecord.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvdoublelist.h"
#include "core/mvequationstring.h"
#include "core/mvstring.h"
#include "expressions/mvbranchlist.h"
#include "expressions/mvconstantlist.h"
#include "scene3d/mv3daxisobject.h"

class mv3dequationstartupoptions;
class mv3dexpression;

// The transfer record of the equation dialog (mv3dequationdialog), in the
// order of its controls.
struct mv3dequationtransfer {
    static constexpr int NameLength = 255;
    static constexpr int TypeTextLength = 3;

    WCHAR name[NameLength] = {};
    mvequationstring equation;
    WCHAR typeText[TypeTextLength] = {};
    uint16_t cylindrical = 1; // "Cylindrical  r =  Polar"
    uint16_t spherical = 0;   // "Spherical  r =  Polar"
    uint16_t plotAs2d = 0;    // "Plot as 2D equation"
};

class mv3dequation : public mv3daxisobject {
public:
    // Type codes: the form of the equation, which chooses its branch class,
    // curve kind and start-up options.
    enum : int32_t {
        TYPE_INVALID = -1,
        TYPE_Z_OF_XY = 70,
        TYPE_X_OF_YZ = 71,
        TYPE_Y_OF_XZ = 72,
        TYPE_PARAMETRIC_SURFACE = 80, // also a spherical "r="
        TYPE_CYLINDRICAL = 81,
        TYPE_SPACE_CURVE = 82,
        TYPE_IMPLICIT = 90,
        TYPE_Y_OF_X_IN_PLANE = 95,
        TYPE_X_OF_Y_IN_PLANE = 96,
        TYPE_UNCLASSIFIED = 99,
    };
    // Angle-use codes: which trigonometric functions the text uses.
    enum : int32_t {
        ANGLE_NONE = 0,
        ANGLE_DIRECT = 1, // sine, cosine ... or a polar "r=" text
        ANGLE_INVERSE = 2,
        ANGLE_UNSET = 99,
    };
    // What an "r=" text means.
    enum : int32_t { POLAR_CYLINDRICAL = 0, POLAR_SPHERICAL = 1 };
    // Flag bits of the drawn-object part.
    enum : uint32_t {
        FLAG_HIDE_DESCRIPTION = 0x10,
        FLAG_SURFACE = 0xC00, // filled, no point options
        FLAG_PLOT_AS_2D = 0x8000,
    };
    static constexpr int DialogResourceId = 5099;
    // Labels of the two branches of a "±" text.
    static constexpr int PositiveBranchStringId = 16379;
    static constexpr int NegativeBranchStringId = 16380;
    // "Edit Polar Equation Settings".
    static constexpr int PolarSettingsCaptionId = 16084;

    mv3dequation();
    // For reading: the defaults; the record gives the rest.
    explicit mv3dequation(StreamableInit);
    // Releases the device objects, then the options and the lists.
    ~mv3dequation() override;
    mv3dequation(const mv3dequation&) = delete;
    mv3dequation& operator=(const mv3dequation&) = delete;

    // mvobject
    mvstring GetName() const override { return name; }
    // The typed text; empty while FLAG_HIDE_DESCRIPTION is set.
    mvstring GetDescription() const override;
    // The equation dialog: IDOK, or IDCANCEL on cancel (the equation is then
    // as the dialog found it).
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return typeCode; }
    // The curve kind of the type code (also stored in the curve-kind word).
    int GetCurveKind() const override;
    const mvaxisobjectdrawoptions& SetDrawOptions(const mvaxisobjectdrawoptions& options, int mask) override;
    void GetConstants(mvconstantlist& list) override;
    int EvaluateXAt(double* out, double t) override;
    int EvaluateYAt(double* out, double t) override;
    void DetachFromParents(int first, int last) override;
    mvstring GetDetailsText(int flags) override;
    void CollectDependents(mvdoublelist& list) override;
    bool HasDependants() const override;
    void RemoveDependents(mvdoublelist* first, mvdoublelist* second, mvdoublelist* third,
                          mvdoublelist* fourth, mvdoublelist* fifth, mvdoublelist* sixth,
                          mvdoublelist* seventh) override;
    const mvapplicationoptions& ApplyDefaults(const mvapplicationoptions& preferences, int flags) override;

    // mv3daxisobject
    void Set3dGrid(mvdirectx3dgrid* grid) override;
    HRESULT OneTimeSceneInit(IDirect3DDevice9* device, int flags) override;
    HRESULT InitDeviceObjects(IDirect3DDevice9* device, int flags) override;
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    HRESULT FrameMove(IDirect3DDevice9* device, int flags) override;
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    HRESULT DeleteDeviceObjects(IDirect3DDevice9* device, int flags) override;
    HRESULT FinalCleanup(IDirect3DDevice9* device, int flags) override;
    int EvaluateAt(double* out, double a, double b) override;
    int EvaluateAtParameter(double* out, double t) override;
    // The nearest branch hit (the later of equal ones, never one with flag
    // 0x40) becomes the current branch; -1 and the cursor kept on a miss.
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;
    int ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* parameter1,
                       double* parameter2, int flags) override;
    // Rebuilds the branches when the equation uses the constant.
    void OnConstantChanged(IDirect3DDevice9* device, const mvstring& constantName) override;
    bool GetStraightLine3d(double* x, double* y, double* z, double* dx, double* dy, double* dz) override;
    bool GetPlane(double* a, double* b, double* c, double* d) override;
    void GetExtent3d(double* xMinimum, double* xMaximum, double* yMinimum, double* yMaximum, double* zMinimum,
                     double* zMaximum) override;

    // New operations, in slot order.
    // The options' own dialog (1 without options).
    virtual int EditStartupOptions(TWindow* parent, mvstring& caption);
    // Builds the branches from the internal form: 1, or the last
    // ReplaceExpression result.
    virtual int BuildExpressions();
    // The branch factory: a branch of the type code's class with the text,
    // inserted after the branch at index; null when none can be made.
    virtual mv3dexpression* CreateExpression(int index, const mvstring& branchText,
                                             const mvstring& branchLabel);
    virtual void RebuildDependentExpressions();
    // Every branch's PrepareEvaluator: the last result, 0 without branches.
    virtual int PrepareExpressions();
    virtual int SetConstantValue(const mvstring& constantName, double value);
    // Rebuilds the internal form and the angle-use code; with classify set,
    // classifies (Classify's result), else 1.
    virtual int PrepareText(int classify);
    // The type code from the internal form, rearranging it as needed: 1,
    // or a negative equation-entry code with the type code -1.
    virtual int Classify();
    // The constants of the internal form: 0 none, 1 all known, 2 one made.
    virtual int BuildConstants();

    // Copies texts, codes, constants and options (no branches, no polar
    // kind, no plot-as-2D setting).
    mv3dequation& Assign(const mv3dequation& other);
    // Takes the dialog's results from the transfer record.
    void ApplyTransferBuffer();
    // Options of the type code's class in place of the present ones: 1 when
    // the equation has options.
    int CreateStartupOptions();
    // The options take the text and angle-use code (and the curve kind of
    // their form); the branches and the 3D equations among the dependants
    // take the context again.
    void RefreshStartupOptions();
    // The branch at index (-1 the current one); null when there is none.
    mv3dexpression* GetExpression(int index) const;
    int GetExpressionCount() const;
    // The branch at index is rebuilt from the text (or, with takePrevious,
    // replaced by the branch before it); the dependants of the old branch
    // move to the new one. 1 when a new branch exists.
    int ReplaceExpression(int index, const mvstring& branchText, const mvstring& branchLabel,
                          bool takePrevious);
    // Removes the branches from index on, from the last, each handing its
    // dependants to the one before.
    void RemoveExpressionsFrom(int index);
    // Splits the internal form at its one "±" into the two branch texts
    // (each comes in holding a copy of the internal form): 1, or 0 with both
    // unchanged.
    int SplitPlusMinus(mvstring& positive, mvstring& negative) const;
    // Of the branches whose value at (b, c) lies inside the axes box, the
    // nearest above a (direction 0) or below it (direction 1); null for none.
    mv3dexpression* FindExpressionHit(double a, double b, double c, int direction);

    // The classifier's steps.
    // Isolates the variable the text is solved for, else writes the text
    // in implicit form: 1 isolated, 0 not.
    int ChooseMainVariable();
    // Solves the internal form for the variable: 1, or 0 with the text as
    // it was.
    int RearrangeFor(const mvstring& variable);
    // The last step of one isolation level; 1 accepted, 0 refused.
    int FinishIsolation(const mvstring& placeholder, WCHAR relation);
    // For the surfaces z=, x= and y=: the typed text solved for the other
    // two axes; how many of the two succeeded.
    int RearrangeForOtherAxes(mvstring& first, mvstring& second);

    mvconstantlist constants;
    mvdoublelist expressions;                             // mv3dexpression subclasses, in branch order
    mv3dequationstartupoptions* startupOptions = nullptr; // owned; null for types without options
    mvstring name;
    mvstring text;         // as typed
    mvstring internalText; // what the branches are built from
    int32_t typeCode = TYPE_UNCLASSIFIED;
    int32_t angleUse = ANGLE_UNSET;
    int32_t polarKind = POLAR_CYLINDRICAL;
    uint8_t plotAs2d = 0;
    mv3dequationtransfer transfer;

    DECLARE_STREAMER(mv3dequation, 2);

private:
    // Calls visit(branch) on every branch taken before the first visit; the
    // cursor is put back afterwards.
    template <class Visit> void ForEachExpression(Visit visit) const;
    // A device step on every branch in order, stopping at the first
    // failure.
    HRESULT ForwardToExpressions(HRESULT (mv3daxisobject::*step)(IDirect3DDevice9*, int),
                                 IDirect3DDevice9* device, int flags);
    // The branch's context from the equation.
    void GiveContext(mv3dexpression& branch);
    // Takes a branch out of the list; one that another list still holds
    // forgets the equation and its constants.
    void ReleaseExpression(mv3dexpression& branch);
};

template <class Visit> void mv3dequation::ForEachExpression(Visit visit) const {
    mvbranchlist::ForEach<mv3dexpression>(expressions, visit);
}

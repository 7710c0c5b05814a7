// mvmatrixtransformationobject (type id 245): the image of a shape under the
// 2 x 2 matrix [[a, b], [c, d]] applied n times (the inverse |n| times for
// n < 0; a singular matrix then leaves the source as it is; n = 0 copies
// it). Each entry is a typed formula whose letters are constants of this
// object alone (the page's constants never reach it); the tool window
// (mvmatrixtransformationconstantdialog) steps or animates the selected
// constant, or n when there is none.
//
// With "Show Eigenvectors" the details give the eigenvalues and the
// eigenvectors, and the invariant lines through the origin are drawn
// dashed; each eigenvector comes from the null space of A - λI, so a
// diagonal matrix has the two axes (a vertical one reads "x=0"). Complex
// eigenvalues show nothing (state 4). The "Reflection, θ" preset also draws
// its mirror line.
//
// Entries, texts and evaluators are kept in the stored order a, c, b, d
// (column by column).
#pragma once

#include <array>
#include <cstdint>

#include "core/mvequationstring.h"
#include "core/mvtypeids.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvparametercombotransfer.h"
#include "objects2d/constructions/mvtransformationobject.h"
#include "ui/mvanimationwindowslot.h"

class mvconstant;
class mvmatrixtransformationconstantdialog;
struct mvmatrixtransformationdialogtransfer;

class mvmatrixtransformationobject : public mvtransformationobject {
public:
    static constexpr int32_t TypeId = TYPE_MATRIX_TRANSFORMATION;
    static constexpr int NameStringId = 15078; // "Matrix Transformation"
    static constexpr int EigenvaluesStringId = 16316;
    static constexpr int EigenvectorsStringId = 16317;
    static constexpr int NoEigenvectorsStringId = 16318;
    // Positions of the entries in their arrays: the stored order.
    enum : int { ENTRY_A = 0, ENTRY_C = 1, ENTRY_B = 2, ENTRY_D = 3, EntryCount = 4 };
    // Eigenvector states.
    enum : int32_t {
        EIGEN_HIDDEN = 1,
        EIGEN_SHOWN = 2,
        EIGEN_NONE = 4, // shown, but the eigenvalues are complex
    };
    // Presets of the dialog that change the object's behaviour.
    enum : int32_t {
        PRESET_USER_DEFINED = 0,
        PRESET_ENLARGEMENT = 1,
        PRESET_REFLECTION_THETA = 6,
        PRESET_ROTATION_THETA = 7,
        PresetCount = 16,
    };
    // ChangeValue kinds.
    enum : int {
        CHANGE_UP = 0,
        CHANGE_DOWN = 1,
        CHANGE_SET = 2,
        CHANGE_READ_TEXTS = 3,
    };
    // Results of BuildConstants.
    enum : int { CONSTANTS_NONE = 0, CONSTANTS_KNOWN = 1, CONSTANTS_NEW = 2 };

    // Every entry 0 (texts "0"), eigenvectors hidden, value 1, step 0.1,
    // n = 1, preset 0, no tool window; animatable, not dragged.
    explicit mvmatrixtransformationobject(mvgroupobject* source = nullptr);
    explicit mvmatrixtransformationobject(StreamableInit);
    // The tool window goes first.
    ~mvmatrixtransformationobject() override;

    // mvobject
    mvstring GetName() const override;
    // The eigenvalues (when shown) and the image of the source's pairs.
    void Recalculate() override;
    // The "Edit Matrix Transformation" dialog: its result.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // The shape, then the invariant lines (state 2), then the mirror line.
    void Draw(TDC* dc, int mode, int drawMode) override;
    // Opens the tool window over the page: 1.
    int EditAnimation(TWindow* window, mvstring& caption) override;
    // The tool window's texts into the object (RefreshText).
    void ApplyAnimationTexts() override;
    // State 2: the eigenvalues and eigenvectors; always ends with a tab.
    mvstring GetDetailsText(int flags) override;

    // New operations, used by the dialogs.
    // Finds the constants the entries name: CONSTANTS_... .
    int BuildConstants();
    // Binds, parses and evaluates the entries (a text that does not parse
    // keeps its entry's value).
    void PrepareEvaluators();
    // Takes the matrix dialog's record (OK and "Inverse Matrix").
    void ApplyDialogData(const mvmatrixtransformationdialogtransfer& transfer);
    // The constant names into the tool window's record (and its controls).
    void FillConstantCombo();
    // Steps (kind CHANGE_UP, CHANGE_DOWN by the step), sets (CHANGE_SET) the
    // selected constant, or n without constants, or only reads the tool
    // window's texts; then recalculates and redraws with the dependants.
    void ChangeValue(TDC* dc, int kind, double value);
    // The tool window's record into the object: the chosen constant (whose
    // value becomes the current one), or the typed value into it (or into
    // n), and the typed step.
    void RefreshText();
    void DrawInvariantLines(TDC& dc);
    void DrawMirrorLine(TDC& dc);

    const mvequationstring& GetEntryText(int entry) const { return texts_[static_cast<size_t>(entry)]; }
    void SetEntryText(int entry, const mvstring& typed);
    double GetEntry(int entry) const { return entries_[static_cast<size_t>(entry)]; }
    double GetEigenvalue(int index) const { return eigenvalues_[static_cast<size_t>(index)]; }
    int32_t GetEigenState() const { return eigenState_; }
    void SetEigenState(int32_t state) { eigenState_ = state; }
    double GetCurrentValue() const { return value_; }
    double GetStep() const { return step_; }
    void SetStep(double step) { step_ = step; }
    int32_t GetCount() const { return count_; }
    void SetCount(int32_t count) { count_ = count; }
    int32_t GetPreset() const { return preset_; }
    // The object's own constants (the page's GetConstants gathers none).
    mvconstantlist& Constants() { return constants_; }
    // The constant at the list's cursor, or null.
    mvconstant* GetSelectedConstant() const;
    mvmatrixtransformationconstantdialog* GetToolWindow() const { return window_.Get(); }
    mvparametercombotransfer& GetToolTransfer() { return transfer_; }

    DECLARE_STREAMER(mvmatrixtransformationobject, 3);

private:
    // The matrix applied count_ times (its inverse for n < 0), or the
    // identity (n = 0, or a singular matrix with n < 0).
    struct mvpower {
        double a = 1, b = 0, c = 0, d = 1;
        bool identity = true;
    };
    mvpower Power() const;
    void RecomputeEigenvalues();
    // The direction of the eigenvector of eigenvalue index; false when none
    // can be given (entries that are not finite).
    bool Eigenvector(int index, double& x, double& y) const;
    // The value goes into every evaluator by the constant's name, and the
    // entries are evaluated again.
    void PushConstant(const mvconstant& constant);
    void EvaluateEntries();
    bool IsOnPage() const { return grid_ != nullptr; }
    // The tool window's value text shows the current value.
    void ShowToolWindowTexts();

    mvconstantlist constants_;
    // a, c, b, d, then the mirror line's y from x and x from y.
    std::array<mvevaluator, 6> evaluators_;
    std::array<mvequationstring, EntryCount> texts_;
    std::array<double, EntryCount> entries_{};
    std::array<double, 2> eigenvalues_{};
    int32_t eigenState_ = EIGEN_HIDDEN;
    double value_ = 1.0;
    double step_ = 0.1;
    int32_t count_ = 1;
    int32_t preset_ = PRESET_USER_DEFINED;
    mvanimationwindowslot<mvmatrixtransformationconstantdialog> window_;
    mvparametercombotransfer transfer_;
};

// mv3dmatrixtransformationobject (type id 534): the image of a shape under
// a 3 x 3 matrix applied n times (its inverse |n| times for n < 0; n = 0,
// or a singular matrix with n < 0, leaves the image on the source). Each
// entry is a typed formula over the object's own constants, which a new
// letter makes; the presets of the dialog write rotations about the axes
// (in θ) and an enlargement (in k). n is stepped in the "Adjust Parameter"
// window as a whole number.
#pragma once

#include <array>
#include <cstdint>

#include "core/mvequationstring.h"
#include "expressions/mvconstantlist.h"
#include "objects3d/lines/mv3dmatrixelement.h"
#include "objects3d/lines/mv3dtransformationobject.h"
#include "platform/owl/TComboBoxData.h"
#include "ui/mvanimationwindowslot.h"
#include "ui/mvparameteranimationdialog.h"

// The matrix dialog's transfer record, in the order of its controls.
struct mv3dmatrixtransformationtransfer {
    std::array<mvequationstring, 9> entries; // row by row (7810 to 7818)
    TComboBoxData presets;                   // 7819
};

class mv3dmatrixtransformationobject : public mv3dtransformationobject {
public:
    enum : int32_t { TYPE_MATRIX = 534 };
    static constexpr int EntryCount = 9;
    // Presets of the dialog, in the order of its combo box.
    enum : int32_t {
        PRESET_USER_DEFINED = 0,
        PRESET_ABOUT_X = 1,
        PRESET_ABOUT_Y = 2,
        PRESET_ABOUT_Z = 3,
        PRESET_ENLARGEMENT = 4,
        PresetCount = 5,
    };
    // UpdateConstants results.
    enum : int { CONSTANTS_NONE = 0, CONSTANTS_KNOWN = 1, CONSTANTS_NEW = 2 };

    // Every entry "0", n = 1.
    mv3dmatrixtransformationobject();
    // The image of source, built at once.
    explicit mv3dmatrixtransformationobject(mv3dgroupobject* source);
    explicit mv3dmatrixtransformationobject(StreamableInit);
    // The window goes before the texts it shows.
    ~mv3dmatrixtransformationobject() override;

    // mvobject
    // "Matrix Transformation".
    mvstring GetName() const override;
    // The matrix dialog: 1 with the matrix taken, or 2.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_MATRIX; }
    void GetConstants(mvconstantlist& constants) override;
    // n and its step from the window's texts; a text that does not give a
    // whole number in range changes nothing.
    void ApplyAnimationTexts() override;
    double GetValue(int) override { return n_; }
    double GetAltValue(int) override { return step_; }

    // mv3daxisobject
    void OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) override;
    int EditAnimation3d(IDirect3DDevice9* device, TWindow* parent, mvstring& text) override;
    void Animate(IDirect3DDevice9* device, int mode, double value) override;

    // mv3dgroupobject
    int GetFixedParentCount() const override { return 1; }

    // New operations
    // The dialog's preset and texts taken; the constants the texts name
    // made or kept, and the entries evaluated over them.
    void ApplyDialogTexts(const mv3dmatrixtransformationtransfer& transfer);
    // Marks, makes and prunes the constants of the entries' letters:
    // CONSTANTS_NONE, _KNOWN or _NEW.
    int UpdateConstants();
    // 1 with the entries replaced by the inverse matrix's values, or 0 with
    // nothing changed when the matrix has none.
    int InvertMatrix();
    // The dialog's record of this object: the texts and the presets.
    void FillTransfer(mv3dmatrixtransformationtransfer& transfer) const;

    mv3dmatrixelement& Entry(int index) { return entries_[index]; }
    const mvconstantlist& Constants() const { return constants_; }
    int32_t GetCount() const { return n_; }
    void SetCount(int32_t n) { n_ = n; }
    int32_t GetPreset() const { return preset_; }
    mvparameteranimationdialog* GetAnimationWindow() const { return window_.Get(); }

    DECLARE_STREAMER(mv3dmatrixtransformationobject, 3);

protected:
    int ComputeMap(D3DXMATRIX* map) override;

private:
    // M: its upper 3 x 3 block the transpose of the entries, for row vectors.
    D3DXMATRIX EntryMatrix() const;
    // The entries' evaluators over the constants, in the page's angle mode.
    void BindEvaluators();
    // n moved to value when it is a whole number in range.
    void SetCountFrom(double value);

    std::array<mv3dmatrixelement, EntryCount> entries_;
    mvconstantlist constants_;
    int32_t n_ = 1;
    int32_t step_ = 1;
    int32_t preset_ = PRESET_USER_DEFINED;
    mvequationstringpair texts_;
    mvanimationwindowslot<mvparameteranimationdialog> window_;
};

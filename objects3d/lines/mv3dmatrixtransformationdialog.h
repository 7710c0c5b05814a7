// mv3dmatrixtransformationdialog: "Edit Matrix Transformation" (template
// 5116), the modal dialog of a 3D matrix transformation: the nine entries
// row by row between tall brackets, presets that write the rotations about
// the axes (in θ) and an enlargement (in k), and buttons that clear the
// entries or replace them by the inverse matrix (taken by the object at
// once). Typing in an entry selects "User Defined"; text the dialog writes
// itself does not.
#pragma once

#include <array>

#include "objects3d/lines/mv3dmatrixtransformationobject.h"
#include "platform/win/commctrl.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class TComboBox;

class mv3dmatrixtransformationdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5116;
    static constexpr int EntryIds[9] = {7810, 7811, 7812, 7813, 7814, 7815, 7816, 7817, 7818};
    static constexpr int PresetsId = 7819;
    static constexpr int ClearId = 7820;
    static constexpr int InverseId = 7821;
    // "There is no inverse to this matrix".
    static constexpr int NoInverseCode = -309;
    static constexpr int ErrorCaptionStringId = 4000;

    mv3dmatrixtransformationdialog(mv3dmatrixtransformationobject* object, TWindow* parent,
                                   mv3dmatrixtransformationtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;

    // The nine texts a preset writes, row by row; empty for "User Defined".
    static std::array<mvstring, 9> PresetEntries(int preset);

    void ClearElements();
    // The typed matrix goes into the object, which is inverted: the entries
    // show the inverse, or a singular matrix shows -309's message.
    void InverseMatrix();
    void FillPreset();
    void EntryChanged();

protected:
    void EvDrawItem(UINT controlId, DRAWITEMSTRUCT& drawInfo);

private:
    void WriteEntries(const std::array<mvstring, 9>& texts);

    mv3dmatrixtransformationobject* object_;
    mv3dmatrixtransformationtransfer* transfer_;
    std::array<mvequationeditcontrol*, 9> entries_{};
    TComboBox* presets_;
    bool writing_ = false; // the dialog itself is writing the entries

    DECLARE_RESPONSE_TABLE(mv3dmatrixtransformationdialog);
};

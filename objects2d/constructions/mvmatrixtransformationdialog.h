// mvmatrixtransformationdialog: "Edit Matrix Transformation" (template
// 5041), the modal dialog of a matrix transformation. The user types the
// four entries, picks one of 16 presets (which writes its entries),
// asks for the eigenvectors, clears the entries or replaces them by the
// inverse matrix. Typing in an entry selects "User Defined"; text the
// dialog writes itself does not.
#pragma once

#include <array>
#include <cstdint>

#include "core/mvequationstring.h"
#include "platform/owl/TComboBoxData.h"
#include "platform/owl/TResId.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class mvmatrixtransformationobject;
class TCheckBox;
class TComboBox;

// The transfer record, in the order of the controls.
struct mvmatrixtransformationdialogtransfer {
    std::array<mvequationstring, 4> entries; // a (6050), c (6051), b (6052), d (6053)
    TComboBoxData presets;                   // 6056
    uint16_t showEigenvectors = 0;           // 6057
};

class mvmatrixtransformationdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5041;
    static constexpr int EntryIds[4] = {6050, 6051, 6052, 6053}; // a, c, b, d
    static constexpr int ClearId = 6054;
    static constexpr int InverseId = 6055;
    static constexpr int PresetsId = 6056;
    static constexpr int EigenvectorsId = 6057;
    static constexpr int TextLimit = 255;
    static constexpr int FirstPresetStringId = 15450;
    // "There is no inverse to this matrix".
    static constexpr int NoInverseCode = -309;
    static constexpr int ErrorCaptionStringId = 4000;

    mvmatrixtransformationdialog(mvmatrixtransformationobject* object, TWindow* parent,
                                 mvmatrixtransformationdialogtransfer* transfer, TResId resId = ResourceId,
                                 TModule* module = nullptr);

    // Entry a has the focus with its whole text selected.
    void SetupWindow() override;

    // The texts a preset writes, a, c, b, d; empty for "User Defined".
    static std::array<mvstring, 4> PresetEntries(int preset);

    void CmClear();
    // The dialog's entries go into the object; a singular matrix shows
    // -309's message and keeps the entries, any other is replaced by its
    // inverse written as numbers.
    void CmInverse();
    void PresetChosen();
    void EntryTyped();

private:
    void WriteEntries(const std::array<mvstring, 4>& texts);

    mvmatrixtransformationobject* object_;
    mvmatrixtransformationdialogtransfer* transfer_;
    std::array<mvequationeditcontrol*, 4> entries_{};
    TComboBox* presets_;
    TCheckBox* eigenvectors_;
    bool writing_ = false; // the dialog itself is writing the entries

    DECLARE_RESPONSE_TABLE(mvmatrixtransformationdialog);
};

// mventerselectableparameterdialog: three values of which the user changes
// one, chosen with the radio button in front of it (template 5104 "Enter
// Co-ordinates"). Only the chosen value's edit takes typing; flags lock a
// value (it can be neither chosen nor typed) or remove it. The names come
// from the string table.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "core/mvstring.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class TRadioButton;

class mventerselectableparameterdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5104;
    static constexpr int MessageId = 7670;
    static constexpr int RadioIds[3] = {7671, 7672, 7673};
    static constexpr int NameIds[3] = {7674, 7675, 7676};
    static constexpr int EditIds[3] = {7677, 7678, 7679};
    static constexpr int NameStringIds[3] = {19081, 19082, 19083};
    // Flag bits: 0x1, 0x2, 0x4 lock value 1, 2, 3; 0x8, 0x10, 0x20 remove it.
    enum : int32_t {
        LOCK_FIRST = 0x1,
        REMOVE_FIRST = 0x8,
    };

    // The transfer buffer: the radio states, then the three texts.
    struct mvtransfer {
        uint16_t chosen[3] = {1, 0, 0};
        mvequationstring values[3];
    };

    mventerselectableparameterdialog(TWindow* parent, void* transfer, TResId resId = ResourceId,
                                     TModule* module = nullptr);

    void SetupWindow() override;
    // The chosen index from the radios, then which edits and radios the
    // flags and the choice leave enabled and shown.
    void UpdateControls();

    mvstring messageText;
    mvstring valueNames[3];
    int32_t flags = 0;
    int32_t chosenIndex = 0; // valid after OK

private:
    TRadioButton* radios_[3];
    mvequationeditcontrol* edits_[3];

    DECLARE_RESPONSE_TABLE(mventerselectableparameterdialog);
};

// mventerdoubleparametersdialog: asks for two values (template 5030 "Enter
// Co-ordinates"), each with its name; flags disable or remove either. The
// transfer buffer is an mvequationstringpair, returned as typed.
#pragma once

#include <cstdint>

#include "core/mvstring.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;

class mventerdoubleparametersdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5030;
    static constexpr int MessageId = 5950;
    static constexpr int NameIds[2] = {5951, 5952};
    static constexpr int EditIds[2] = {5953, 5954};
    // Flag bits.
    enum : int32_t {
        DISABLE_FIRST = 0x1,
        DISABLE_SECOND = 0x2,
        REMOVE_FIRST = 0x4,
        REMOVE_SECOND = 0x8,
    };

    mventerdoubleparametersdialog(TWindow* parent, void* transfer, TResId resId = ResourceId,
                                  TModule* module = nullptr);

    void SetupWindow() override;
    void SetLabels(const mvstring& message, const mvstring& first, const mvstring& second);

    mvstring messageText;
    // The caption in place of the template's, when not empty.
    mvstring captionText;
    mvstring valueNames[2] = {mvstring(u"x"), mvstring(u"y")};
    int32_t flags = 0;

private:
    mvequationeditcontrol* edits_[2];
};

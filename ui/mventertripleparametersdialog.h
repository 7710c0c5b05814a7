// mventertripleparametersdialog: asks for three values (template 5031
// "Enter Co-ordinates"), each with its name; flags disable or remove any
// of them. The transfer buffer is an mvequationstringtriple, returned as
// typed.
#pragma once

#include <cstdint>

#include "core/mvstring.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;

class mventertripleparametersdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5031;
    static constexpr int MessageId = 5960;
    static constexpr int NameIds[3] = {5961, 5962, 5963};
    static constexpr int EditIds[3] = {5964, 5965, 5966};
    // Flag bits: 0x1, 0x2, 0x4 disable edit 1, 2, 3; 0x8, 0x10, 0x20 remove value 1, 2, 3.
    enum : int32_t {
        DISABLE_FIRST = 0x1,
        REMOVE_FIRST = 0x8,
    };

    mventertripleparametersdialog(TWindow* parent, void* transfer, TResId resId = ResourceId,
                                  TModule* module = nullptr);

    void SetupWindow() override;
    void SetLabels(const mvstring& message, const mvstring& first, const mvstring& second,
                   const mvstring& third);

    mvstring messageText;
    // The caption in place of the template's, when not empty.
    mvstring captionText;
    mvstring valueNames[3] = {mvstring(u"x"), mvstring(u"y"), mvstring(u"z")};
    int32_t flags = 0;

private:
    mvequationeditcontrol* edits_[3];
};

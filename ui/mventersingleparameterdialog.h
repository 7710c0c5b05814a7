// mventersingleparameterdialog: asks for one value (template 5029 "Enter
// Gradient"; callers set their own caption): a group box with the message,
// the value's name and its edit. The transfer buffer is one
// mvequationstring; the texts are returned as typed, never evaluated.
#pragma once

#include <cstdint>

#include "core/mvstring.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;

class mventersingleparameterdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5029;
    static constexpr int EditId = 5940;
    static constexpr int NameId = 5941;
    static constexpr int MessageId = 5942;
    // Flag bit 0: the edit takes plain text in the program's font.
    static constexpr int32_t PLAIN_TEXT = 0x1;

    mventersingleparameterdialog(TWindow* parent, void* transfer, TResId resId = ResourceId,
                                 TModule* module = nullptr);

    void SetupWindow() override;
    void SetLabels(const mvstring& message, const mvstring& name);

    mvstring messageText;
    mvstring valueName;
    int32_t flags = 0;

private:
    mvequationeditcontrol* edit_;
};

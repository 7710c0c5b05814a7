// mvsettingstransferbuffer: the transfer record of the settings dialogs
// whose two entries are counts (the divisions of a surface's sampling
// grid): the equation text the dialog shows, then the two entries as typed.
#pragma once

#include <algorithm>
#include <string_view>

#include "core/mvequationstring.h"
#include "core/mvstring.h"
#include "platform/win/windef.h"

struct mvsettingstransferbuffer {
    static constexpr int EquationTextLength = 200;

    // The text cut to the record's characters, with its terminating zero.
    void SetEquationText(const mvstring& text) {
        const std::u16string_view whole = text.View();
        const size_t kept = std::min<size_t>(whole.size(), EquationTextLength - 1);
        std::fill(std::begin(equationText), std::end(equationText), u'\0');
        std::copy_n(whole.begin(), kept, equationText);
    }

    WCHAR equationText[EquationTextLength] = {};
    mvequationstring firstEntry;
    mvequationstring secondEntry;
};

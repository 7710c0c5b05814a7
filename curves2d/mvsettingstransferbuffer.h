// The transfer records of the 3D settings dialogs whose entries are
// numbers typed as maths: the equation text the dialog shows, then the
// entries as typed. mvsettingstransferbuffer has the two division counts of
// a cartesian surface; mventriestransferbuffer holds a number of entries
// and a check box after them (the implicit surface's three division counts
// and "Use equal divisions"; the parameter ranges of the parametric and
// polar settings, where only the polar dialog has a check box).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/mvequationstring.h"
#include "core/mvstring.h"
#include "platform/win/windef.h"

// The equation text of a record: cut to length - 1 characters, with its
// terminating zero.
template <int Length> void SetSettingsEquationText(WCHAR (&field)[Length], const mvstring& text) {
    const std::u16string_view whole = text.View();
    const size_t kept = std::min<size_t>(whole.size(), Length - 1);
    std::fill(std::begin(field), std::end(field), u'\0');
    std::copy_n(whole.begin(), kept, field);
}

struct mvsettingstransferbuffer {
    static constexpr int EquationTextLength = 200;

    void SetEquationText(const mvstring& text) { SetSettingsEquationText(equationText, text); }

    WCHAR equationText[EquationTextLength] = {};
    mvequationstring firstEntry;
    mvequationstring secondEntry;
};

template <int Count> struct mventriestransferbuffer {
    static constexpr int EquationTextLength = 200;
    static constexpr int EntryCount = Count;

    void SetEquationText(const mvstring& text) { SetSettingsEquationText(equationText, text); }

    WCHAR equationText[EquationTextLength] = {};
    mvequationstring entries[Count];
    uint16_t checked = 0; // 1 ticked
};

// The implicit surface's settings: x, y and z divisions, equal divisions.
using mvthreesettingstransferbuffer = mventriestransferbuffer<3>;
// The ranges of two parameters (start, finish, step each) and the polar
// dialog's "Use z-axis ranges".
using mvsixsettingstransferbuffer = mventriestransferbuffer<6>;

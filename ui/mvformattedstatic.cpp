/*
 * Fills the placeholders of a static control's template text once, at set-up, in a single pass
 * from left to right; inserted values are not scanned again, so a "%" in them stays.
 */
#include "ui/mvformattedstatic.h"

mvformattedstatic::mvformattedstatic(TWindow* parent, int resourceId, LPCWSTR first, LPCWSTR second)
    : TStatic(parent, resourceId), first_(first != nullptr ? first : u""),
      second_(second != nullptr ? second : u"") {}

void mvformattedstatic::SetupWindow() {
    TStatic::SetupWindow();
    SetText(Substitute(GetText(), {first_, second_}, u"sS").c_str());
}

std::u16string mvformattedstatic::Substitute(std::u16string_view text,
                                             std::initializer_list<std::u16string_view> values,
                                             std::u16string_view conversions) {
    std::u16string result;
    const std::u16string_view* next = values.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        // A "%" at the very end has no letter after it and is copied as text.
        const bool placeholder = text[i] == u'%' && i + 1 < text.size();
        if (placeholder && text[i + 1] == u'%') {
            result += u'%';
            ++i;
        } else if (placeholder && conversions.find(text[i + 1]) != std::u16string_view::npos) {
            // A placeholder without a value still disappears: "%s-%s" with only "A" gives "A-".
            if (next != values.end()) {
                result += *next++;
            }
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

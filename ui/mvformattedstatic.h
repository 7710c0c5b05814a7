// mvformattedstatic: a static text of a dialog template whose text holds
// placeholders ("%s on %s") that are filled, at set-up, with the two texts
// given at construction. The template text is never used as a printf
// format: Substitute puts the values in itself, so a "%" of any other kind
// stays as it is.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/owl/TStatic.h"

class mvformattedstatic : public TStatic {
public:
    // Texts are copied; a null one is empty.
    mvformattedstatic(TWindow* parent, int resourceId, LPCWSTR first, LPCWSTR second = nullptr);

    // The template text with the two texts in its placeholders.
    void SetupWindow() override;

    // A text with values in its placeholders: each "%" followed by one of the
    // conversion letters takes the next value (nothing once they run out),
    // "%%" is one "%", and any other "%" is copied as it is.
    static std::u16string Substitute(std::u16string_view text,
                                     std::initializer_list<std::u16string_view> values,
                                     std::u16string_view conversions);

private:
    std::u16string first_;
    std::u16string second_;
};

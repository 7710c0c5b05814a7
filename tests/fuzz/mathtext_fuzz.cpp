// Fuzz harness: typed mathematics, whatever a user types, turned into the
// internal form (mvequationstring::ToInternalForm), prepared and classified
// as an equation (mvequation::PrepareText), and tidied for display
// (TidyMathText), and typed as a 3D equation (mv3dequation::PrepareText,
// the other axes of a root surface, the branches), in a point locale, a
// comma locale, a right-to-left
// interface with localised function names, and a locale of the user's own
// making. The input layout is in fuzzformats.h.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "core/mvequationstring.h"
#include "expressions/mvequation.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzinput.h"
#include "objects3d/equations/mv3dequation.h"
#include "platform/win/locale.h"
#include "platform/win/resource.h"
#include "support/mvtestlocales.h"
#include "tests/core/mvtestlanguagemodule.h"

namespace {

// Separators no shipped locale has; the id is the platform's "custom" one.
const mvlocaleinfo CustomLocale = {0x1000, "x_custom", u"\u066B", u"\u061B", u"CUS", false, 1252};

// The locale (and interface language) of each fuzzmathtextlocale.
struct localesetup {
    LCID id;
    const mvlocaleinfo* custom;
    bool rightToLeft;
};
const localesetup LocaleSetups[] = {
    {English, nullptr, false}, // FuzzMathEnglish
    {German, nullptr, false},  // FuzzMathGerman
    {Arabic, nullptr, true},   // FuzzMathRightToLeft
    {0, &CustomLocale, false}, // FuzzMathCustom
};
static_assert(std::size(LocaleSetups) == FuzzMathLocaleMask + 1);

// A right-to-left interface language: localised sin and arcsin (the latter
// containing the former), cos left out, and a few letters.
const mvtestlanguagemodule& RightToLeftLanguage() {
    static const mvtestlanguagemodule module({
        {17000, u"RTL"},
        {19027, u"قاجا"},
        {19029, u"جا"},
        {19061, u"أ"},
        {19081, u"س"},
        {19082, u"ص"},
        {19077, u"ت"},
        {19094, u"هـ"},
        {19097, u"ص/س"},
    });
    return module;
}

// The 3D equation dialog's OK and the page's build, without a page.
void ClassifyIn3d(const std::u16string& typed, uint8_t selector) {
    mv3dequation surface;
    surface.text = mvstring(typed);
    surface.plotAs2d = (selector & FuzzMathPlotAs2d) != 0 ? 1 : 0;
    surface.polarKind =
        (selector & FuzzMathSpherical) != 0 ? mv3dequation::POLAR_SPHERICAL : mv3dequation::POLAR_CYLINDRICAL;
    surface.PrepareText(1);
    mvstring first;
    mvstring second;
    surface.RearrangeForOtherAxes(first, second);
    surface.BuildExpressions();
}

void Convert(const std::u16string& typed, int tidyFlags) {
    mvequationstring text{mvstring(typed)};
    text.ToInternalForm();

    // The whole entry chain as the equation dialog runs it: text preparation,
    // rearrangement and classification, with an f(x) definition so that
    // substitution runs too.
    mvequation equation;
    mvequationstring definition{mvstring(u"x^2+1")};
    definition.ToInternalForm();
    equation.SetFDefinition(definition);
    equation.SetText(mvstring(typed));
    equation.PrepareText(1);

    mvequationstring display{mvstring(typed)};
    display.TidyMathText(tidyFlags);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput input(data, size);
    const uint8_t selector = input.TakeByte();
    const std::u16string typed = input.TakeRestAsText((selector & FuzzMathUtf8) != 0);
    const int tidyNibble = selector >> FuzzMathTidyShift;
    const int tidyFlags = tidyNibble == 0x0F ? mvequationstring::TidyAll : tidyNibble;

    const localesetup& setup = LocaleSetups[selector & FuzzMathLocaleMask];
    std::optional<mvscopedlanguagemodule> language;
    if (setup.rightToLeft) {
        language.emplace(RightToLeftLanguage().Handle());
    }
    std::optional<mvscopedlocale> locale;
    if (setup.custom != nullptr) {
        locale.emplace(*setup.custom);
    } else {
        locale.emplace(setup.id);
    }
    Convert(typed, tidyFlags);
    ClassifyIn3d(typed, selector);
    return 0;
}

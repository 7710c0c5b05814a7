// Preparing a 3D equation's text: the internal form rebuilt from the typed
// text, its angle-use code, the constants its letters name, the "±" split,
// and the dialog's transfer record taken into the equation.
#include <algorithm>
#include <array>

#include "expressions/mvequationtext.h"
#include "objects3d/equations/mv3dequation.h"

namespace {

constexpr WCHAR Theta = u'\u03B8';
constexpr WCHAR Phi = u'\u03C6';
// Greek letters that may name a 3D equation's constants besides φ: α β ε
// λ μ σ.
constexpr std::array<WCHAR, 6> greekConstants = {u'\u03B1', u'\u03B2', u'\u03B5',
                                                 u'\u03BB', u'\u03BC', u'\u03C3'};

using LetterUse = mvconstantlist::letteruse;

// How a character of the internal form at index is read: x, y and z are
// the axes; r is the radius of a polar text, t the parameter of the
// parametric forms and φ the second parameter of a parametric surface.
LetterUse UseOf(const mvstring& form, int index, int32_t typeCode, int32_t polarKind) {
    const WCHAR c = form[index];
    const bool callFollows = index + 1 < form.GetLength() && form[index + 1] == u'(';
    const bool polarRadius =
        typeCode == mv3dequation::TYPE_CYLINDRICAL ||
        (typeCode == mv3dequation::TYPE_PARAMETRIC_SURFACE && polarKind == mv3dequation::POLAR_SPHERICAL);
    const bool parametric =
        typeCode >= mv3dequation::TYPE_PARAMETRIC_SURFACE && typeCode <= mv3dequation::TYPE_SPACE_CURVE;
    if (c == u'e') {
        return LetterUse::Other;
    }
    if (c == u'i' || c == u'j' || ((c == u'f' || c == u'g') && callFollows)) {
        return LetterUse::Refused;
    }
    if ((c == u'r' && polarRadius) || (c == u't' && parametric) ||
        (c == Phi && typeCode == mv3dequation::TYPE_PARAMETRIC_SURFACE)) {
        return LetterUse::Other;
    }
    const bool greek =
        c == Phi || std::find(greekConstants.begin(), greekConstants.end(), c) != greekConstants.end();
    return (c >= u'a' && c <= u'w') || greek ? LetterUse::Constant : LetterUse::Other;
}

} // namespace

int mv3dequation::PrepareText(int classify) {
    mvequationstring prepared(text);
    prepared.ToInternalForm();
    internalText = prepared.GetInternalForm();
    internalText.Replace(mvstring(Theta), mvstring(u"t"));
    internalText.Replace(mvstring(u"\t"), mvstring());
    angleUse = mvequationtext::TrigonometryCode(internalText);
    if (classify == 0) {
        return 1;
    }
    const int result = Classify();
    const bool polar = typeCode == TYPE_PARAMETRIC_SURFACE || typeCode == TYPE_CYLINDRICAL;
    if (result > 0 && polar && internalText.View().starts_with(u"r=")) {
        angleUse = ANGLE_DIRECT;
    }
    return result;
}

int mv3dequation::BuildConstants() {
    return constants.CollectFromForm(internalText, text, [this](const mvstring& form, int index) {
        return UseOf(form, index, typeCode, polarKind);
    });
}

int mv3dequation::SplitPlusMinus(mvstring& positive, mvstring& negative) const {
    return mvequationtext::SplitPlusMinus(internalText, positive, negative);
}

void mv3dequation::ApplyTransferBuffer() {
    const WCHAR* end = std::find(std::begin(transfer.name), std::end(transfer.name), u'\0');
    name = mvstring(transfer.name, static_cast<int>(end - std::begin(transfer.name)));
    text = static_cast<const mvstring&>(transfer.equation);
    internalText = transfer.equation.GetInternalForm();
    typeCode = mvequationtext::LeadingNumber(transfer.typeText, mv3dequationtransfer::TypeTextLength);
    plotAs2d = transfer.plotAs2d == 1 ? 1 : 0;
    flags_ = plotAs2d != 0 ? flags_ | FLAG_PLOT_AS_2D : flags_ & ~FLAG_PLOT_AS_2D;
    polarKind = transfer.cylindrical == 1 ? POLAR_CYLINDRICAL : POLAR_SPHERICAL;
}

/*
 * Computes a complex number from one or two operand numbers and keeps the result as its own
 * position. SetParent supplies the operands; Recalculate reads their positions and the parameter,
 * passes them to the static Calculate and stores what comes back. A newly typed parameter and a
 * changed constant both end in that same Recalculate. The operands are borrowed pointers, so
 * RemoveParent has to clear them when an operand goes away.
 */
#include "scenes2d/mvcomplexnumbercalcsobject.h"

#include <cmath>

#include "core/mvequationstring.h"
#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "ui/mventersingleparameterdialog.h"

namespace {

// The name of each kind: 0 and 8 share one.
constexpr int NameStringIds[mvcomplexnumbercalcsobject::KindCount] = {15309, 15302, 15303, 15304, 15305,
                                                                      15306, 15307, 15308, 15309, 15310};

// A missing operand counts as 0, so a sum without its second operand equals the first, and a
// quotient without it is not finite and hides the number.
std::complex<double> PositionOf(const mvcomplexnumberobject* number) {
    return number != nullptr ? std::complex<double>(number->GetX(), number->GetY()) : std::complex<double>();
}

} // namespace

// Construction

mvcomplexnumbercalcsobject::mvcomplexnumbercalcsobject() : parameter_(2.0) {}

mvcomplexnumbercalcsobject::mvcomplexnumbercalcsobject(StreamableInit)
    : mvcomplexnumberobject(streamableInit), parameter_(streamableInit) {}

mvcomplexnumbercalcsobject::~mvcomplexnumbercalcsobject() = default;

// Overridden operations

mvstring mvcomplexnumbercalcsobject::GetName() const {
    // The kind can come from a stored record, so it is checked before it indexes the table.
    if (constructionVariant_ < 0 || constructionVariant_ >= KindCount) {
        return mvstring();
    }
    return mvstring::LoadLanguageText(NameStringIds[constructionVariant_]);
}

void mvcomplexnumbercalcsobject::Recalculate() {
    // Without a first operand the number keeps its last value instead of jumping to the origin.
    if (first_ == nullptr) {
        return;
    }
    SetValue(Calculate(constructionVariant_, PositionOf(first_), PositionOf(second_), parameter_.GetValue()));
    // Set on each pass, so a number hidden by a division by 0 appears again once the divisor moves
    // off the origin.
    shown_ = IsDefined() ? 1 : 0;
}

int mvcomplexnumbercalcsobject::Edit(TWindow* parent, mvstring&) {
    if (!HasParameter(constructionVariant_)) {
        return IDCANCEL;
    }
    const bool factor = constructionVariant_ == MULTIPLY_BY_SCALAR;
    mvequationstring text(parameter_.GetText());
    mventersingleparameterdialog dialog(parent, &text);
    dialog.SetCaption(
        mvstring::LoadLanguageText(factor ? EnterFactorStringId : EnterPowerStringId).GetText());
    dialog.SetLabels(mvstring::LoadLanguageText(factor ? FactorStringId : PowerStringId), mvstring());
    const int result = dialog.Execute();
    if (result == IDOK) {
        flags_ |= FLAG_ANIMATABLE;
        SetParameterText(text);
    }
    // A negative dialog result is passed on as a cancel, so callers need not handle it separately.
    return result < 0 ? IDCANCEL : result;
}

void mvcomplexnumbercalcsobject::OnConstantChanged(TDC* dc, const mvstring& name, int flag) {
    // The parameter is evaluated before the base method runs, because that method calls
    // Recalculate, which reads the parameter's value.
    if (constants_.Find(name) != nullptr) {
        parameter_.EvaluateIfTextual();
    }
    mvcomplexnumberobject::OnConstantChanged(dc, name, flag);
}

void mvcomplexnumbercalcsobject::SetParent(mvaxisobject* parent, int index) {
    // A parent of another type casts to null and so empties the slot.
    auto* number = dynamic_cast<mvcomplexnumberobject*>(parent);
    if (index == 0) {
        first_ = number;
    } else if (index == 1) {
        second_ = number;
    }
}

void mvcomplexnumbercalcsobject::RemoveParent(mvaxisobject* parent, int) {
    // The index is ignored and both slots are compared, since one number can be both operands, as
    // in z + z.
    if (parent != nullptr && parent == first_) {
        first_ = nullptr;
    }
    if (parent != nullptr && parent == second_) {
        second_ = nullptr;
    }
}

int mvcomplexnumbercalcsobject::GetParentCount() const {
    return IsBinary(constructionVariant_) ? 2 : 1;
}

mvaxisobject* mvcomplexnumbercalcsobject::GetParent(int index) const {
    return index == 0 ? first_ : second_;
}

void mvcomplexnumbercalcsobject::MoveTo(TDC*, double, double, int) {}

void mvcomplexnumbercalcsobject::MoveToPolar(TDC*, double, double, int) {}

// New operations

std::complex<double> mvcomplexnumbercalcsobject::Calculate(int32_t kind, std::complex<double> z1,
                                                           std::complex<double> z2, double k) {
    switch (kind) {
    case MULTIPLY_BY_SCALAR:
        return z1 * k;
    // The comparison is negated so that a NaN power also ends in the NaN result, which IsDefined
    // rejects.
    case RAISE_TO_POWER:
        // The power truncated toward zero; one beyond any long gives no value.
        if (!(std::fabs(k) < 1e18)) {
            return {NAN, NAN};
        }
        return CxTranslator::IntegerPower(z1, static_cast<long>(std::trunc(k)));
    // For example 3+2i becomes -2+3i, a quarter turn about the origin.
    case MULTIPLY_BY_I:
        return z1 * std::complex<double>(0.0, 1.0);
    case CONJUGATE:
        return std::conj(z1);
    case REAL_PART:
        return {z1.real(), 0.0};
    case IMAGINARY_PART:
        return {0.0, z1.imag()};
    case ADD:
        return z1 + z2;
    case SUBTRACT:
        return z1 - z2;
    case MULTIPLY:
        return z1 * z2;
    case DIVIDE:
        return z1 / z2;
    default:
        return {};
    }
}

int mvcomplexnumbercalcsobject::SetParameterText(const mvstring& text) {
    // The order matters: the constants named in the text are collected and handed to the evaluator
    // before the text is set. Recalculate follows whatever the result, so the number and the
    // parameter stay in step.
    UpdateConstants(text, mvstring());
    parameter_.evaluator.SetConstantList(&constants_);
    const int result = parameter_.SetText(text);
    Recalculate();
    return result;
}

// Persistence
//
// Record, version 1 (the reader knows no other):
//   word32 1 and the mvcomplexnumberobject record, whose mvaxisobject part
//     carries the kind and the operands
//   the factor or power (embedded mvevaluatedparameter)

void mvcomplexnumbercalcsobject::Streamer::Write(opstream& os) const {
    const mvcomplexnumbercalcsobject& object = *GetObject();
    WriteBaseObject<mvcomplexnumberobject>(&object, os);
    WriteEmbeddedObject(os, object.parameter_);
}

int mvcomplexnumbercalcsobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvcomplexnumbercalcsobject& object = *GetObject();
    if (ReadBaseObject<mvcomplexnumberobject>(&object, is) != PS_OK) {
        return is.result();
    }
    // The evaluator is given this object's own constant list before the parameter is read into it.
    // Both are members, so the pointer stays valid as long as the evaluator does.
    object.parameter_.evaluator.SetConstantList(&object.constants_);
    ReadEmbeddedObject(is, object.parameter_);
    return is.result();
}

REGISTER_STREAMABLE(mvcomplexnumbercalcsobject);
REGISTER_OBJECT_TYPE(mvcomplexnumbercalcsobject, mvcomplexnumbercalcsobject::TypeId);

/*
 * Obtains the factorised form of a real polynomial from a separately loaded platform module and
 * keeps it as text. The constructor does all the work; the other methods only report on that text
 * or copy it out.
 */
#include "platform/mvlib/Polynomial.h"

#include <cmath>

#include "platform/mvlib/mvalgebramodule.h"
#include "platform/win/mvsystemlibrary.h"

namespace {

// Coefficients beyond these magnitudes are not factorised.
constexpr double LargestCoefficient = 1e30;
constexpr double SmallestCoefficient = 1e-30;

bool Factorisable(const double* coefficients, int degree) {
    if (coefficients == nullptr || degree < 2 || degree > 64) {
        return false;
    }
    for (int k = 0; k <= degree; ++k) {
        // Zero is exempt from the lower limit, since inner coefficients may vanish; only the one
        // at index degree must not.
        const double magnitude = std::fabs(coefficients[k]);
        if (!std::isfinite(magnitude) || magnitude > LargestCoefficient ||
            (magnitude != 0.0 && magnitude < SmallestCoefficient)) {
            return false;
        }
    }
    return coefficients[degree] != 0.0;
}

// The module's factorisation; null when it cannot be loaded.
mvalgebrafactorise AlgebraModule() {
    // Runs once per process and keeps its result, so a failed load is not tried again.
    static const mvalgebrafactorise factorise = [] {
        mvalgebrafactorise found = nullptr;
        void* handle = mvOpenPlatformModule(AlgebraModuleFileName);
        return handle != nullptr && mvTakeEntryPoint(handle, "mvAlgebraFactorise", found) ? found : nullptr;
    }();
    return factorise;
}

} // namespace

Polynomial::Polynomial(const double* coefficients, int degree) {
    if (Factorisable(coefficients, degree)) {
        if (const mvalgebrafactorise factorise = AlgebraModule()) {
            factorise(coefficients, degree, &factorised_);
        }
    }
}

Polynomial::~Polynomial() = default;

// An empty text is the sole sign of failure, whether the input was refused or the module could not
// be loaded.
int Polynomial::is_valid() const {
    return factorised_.empty() ? 0 : 1;
}

// The length excludes the terminator: call with null first, then pass room for length + 1
// characters. A letter of 0 keeps the x.
int Polynomial::get_factorised_string(WCHAR* buffer, WCHAR letter) const {
    const int length = static_cast<int>(factorised_.size());
    if (buffer != nullptr) {
        for (int i = 0; i < length; ++i) {
            const WCHAR c = factorised_[static_cast<size_t>(i)];
            buffer[i] = c == u'x' && letter != 0 ? letter : c;
        }
        buffer[length] = 0;
    }
    return length;
}

// The start-up options factory: type code -> kind of options -> registered
// builder.
#include "expressions/mvstartupoptionsregistration.h"

#include <array>
#include <new>

#include "expressions/mvequationstartupoptions.h"

namespace {

using Kind = mvstartupoptionsregistration::Kind;

struct OptionsOfType {
    int32_t typeCode;
    Kind kind;
};

// Codes are unique, so the order of the rows does not matter; a code without a row gets
// NO_OPTIONS.
constexpr std::array optionsOfType = {
    OptionsOfType{0, Kind::CARTESIAN},       OptionsOfType{1, Kind::CARTESIAN},
    OptionsOfType{3, Kind::CARTESIAN},       OptionsOfType{10, Kind::CARTESIAN},
    OptionsOfType{11, Kind::CARTESIAN},      OptionsOfType{4, Kind::PIECEWISE},
    OptionsOfType{20, Kind::IMPLICIT},       OptionsOfType{30, Kind::FIRST_ORDER_DE},
    OptionsOfType{33, Kind::FIRST_ORDER_DE}, OptionsOfType{31, Kind::SECOND_ORDER_DE},
    OptionsOfType{40, Kind::POLAR},          OptionsOfType{50, Kind::PARAMETRIC},
};

std::array<mvstartupoptionsregistration::Builder, Kind::KIND_COUNT>& Builders() {
    // Made on first use, because registrations are static objects of other source files whose
    // initialisation order is not fixed. The braces set every entry to null, which means not
    // registered.
    static std::array<mvstartupoptionsregistration::Builder, Kind::KIND_COUNT> builders{};
    return builders;
}

// Keeps NO_OPTIONS (-1) and KIND_COUNT from being used as an index.
bool IsKind(Kind kind) {
    return kind >= 0 && kind < Kind::KIND_COUNT;
}

} // namespace

mvstartupoptionsregistration::mvstartupoptionsregistration(Kind kind, Builder builder) : kind_(kind) {
    if (IsKind(kind)) {
        previous_ = Builders()[kind];
        Builders()[kind] = builder;
    }
}

// Puts back the builder that was replaced, so registrations of one kind must end in the reverse
// order of their making; otherwise an ended one's builder could return to the table.
mvstartupoptionsregistration::~mvstartupoptionsregistration() {
    if (IsKind(kind_)) {
        Builders()[kind_] = previous_;
    }
}

mvstartupoptionsregistration::Kind mvstartupoptionsregistration::KindOf(int32_t typeCode) {
    for (const OptionsOfType& entry : optionsOfType) {
        if (entry.typeCode == typeCode) {
            return entry.kind;
        }
    }
    return NO_OPTIONS;
}

mvequationstartupoptions* mvstartupoptionsregistration::CreateOptions(int32_t typeCode) {
    const Kind kind = KindOf(typeCode);
    // Code 33, for example, gives FIRST_ORDER_DE and so the builder at index 3, while code 7 gives
    // NO_OPTIONS and a null builder.
    const Builder builder = IsKind(kind) ? Builders()[kind] : nullptr;
    if (builder == nullptr) {
        return nullptr;
    }
    try {
        return builder();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

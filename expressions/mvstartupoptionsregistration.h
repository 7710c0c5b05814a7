// mvstartupoptionsregistration: the table that mvequation::CreateStartupOptions
// makes options from. Each type code of an equation asks for one kind of
// start-up options (cartesian for y=f(x), x=f(y) and the two inequalities,
// first-order differential for y'= and integral functions, and so on);
// each options class of the curve families registers itself for its kind
// with REGISTER_STARTUP_OPTIONS_CLASS in its own .cpp. A type code without a
// kind (7, 41, 2, 99 ...), or whose class is not registered, has no options.
#pragma once

#include <cstdint>

class mvequationstartupoptions;

class mvstartupoptionsregistration {
public:
    // The kinds of options, one class each.
    enum Kind : int32_t {
        CARTESIAN,
        PIECEWISE,
        IMPLICIT,
        FIRST_ORDER_DE,
        SECOND_ORDER_DE,
        POLAR,
        PARAMETRIC,
        KIND_COUNT,
        NO_OPTIONS = -1,
    };

    // Makes default options of the class; the caller owns them.
    using Builder = mvequationstartupoptions* (*)();

    // Registers a class for as long as it lives; a later registration of the
    // same kind stands in until it goes (tests put their own in).
    mvstartupoptionsregistration(Kind kind, Builder builder);
    ~mvstartupoptionsregistration();
    mvstartupoptionsregistration(const mvstartupoptionsregistration&) = delete;
    mvstartupoptionsregistration& operator=(const mvstartupoptionsregistration&) = delete;

    // The kind of options that a type code asks for (NO_OPTIONS for none).
    static Kind KindOf(int32_t typeCode);
    // New default options for the type code, or null when it has none, its
    // class is not registered or they cannot be made.
    static mvequationstartupoptions* CreateOptions(int32_t typeCode);

private:
    Kind kind_;
    Builder previous_ = nullptr;
};

// In an options class's own .cpp: CreateStartupOptions makes the class, by
// its default constructor, for every type code of its kind.
#define REGISTER_STARTUP_OPTIONS_CLASS(cls, kind)                                                            \
    static const mvstartupoptionsregistration startupOptionsRegistrationOf_##cls(                            \
        mvstartupoptionsregistration::kind, []() -> mvequationstartupoptions* { return new cls(); })

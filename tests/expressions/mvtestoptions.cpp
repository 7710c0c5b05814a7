/*
 * Implements start-up options and branches that tests can stream and inspect. The options note
 * what an equation passes to them, and each Streamer writes the base record first, with the
 * first-order options adding their flags. The registrations at the end connect the factories to
 * these classes, so equations built or loaded meanwhile get the doubles.
 */
#include "tests/expressions/mvtestoptions.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

void mvtestfirstorderoptions::TakeEquationSettings(int32_t typeCode, int32_t, mvgrid* pageGrid) {
    page = pageGrid;
    // Type code 33 switches the slope field off: the initial flags 15 become 11. Other codes leave
    // the flag as it is, so it is never switched back on here.
    if (typeCode == 33) {
        flags &= ~SlopeFieldFlag;
    }
}

void mvtestfirstorderoptions::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvdestartupoptions>(GetObject(), os);
    os.writeWord32(static_cast<uint32_t>(GetObject()->flags));
}

int mvtestfirstorderoptions::Streamer::Read(ipstream& is, uint32_t) const {
    // The flags follow the base record, as in Write. If the base fails to load they keep their
    // value, and the stream's result reports the failure.
    if (ReadBaseObject<mvdestartupoptions>(GetObject(), is) == PS_OK) {
        GetObject()->flags = static_cast<int32_t>(is.readWord32());
    }
    return is.result();
}

REGISTER_STREAMABLE(mvtestfirstorderoptions);

void mvtestcartesianoptions::FitRangeToWindow(int32_t kind) {
    curveKind = kind;
    fits.push_back(kind);
}

void mvtestcartesianoptions::Streamer::Write(opstream& os) const {
    GetObject()->WriteBase(os);
}

int mvtestcartesianoptions::Streamer::Read(ipstream& is, uint32_t) const {
    return GetObject()->ReadBase(is);
}

REGISTER_STREAMABLE(mvtestcartesianoptions);

void mvrecordbranch::Streamer::Write(opstream& os) const {
    // The type id is not part of the record. A branch made by MakeEmptyBranch<130> keeps 130
    // through Read, while one made by the streaming constructor has the default 100.
    WriteBaseObject<mvexpression>(GetObject(), os);
}

int mvrecordbranch::Streamer::Read(ipstream& is, uint32_t) const {
    return ReadBaseObject<mvexpression>(GetObject(), is);
}

REGISTER_STREAMABLE(mvrecordbranch);

namespace {

// The type is a template argument because the factory's function receives only the equation and
// the text.
template <int32_t Type> mvexpression* MakeBranch(mvequation* equation, const mvstring& text) {
    return new mvrecordbranch(equation, text, Type);
}

template <int32_t Type> mvaxisobject* MakeEmptyBranch() {
    return new mvrecordbranch(nullptr, mvstring(), Type);
}

template <class Options> mvequationstartupoptions* MakeOptions() {
    return new Options();
}

} // namespace

mvrecordregistrations::mvrecordregistrations() {
    branches_.push_back(std::make_unique<mvbranchregistration>(100, &MakeBranch<100>));
    branches_.push_back(std::make_unique<mvbranchregistration>(130, &MakeBranch<130>));
    types_.push_back(std::make_unique<mvtypeidregistration>(100, &MakeEmptyBranch<100>));
    types_.push_back(std::make_unique<mvtypeidregistration>(130, &MakeEmptyBranch<130>));
    using Kind = mvstartupoptionsregistration::Kind;
    for (Kind kind : {Kind::CARTESIAN, Kind::POLAR}) {
        options_.push_back(
            std::make_unique<mvstartupoptionsregistration>(kind, &MakeOptions<mvtestcartesianoptions>));
    }
    options_.push_back(std::make_unique<mvstartupoptionsregistration>(Kind::FIRST_ORDER_DE,
                                                                      &MakeOptions<mvtestfirstorderoptions>));
}

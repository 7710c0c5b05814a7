// The bounds on the work a stored record may ask for: each record is
// written by the program with its field at the bound (the largest value
// its dialog gives) and reads back; the same bytes with that field one
// past the bound fail with MV_BEYOND_RECORD_BOUND.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/mvrecordbounds.h"
#include "curves2d/mvfirstorderdestartupoptions.h"
#include "curves2d/mvimplicitequationstartupoptions.h"
#include "curves2d/mvmaclaurinseriesobject.h"
#include "objects2d/calculus/mvareaobject.h"
#include "objects2d/calculus/mvbestfitpolynomialobject.h"
#include "objects3d/equations/mv3dcartesianequationstartupoptions.h"
#include "objects3d/equations/mv3dimplicitequationstartupoptions.h"
#include "objects3d/lines/mv3dareaobject.h"
#include "scenes2d/mvaxispageform.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvscenes2dresults.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "support/mvrecordtesting.h"

namespace {

// One bounded field: an object written with the field at its bound, a
// fresh object of its class to read into, and the bytes of the field (a
// word or a double) at the bound and one past it.
struct boundcase {
    // Only names the case in a failure message.
    const char* field;
    // Factories instead of objects, because the table is built first and each case needs one
    // written object and two separate readers.
    std::function<std::unique_ptr<TStreamableBase>()> makeAtBound;
    std::function<std::unique_ptr<TStreamableBase>()> makeReader;
    // Searched for in the written record, so these bytes must occur there exactly once. Where the
    // field alone could be ambiguous, a case adds the word that follows it.
    std::string atBound;
    // Has the same length as atBound, so the rest of the record stays in its place after the
    // exchange.
    std::string pastBound;
    // The grid's record reports a code of its own, and its case overrides this default.
    int pastCode = MV_BEYOND_RECORD_BOUND;
};

// Builds a default object and lets the case set just the field under test. T cannot be deduced
// from a lambda, so each case names it.
template <class T> std::unique_ptr<TStreamableBase> Made(const std::function<void(T&)>& set) {
    auto object = std::make_unique<T>();
    set(*object);
    return object;
}

// The next representable double, so the check is held to the bound itself with no tolerance above
// it.
std::string DoubleAbove(double bound) {
    return Double(std::nextafter(bound, std::numeric_limits<double>::infinity()));
}

// Cases pass this function uncalled; the test calls it once for the record at the bound and once
// for the record past it, so neither read sees values left by the other.
template <class T> std::unique_ptr<TStreamableBase> Reader() {
    return std::make_unique<T>(streamableInit);
}

// Builds the table. In the row for a value that is not a number, 29.5 just marks the place to
// patch: a NaN compares false with everything, so a plain "greater than" check would let it pass,
// and the row demands that it fails too.
std::vector<boundcase> Cases() {
    using cartesian3d = mv3dcartesianequationstartupoptions;
    using implicit3d = mv3dimplicitequationstartupoptions;
    using implicit2d = mvimplicitequationstartupoptions;
    return {
        {"3D surface cells (400 x 500; 401 x 500 is past)",
         [] {
             // The product is what is bounded: 400 x 500 is 200000 cells, and 401 x 500 is 200500.
             // Only the first count is patched, so the second keeps its 500.
             return Made<cartesian3d>(
                 [](cartesian3d& o) { o.firstDivisions = 400, o.secondDivisions = 500; });
         },
         Reader<cartesian3d>, Word(400), Word(401)},
        {"3D surface cells, two negative counts (-400 x -500; -401 x -500 is past)",
         [] {
             // Two negative counts multiply to the same positive 200000, so a check of each count
             // against an upper limit would miss them; -401 x -500 gives 200500 and must fail.
             return Made<cartesian3d>(
                 [](cartesian3d& o) { o.firstDivisions = -400, o.secondDivisions = -500; });
         },
         Reader<cartesian3d>, Word(static_cast<uint32_t>(-400)), Word(static_cast<uint32_t>(-401))},
        {"3D implicit cubes along z",
         [] { return Made<implicit3d>([](implicit3d& o) { o.zDivisions = implicit3d::MaximumDivisions; }); },
         Reader<implicit3d>, Double(implicit3d::MaximumDivisions), DoubleAbove(implicit3d::MaximumDivisions)},
        {"3D implicit cubes along x, not a number",
         [] { return Made<implicit3d>([](implicit3d& o) { o.xDivisions = 29.5; }); }, Reader<implicit3d>,
         Double(29.5), Double(std::nan(""))},
        {"2D implicit divisions along y",
         [] { return Made<implicit2d>([](implicit2d& o) { o.yDivisions = implicit2d::MaxDivisions; }); },
         Reader<implicit2d>, Double(implicit2d::MaxDivisions), DoubleAbove(implicit2d::MaxDivisions)},
        {"area divisions",
         [] {
             return Made<mvareaobject>([](mvareaobject& o) { o.SetDivisions(mvareaobject::MostDivisions); });
         },
         Reader<mvareaobject>, Word(mvareaobject::MostDivisions), Word(mvareaobject::MostDivisions + 1)},
        {"3D area divisions",
         [] {
             // Uses the constant of the 2D area object, so both objects are held to one bound.
             return Made<mv3dareaobject>(
                 [](mv3dareaobject& o) { o.SetDivisions(mvareaobject::MostDivisions); });
         },
         Reader<mv3dareaobject>, Word(mvareaobject::MostDivisions), Word(mvareaobject::MostDivisions + 1)},
        {"first-order differential equation iterations",
         [] {
             return Made<mvfirstorderdestartupoptions>([](mvfirstorderdestartupoptions& o) {
                 o.iterations = mvfirstorderdestartupoptions::MaxIterations;
             });
         },
         Reader<mvfirstorderdestartupoptions>, Word(mvfirstorderdestartupoptions::MaxIterations),
         Word(mvfirstorderdestartupoptions::MaxIterations + 1)},
        {"Maclaurin series terms (then the step, 1)",
         [] {
             // The term count is searched for together with the step of 1 behind it, and the
             // replacement repeats that step, so only the count changes.
             return Made<mvmaclaurinseriesobject>(
                 [](mvmaclaurinseriesobject& o) { o.SetTermCount(mvmaclaurinseriesobject::MaxTerms); });
         },
         Reader<mvmaclaurinseriesobject>, Word(mvmaclaurinseriesobject::MaxTerms) + Word(1),
         Word(mvmaclaurinseriesobject::MaxTerms + 1) + Word(1)},
        {"best-fit polynomial order",
         [] {
             return Made<mvbestfitpolynomialobject>(
                 [](mvbestfitpolynomialobject& o) { o.SetOrder(mvbestfitpolynomialobject::MaxDialogOrder); });
         },
         Reader<mvbestfitpolynomialobject>, Word(mvbestfitpolynomialobject::MaxDialogOrder),
         Word(mvbestfitpolynomialobject::MaxDialogOrder + 1)},
        {"raw data sample size",
         [] {
             // The field is set directly, so the object can hold the bound without going through a
             // setter.
             return Made<mvrawdatasetobject>(
                 [](mvrawdatasetobject& o) { o.sampleSize = mvrawdatasetobject::MaxSampleSize; });
         },
         Reader<mvrawdatasetobject>, Word(mvrawdatasetobject::MaxSampleSize),
         Word(mvrawdatasetobject::MaxSampleSize + 1)},
        {"grid minor divisions (the grid's own code)",
         [] { return Made<mvgrid>([](mvgrid& o) { o.minorDivisions = mvaxispageform::MostSubDivisions; }); },
         Reader<mvgrid>, Word(mvaxispageform::MostSubDivisions) + Word(mvgrid::DefaultOptions),
         Word(mvaxispageform::MostSubDivisions + 1) + Word(mvgrid::DefaultOptions), MV_BAD_GRID_RECORD},
    };
}

// The one place of `part` in `bytes` (npos when it is not there once).
size_t OnlyPlaceOf(const std::string& bytes, const std::string& part) {
    // The second search starts one byte further on, not behind the whole match, so overlapping
    // copies are found as well. When the first search finds nothing, the second is not run; npos +
    // 1 would wrap to 0.
    const size_t at = bytes.find(part);
    return at != std::string::npos && bytes.find(part, at + 1) == std::string::npos ? at : std::string::npos;
}

TEST(RecordBounds, AFieldAtItsBoundReadsAndOnePastItFailsTheRead) {
    for (const boundcase& c : Cases()) {
        SCOPED_TRACE(c.field);
        const std::unique_ptr<TStreamableBase> written = c.makeAtBound();
        const std::string bytes = RecordBytes(*written);
        const size_t at = OnlyPlaceOf(bytes, c.atBound);
        // Ends the test here, since the replacement below needs a valid offset; replacing at npos
        // would throw.
        ASSERT_NE(at, std::string::npos) << "the field's bytes lie once in the record";

        const std::unique_ptr<TStreamableBase> read = c.makeReader();
        // Read unchanged first: this proves the record is good, so the failure below can only come
        // from the patched field.
        EXPECT_EQ(ReadRecord(bytes, *read), PS_OK) << "at the bound";

        std::string past = bytes;
        // Swaps equal lengths, for example the word 400 for 401, and leaves every other byte as
        // written.
        past.replace(at, c.atBound.size(), c.pastBound);
        const std::unique_ptr<TStreamableBase> refused = c.makeReader();
        EXPECT_EQ(ReadRecord(past, *refused), c.pastCode);
    }
}

// The helpers pass lower values on (readers hold them as before) and fail
// the stream, once, at the first value past its bound.
TEST(RecordBounds, OnlyValuesPastTheBoundFailAndTheFirstFailureStays) {
    // Four values for the four calls below, in order: far below the bound, at it, one above it,
    // and a number for a stream that has already failed.
    const std::string bytes = Word(static_cast<uint32_t>(INT32_MIN)) + Word(7) + Word(8) + Double(-1e300);
    std::stringbuf buffer(bytes);
    // The stream must not delete a buffer that lives on the stack, hence false.
    mvmemoryinstream stream(&buffer, false);
    // The comparison has to be signed: as an unsigned word this value is 2147483648 and would lie
    // far past 7.
    EXPECT_EQ(mvReadCountUpTo(stream, 7), INT32_MIN);
    EXPECT_EQ(mvReadCountUpTo(stream, 7), 7);
    EXPECT_TRUE(stream.good());
    // Reads 8 against a bound of 7. The caller gets 7, so a loop over the result stays bounded
    // even before it looks at the stream's state.
    EXPECT_EQ(mvReadCountUpTo(stream, 7, PS_BAD_LENGTH), 7) << "past the bound: the bound";
    EXPECT_EQ(stream.error(), PS_BAD_LENGTH) << "the record's own code";
    // A number above -2e300 is past this bound, which would be a second failure; the code of the
    // first must survive it.
    mvReadNumberUpTo(stream, -2e300);
    EXPECT_EQ(stream.error(), PS_BAD_LENGTH) << "the first failure stays";
}

} // namespace

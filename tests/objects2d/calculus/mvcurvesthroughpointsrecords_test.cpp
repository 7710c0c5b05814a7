// Older records of the curves laid through points (quadratic and cubic), as
// they are stored: without the window, without the constants, with the
// gradient as a bare number; a newer version and a truncated record fail.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "expressions/mvconstantlist.h"
#include "expressions/mvevaluatedparameter.h"
#include "objects2d/calculus/mvcubicobject.h"
#include "objects2d/constructions/mvquadraticobject.h"
#include "tests/support/mvrecordtesting.h"

namespace {

struct mvcurvekind {
    const char* className;
    int coefficients;
    std::function<std::unique_ptr<mvcurvethroughpoints>()> make;
};

const mvcurvekind Kinds[] = {
    {"mvquadraticobject", 3, [] { return std::make_unique<mvquadraticobject>(streamableInit); }},
    {"mvcubicobject", 4, [] { return std::make_unique<mvcubicobject>(streamableInit); }},
};

// The coefficients are read as stored, so the curve is drawable before the
// next recalculation: x^n - 1 is 2^n - 1 at 2.
TEST(CurvesThroughPointsRecords, EveryOlderVersionReads) {
    const mvaxisobject bare;
    const std::string axis = Written([&](opstream& os) { WriteBaseObject<mvaxisobject>(&bare, os); });
    const mvconstantlist none;
    const std::string constants = Written([&](opstream& os) { WriteEmbeddedObject(os, none); });
    const mvevaluatedparameter half(0.5);
    const std::string gradient = Written([&](opstream& os) { WriteEmbeddedObject(os, half); });
    for (const mvcurvekind& kind : Kinds) {
        std::string coefficients = Double(1);
        for (int k = 1; k < kind.coefficients - 1; ++k) {
            coefficients += Double(0);
        }
        coefficients += Double(-1);
        struct {
            uint32_t version;
            std::string body;
        } const cases[] = {
            {1, axis + coefficients + Double(0.5) + Double(0.25)},
            {2, axis + coefficients + gradient + Double(0.25)},
            {3, axis + constants + coefficients + gradient + Double(0.25)},
            {4, axis + constants + coefficients + gradient + Double(0.25) + Word(0)},
        };
        for (const auto& c : cases) {
            const auto curve = kind.make();
            ASSERT_EQ(ReadRecord(FramedRecord(kind.className, c.version, c.body), *curve), PS_OK)
                << kind.className << c.version;
            EXPECT_DOUBLE_EQ(curve->GetValue(0), 0.5) << kind.className << c.version;
            EXPECT_DOUBLE_EQ(curve->GetAltValue(0), 0.25);
            double y = 0;
            EXPECT_EQ(curve->EvaluateY(&y, 2), 0);
            EXPECT_DOUBLE_EQ(y, (1 << (kind.coefficients - 1)) - 1) << kind.className;
        }
        const auto newer = kind.make();
        EXPECT_LT(ReadRecord(FramedRecord(kind.className, 5, axis), *newer), 0);
        const auto truncated = kind.make();
        EXPECT_LT(ReadRecord(FramedRecord(kind.className, 4, axis + constants + Double(1)), *truncated), 0);
    }
    EXPECT_EQ(mvcubicobject(streamableInit).GetValue(0), 0)
        << "a cubic being read starts from the gradient 0";
}

} // namespace

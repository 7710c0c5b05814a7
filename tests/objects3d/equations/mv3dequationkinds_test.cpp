// Equations of every kind beyond the cartesian surfaces: the branch class
// and start-up options each type code makes, and records that round-trip
// byte for byte with their options and branches.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "curves2d/mv3das2dcartesianequationstartupoptions.h"
#include "objects3d/equations/mv3dimplicitequationstartupoptions.h"
#include "objects3d/equations/mv3dimplicitexpression.h"
#include "objects3d/equations/mv3dparametriccurveequationstartupoptions.h"
#include "objects3d/equations/mv3dparametriccurveexpression.h"
#include "objects3d/equations/mv3dparametricequationstartupoptions.h"
#include "objects3d/equations/mv3dparametricexpression.h"
#include "objects3d/equations/mv3dpolarequationstartupoptions.h"
#include "objects3d/equations/mv3dpolarexpression.h"
#include "objects3d/equations/mv3dxfyexpression.h"
#include "objects3d/equations/mv3dyfxexpression.h"
#include "platform/win/locale.h"
#include "tests/objects3d/equations/mv3dequationtesting.h"

namespace {

// One row of the table: a text with the two settings BuiltEquation takes, then what the built
// equation must show. The classes are held as references because std::type_info can't be copied;
// the objects typeid yields last as long as the program, so the references stay valid.
struct kindcase {
    const char16_t* typed;
    bool plotAs2d;
    int32_t polarKind;
    int32_t typeCode;
    const std::type_info& branch;
    const std::type_info& options;
    // Compared after masking with 0xC00, so a row speaks for these two bits alone. The surface
    // rows expect both set, the curve rows neither.
    uint32_t surfaceFlags;
};

class EquationKinds : public ::testing::Test {
protected:
    const mvscopedlocale english_{0x0409};
    // Both the written and the read equation point at this grid; as a fixture member it outlives
    // them.
    mvdirectx3dgrid grid;
};

TEST_F(EquationKinds, EachKindRoundTripsWithItsBranchAndOptions) {
    const kindcase cases[] = {
        {u"x^2+y^2+z^2=a", false, 0, 90, typeid(mv3dimplicitexpression),
         typeid(mv3dimplicitequationstartupoptions), 0xC00},
        {u"r=2+z", false, 0, 81, typeid(mv3dpolarexpression), typeid(mv3dpolarequationstartupoptions), 0xC00},
        {u"r=2", false, 1, 80, typeid(mv3dparametricexpression), typeid(mv3dparametricequationstartupoptions),
         0xC00},
        {u"x=cos(t),y=sin(\u03C6),z=t", false, 0, 80, typeid(mv3dparametricexpression),
         typeid(mv3dparametricequationstartupoptions), 0xC00},
        {u"x=cos(t),y=sin(t),z=b*t", false, 0, 82, typeid(mv3dparametriccurveexpression),
         typeid(mv3dparametriccurveequationstartupoptions), 0},
        {u"y=x^2", true, 0, 95, typeid(mv3dyfxexpression), typeid(mv3das2dcartesianequationstartupoptions),
         0},
        {u"x=y^2", true, 0, 96, typeid(mv3dxfyexpression), typeid(mv3das2dcartesianequationstartupoptions),
         0},
    };
    for (const kindcase& c : cases) {
        const std::u16string typed(c.typed);
        SCOPED_TRACE(std::string(typed.begin(), typed.end()));
        auto written = BuiltEquation(&grid, c.typed, c.plotAs2d, c.polarKind);
        ASSERT_EQ(written->typeCode, c.typeCode);
        // Fatal, because GetExpression(0) is dereferenced below.
        ASSERT_EQ(written->GetExpressionCount(), 1);
        mv3dexpression* branch = written->GetExpression(0);
        const mv3dequationstartupoptions* options = written->startupOptions;
        // typeid of the dereferenced pointer gives the object's own class, so a class derived from
        // the expected one fails too.
        EXPECT_EQ(typeid(*branch), c.branch);
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(typeid(*options), c.options);
        EXPECT_EQ(written->GetFlags() & 0xC00u, c.surfaceFlags);
        EXPECT_EQ(branch->PrepareEvaluator(), 1);
        const std::string bytes = Written(*written);

        mv3dequation read(streamableInit);
        read.Set3dGrid(&grid);
        ASSERT_EQ(ReadInto(bytes, read), PS_OK);
        ASSERT_EQ(read.GetExpressionCount(), 1);
        const mv3dexpression* readBranch = read.GetExpression(0);
        const mv3dequationstartupoptions* readOptions = read.startupOptions;
        EXPECT_EQ(typeid(*readBranch), c.branch);
        ASSERT_NE(readOptions, nullptr);
        EXPECT_EQ(typeid(*readOptions), c.options);
        EXPECT_EQ(read.PrepareExpressions(), 1);
        // Writing the read equation again shows up a field that reading drops or alters. It comes
        // after PrepareExpressions, so preparing must leave the record unchanged as well.
        EXPECT_EQ(Written(read), bytes);
    }
}

} // namespace

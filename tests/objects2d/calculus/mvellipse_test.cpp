// The ellipse with two foci through a point: its six coefficients and how
// they are normalised, its description, a focus moved without rebuilding
// the branches, the implicit curve drawn, and its records.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "expressions/mvconstant.h"
#include "expressions/mvexpression.h"
#include "objects2d/calculus/mvellipseobject.h"
#include "tests/objects2d/constructions/mvconstructiontesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

class Ellipses : public mvconstructiontest {
protected:
    mvellipseobject& Ellipse(mvcursor& focus0, mvcursor& focus1, mvcursor& point) {
        return Construct<mvellipseobject>({&focus0, &focus1, &point}, -1);
    }
    static double ConstantValue(const mvellipseobject& ellipse, const char16_t* name) {
        const mvconstant* constant = ellipse.GetConstantList().Find(mvstring(name));
        return constant != nullptr ? constant->value : NAN;
    }
};

TEST_F(Ellipses, CoefficientsAreNormalised) {
    auto& whole = Ellipse(AddPoint(-1, 0), AddPoint(1, 0), AddPoint(2, 0));
    EXPECT_EQ(whole.GetCoefficients(), (std::array<double, 6>{-3, -4, 0, 0, 0, 12}));
    EXPECT_EQ(whole.GetDescription(), mvstring(u"-3x\u00B2-4y\u00B2+12=0"));
    EXPECT_EQ(whole.GetDetailsText(0), mvstring(u"Ellipse: -3x\u00B2-4y\u00B2+12=0\t"));
    EXPECT_EQ(whole.GetDetailsText(2), mvstring(u"-3x\u00B2-4y\u00B2+12=0\t"));
    for (const auto& [name, value] : {std::pair{u"a", -3.0}, {u"b", -4.0}, {u"c", 0.0}, {u"g", 12.0}}) {
        EXPECT_EQ(ConstantValue(whole, name), value);
    }
    // Coordinates that are not whole numbers: g becomes 1.
    auto& fractional = Ellipse(AddPoint(-0.5, 0.25), AddPoint(0.5, 0.25), AddPoint(0.1, 1.3));
    const auto& c = fractional.GetCoefficients();
    EXPECT_EQ(c[5], 1);
    for (double value : c) {
        EXPECT_TRUE(std::isfinite(value));
    }
    // The curve holds the point it was made through.
    const double x = 0.1, y = 1.3;
    EXPECT_NEAR(c[0] * x * x + c[1] * y * y + c[2] * x * y + c[3] * x + c[4] * y + c[5], 0, 1e-9);
    // All three at one place: every coefficient 0, nothing divided.
    auto& collapsed = Ellipse(AddPoint(1, 1), AddPoint(1, 1), AddPoint(1, 1));
    EXPECT_EQ(collapsed.GetCoefficients(), (std::array<double, 6>{}));
}

// A moved focus changes the constants' values; the branches stay the same
// objects, and the implicit curve is drawn through the point.
TEST_F(Ellipses, AMovedFocusKeepsTheBranches) {
    mvcursor& focus = AddPoint(-1, 0);
    auto& ellipse = Ellipse(focus, AddPoint(1, 0), AddPoint(2, 0));
    ASSERT_GT(ellipse.GetBranchCount(), 0);
    std::vector<mvexpression*> branches;
    for (int k = 0; k < ellipse.GetBranchCount(); ++k) {
        branches.push_back(ellipse.GetBranch(k));
    }
    Move(focus, -2, 0);
    EXPECT_NE(ConstantValue(ellipse, u"a"), -3);
    ASSERT_EQ(ellipse.GetBranchCount(), static_cast<int>(branches.size()));
    for (int k = 0; k < ellipse.GetBranchCount(); ++k) {
        EXPECT_EQ(ellipse.GetBranch(k), branches[static_cast<size_t>(k)]);
    }
    Move(focus, -1, 0);
    mvaxisobjectdrawoptions options = ellipse.GetDrawOptions();
    options.drawingMode = 0;
    options.lineColour = Black;
    ellipse.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_ALL);
    ellipse.Invalidate(1);
    ellipse.Prepare(1);
    ellipse.Draw(dc_.get(), 0, 0);
    EXPECT_NE(DarkestNear(DeviceAt(2, 0), 2), White);
    EXPECT_NE(DarkestNear(DeviceAt(0, std::sqrt(3.0)), 2), White);
    EXPECT_EQ(DarkestNear(DeviceAt(0, 0), 2), White);
    // The ellipse's constants are its own.
    mvconstantlist offered;
    ellipse.GetConstants(offered);
    EXPECT_EQ(offered.GetInstance()->GetCount(), 0);
}

TEST_F(Ellipses, RecordsRoundTripAndVersionOneReads) {
    auto& ellipse = Ellipse(AddPoint(-1, 0), AddPoint(1, 0), AddPoint(2, 0));
    const std::string image = Written(ellipse);
    auto* read = dynamic_cast<mvellipseobject*>(ReadBack(image));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Written(*read), image);
    EXPECT_EQ(read->GetBranchCount(), ellipse.GetBranchCount());
    EXPECT_EQ(read->GetDescription(), ellipse.GetDescription());

    const mvaxisobject bare;
    std::string body = ::Written([&](opstream& os) { WriteBaseObject<mvaxisobject>(&bare, os); });
    for (double value : {-3.0, -4.0, 0.0, 0.0, 0.0, 12.0}) {
        body += Double(value);
    }
    mvellipseobject older(streamableInit);
    ASSERT_EQ(ReadRecord(FramedRecord("mvellipseobject", 1, body), older), PS_OK);
    EXPECT_EQ(older.GetCoefficients()[1], -4);
    EXPECT_EQ(older.GetText(), mvstring(mvellipseobject::EquationText));
    mvellipseobject newer(streamableInit);
    EXPECT_LT(ReadRecord(FramedRecord("mvellipseobject", 3, body), newer), 0);
}

} // namespace

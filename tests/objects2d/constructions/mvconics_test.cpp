// Conics: through five points (the four normalisations, the points that fix
// none, drawing and records).
#include <gtest/gtest.h>

#include "expressions/mvconstant.h"
#include "objects2d/constructions/mvconicbyeccentricityobject.h"
#include "objects2d/constructions/mvconicobject.h"
#include "tests/objects2d/constructions/mvconstructiontesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

class Conics : public mvconstructiontest {
protected:
    mvconicobject& Through(std::initializer_list<std::pair<double, double>> places) {
        std::vector<mvaxisobject*> parents;
        for (const auto& [x, y] : places) {
            parents.push_back(&AddPoint(x, y));
        }
        auto* conic = new mvconicobject();
        for (size_t i = 0; i < parents.size(); ++i) {
            conic->SetParent(parents[i], static_cast<int>(i));
            parents[i]->AddChild(conic);
        }
        conic->SetAxis(&grid);
        conic->Recalculate();
        constructions.GetInstance()->Append(conic);
        return *conic;
    }
    static void ExpectCoefficients(const mvconicobject& conic, const double (&expected)[6]) {
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(conic.GetCoefficients()[i], expected[i], 1e-12) << "coefficient " << i;
        }
    }
};

TEST_F(Conics, FivePointsFixTheCoefficientsUpToScale) {
    struct {
        std::pair<double, double> points[5];
        double coefficients[6]; // a, b, c, d, f, g
        const char16_t* description;
    } const cases[] = {
        // g = 1: the unit circle.
        {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.6, 0.8}}, {-1, -1, 0, 0, 0, 1}, u"-x\u00B2-y\u00B2+1=0"},
        // Through the origin, f = 1: y = x².
        {{{0, 0}, {1, 1}, {-1, 1}, {2, 4}, {-2, 4}}, {-1, 0, 0, 0, 1, 0}, u"-x\u00B2+y=0"},
        // Three points on a line: the line pair (x - y)(x + y - 1) = 0.
        {{{0, 0}, {1, 1}, {2, 2}, {0, 1}, {1, 0}}, {1, -1, 0, -1, 1, 0}, u"x\u00B2-y\u00B2-x+y=0"},
        // d = 1 and c = 1: through the origin with no y term, and the
        // hyperbola xy = 0 through the axes.
        {{{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}}, {0, 0, 1, 0, 0, 0}, u"xy=0"},
    };
    for (const auto& c : cases) {
        mvconicobject& conic = Through({c.points[0], c.points[1], c.points[2], c.points[3], c.points[4]});
        EXPECT_TRUE(conic.IsValid());
        ExpectCoefficients(conic, c.coefficients);
        EXPECT_EQ(conic.GetDetailsText(2), mvstring(c.description) + mvstring(u"\t"));
    }
}

TEST_F(Conics, PointsThatFixNoConicLeaveItNotValidUntilTheyDo) {
    mvconicobject& twice = Through({{1, 1}, {2, 3}, {1, 1}, {4, 0}, {5, 2}});
    EXPECT_FALSE(twice.IsValid());
    mvconicobject& line = Through({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {-1, -1}});
    EXPECT_FALSE(line.IsValid());
    EXPECT_EQ(line.GetDetailsText(2), mvstring(u"No conic possible  \t"));
    // The repeated point moved away: five points that fix one conic.
    Move(*dynamic_cast<mvcursor*>(twice.GetParent(2)), 3, -1);
    EXPECT_TRUE(twice.IsValid());
    // Moved by twice about the origin, the unit circle's points give the
    // circle of radius 2.
    mvconicobject& conic = Through({{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.6, 0.8}});
    for (int i = 0; i < 5; ++i) {
        auto& point = *dynamic_cast<mvcursor*>(conic.GetParent(i));
        Move(point, point.GetX() * 2, point.GetY() * 2);
    }
    ExpectCoefficients(conic, {-0.25, -0.25, 0, 0, 0, 1});
}

TEST_F(Conics, RecordsOfBothVersionsKeepTheCoefficients) {
    mvconicobject& conic = Through({{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.6, 0.8}});
    int result = 0;
    auto* copy = dynamic_cast<mvconicobject*>(ReadBack(Written(conic), &result));
    ASSERT_NE(copy, nullptr) << result;
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(copy->GetParent(i), nullptr);
    }
    ExpectCoefficients(*copy, {-1, -1, 0, 0, 0, 1});
    EXPECT_EQ(copy->GetDetailsText(0), conic.GetDetailsText(0));

    // Version 1: the drawn-object part in place of the equation part.
    const mvconicobject unlinked;
    const std::string body = ::Written([&](opstream& os) {
        WriteBaseObject<mvaxisobject>(&unlinked, os);
        for (double value : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) {
            os.writeDouble(value);
        }
    });
    mvconicobject old{streamableInit};
    EXPECT_EQ(ReadRecord(FramedRecord("mvconicobject", 1, body), old), PS_OK);
    ExpectCoefficients(old, {1, 2, 3, 4, 5, 6});
    mvconicobject unknown{streamableInit};
    EXPECT_NE(ReadRecord(FramedRecord("mvconicobject", 3, body), unknown), PS_OK);
    ExpectCoefficients(unknown, {0, 0, 0, 0, 0, 0});
}

} // namespace

// Conics by eccentricity: the directrix's forms, the coefficients and the
// text chosen for them, the common divisor, stepping e, the two sets of
// constants and the records.
namespace {

// A straight line of a kind: y = m·x + k (kind 1) or x = m·y + k (kind 0).
class mvtestline : public mvaxisobject {
public:
    mvtestline(int kind, double m, double k) : m_(m), k_(k) { curveKind_ = kind; }
    int GetTypeId() const override { return 292; }
    int GetStraightLine(double* m, double* c) override {
        *m = m_;
        *c = k_;
        return 1;
    }

private:
    double m_;
    double k_;
};

class Eccentricity : public Conics {
protected:
    mvconicbyeccentricityobject& Make(mvaxisobject& directrix, double px, double py, const char16_t* e) {
        mvcursor& focus = AddPoint(px, py);
        auto* conic = new mvconicbyeccentricityobject();
        conic->SetEccentricityText(mvstring(e));
        conic->SetParent(&directrix, 0);
        conic->SetParent(&focus, 1);
        focus.AddChild(conic);
        conic->SetAxis(&grid);
        conic->Recalculate();
        constructions.GetInstance()->Append(conic);
        return *conic;
    }
    static void ExpectCoefficients(const mvconicbyeccentricityobject& conic, const double (&expected)[6]) {
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(conic.GetCoefficients()[i], expected[i], 1e-12) << "coefficient " << i;
        }
    }
    static mvstring Names(mvconicbyeccentricityobject& conic) {
        mvstring names;
        for (const mvdoublelistnode* node = conic.GetConstantList().GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            names += node->object->GetName();
        }
        return names;
    }
};

TEST_F(Eccentricity, FocusDirectrixAndEGiveTheCoefficients) {
    mvtestline vertical(mvaxisobject::CURVE_X_OF_Y, 0, -1);   // x = -1
    mvtestline horizontal(mvaxisobject::CURVE_Y_OF_X, 0, -1); // y = -1
    auto& parabola = Make(vertical, 1, 0, u"1");
    ExpectCoefficients(parabola, {0, 1, 0, -4, 0, 0}); // y² - 4x = 0
    EXPECT_EQ(parabola.GetText(), mvstring(mvconicequation::ImplicitText));
    // No y² term: a function of x.
    auto& upright = Make(horizontal, 0, 1, u"1");
    ExpectCoefficients(upright, {1, 0, 0, 0, -4, 0});
    EXPECT_EQ(upright.GetText(), mvstring(mvconicequation::FunctionText));
    // e = 0.5: not whole, so not divided, and implicit again; e = 1 back.
    upright.SetEccentricityText(mvstring(u"0.5"));
    upright.Recalculate();
    ExpectCoefficients(upright, {1, 0.75, 0, 0, -2.5, 0.75});
    EXPECT_EQ(upright.GetText(), mvstring(mvconicequation::ImplicitText));
    upright.SetEccentricityText(mvstring(u"1"));
    upright.Recalculate();
    EXPECT_EQ(upright.GetText(), mvstring(mvconicequation::FunctionText));
    // A circle (e = 0) about (1, 0) with the directrix y = x: (2, 2, 0, -4,
    // 0, 2) divided by 2.
    mvtestline diagonal(mvaxisobject::CURVE_Y_OF_X, 1, 0);
    ExpectCoefficients(Make(diagonal, 1, 0, u"0"), {1, 1, 0, -2, 0, 1});
}

TEST_F(Eccentricity, SteppingReachesWholeNumbersExactly) {
    mvtestline horizontal(mvaxisobject::CURVE_Y_OF_X, 0, -1);
    auto& conic = Make(horizontal, 0, 1, u"0.7");
    EXPECT_EQ(conic.GetAltValue(0), 0.1);
    for (int i = 0; i < 3; ++i) {
        conic.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    }
    EXPECT_EQ(conic.GetEccentricity(), 1.0);
    EXPECT_EQ(conic.GetText(), mvstring(mvconicequation::FunctionText));
    conic.AdjustStep(nullptr, mvaxisobject::ANIMATE_SET_VALUE, 0.25, 0);
    EXPECT_EQ(conic.GetValue(0), 0.25);
}

TEST_F(Eccentricity, TheEccentricitysConstantsLiveBesideTheCoefficients) {
    mvtestline vertical(mvaxisobject::CURVE_X_OF_Y, 0, -1);
    auto& conic = Make(vertical, 1, 0, u"k");
    EXPECT_EQ(Names(conic), mvstring(u"abcdfgk"));
    mvconstantlist offered;
    conic.GetConstants(offered);
    ASSERT_EQ(offered.GetInstance()->GetCount(), 1);
    EXPECT_EQ(offered.GetInstance()->GetHead()->object->GetName(), mvstring(u"k"));
    // The text chosen again keeps k, with its value.
    conic.GetConstantList().Find(mvstring(u"k"))->value = 0.5;
    conic.SetAxis(&grid);
    EXPECT_EQ(Names(conic), mvstring(u"abcdfgk"));
    conic.OnConstantChanged(dc_.get(), mvstring(u"k"), 1);
    EXPECT_EQ(conic.GetEccentricity(), 0.5);
    // A new text drops k and keeps the coefficients.
    conic.SetEccentricityText(mvstring(u"2m"));
    EXPECT_EQ(Names(conic), mvstring(u"abcdfgm"));
}

TEST_F(Eccentricity, RecordsOfEveryVersionKeepEAndTheCoefficients) {
    mvtestline vertical(mvaxisobject::CURVE_X_OF_Y, 0, -1);
    auto& conic = Make(vertical, 1, 0, u"1");
    conic.SetParent(nullptr, 0); // the test line is not streamable, and a
    conic.SetParent(nullptr, 1); // focus read back would own the copy
    const std::string body =
        ::Written([&](opstream& os) { mvconicbyeccentricityobject::Streamer(&conic).Write(os); });
    mvconicbyeccentricityobject copy{streamableInit};
    ASSERT_EQ(ReadRecord(FramedRecord("mvconicbyeccentricityobject", 4, body), copy), PS_OK);
    EXPECT_EQ(copy.GetEccentricity(), 1);
    ExpectCoefficients(copy, {0, 1, 0, -4, 0, 0});

    const mvconicbyeccentricityobject unlinked;
    const std::string v1 = ::Written([&](opstream& os) {
        WriteBaseObject<mvaxisobject>(&unlinked, os);
        for (double value : {0.5, 0.2, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) {
            os.writeDouble(value);
        }
    });
    mvconicbyeccentricityobject old{streamableInit};
    ASSERT_EQ(ReadRecord(FramedRecord("mvconicbyeccentricityobject", 1, v1), old), PS_OK);
    EXPECT_EQ(old.GetEccentricity(), 0.5);
    EXPECT_EQ(old.GetAltValue(0), 0.2);
    ExpectCoefficients(old, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(old.GetAnimationWindow(), nullptr);
    mvconicbyeccentricityobject unknown{streamableInit};
    EXPECT_NE(ReadRecord(FramedRecord("mvconicbyeccentricityobject", 5, v1), unknown), PS_OK);
}

} // namespace

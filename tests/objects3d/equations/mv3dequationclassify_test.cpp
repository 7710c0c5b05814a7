// The 3D classifier: typing errors, the variable each text is solved for,
// the rearranged (or implicit) text, the type code, the angle-use code,
// and the texts of a "±" root surface solved for its other two axes.
#include <gtest/gtest.h>

#include <string>

#include "objects3d/equations/mv3dequation.h"
#include "platform/win/locale.h"

namespace {

class Classify3d : public ::testing::Test {
protected:
    // The typed text prepared and classified as the dialog's OK does.
    int Prepare(const char16_t* typed, bool plotAs2d = false, int32_t polarKind = 0) {
        equation.text = mvstring(typed);
        equation.plotAs2d = plotAs2d ? 1 : 0;
        equation.polarKind = polarKind;
        return equation.PrepareText(1);
    }

    const mvscopedlocale english_{0x0409};
    mv3dequation equation;
};

struct classifycase {
    const char16_t* typed;
    bool plotAs2d;
    int32_t polarKind;
    int result;
    int32_t typeCode;
    const char16_t* internalText; // null: not checked
};

TEST_F(Classify3d, TypeCodesAndRearrangedTexts) {
    const classifycase cases[] = {
        {u"z=x^2+y^2", false, 0, 1, 70, u"z=x^2+y^2"},
        {u"x+z=5", false, 0, 1, 70, u"z=5-(x)"},
        {u"3+z=7", false, 0, 1, 70, u"z=7-(3)"},
        {u"2*z=x", false, 0, 1, 70, u"z=(x)/(2)"},
        {u"z/4=x", false, 0, 1, 70, u"z=(x)*(4)"},
        // A root equals only a right side that is not negative.
        {u"sqrt(z)=x", false, 0, 1, 70, u"z=(SQR(x))^4"},
        {u"x=y*z", false, 0, 1, 71, u"x=y*z"},
        {u"y=x+z", false, 0, 1, 72, u"y=x+z"},
        {u"x*y=1", false, 0, 1, 72, u"y=(1)/(x)"},
        {u"x^2+y^2+z^2=9", false, 0, 1, 90, u"x^2+y^2+z^2-(9)=0"},
        {u"x^2+y^2+z^2=9", true, 0, 1, 70, u"z=\u00B1SQR(9-(x^2+y^2))"},
        {u"x^2+y^2=4", false, 0, 1, 90, u"x^2+y^2-(4)=0"},
        {u"x^2+y^2=4", true, 0, 1, 95, u"y=\u00B1SQR(4-(x^2))"},
        {u"x=y^2", true, 0, 1, 96, u"x=y^2"},
        {u"z=x+z", false, 0, 1, 90, u"z-(x+z)=0"},
        {u"z*z=4", false, 0, -118, -1, u"z*z-(4)=0"},
        // The term of z' never shrinks: the depth limit ends the search.
        {u"z'=x", false, 0, 1, 90, u"z'-(x)=0"},
        {u"x=cos(t),y=sin(t),z=t", false, 0, 1, 82, nullptr},
        {u"y=t,x=t,z=t", false, 0, 1, 82, nullptr},
        {u"x=cos(t)*sin(\u03C6),y=sin(t),z=t", false, 0, 1, 80, nullptr},
        {u"x=t,y=t", false, 0, -119, -1, nullptr},
        {u"x=t,z=t,w=t", false, 0, -117, -1, nullptr},
        {u"r=2", false, 0, 1, 81, u"r=2"},
        {u"r=2", false, 1, 1, 80, u"r=2"},
        {u"1/r=2", false, 0, 1, 81, u"r=1/(2)"},
        {u"x^3=2", false, 0, 1, 71, u"x=(2)^(1/3)"},
        {u"z^3=2", false, 0, -118, -1, u"z^3-(2)=0"}, // no cube root for z
        {u"2/z=x", false, 0, 1, 70, u"z=(2)/(x)"},
        {u"z=x+", false, 0, -102, -1, nullptr},
        {u"z=(x", false, 0, -103, -1, nullptr},
        {u"z=|x", false, 0, -103, -1, nullptr}, // the bar becomes (ABS( without its partner
        {u"z=x.y", false, 0, -123, -1, nullptr},
        {u"z=x++y", false, 0, -101, -1, nullptr},
        {u"", false, 0, -120, -1, nullptr},
        {u"z+x", false, 0, -122, -1, nullptr},
        {u"x<2", false, 0, -122, -1, nullptr},
    };
    for (const classifycase& c : cases) {
        const std::u16string typed(c.typed);
        EXPECT_EQ(Prepare(c.typed, c.plotAs2d, c.polarKind), c.result)
            << std::string(typed.begin(), typed.end());
        EXPECT_EQ(equation.typeCode, c.typeCode) << std::string(typed.begin(), typed.end());
        if (c.internalText != nullptr) {
            EXPECT_EQ(equation.internalText, c.internalText) << std::string(typed.begin(), typed.end());
        }
        EXPECT_EQ(equation.text, c.typed) << "the typed text never changes";
    }
}

// Internal forms as they reach the classifier.
TEST_F(Classify3d, TypingErrorsOfInternalForms) {
    const std::pair<const char16_t*, int> cases[] = {
        {u"z=|x", -104}, {u"z=x-=1", -101}, {u"z=(x/)", -101}, {u"z=[x", -103},
        {u"z=x^", -102}, {u"z=2,", -102},   {u"z=x.", -102},   {u"z=2.x", -123},
    };
    for (const auto& [internalText, result] : cases) {
        equation.internalText = mvstring(internalText);
        EXPECT_EQ(equation.Classify(), result);
        EXPECT_EQ(equation.typeCode, -1);
    }
}

TEST_F(Classify3d, CurveKindFollowsTheTypeCode) {
    const std::pair<const char16_t*, int32_t> cases[] = {
        {u"z=x+y", 7}, {u"x=y+z", 0}, {u"y=x+z", 1}, {u"x=cos(t),y=sin(t),z=t", 8}, {u"z=x+", 7}};
    for (const auto& [typed, kind] : cases) {
        Prepare(typed);
        EXPECT_EQ(equation.GetCurveKind(), kind);
        EXPECT_EQ(equation.mvaxisobject::GetCurveKind(), kind) << "the word is set too";
    }
}

TEST_F(Classify3d, AngleUseCountsDirectAndInverseFunctions) {
    const std::pair<const char16_t*, int32_t> cases[] = {
        {u"z=x+y", 0},
        {u"z=sin(x)", 1},
        {u"z=arcsin(x)", 2},
        {u"z=sinh(x)", 0},
        {u"z=cosech(x)", 1}, // "COSEC" holds "COS"
        {u"z=arcsinh(x)+cos(y)", 1},
        {u"r=2", 1}, // a polar radius takes angles
    };
    for (const auto& [typed, angleUse] : cases) {
        Prepare(typed);
        EXPECT_EQ(equation.angleUse, angleUse);
    }
}

TEST_F(Classify3d, ThetaIsTheParameterT) {
    Prepare(u"x=cos(\u03B8),y=sin(\u03B8),z=\u03B8");
    EXPECT_EQ(equation.typeCode, 82);
    EXPECT_EQ(equation.internalText, u"x=COS(t),y=SIN(t),z=t");
}

// The typed text solved for the other two axes; only a square root
// plotted as 2D can be solved so.
TEST_F(Classify3d, OtherAxesOfARootSurface) {
    Prepare(u"z=\u00B1sqrt(9-x^2-y^2)", true);
    mvstring first;
    mvstring second;
    EXPECT_EQ(equation.RearrangeForOtherAxes(first, second), 2);
    EXPECT_TRUE(first.View().starts_with(u"x=\u00B1SQR(")) << std::u16string(first.View()).size();
    EXPECT_TRUE(second.View().starts_with(u"y=\u00B1SQR("));
    EXPECT_EQ(equation.internalText, u"z=\u00B1SQR(9-x^2-y^2)") << "the internal text is kept";

    Prepare(u"z=\u00B1sqrt(9-x^2-y^2)", false);
    mvstring none1;
    mvstring none2;
    EXPECT_EQ(equation.RearrangeForOtherAxes(none1, none2), 0);
    EXPECT_TRUE(none1.IsEmpty());

    Prepare(u"x=cos(t),y=sin(t),z=t");
    EXPECT_EQ(equation.RearrangeForOtherAxes(none1, none2), 0) << "not a surface";
}

TEST_F(Classify3d, ACommaLocaleSeparatesParametricFormsBySemicolons) {
    const mvscopedlocale german(0x0407);
    EXPECT_EQ(Prepare(u"x=cos(t);y=sin(t);z=t"), 1);
    EXPECT_EQ(equation.typeCode, 82);
    EXPECT_EQ(Prepare(u"z=x*2,5"), 1);
    EXPECT_EQ(equation.typeCode, 70);
}

} // namespace

// The 3D equation: its defaults, the branches each form builds (one, the
// two of a "±", the six of a root surface solved for all three axes),
// dependants handed from branch to branch, the current branch, the
// constants of a text, constant changes, copies, details and the record.
#include "objects3d/equations/mv3dequation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "objects3d/equations/mv3dcartesianequationstartupoptions.h"
#include "objects3d/equations/mv3dexpression.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "tests/objects3d/equations/mv3dequationtesting.h"

namespace {

// Each test builds its equations over the one grid held here. Equations are locals of the test
// body, so they are destroyed before the fixture and never outlive the grid they point at. The
// locale is declared before the grid, so it is in force first and restored last.
class Equation3d : public ::testing::Test {
protected:
    // Polar kind 0 reads r as cylindrical and 1 as spherical; the 2D setting lets a squared
    // equation be solved as a root instead of staying implicit.
    std::unique_ptr<mv3dequation> Build(const char16_t* typed, bool plotAs2d = false, int32_t polarKind = 0) {
        return BuiltEquation(&grid, typed, plotAs2d, polarKind);
    }

    // The texts come out in branch index order, so comparing the whole vector checks the number
    // and the order of the branches as well as their wording.
    static std::vector<std::u16string> BranchTexts(const mv3dequation& equation) {
        std::vector<std::u16string> texts;
        for (int i = 0; i < equation.GetExpressionCount(); ++i) {
            texts.emplace_back(equation.GetExpression(i)->text.View());
        }
        return texts;
    }

    // The names keep the order of the list, so an expected vector fixes that order too.
    static std::vector<std::u16string> ConstantNames(const mv3dequation& equation) {
        std::vector<std::u16string> names;
        for (const mvdoublelistnode* node = equation.constants.GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            names.emplace_back(node->object->GetName().View());
        }
        return names;
    }

    // English settings make the comma separate the three parts of a parametric text; under a
    // comma-decimal locale the same texts would need semicolons.
    const mvscopedlocale english_{0x0409};
    mvdirectx3dgrid grid;
};

TEST_F(Equation3d, ANewEquationIsUnclassifiedAndDrawnSmoothly) {
    const mv3dequation equation;
    // 99 means not classified yet. It differs from -1, the code a rejected text leaves behind.
    EXPECT_EQ(equation.typeCode, 99);
    EXPECT_EQ(equation.GetTypeId(), 99);
    EXPECT_EQ(equation.angleUse, 99);
    EXPECT_EQ(equation.polarKind, 0);
    EXPECT_EQ(equation.plotAs2d, 0);
    EXPECT_EQ(equation.startupOptions, nullptr);
    EXPECT_EQ(equation.GetExpressionCount(), 0);
    EXPECT_EQ(equation.GetDrawOptions().drawingMode, 2);
    // Index -1 asks for the current branch; an equation without branches answers null.
    EXPECT_EQ(const_cast<mv3dequation&>(equation).GetExpression(-1), nullptr);
}

TEST_F(Equation3d, OneBranchForAPlainSurface) {
    auto equation = Build(u"z=x+y");
    // The branch's type id is the equation's type code plus 100: 70 for a text solved for z gives
    // 170, and likewise 71 gives 171 for x and 72 gives 172 for y.
    EXPECT_EQ(equation->typeCode, 70);
    ASSERT_EQ(BranchTexts(*equation), std::vector<std::u16string>{u"z=x+y"});
    mv3dexpression* branch = equation->GetExpression(0);
    EXPECT_EQ(branch->GetTypeId(), 170);
    EXPECT_EQ(branch->GetCurveKind(), 7);
    EXPECT_EQ(branch->owner, equation.get());
    EXPECT_EQ(branch->name, u"Equation 1");
    EXPECT_EQ(branch->description, u"z=x+y");
    EXPECT_TRUE(branch->label.IsEmpty());
    EXPECT_EQ(branch->angleUse, 0);
    EXPECT_EQ(branch->Get3dGrid(), &grid);
    // Both bits of the mask have to be set, hence the comparison with the whole mask and not just
    // with zero. The equation must carry the same bits as its branch.
    EXPECT_EQ(branch->GetFlags() & 0xC00u, 0xC00u) << "a surface is filled and has no point options";
    EXPECT_EQ(equation->GetFlags() & 0xC00u, 0xC00u);
    EXPECT_EQ(ValueAt(*equation, 2, 3), 5.0);
}

TEST_F(Equation3d, APlusMinusGivesAPositiveAndANegativeBranch) {
    auto equation = Build(u"z=\u00B1x");
    ASSERT_EQ(BranchTexts(*equation), (std::vector<std::u16string>{u"z=x", u"z=-x"}));
    EXPECT_EQ(equation->GetExpression(0)->label, u"Positive Branch");
    EXPECT_EQ(equation->GetExpression(1)->label, u"Negative Branch");
    EXPECT_EQ(equation->GetExpression(-1), equation->GetExpression(1)) << "the branch made last is current";

    // Only a single sign is split. With two signs the text stays whole in one branch, both signs
    // still in it.
    auto twoSigns = Build(u"z=\u00B1x\u00B1y");
    EXPECT_EQ(BranchTexts(*twoSigns), std::vector<std::u16string>{u"z=\u00B1x\u00B1y"});
}

// Solved for x and y as well, each form has its positive and negative
// branch, of the class of the axis it is solved for; those are never
// picked on the z surface's behalf.
TEST_F(Equation3d, ARootSurfacePlottedAs2dHasSixBranches) {
    // Both texts lead to the same six branches by different ways: the first is typed as a root,
    // while the second is implicit and becomes z=±SQR(9-(x^2+y^2)) only because it is plotted as
    // 2D.
    for (const char16_t* typed : {u"z=\u00B1sqrt(9-x^2-y^2)", u"x^2+y^2+z^2=9"}) {
        auto equation = Build(typed, true);
        ASSERT_EQ(equation->GetExpressionCount(), 6);
        // Branches come in pairs, positive before negative, for z first and then for x and y.
        // Index 3, for example, is the negative branch solved for x.
        const char16_t subjects[6] = {u'z', u'z', u'x', u'x', u'y', u'y'};
        const int32_t typeIds[6] = {170, 170, 171, 171, 172, 172};
        for (int i = 0; i < 6; ++i) {
            mv3dexpression* branch = equation->GetExpression(i);
            EXPECT_EQ(branch->text[0], subjects[i]) << i;
            EXPECT_EQ(branch->GetTypeId(), typeIds[i]) << i;
            EXPECT_EQ(branch->branchIndex, i);
            EXPECT_EQ(branch->label, i % 2 == 0 ? u"Positive Branch" : u"Negative Branch");
            EXPECT_EQ((branch->GetFlags() & mv3dexpression::FLAG_NEVER_PICKED) != 0, i >= 2) << i;
            // On the sphere of radius 3 each branch meets its axis at ±3.
            EXPECT_NEAR(ValueAt(*branch, 0, 0), i % 2 == 0 ? 3.0 : -3.0, 1e-12) << i;
        }
    }
    // Without the 2D setting the root is not solved for the other axes, so only the two z branches
    // remain.
    EXPECT_EQ(Build(u"z=\u00B1sqrt(9-x^2-y^2)")->GetExpressionCount(), 2);
}

TEST_F(Equation3d, DependantsMoveDownAsBranchesGo) {
    auto equation = Build(u"z=\u00B1sqrt(9-x^2-y^2)", true);
    auto* dependant = new mv3dtestdependant();
    // The last of the six branches is chosen because its index is gone after the rebuild, so the
    // dependant cannot simply stay at the same place.
    mv3dexpression* last = equation->GetExpression(5);
    // The equation's own branches do not count as dependants, or this would be true already.
    EXPECT_FALSE(equation->HasDependants());
    // The link has two sides, the dependant's parent and the branch's child list. Both are set
    // here, and both are checked after the rebuild.
    dependant->SetParent(last, 0);
    last->AddChild(dependant);
    EXPECT_TRUE(equation->HasDependants()) << "a branch's dependant is the equation's";

    equation->text = mvstring(u"z=x+y");
    // The new text has to be prepared before the branches are built, since they follow the
    // classified text and not the typed one.
    equation->PrepareText(1);
    equation->BuildExpressions();
    // Six branches shrink to one, so the dependant of index 5 has to end at index 0, the only
    // branch left.
    ASSERT_EQ(equation->GetExpressionCount(), 1);
    mv3dexpression* first = equation->GetExpression(0);
    EXPECT_EQ(dependant->GetParent(0), first);
    EXPECT_EQ(first->GetChildren().GetInstance()->MoveToObject(dependant), 1);

    // A rebuild of the same form makes a new branch that takes it over.
    equation->BuildExpressions();
    // Only the address kept in first is compared. The rebuild replaced that branch, so the pointer
    // must not be followed any more.
    EXPECT_NE(equation->GetExpression(0), first);
    EXPECT_EQ(dependant->GetParent(0), equation->GetExpression(0));
}

TEST_F(Equation3d, ConstantsAreTheLettersThatAreNoVariables) {
    struct constantcase {
        const char16_t* typed;
        int32_t polarKind;
        // The expected names stand in the order in which they first appear in the text: φ comes
        // before α in the last case, although α has the lower character code.
        std::vector<std::u16string> constants;
    };
    const constantcase cases[] = {
        {u"z=a*x+b*y+e", 0, {u"a", u"b"}},        // e is Euler's number
        {u"z=r*x", 0, {u"r"}},                    // no radius in a surface
        {u"r=2+c", 0, {u"c"}},                    // cylindrical: r is the radius
        {u"r=2+c", 1, {u"c"}},                    // spherical too
        {u"x=cos(t),y=sin(t),z=k*t", 0, {u"k"}},  // t is the parameter
        {u"z=t*x", 0, {u"t"}},                    // but a constant of a surface
        {u"x=t*cos(\u03C6),y=t,z=\u03C6", 0, {}}, // φ is a surface's second parameter
        {u"z=\u03C6*x+\u03B1", 0, {u"\u03C6", u"\u03B1"}},
    };
    for (const constantcase& c : cases) {
        auto equation = Build(c.typed, false, c.polarKind);
        EXPECT_EQ(ConstantNames(*equation), c.constants) << std::u16string(c.typed).size();
    }
}

TEST_F(Equation3d, AnImaginaryUnitIsNoConstant) {
    mvscripteddialogs script;
    // The answer is queued before the equation is built, because the message box comes up while
    // Build runs and would otherwise find no answer waiting.
    script.Press(IDOK);
    auto equation = Build(u"z=i*x");
    // The letter is reported and then left out, so the list stays empty and the build still
    // finishes.
    EXPECT_TRUE(ConstantNames(*equation).empty());
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, u"i cannot be used as a constant");
    EXPECT_EQ(script.Asked()[0].caption, u"Mirovanta Error");
}

TEST_F(Equation3d, AConstantsValueReachesTheBranches) {
    auto equation = Build(u"z=a*x");
    mvconstant* a = equation->constants.Find(mvstring(u"a"));
    ASSERT_NE(a, nullptr);
    // The value is changed in the equation's list after the branches were built, and the test does
    // not rebuild them. With a=3 and x=2 the result is 6.
    a->value = 3.0;
    EXPECT_EQ(ValueAt(*equation, 2, 0), 6.0);
}

// The arguments are the starting height, x, y and the direction, 0 for upwards and 1 for
// downwards. At (1, 1) the branches lie at 2 and -2; at (3, 3) they lie at 6 and -6.
TEST_F(Equation3d, FindExpressionHitTakesTheNearestBranchAboveOrBelow) {
    auto equation = Build(u"z=\u00B1(x+y)");
    mv3dexpression* positive = equation->GetExpression(0);
    mv3dexpression* negative = equation->GetExpression(1);
    EXPECT_EQ(equation->FindExpressionHit(0, 1, 1, 0), positive);  // 2 above 0
    EXPECT_EQ(equation->FindExpressionHit(0, 1, 1, 1), negative);  // -2 below 0
    EXPECT_EQ(equation->FindExpressionHit(3, 1, 1, 0), nullptr);   // nothing above 3
    EXPECT_EQ(equation->FindExpressionHit(-3, 1, 1, 0), negative); // -2 is the nearest above -3
    EXPECT_EQ(equation->FindExpressionHit(0, 3, 3, 0), nullptr);   // 6 is outside the box
    // An equation with neither grid nor branches reports no hit.
    mv3dequation gridless;
    EXPECT_EQ(gridless.FindExpressionHit(0, 1, 1, 0), nullptr);
}

TEST_F(Equation3d, PlaneAndLineFlagsFollowTheCurrentBranch) {
    auto plane = Build(u"z=2x+3y+1");
    double a = 0, b = 0, c = 0, d = 0;
    EXPECT_TRUE(plane->GetPlane(&a, &b, &c, &d));
    EXPECT_NE(plane->GetFlags() & mv3daxisobject::FLAG_PLANE, 0u);
    auto curved = Build(u"z=x^2");
    EXPECT_FALSE(curved->GetPlane(&a, &b, &c, &d));
    EXPECT_EQ(curved->GetFlags() & mv3daxisobject::FLAG_PLANE, 0u);
    mv3dequation empty;
    // The flag is set by hand on an equation without branches, so that finding it afterwards shows
    // that GetPlane left it alone.
    empty.SetFlags(mv3daxisobject::FLAG_PLANE);
    EXPECT_FALSE(empty.GetPlane(&a, &b, &c, &d));
    EXPECT_NE(empty.GetFlags() & mv3daxisobject::FLAG_PLANE, 0u) << "no branch: the flags stay";
    double out = 0;
    // With no current branch to evaluate, the call returns the error code -99.
    EXPECT_EQ(empty.EvaluateAt(&out, 0, 0), -99);
}

TEST_F(Equation3d, ACopyTakesTextsCodesConstantsAndOptions) {
    auto source = Build(u"r=a", false, 1);
    // Set after the build, so the source holds 1 in both settings and the copy's zeros below can
    // only be its own defaults.
    source->plotAs2d = 1;
    mv3dequation copy;
    copy.Assign(*source);
    EXPECT_EQ(copy.name, source->name);
    EXPECT_EQ(copy.text, u"r=a");
    EXPECT_EQ(copy.internalText, source->internalText);
    EXPECT_EQ(copy.typeCode, 80);
    EXPECT_EQ(copy.angleUse, 1);
    // Assign leaves out the polar kind and the 2D setting but takes the type code. The copy
    // therefore has the spherical code 80 beside polar kind 0, until its text is prepared again.
    EXPECT_EQ(copy.polarKind, 0);
    EXPECT_EQ(copy.plotAs2d, 0);
    EXPECT_EQ(ConstantNames(copy), std::vector<std::u16string>{u"a"});
    // The constant is a new object of the same name, so changing its value in the copy does not
    // touch the source.
    EXPECT_NE(copy.constants.Find(mvstring(u"a")), source->constants.Find(mvstring(u"a")));
    // Branches are not copied; the copy has none until they are built for it.
    EXPECT_EQ(copy.GetExpressionCount(), 0);

    auto surface = Build(u"z=x*y");
    mv3dequation surfaceCopy;
    surfaceCopy.Assign(*surface);
    auto* options = dynamic_cast<mv3dcartesianequationstartupoptions*>(surfaceCopy.startupOptions);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->text, u"z=x*y");
    // The options are copied along with their pointer to the grid, so the copy's options refer to
    // the same grid as the source's.
    EXPECT_EQ(options->grid, &grid);
}

TEST_F(Equation3d, DetailsNameTheEquationAndItsText) {
    auto equation = Build(u"z=x+y");
    // The base class's text is fetched by a qualified call, so the test checks only what the
    // equation puts in front of it: name and text for kind 0, the text alone for kind 2.
    const mvstring base = equation->mvaxisobject::GetDetailsText(0);
    EXPECT_EQ(equation->GetDetailsText(0), mvstring(u"Equation 1: z=x+y\t") + base);
    EXPECT_EQ(equation->GetDetailsText(2), mvstring(u"z=x+y\t") + equation->mvaxisobject::GetDetailsText(2));
    equation->SetFlags(equation->GetFlags() | mv3dequation::FLAG_HIDE_DESCRIPTION);
    EXPECT_TRUE(equation->GetDescription().IsEmpty());
}

TEST_F(Equation3d, SelectingABranchSelectsItsEquation) {
    auto equation = Build(u"z=x");
    // The branch passes its selection on to its owner, both when it is set and when it is cleared.
    equation->GetExpression(0)->SetSelected(1);
    EXPECT_EQ(equation->IsSelected(), 1);
    equation->GetExpression(0)->SetSelected(0);
    EXPECT_EQ(equation->IsSelected(), 0);
}

// Records.

TEST_F(Equation3d, RecordRoundTripsByteForByte) {
    // Polar kind 1 has no bearing on a surface solved for z. It is there as a value other than the
    // default, so that losing it in the record would show.
    auto written = Build(u"z=\u00B1sqrt(a-x^2-y^2)", true, 1);
    auto* options = dynamic_cast<mv3dcartesianequationstartupoptions*>(written->startupOptions);
    ASSERT_NE(options, nullptr);
    options->firstDivisions = 20;
    written->constants.Find(mvstring(u"a"))->value = 9.0;
    const std::string bytes = Written(*written);

    mv3dequation read(streamableInit);
    // The grid is set before the read, and the branches that are read must come out with the same
    // grid.
    read.Set3dGrid(&grid);
    ASSERT_EQ(ReadInto(bytes, read), PS_OK);
    EXPECT_EQ(read.name, written->name);
    EXPECT_EQ(read.text, written->text);
    EXPECT_EQ(read.internalText, written->internalText);
    EXPECT_EQ(read.typeCode, 70);
    EXPECT_EQ(read.polarKind, 1);
    EXPECT_EQ(read.plotAs2d, 1);
    ASSERT_EQ(read.GetExpressionCount(), 6);
    EXPECT_EQ(read.GetExpression(-1), read.GetExpression(5)) << "the last branch read is current";
    auto* readOptions = dynamic_cast<mv3dcartesianequationstartupoptions*>(read.startupOptions);
    ASSERT_NE(readOptions, nullptr);
    EXPECT_EQ(readOptions->firstDivisions, 20);
    for (int i = 0; i < 6; ++i) {
        mv3dexpression* branch = read.GetExpression(i);
        EXPECT_EQ(branch->owner, &read);
        EXPECT_EQ(branch->Get3dGrid(), &grid);
        // The branches that are read have to use the equation's own constant list, or later
        // changes of a constant would not reach them.
        EXPECT_EQ(branch->GetConstantList(), &read.constants);
    }
    // Branches are prepared before they are evaluated. Branch 2 is the positive one solved for x,
    // and at (0, 0) it gives the root of a, 3 for the stored 9.
    read.PrepareExpressions();
    EXPECT_NEAR(ValueAt(*read.GetExpression(2), 0, 0), 3.0, 1e-12) << "the constant's value came back";
    // Writing again after the preparation also shows that preparing the branches alters nothing
    // that is recorded.
    EXPECT_EQ(Written(read), bytes);
}

// A record written by hand: version 1 stops after the angle-use code;
// the branches are the given objects.
std::string HandWrittenRecord(const mv3dequation& source, uint32_t version,
                              const std::vector<const mv3daxisobject*>& branches) {
    std::stringbuf buffer;
    mvmemoryoutstream os(&buffer, false);
    WriteBaseObject<mv3daxisobject>(&source, os);
    for (const mvstring* part : {&source.name, &source.text, &source.internalText}) {
        WriteEmbeddedObject(os, *part);
    }
    os.writeWord32(static_cast<uint32_t>(source.typeCode));
    os.writeWord32(static_cast<uint32_t>(source.angleUse));
    if (version >= 2) {
        os.writeWord32(static_cast<uint32_t>(source.polarKind));
        os.writeWord32(source.plotAs2d);
    }
    os.WriteObjectId(nullptr); // no options
    // The count comes before the branches, and the reader expects as many object references as it
    // says.
    os.writeWord32(static_cast<uint32_t>(branches.size()));
    os.writeWord32(static_cast<uint32_t>(-1));
    for (const mv3daxisobject* branch : branches) {
        WriteObjectReference(os, branch);
    }
    // The constant list closes the record, even when it is empty.
    mvconstantlist none;
    mvconstantlist::Streamer(&none).Write(os);
    return buffer.str();
}

// The version is passed straight to the streamer, so one set of bytes can be read as different
// versions.
int ReadVersion(const std::string& bytes, uint32_t version, mv3dequation& equation) {
    mvmemoryinstream is(new std::stringbuf(bytes), true);
    return mv3dequation::Streamer(&equation).Read(is, version);
}

TEST_F(Equation3d, AVersionOneRecordLeavesPolarKindAndPlotAs2dAtTheirDefaults) {
    // The source has both settings at 1, so the zeros read back below come from the reader's
    // defaults and not from the source.
    auto source = Build(u"z=x+y", true, 1);
    const std::string bytes = HandWrittenRecord(*source, 1, {});
    mv3dequation fresh(streamableInit);
    ASSERT_EQ(ReadVersion(bytes, 1, fresh), PS_OK);
    EXPECT_EQ(fresh.text, u"z=x+y");
    EXPECT_EQ(fresh.typeCode, 70);
    EXPECT_EQ(fresh.polarKind, 0);
    EXPECT_EQ(fresh.plotAs2d, 0);

    mv3dequation read(streamableInit);
    // A value other than the default, so that a reader which reset or read the field before
    // refusing the version would be noticed.
    read.polarKind = 1;
    EXPECT_EQ(ReadVersion(bytes, 3, read), PS_UNKNOWN_VERSION);
    EXPECT_EQ(read.polarKind, 1) << "an unknown version reads nothing";
}

TEST_F(Equation3d, ABranchThatIsNoBranchFailsTheReadWith204) {
    auto source = Build(u"z=x");
    const mv3daxisobject plain; // type id 500: a 3D object, but no branch
    mv3dequation read(streamableInit);
    EXPECT_EQ(ReadVersion(HandWrittenRecord(*source, 2, {&plain}), 2, read), MV_UNKNOWN_OBJECT_TYPE);
    // The failed read must not leave the wrong object among the branches.
    EXPECT_EQ(read.GetExpressionCount(), 0);
}

TEST_F(Equation3d, TruncatedRecordsFailWithoutHarm) {
    auto written = Build(u"z=\u00B1a*x", false);
    const std::string bytes = Written(*written);
    // Only proper prefixes are tried, as the whole record would read well. Steps of 7 shift the
    // cut through all four positions within a 32-bit word: 0, 7, 14 and 21 leave 0, 3, 2 and 1.
    for (size_t length = 0; length < bytes.size(); length += 7) {
        mv3dequation read(streamableInit);
        EXPECT_LT(ReadInto(bytes.substr(0, length), read), 0) << length;
    }
}

} // namespace

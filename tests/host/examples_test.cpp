// The sample pages in examples/ are written by the program itself: each is
// made here as a user makes it (equations typed into the equation dialog of
// a 2D page, points placed and built on) and saved by the page. With MV_WRITE_EXAMPLES=1 the test
// writes them into examples/; otherwise it checks that the committed files
// still open and hold what they were made with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/TMVantaMDIStatisticsChild.h"
#include "expressions/mvconstant.h"
#include "expressions/mvequation.h"
#include "mvtestpaths.h"
#include "objects2d/calculus/mvdependenttextbox.h"
#include "objects2d/constructions/mvcircleobject.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "objects2d/constructions/mvimageobject.h"
#include "objects2d/constructions/mvlabelledaxisobject.h"
#include "objects2d/constructions/mvmatrixtransformationobject.h"
#include "objects2d/constructions/mvmidpointcursor.h"
#include "objects2d/constructions/mvratiocursor.h"
#include "objects2d/constructions/mvrotationtransformationobject.h"
#include "objects2d/constructions/mvtransformationobject.h"
#include "objects2d/constructions/mvvectorcursor.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dequationdialog.h"
#include "objects3d/solids/mv3dsphereobject.h"
#include "objects3d/solids/mv3duserdefinedplanedialog.h"
#include "objects3d/solids/mv3duserdefinedplaneobject.h"
#include "platform/gdiplus/gdiplusimage.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvcomplexnumbercalcsobject.h"
#include "scenes2d/mvcomplexnumberobject.h"
#include "scenes2d/mvcomplexnumberobjectdialog.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "statistics/data/mvcumulativefrequencyobject.h"
#include "statistics/data/mvdatasetgroupobject.h"
#include "statistics/data/mvregressionlineobject.h"
#include "statistics/distributions/mvbinomialdistributionobject.h"
#include "statistics/distributions/mvnormaldistributionobject.h"
#include "support/mvbivariatepage.h"
#include "support/mvconstructionspage.h"
#include "support/mvgraphpagetest.h"
#include "support/mvpicturespage.h"
#include "support/mvpointspage.h"
#include "support/mvshapetransformationspage.h"
#include "support/mvstatisticspage.h"
#include "support/mvtransformationspage.h"
#include "support/mvtypedequation.h"
#include "support/mvvectorspage.h"
#include "ui/mventersingleparameterdialog.h"
#include "ui/mventertripleparametersdialog.h"
#include "ui/mvselectdistributiondialog.h"

namespace {

// One row of the table of equation-only pages. The equations are typed in the order listed and
// later compared as a whole list, so their order counts as well as their text. They are written
// with a plain '-', and AsKept converts them before any comparison.
struct mvexample {
    const char* file;
    std::vector<std::u16string> equations;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. A row added here is both written and checked by the first test with no further
// code.
const std::vector<mvexample>& SamplePages() {
    static const std::vector<mvexample> examples = {
        {"parabola.mvg2d", {u"y=x^2"}},
        {"trigonometry.mvg2d", {u"y=sin(x)", u"y=cos(x)"}},
        {"cubic.mvg2d", {u"y=x^3-3x", u"y=3x^2-3"}},
    };
    return examples;
}

// The equations as the page keeps them: the equation field types a minus sign for '-'.
std::vector<std::u16string> AsKept(std::vector<std::u16string> equations) {
    // The parameter is a copy, so the caller's list keeps its '-' and can still be typed. U+2212
    // is a single UTF-16 unit, so the length doesn't change: "y=x^3-3x" stays eight units long
    // with only the sixth replaced.
    for (std::u16string& text : equations) {
        std::replace(text.begin(), text.end(), u'-', u'\u2212');
    }
    return equations;
}

std::filesystem::path ExamplesFolder() {
    // Climbs two levels from the fixtures folder, so root/a/b leads to root/examples.
    // MV_FIXTURES_DIR must not end in a separator: the first parent_path() would then strip only
    // that separator, and the result would be one level too deep.
    return std::filesystem::path(MV_FIXTURES_DIR).parent_path().parent_path() / "examples";
}

// A 2D page of fixed size, used both to write an example and to read one back. Create() is called
// only on the pages that are built on; the ones that read a file do so without a window.
class TExamplePage : public mvgraphpagetest::TTopLevelPage {
public:
    TExamplePage() : TTopLevelPage(0, 0, 640, 480) {}
};

// A page window of a kind, shown as a 640 x 480 top-level window.
template <class Page> class TExampleWindow : public Page {
public:
    // Attr is reached through this-> because Page is a template parameter, and an unqualified name
    // would not be looked up in a base class that depends on it. The values are set in the
    // constructor so that they are in place before a test calls Create().
    TExampleWindow() : Page(nullptr) {
        this->Attr.W = 640;
        this->Attr.H = 480;
        this->Attr.Style = WS_POPUP | WS_VISIBLE;
    }
};
using TStatisticsPage = TExampleWindow<TMVantaMDIStatisticsChild>;
using T3dPage = TExampleWindow<TMVantaMDIDirectX3dGraphChild>;

// Holds the steps the 2D tests share: write an example if asked, open it, and save it twice to
// compare the bytes. Because opening runs in both modes, a newly written file must pass the same
// checks as a committed one.
class Examples : public mvgraphpagetest {
protected:
    // Opens the example, first writing it with build when MV_WRITE_EXAMPLES
    // is set.
    static void OpenExample(TExamplePage& reopened, const char* file, bool (*build)(TMVantaMDIGraphChild&)) {
        // The ASSERT macros here leave only this function, not the test, so callers wrap the call
        // in ASSERT_NO_FATAL_FAILURE to stop as well. Since build is a plain function pointer and
        // this method is static, a builder used here can't be handed the fixture's clock; the
        // statistics tests therefore write out these steps themselves.
        const mvstring path = mvstring::FromUtf8((ExamplesFolder() / file).string());
        // Only the presence of the variable is tested, so MV_WRITE_EXAMPLES=0 also turns writing
        // on and replaces the files in examples/.
        if (std::getenv("MV_WRITE_EXAMPLES") != nullptr) {
            // This page is destroyed at the end of the block, before the file is read, so what the
            // test then sees in the other page can have come only from the file.
            TExamplePage page;
            ASSERT_TRUE(page.Create());
            mvmessagepump::PumpPending();
            // A builder that returns false ends the function before SavePageFile, so a half-built
            // page does not replace the example on disk.
            ASSERT_TRUE(build(page));
            page.PageFilePath = path;
            ASSERT_EQ(page.SavePageFile(), 1);
        }
        ASSERT_EQ(reopened.ReadPageFile(path), 1) << "the example opens";
    }
    // Saved, opened and saved again: the same bytes (the example itself
    // also holds the undo steps that made it).
    static void ExpectSavedAgainToTheSameBytes(TExamplePage& reopened, const std::string& name) {
        // Binary mode keeps line-end translation from hiding a difference. A file that can't be
        // opened gives an empty string, which is why both saves are asserted before the
        // comparison.
        const auto bytes = [](const std::filesystem::path& at) {
            std::ifstream in(at, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        };
        // The name passed in keeps the files of different tests apart in the shared temporary
        // folder, so each caller needs a name of its own.
        const std::filesystem::path once = std::filesystem::path(testing::TempDir()) / (name + "-once.mvg2d");
        const std::filesystem::path again =
            std::filesystem::path(testing::TempDir()) / (name + "-again.mvg2d");
        // This redirects the caller's page to the temporary file, so that the save does not touch
        // the example itself. The page keeps the new path afterwards, which is one reason to call
        // this helper last in a test.
        reopened.PageFilePath = mvstring::FromUtf8(once.string());
        ASSERT_EQ(reopened.SavePageFile(), 1);
        // A fresh page reads the first copy, so the second copy holds only what survived the file.
        // Anything lost or altered in reading shows up as differing bytes.
        TExamplePage second;
        ASSERT_EQ(second.ReadPageFile(reopened.PageFilePath), 1);
        second.PageFilePath = mvstring::FromUtf8(again.string());
        ASSERT_EQ(second.SavePageFile(), 1);
        // Compared inside EXPECT_TRUE so that a failure doesn't print two whole binary files. It
        // is not an ASSERT, so the clean-up below still runs after a mismatch.
        EXPECT_TRUE(bytes(again) == bytes(once));
        // With MV_KEEP set to any value both copies stay in the temporary folder, where they can
        // be compared by hand. They also stay when an ASSERT above ends the function early.
        if (std::getenv("MV_KEEP") == nullptr) {
            std::filesystem::remove(once);
            std::filesystem::remove(again);
        }
    }

    static void Enter(TMVantaMDIGraphChild& page, const std::u16string& text) {
        // The text goes to the page's window, so Create() must have succeeded first. A result
        // other than 0 marks the test as failed but lets it carry on; the caller's check of the
        // full list then decides whether the page is saved.
        EXPECT_EQ(EnterEquation(page.GetHandle(), text), 0u);
    }

    static std::vector<std::u16string> EquationsOf(TMVantaMDIGraphChild& page) {
        std::vector<std::u16string> texts;
        ForEachMember<mvequation>(page.GetScene().equations, [&](mvequation& equation) {
            // Each text is copied out of the view into a string, so the returned list doesn't
            // depend on the page staying alive or unchanged.
            texts.emplace_back(equation.GetText().View());
        });
        return texts;
    }
};

TEST_F(Examples, AreWrittenByThePageAndOpenWithTheirEquations) {
    const bool writing = std::getenv("MV_WRITE_EXAMPLES") != nullptr;
    // An ASSERT that fails in this loop ends the whole test, so the examples after the failing one
    // are not checked in that run. SCOPED_TRACE adds the file name to each failure message.
    for (const mvexample& example : SamplePages()) {
        SCOPED_TRACE(example.file);
        const mvstring path = mvstring::FromUtf8((ExamplesFolder() / example.file).string());
        if (writing) {
            TExamplePage page;
            ASSERT_TRUE(page.Create());
            mvmessagepump::PumpPending();
            for (const std::u16string& equation : example.equations) {
                // The clock is moved on before each entry so that two equations are not entered at
                // the same clock time.
                clock_.Advance(1000);
                Enter(page, equation);
            }
            // Checked before the save, so an equation that was typed wrongly stops the test while
            // the file in examples/ is still untouched. For the cubic page this expects two texts,
            // each with U+2212 in place of '-'.
            ASSERT_EQ(EquationsOf(page), AsKept(example.equations));
            page.PageFilePath = path;
            ASSERT_EQ(page.SavePageFile(), 1);
        }
        TExamplePage reopened;
        ASSERT_EQ(reopened.ReadPageFile(path), 1) << "the example opens";
        EXPECT_EQ(EquationsOf(reopened), AsKept(example.equations));
    }
}

// The page of points: free points, points on a parabola with their
// "Adjust Position" windows, a square, the mean of its corners, the
// mid-point on the curve and the mean of the free points.
TEST_F(Examples, ThePageOfPointsOpensWithItsPointsAndShape) {
    const mvstring path = mvstring::FromUtf8((ExamplesFolder() / "points.mvg2d").string());
    if (std::getenv("MV_WRITE_EXAMPLES") != nullptr) {
        TExamplePage page;
        ASSERT_TRUE(page.Create());
        mvmessagepump::PumpPending();
        // The steps are those of OpenExample with BuildPointsPage as the builder; a false result
        // again ends the test before the file is replaced.
        ASSERT_TRUE(BuildPointsPage(page));
        page.PageFilePath = path;
        ASSERT_EQ(page.SavePageFile(), 1);
    }
    TExamplePage reopened;
    ASSERT_EQ(reopened.ReadPageFile(path), 1) << "the example opens";
    mvgraphaxis& scene = reopened.GetScene();
    EXPECT_EQ(EquationsOf(reopened), AsKept({u"y=x^2"}));
    EXPECT_EQ(MemberCount(scene.points), 10);
    int windows = 0;
    // Points without a window add 0, so the sum counts windows and not points.
    ForEachMember<mvcursor>(
        scene.points, [&](mvcursor& point) { windows += point.GetAnimationWindow() != nullptr ? 1 : 0; });
    EXPECT_EQ(windows, 2);
    int shapes = 0;
    // The area check runs once for each shape found and would pass if there were none, so the
    // shapes are counted too and the count is checked after the loop.
    ForEachMember<mvgroupobject>(scene.objects, [&](mvgroupobject& shape) {
        ++shapes;
        EXPECT_DOUBLE_EQ(shape.GetArea(), 1);
    });
    EXPECT_EQ(shapes, 1);
    ForEachMember<mvmidpointcursor>(scene.points, [](mvmidpointcursor& mid) {
        // The curve y=x^2 has the value 0.25 at x=0.5, so the two checks together place the point
        // on the curve.
        EXPECT_DOUBLE_EQ(mid.GetX(), 0.5);
        EXPECT_DOUBLE_EQ(mid.GetY(), 0.25);
    });
}

// The page of lines, circles and angles built from points opens with each
// object as it was made, and saves again to the same bytes.
TEST_F(Examples, ThePageOfConstructionsSavesAgainToTheSameBytes) {
    TExamplePage reopened;
    ASSERT_NO_FATAL_FAILURE(OpenExample(reopened, "constructions.mvg2d", BuildConstructionsPage));
    mvgraphaxis& scene = reopened.GetScene();
    EXPECT_EQ(EquationsOf(reopened), AsKept({u"y=1/x"}));
    std::vector<std::u16string> details;
    int labels = 0;
    // The texts are gathered in the order of the scene's list, and the checks below pick objects
    // by their index in it. Inserting an object in the builder shifts those indices.
    ForEachMember<mvaxisobject>(scene.objects, [&](mvaxisobject& object) {
        details.emplace_back(object.GetDetailsText(2).View());
        auto* labelled = dynamic_cast<mvlabelledaxisobject*>(&object);
        // The cast gives null for an object that can't carry a label, and the && stops there
        // before the pointer is used. An object of the labelled kind whose label is null adds 0 as
        // well.
        labels += labelled != nullptr && labelled->GetLabel() != nullptr ? 1 : 0;
    });
    // An ASSERT, because the lines below index the list up to 7 and must not run on a shorter one.
    ASSERT_EQ(details.size(), 13u);
    // Details texts use the plain '-', unlike the texts of equations, so these strings must not go
    // through AsKept. The circle's text reads as centre (-2, 2) and radius 1.5.
    EXPECT_EQ(details[1], u"y=-2\t");
    EXPECT_EQ(details[2], u"y=-0.5x-2.5\t");
    EXPECT_EQ(details[7], u"(x+2)\u00B2+(y-2)\u00B2=1.5\u00B2\t");
    EXPECT_EQ(labels, 6);
    int windows = 0;
    ForEachMember<mvcircleobject>(scene.objects, [&](mvcircleobject& circle) {
        windows += circle.GetAnimationWindow() != nullptr ? 1 : 0;
    });
    EXPECT_EQ(windows, 1);
    ASSERT_NO_FATAL_FAILURE(ExpectSavedAgainToTheSameBytes(reopened, "constructions"));
}

// The page of transformations: a square, its reflection in the x-axis with
// its own fixed corners, the inversion of two points in a circle, and the
// square's rotation by θ as a matrix with its tool window.
TEST_F(Examples, ThePageOfTransformationsSavesAgainToTheSameBytes) {
    TExamplePage reopened;
    ASSERT_NO_FATAL_FAILURE(OpenExample(reopened, "transformations.mvg2d", BuildTransformationsPage));
    mvgraphaxis& scene = reopened.GetScene();
    std::vector<std::u16string> details;
    ForEachMember<mvaxisobject>(
        scene.objects, [&](mvaxisobject& object) { details.emplace_back(object.GetDetailsText(1).View()); });
    ASSERT_EQ(details.size(), 5u);
    EXPECT_EQ(details[1], u"Reflection in x-axis Transformation\t");
    // The text has one solution line for each of the two inverted points, separated by CR LF.
    EXPECT_EQ(details[3], u"Inversion:\r\nSolution: x=1, y=5\r\nSolution: x=-2.231, y=1.154");
    ForEachMember<mvgroupobject>(scene.objects, [](mvgroupobject& shape) {
        // Reflection and rotation leave an area unchanged, so the square and its images must all
        // come to 1. The tolerance leaves room for rounding in the corners that are computed with
        // sines and cosines.
        EXPECT_NEAR(shape.GetArea(), 1, 1e-9);
        EXPECT_EQ(shape.GetValues().GetInstance()->GetCount(), 4);
    });
    int windows = 0;
    ForEachMember<mvmatrixtransformationobject>(scene.objects, [&](mvmatrixtransformationobject& rotation) {
        windows += rotation.GetToolWindow() != nullptr ? 1 : 0;
        // The literal equals 3.141592654 / 4 and lies about 1e-10 above the double nearest to π/4.
        // EXPECT_DOUBLE_EQ allows only 4 units in the last place, so a computed π/4 would fail
        // here.
        EXPECT_DOUBLE_EQ(rotation.GetSelectedConstant()->value, 0.7853981635); // π/4: the page is in radians
    });
    EXPECT_EQ(windows, 1);
    ASSERT_NO_FATAL_FAILURE(ExpectSavedAgainToTheSameBytes(reopened, "transformations"));
}

// The page of rotation, enlargement, reflection, translation, shear and
// stretch: each image comes back with its parents by index (the source,
// then the centre, line or vector, then its own vertex points), the
// rotation and the stretch with their windows, and the page saves again to
// the same bytes.
TEST_F(Examples, ThePageOfShapeTransformationsSavesAgainToTheSameBytes) {
    TExamplePage reopened;
    ASSERT_NO_FATAL_FAILURE(
        OpenExample(reopened, "shapetransformations.mvg2d", BuildShapeTransformationsPage));
    mvgraphaxis& scene = reopened.GetScene();
    std::vector<std::u16string> details;
    ForEachMember<mvtransformationobject>(scene.objects, [&](mvtransformationobject& image) {
        details.emplace_back(image.GetDetailsText(0).View());
        // The offset is the index of the first vertex point, after the source and whatever else
        // defines the image. With an offset of 2, say, there are 5 parents and the corners are
        // parents 2, 3 and 4.
        const int offset = image.GetVertexParentOffset();
        EXPECT_EQ(image.GetParentCount(), offset + 3);
        EXPECT_NE(dynamic_cast<mvgroupobject*>(image.GetParent(0)), nullptr);
        for (int k = offset; k < offset + 3; ++k) {
            auto* corner = dynamic_cast<mvcursor*>(image.GetParent(k));
            // This ASSERT returns from the lambda alone: the test is marked as failed, but the
            // remaining images are still visited.
            ASSERT_NE(corner, nullptr);
            // The link is checked in both directions: the image lists the corner as a parent, and
            // the corner names this same image object as its owner.
            EXPECT_EQ(corner->GetOwningShape(), &image);
        }
        EXPECT_EQ(image.GetValues().GetInstance()->GetCount(), 3);
    });
    // Listed in the order of the scene's objects. The lists are compared whole, so a missing,
    // extra or reordered image fails just as a wrong text does.
    const std::vector<std::u16string> expected{
        u"Rotation Transformation: \u03B8=\u03C0/3\t",
        u"Enlargement Transformation: Factor = 1\t",
        u"Reflection Transformation\t",
        u"Translation Transformation\t",
        u"Shear along x-axis Transformation: Factor = 0.5\t",
        u"Stretch along y-axis Transformation: Factor = 2\t",
        u"Reflection Transformation\t",
    };
    EXPECT_EQ(details, expected);
    int windows = 0;
    ForEachMember<mvaxisobject>(scene.objects, [&](mvaxisobject& object) {
        auto* rotation = dynamic_cast<mvrotationtransformationobject*>(&object);
        // The cast is null for an object that isn't a rotation, so the windows of other objects do
        // not enter the count of 1.
        windows += rotation != nullptr && rotation->GetAnimationWindow() != nullptr ? 1 : 0;
    });
    EXPECT_EQ(windows, 1);
    ASSERT_NO_FATAL_FAILURE(ExpectSavedAgainToTheSameBytes(reopened, "shapetransformations"));
}

// The page of vectors, vector lines, bisectors, tangents and ratios: each
// object shows what it was made as, the ratio point keeps its "Adjust
// Ratio" window, and the page saves again to the same bytes.
TEST_F(Examples, ThePageOfVectorsSavesAgainToTheSameBytes) {
    TExamplePage reopened;
    ASSERT_NO_FATAL_FAILURE(OpenExample(reopened, "vectors.mvg2d", BuildVectorsPage));
    mvgraphaxis& scene = reopened.GetScene();
    // The parametric curve is one equation with one text that holds both of its parts, so two
    // entries are expected and not three.
    EXPECT_EQ(EquationsOf(reopened), AsKept({u"y=x^2", u"x=cos(t), y=sin(t)"}));
    std::vector<std::u16string> details;
    ForEachMember<mvaxisobject>(
        scene.objects, [&](mvaxisobject& object) { details.emplace_back(object.GetDetailsText(2).View()); });
    // Must agree with the number of entries in expected, because the loop below indexes both lists
    // with the same i.
    ASSERT_EQ(details.size(), 14u);
    // The first two lines fit the curve y=x^2 at (1, 1): the gradient there is 2, which gives the
    // tangent y=2x-1, and the perpendicular gradient -0.5 gives y=-0.5x+1.5.
    const std::u16string expected[] = {u"y=2x-1\t",
                                       u"y=-0.5x+1.5\t",
                                       u"[0, 1]\t",
                                       u"[-1, 0]\t",
                                       u"[3, 4]\t",
                                       u"[-4, 3]\t",
                                       u"[6, 8]\t",
                                       u"[-5, 4]\t",
                                       u"[9, 12]\t",
                                       u"[-3, -4]\t",
                                       u"[x, y] = [2, 1] + \u03BB[0, 3]\t",
                                       u"[x, y] = [3, -1] + \u03BB[3, 4]\t",
                                       u"y=1.5x+2.75\t",
                                       u"5, -3\t"};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(details[i], expected[i]) << i;
    }
    int tips = 0;
    int windows = 0;
    ForEachMember<mvcursor>(scene.points, [&](mvcursor& point) {
        // The type id is compared instead of using a cast, so a point of a derived class that
        // reports another id is not counted as a tip.
        tips += point.GetTypeId() == mvvectorcursor::TypeId ? 1 : 0;
        if (auto* ratio = dynamic_cast<mvratiocursor*>(&point)) {
            windows += ratio->GetRatio().lambda.window.Get() != nullptr ? 1 : 0;
            EXPECT_EQ(ratio->GetPoint(), mvpoint(2, 0, 0));
        }
    });
    EXPECT_EQ(tips, 7) << "every vector but the join (which ends at a point) has its tip";
    EXPECT_EQ(windows, 1);
    ASSERT_NO_FATAL_FAILURE(ExpectSavedAgainToTheSameBytes(reopened, "vectors"));
}

// The page of a data set of twenty points and its regression line: the
// data set keeps its points and the line its equation.
TEST_F(Examples, TheRegressionPageOpensWithItsDataAndLine) {
    TExamplePage reopened;
    ASSERT_NO_FATAL_FAILURE(OpenExample(reopened, "regression.mvg2d", BuildRegressionPage));
    std::vector<std::u16string> details;
    ForEachMember<mvaxisobject>(reopened.GetScene().objects, [&](mvaxisobject& object) {
        details.emplace_back(object.GetDetailsText(2).View());
    });
    ASSERT_EQ(details.size(), 2u);
    ForEachMember<mvdatasetgroupobject>(reopened.GetScene().objects, [](mvdatasetgroupobject& data) {
        EXPECT_EQ(data.GetPairs().size(), 20u);
    });
    // Both start at 0 so that a page without a regression line fails the gradient check below
    // instead of reading unset values.
    double gradient = 0, intercept = 0;
    ForEachMember<mvregressionlineobject>(reopened.GetScene().objects, [&](mvregressionlineobject& line) {
        EXPECT_EQ(line.GetStraightLine(&gradient, &intercept), 1);
    });
    // Accepts gradients from 2.9 to 3.1, since the line is fitted to the data points and need not
    // come to exactly 3.
    EXPECT_NEAR(gradient, 3.0, 0.1);
    ASSERT_NO_FATAL_FAILURE(ExpectSavedAgainToTheSameBytes(reopened, "regression"));
}

// A statistics page: raw data grouped, with a histogram, a box-and-whisker
// diagram, the mean ± 3 standard deviations and a text box on the
// histogram, all made by the page's commands.
TEST_F(Examples, TheStatisticsPageOpensWithItsDiagrams) {
    const mvstring path = mvstring::FromUtf8((ExamplesFolder() / "statistics.mvg1d").string());
    using TPage = TStatisticsPage;
    if (std::getenv("MV_WRITE_EXAMPLES") != nullptr) {
        TPage page;
        ASSERT_TRUE(page.Create());
        mvmessagepump::PumpPending();
        // Called while the page is still empty; after the first command that state could no longer
        // be recorded.
        page.SaveUndoState(false);
        // The lambda lets the builder, which is not a member of the fixture, move the fixture's
        // clock on between its steps.
        ASSERT_TRUE(BuildStatisticsPage(page, [this] { clock_.Advance(1000); }));
        page.PageFilePath = path;
        ASSERT_EQ(page.SavePageFile(), 1);
    }
    TPage reopened;
    // The file is read before the window is created, so this also covers opening a window on a
    // page that already has its contents. The complex-number and 3D tests do it the other way
    // round.
    ASSERT_EQ(reopened.ReadPageFile(path), 1) << "the example opens";
    ASSERT_TRUE(reopened.Create());
    mvmessagepump::PumpPending();
    const mvstatisticsaxis& scene = reopened.GetScene();
    // The counts are asserted before GetAt is used, so the indices below are known to exist.
    ASSERT_EQ(scene.dataSets.GetInstance()->GetCount(), 1);
    ASSERT_EQ(scene.objects.GetInstance()->GetCount(), 3);
    EXPECT_EQ(dynamic_cast<mvaxisobject*>(scene.objects.GetInstance()->GetAt(0))->GetTypeId(), 252);
    ASSERT_EQ(scene.textBoxes.GetInstance()->GetCount(), 1);
    auto* box = dynamic_cast<mvdependenttextbox*>(scene.textBoxes.GetInstance()->GetAt(0));
    ASSERT_NE(box, nullptr);
    // Compares pointers: after reading, the text box must refer to the very object in the scene's
    // list and not to a copy of it.
    EXPECT_EQ(box->GetParent(0), scene.objects.GetInstance()->GetAt(0)) << "it follows the histogram";
    // The undo steps are stored in the file along with the page, so they are there after
    // reopening, and at least six are expected.
    EXPECT_GT(reopened.UndoList.GetInstance()->GetCount(), 5) << "the steps that made it";
}

// A statistics page of the same raw data grouped, with its cumulative
// frequency diagram.
TEST_F(Examples, TheCumulativeFrequencyPageOpensWithItsDiagram) {
    const mvstring path = mvstring::FromUtf8((ExamplesFolder() / "cumulativefrequency.mvg1d").string());
    if (std::getenv("MV_WRITE_EXAMPLES") != nullptr) {
        TStatisticsPage page;
        ASSERT_TRUE(page.Create());
        mvmessagepump::PumpPending();
        page.SaveUndoState(false);
        ASSERT_TRUE(BuildCumulativeFrequencyPage(page, [this] { clock_.Advance(1000); }));
        page.PageFilePath = path;
        ASSERT_EQ(page.SavePageFile(), 1);
    }
    TStatisticsPage reopened;
    ASSERT_EQ(reopened.ReadPageFile(path), 1) << "the example opens";
    const mvstatisticsaxis& scene = reopened.GetScene();
    ASSERT_EQ(scene.objects.GetInstance()->GetCount(), 1);
    auto* diagram = dynamic_cast<mvcumulativefrequencyobject*>(scene.objects.GetInstance()->GetAt(0));
    // The cast checks the kind of the object as well, and the ASSERT keeps the next line from
    // using a null pointer.
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(diagram->GetTotalFrequency(), 13);
}

// A statistics page of distributions: the binomial distribution as its
// dialog offers it, its normal approximation, and the axes fitted to them.
TEST_F(Examples, TheDistributionsPageOpensWithItsDistributions) {
    const mvstring path = mvstring::FromUtf8((ExamplesFolder() / "distributions.mvg1d").string());
    using TPage = TStatisticsPage;
    // An unscoped enum with UINT beneath it, so that the ids can be passed to SendMessage and
    // listed as UINT values without a cast.
    enum : UINT { CmDistribution = 2209, CmNormalApproximation = 2220, CmAutoscale = 2205 };
    constexpr int Binomial = 2; // the third choice of the distribution dialog
    if (std::getenv("MV_WRITE_EXAMPLES") != nullptr) {
        TPage page;
        ASSERT_TRUE(page.Create());
        mvmessagepump::PumpPending();
        page.SaveUndoState(false);
        clock_.Advance(1000);
        // The script has to be complete before the command is sent, because its dialogs are
        // answered while SendMessage is still running. The action and the first OK deal with the
        // choice of distribution; the second OK accepts the values that the next dialog offers.
        mvscripteddialogs script;
        script
            .Act([](HWND dialog) {
                // Checks one button and clears the others in the range, whose last id is
                // FirstChoiceId + ChoiceCount - 1. Here the button checked is FirstChoiceId + 2.
                CheckRadioButton(dialog, mvselectdistributiondialog::FirstChoiceId,
                                 mvselectdistributiondialog::FirstChoiceId +
                                     mvselectdistributiondialog::ChoiceCount - 1,
                                 mvselectdistributiondialog::FirstChoiceId + Binomial);
            })
            .Press(IDOK)
            .Press(IDOK);
        page.SendMessage(WM_COMMAND, CmDistribution, 0);
        mvmessagepump::PumpPending();
        // A step left over means that an expected dialog did not appear, and the test stops there
        // before it writes the file.
        ASSERT_EQ(script.Unused(), 0u);
        // The order matters: the approximation is made from the binomial distribution already on
        // the page, and the scaling comes last so that the axes take in both.
        for (const UINT command : {CmNormalApproximation, CmAutoscale}) {
            clock_.Advance(1000);
            page.SendMessage(WM_COMMAND, command, 0);
            mvmessagepump::PumpPending();
        }
        page.PageFilePath = path;
        ASSERT_EQ(page.SavePageFile(), 1);
    }
    TPage reopened;
    ASSERT_EQ(reopened.ReadPageFile(path), 1) << "the example opens";
    const mvstatisticsaxis& scene = reopened.GetScene();
    ASSERT_EQ(scene.objects.GetInstance()->GetCount(), 2);
    EXPECT_NE(dynamic_cast<mvbinomialdistributionobject*>(scene.objects.GetInstance()->GetAt(0)), nullptr);
    EXPECT_NE(dynamic_cast<mvnormaldistributionobject*>(scene.objects.GetInstance()->GetAt(1)), nullptr);
}

// A complex-numbers page: 2+3i typed as an expression with its conjugate
// taken by Complex Conjugate, and -3+i. Each number reads back as typed:
// Edit Co-ordinates shows what the point is.
TEST_F(Examples, TheComplexNumbersPageOpensWithItsNumbers) {
    const mvstring path = mvstring::FromUtf8((ExamplesFolder() / "complexnumbers.mvgcn").string());
    enum : UINT { CmEnterComplexNumber = 2600, CmComplexConjugate = 2604 };
    if (std::getenv("MV_WRITE_EXAMPLES") != nullptr) {
        TTopLevelComplexPage page(0, 0, 640, 480);
        ASSERT_TRUE(page.Create());
        mvmessagepump::PumpPending();
        page.SaveUndoState(false);
        mvcomplexnumbersaxis& scene = page.GetScene();
        for (const char16_t* typed : {u"2+3i", u"-3+i"}) {
            clock_.Advance(1000);
            mvscripteddialogs script;
            script
                .Act([typed](HWND dialog) {
                    // CheckDlgButton changes only the button it is given, not the rest of its
                    // group, so the Cartesian choice has to be cleared by hand before the
                    // expression choice is set.
                    CheckDlgButton(dialog, mvcomplexnumberobjectdialog::ID_CARTESIAN, BST_UNCHECKED);
                    CheckDlgButton(dialog, mvcomplexnumberobjectdialog::ID_EXPRESSION, BST_CHECKED);
                    SetDlgItemTextW(dialog, mvcomplexnumberobjectdialog::ID_EXPRESSION_TEXT, typed);
                })
                .Press(IDOK)
                .Press(IDOK);
            page.SendMessage(WM_COMMAND, CmEnterComplexNumber, 0);
            mvmessagepump::PumpPending();
            // True only after the first number. Its conjugate then brings the count to 2, and the
            // second number makes it 3, so -3+i gets no conjugate. This gives the order checked
            // below: 2+3i, 2-3i, -3+i.
            if (MemberCount(scene.points) == 1) {
                auto* first = dynamic_cast<mvcomplexnumberobject*>(scene.points.GetInstance()->GetAt(0));
                ASSERT_NE(first, nullptr);
                // The point is selected and made the current one before the command, which is sent
                // without naming a point. The selection is cleared afterwards, so it does not
                // carry over to the next number or into the save.
                first->SetSelected(1);
                scene.SetCurrentPoint(first);
                clock_.Advance(1000);
                page.SendMessage(WM_COMMAND, CmComplexConjugate, 0);
                mvmessagepump::PumpPending();
                first->SetSelected(0);
            }
        }
        page.PageFilePath = path;
        ASSERT_EQ(page.SavePageFile(), 1);
    }
    TTopLevelComplexPage reopened(0, 0, 640, 480);
    ASSERT_TRUE(reopened.Create());
    ASSERT_EQ(reopened.ReadPageFile(path), 1) << "the example opens";
    std::vector<std::pair<double, double>> numbers;
    std::vector<std::u16string> typed;
    ForEachMember<mvcomplexnumberobject>(reopened.GetScene().points, [&](mvcomplexnumberobject& number) {
        numbers.emplace_back(number.GetX(), number.GetY());
        // Calculated numbers are visited as well, because their class derives from
        // mvcomplexnumberobject. They are left out here since their value comes from another
        // number and was not typed.
        if (dynamic_cast<mvcomplexnumbercalcsobject*>(&number) == nullptr) {
            typed.emplace_back(number.GetExpression().View());
        }
    });
    // Compared exactly, which works because the parts are small whole numbers that a double holds
    // without rounding.
    EXPECT_EQ(numbers, (std::vector<std::pair<double, double>>{{2, 3}, {2, -3}, {-3, 1}}));
    EXPECT_EQ(typed, (std::vector<std::u16string>{u"2+3i", u"-3+i"})) << "each number as it was typed";
    auto* conjugate =
        dynamic_cast<mvcomplexnumbercalcsobject*>(reopened.GetScene().points.GetInstance()->GetAt(1));
    ASSERT_NE(conjugate, nullptr);
    EXPECT_EQ(conjugate->GetParent(0), reopened.GetScene().points.GetInstance()->GetAt(0))
        << "2-3i is 2+3i's conjugate";
}

// The 3D page of the saddle z=x^2-y^2, typed into the 3D page's equation
// dialog.
TEST_F(Examples, TheSaddleOpensOnA3dPage) {
    const mvstring path = mvstring::FromUtf8((ExamplesFolder() / "saddle.mvg3d").string());
    using TPage = T3dPage;
    if (std::getenv("MV_WRITE_EXAMPLES") != nullptr) {
        TPage page;
        ASSERT_TRUE(page.Create());
        mvmessagepump::PumpPending();
        clock_.Advance(1000);
        mvscripteddialogs script;
        script.Act([](HWND dialog) {
            // The click puts the focus in the equation field, since TypeText is given no target.
            // Typing goes through the field's own key handling, which is why the text is compared
            // in its AsKept form at the end.
            mvuserinput::Click(GetDlgItem(dialog, mv3dequationdialog::EquationId), POINT{4, 4});
            mvuserinput::TypeText(u"z=x^2-y^2");
            mvuserinput::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
        });
        page.SendMessage(WM_COMMAND, 2101, 0);
        mvmessagepump::PumpPending();
        page.PageFilePath = path;
        ASSERT_EQ(page.SavePageFile(), 1);
    }
    TPage reopened;
    ASSERT_TRUE(reopened.Create());
    ASSERT_EQ(reopened.ReadPageFile(path), 1) << "the example opens";
    ASSERT_EQ(reopened.GetScene().equations.GetInstance()->GetCount(), 1);
    auto* equation = dynamic_cast<mv3dequation*>(reopened.GetScene().equations.GetInstance()->GetAt(0));
    ASSERT_NE(equation, nullptr);
    EXPECT_EQ(equation->text, AsKept({u"z=x^2-y^2"})[0]);
}

// A 3D page of a surface, a plane and a solid: z=sin(x)cos(y) typed into
// the equation dialog, the plane z=-3 typed in vector form, and a sphere of
// radius 1.5 about a point typed at (2, -2, 2), each by its command.
TEST_F(Examples, TheSurfacePlaneAndSphereOpenOnA3dPage) {
    const mvstring path = mvstring::FromUtf8((ExamplesFolder() / "surfaceplanesphere.mvg3d").string());
    using TPage = T3dPage;
    enum : UINT { CmEquation = 2101, CmEnterCoordinates = 2304, CmVectorPlane = 2538, CmSphere = 2543 };
    if (std::getenv("MV_WRITE_EXAMPLES") != nullptr) {
        TPage page;
        ASSERT_TRUE(page.Create());
        mvmessagepump::PumpPending();
        // Sends one command and then checks that its dialogs used up the script. The script must
        // be filled in before the call, and each one is used up before the next is made.
        const auto command = [&](UINT id, mvscripteddialogs& script) {
            clock_.Advance(1000);
            page.SendMessage(WM_COMMAND, id, 0);
            mvmessagepump::PumpPending();
            EXPECT_EQ(script.Unused(), 0u);
        };
        mvscripteddialogs surface;
        surface.Act([](HWND dialog) {
            mvuserinput::Click(GetDlgItem(dialog, mv3dequationdialog::EquationId), POINT{4, 4});
            mvuserinput::TypeText(u"z=sin(x)cos(y)");
            mvuserinput::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
        });
        command(CmEquation, surface);
        mvscripteddialogs plane;
        plane
            .Act([](HWND dialog) {
                // Three triples: the point (0, 0, -3) and the directions (1, 0, 0) and (0, 1, 0).
                // Their cross product is (0, 0, 1), so the plane is 0x+0y+1z=-3, which is the {0,
                // 0, 1, -3} expected after reopening.
                const char16_t* values[9] = {u"0", u"0", u"-3", u"1", u"0", u"0", u"0", u"1", u"0"};
                for (int k = 0; k < 9; ++k) {
                    SetDlgItemTextW(dialog, mv3duserdefinedplanedialog::EditIds[k], values[k]);
                }
            })
            .Press(IDOK);
        command(CmVectorPlane, plane);
        mvscripteddialogs centre;
        centre
            .Act([](HWND dialog) {
                const char16_t* values[3] = {u"2", u"-2", u"2"};
                for (int k = 0; k < 3; ++k) {
                    SetDlgItemTextW(dialog, mventertripleparametersdialog::EditIds[k], values[k]);
                }
            })
            .Press(IDOK);
        command(CmEnterCoordinates, centre);
        // The point typed is the one clicked for the sphere.
        auto* point = dynamic_cast<mv3daxisobject*>(page.GetScene().points.GetInstance()->GetAt(
            page.GetScene().points.GetInstance()->GetCount() - 1));
        ASSERT_NE(point, nullptr);
        // The sphere's command takes its centre from the selected point, as its dialog asks only
        // for the radius. The point is deselected again before the page is saved.
        point->SetSelected(1);
        mvscripteddialogs sphere;
        sphere.Act([](HWND dialog) { SetDlgItemTextW(dialog, mventersingleparameterdialog::EditId, u"1.5"); })
            .Press(IDOK);
        command(CmSphere, sphere);
        point->SetSelected(0);
        page.PageFilePath = path;
        ASSERT_EQ(page.SavePageFile(), 1);
    }
    TPage reopened;
    ASSERT_TRUE(reopened.Create());
    ASSERT_EQ(reopened.ReadPageFile(path), 1) << "the example opens";
    mvdirectx3dgraphaxis& scene = reopened.GetScene();
    ASSERT_EQ(scene.equations.GetInstance()->GetCount(), 1);
    auto* equation = dynamic_cast<mv3dequation*>(scene.equations.GetInstance()->GetAt(0));
    ASSERT_NE(equation, nullptr);
    EXPECT_EQ(equation->text, u"z=sin(x)cos(y)");
    // The surface is kept among the equations and the typed centre among the points, so only the
    // plane and the sphere are counted here, in the order they were made.
    ASSERT_EQ(scene.objects.GetInstance()->GetCount(), 2);
    auto* plane = dynamic_cast<mv3duserdefinedplaneobject*>(scene.objects.GetInstance()->GetAt(0));
    ASSERT_NE(plane, nullptr);
    double a, b, c, d;
    plane->GetCoefficients(&a, &b, &c, &d);
    EXPECT_EQ(std::vector<double>({a, b, c, d}), std::vector<double>({0, 0, 1, -3}));
    auto* sphere = dynamic_cast<mv3dsphereobject*>(scene.objects.GetInstance()->GetAt(1));
    ASSERT_NE(sphere, nullptr);
    // 1.5 is exact in binary, so the radius can be compared without a tolerance.
    EXPECT_EQ(sphere->GetValue(0), 1.5);
}

// The page of pictures: a PNG photograph and an EMF drawing, each kept as
// it was inserted (the metafile as its PNG, as page files keep pictures),
// and the page saves again to the same bytes.
TEST_F(Examples, ThePageOfPicturesSavesAgainToTheSameBytes) {
    TExamplePage reopened;
    ASSERT_NO_FATAL_FAILURE(OpenExample(reopened, "pictures.mvg2d", BuildPicturesPage));
    std::vector<std::pair<UINT, UINT>> sizes;
    std::vector<double> brightness;
    ForEachMember<mvimageobject>(reopened.GetScene().images, [&](mvimageobject& image) {
        // A missing picture ends only this call of the lambda, before the pointer is used. That
        // image then adds no entry, so the comparisons of the lists below fail too.
        ASSERT_NE(image.GetPicture(), nullptr);
        sizes.emplace_back(image.GetPicture()->GetWidth(), image.GetPicture()->GetHeight());
        brightness.push_back(image.GetBrightness());
    });
    EXPECT_EQ(sizes, (std::vector<std::pair<UINT, UINT>>{{160, 100}, {100, 50}}));
    // The two pictures have different values, so a brightness attached to the wrong picture would
    // show up as well as a lost one.
    EXPECT_EQ(brightness, (std::vector<double>{50, 60}));
    ASSERT_NO_FATAL_FAILURE(ExpectSavedAgainToTheSameBytes(reopened, "pictures"));
}

} // namespace

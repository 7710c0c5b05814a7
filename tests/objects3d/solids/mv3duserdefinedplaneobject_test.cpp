// The plane typed in vector form: its plane from the nine values, details,
// named constants, the dialog, records old and new, and its command.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "objects3d/solids/mv3duserdefinedplanedialog.h"
#include "objects3d/solids/mv3duserdefinedplaneobject.h"
#include "platform/win/locale.h"
#include "platform/win/windialog.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/objects3d/lines/mv3dpagetesting.h"

namespace {

// Nine parameters describe a plane as a point followed by two directions, and these tests follow
// them from typed text to coefficients. The normal is the cross product of the directions, and d
// is the normal times the point, in ax + by + cz = d. Values set directly take effect through
// Recalculate, while formulas come in through the dialog and are worked out again when a constant
// they name changes. Records must carry both the formulas and their constants, and older records
// without constants must still load. The last test drives the same dialog from the page's command.
std::vector<double> Coefficients(const mv3dplaneobject& plane) {
    double a, b, c, d;
    plane.GetCoefficients(&a, &b, &c, &d);
    return {a, b, c, d};
}

class VectorPlane3d : public ::testing::Test {
protected:
    // Values replace the parameters from the first one on, and any not given keep their defaults,
    // so an empty list leaves the plane of a new object.
    mv3duserdefinedplaneobject* Plane(const std::vector<double>& values = {}) {
        auto* plane = page.Link(new mv3duserdefinedplaneobject(), {});
        int index = 0;
        for (double value : values) {
            plane->Parameter(index++).SetValue(value);
        }
        // The plane is worked out once, after the last value is in place.
        plane->Recalculate();
        return plane;
    }

    const mvscopedlocale english_{0x0409};
    mv3dtestconstructions page;
};

} // namespace

TEST_F(VectorPlane3d, ANewPlaneAndItsDetails) {
    mv3duserdefinedplaneobject* plane = Plane();
    // (1, 1, 1) x (0, 1, 1) = (0, -1, 1), and the point at the origin makes d = 0.
    EXPECT_EQ(Coefficients(*plane), std::vector<double>({0, -1, 1, 0}));
    EXPECT_EQ(plane->GetCurveKind(), 7);
    EXPECT_EQ(plane->GetDetailsText(0),
              u"Plane: [x, y, z] = [0, 0, 0] + \u03BB[1, 1, 1] + \u03BC[0, 1, 1]\t");
    // Flag 2 leaves out the leading name, and flag 8 writes the axis names in Arabic letters.
    EXPECT_EQ(plane->GetDetailsText(2 | 8),
              u"[\u0633, \u0635, \u0639] = [0, 0, 0] + \u03BB[1, 1, 1] + \u03BC[0, 1, 1]\t");
    EXPECT_EQ(plane->GetParentCount(), 0);
}

TEST_F(VectorPlane3d, TheDirectionsGiveTheNormal) {
    struct {
        std::vector<double> values;
        std::vector<double> expected;
        int32_t code;
    } const cases[] = {
        {{2, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 0, 0, 2}, 0},   // x = 2
        {{0, 3, 0, 1, 0, 0, 0, 0, 1}, {0, -1, 0, -3}, 1}, // y = 3
        {{0, 0, 0, 1, 1, 0, 0, 0, 1}, {1, -1, 0, 0}, 0},  // upright, solved for x
    };
    // The second case shows the sign rule: (1, 0, 0) x (0, 0, 1) = (0, -1, 0), so y = 3 is kept as
    // -y = -3 and not turned round. The code tells which coordinate the plane is solved for: 0 for
    // x and 1 for y.
    for (const auto& c : cases) {
        mv3duserdefinedplaneobject* plane = Plane(c.values);
        EXPECT_EQ(Coefficients(*plane), c.expected);
        EXPECT_EQ(plane->GetCurveKind(), c.code);
    }
    // Equal directions have a zero cross product, so they span a line and no plane.
    mv3duserdefinedplaneobject* same = Plane({0, 0, 0, 1, 2, 3, 1, 2, 3});
    EXPECT_TRUE(same->HasNoPlane());
    EXPECT_EQ(same->GetDetailsText(0), u"Plane: Invalid\t");
}

TEST_F(VectorPlane3d, TypedFormulasFollowTheirConstants) {
    mv3duserdefinedplaneobject* plane = Plane();
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            // The third field makes the point's z a formula in k, and the directions are the x and
            // y axes.
            const char16_t* typed[9] = {u"0", u"0", u"2k", u"1", u"0", u"0", u"0", u"1", u"0"};
            for (int i = 0; i < 9; ++i) {
                SetDlgItemTextW(dialog, mv3duserdefinedplanedialog::EditIds[i], typed[i]);
            }
        })
        .Press(IDOK);
    mvstring caption;
    // Edit returns 1 for OK and 2 for Cancel, the values of IDOK and IDCANCEL.
    ASSERT_EQ(plane->Edit(nullptr, caption), 1);
    // Accepting the dialog must have added k to the plane's own constants, although nothing
    // declared it beforehand.
    mvconstant* k = plane->GetConstantList().Find(mvstring(u"k"));
    ASSERT_NE(k, nullptr);
    k->value = 1.5;
    // Changing the value does not reach the plane by itself; this call names the constant so that
    // the formulas using it are evaluated again.
    plane->OnConstantChanged(nullptr, mvstring(u"k"));
    // (1, 0, 0) x (0, 1, 0) = (0, 0, 1), and d = 2 * 1.5 = 3.
    EXPECT_EQ(Coefficients(*plane), std::vector<double>({0, 0, 1, 3})) << "z = 2k";
    EXPECT_EQ(plane->GetDetailsText(2), u"[x, y, z] = [0, 0, 3] + \u03BB[1, 0, 0] + \u03BC[0, 1, 0]\t");
    mvconstantlist all;
    plane->GetConstants(all);
    EXPECT_EQ(all.GetInstance()->GetCount(), 1);

    mvscripteddialogs cancel;
    cancel.Press(IDCANCEL);
    EXPECT_EQ(plane->Edit(nullptr, caption), 2);
    EXPECT_EQ(plane->Parameter(2).GetText(), u"2k") << "a cancel changes nothing";
}

TEST_F(VectorPlane3d, RecordsOfBothVersions) {
    mv3duserdefinedplaneobject* plane = Plane({1, 2, 3, 0, 1, 0, 0, 0, 1});
    // The constant is added before the formula that names it, so the record has both to carry.
    plane->GetConstantList().UpdateFromText(mvstring(u"a"), mvstring(), true);
    plane->Parameter(0).SetText(mvstring(u"a+1"));
    const std::string bytes = WriteRecord(*plane);
    std::unique_ptr<mv3daxisobject> made(Create3dObjectOfType(521));
    auto* read = dynamic_cast<mv3duserdefinedplaneobject*>(made.get());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(ReadRecord(bytes, *read), PS_OK);
    EXPECT_TRUE(WriteRecord(*read) == bytes);
    EXPECT_NE(read->GetConstantList().Find(mvstring(u"a")), nullptr);
    EXPECT_EQ(read->Parameter(0).GetText(), u"a+1");

    // Version 1: the plane part, then the nine parameters.
    std::stringbuf body;
    {
        // The inner block ends the output stream before the buffer is read back.
        mvmemoryoutstream os(&body, false);
        WriteBaseObject<mv3dplaneobject>(plane, os);
        for (int index = 0; index < 9; ++index) {
            // Each parameter holds its own index, so finding 8 in the last place shows that the
            // reader stayed in step through the run.
            WriteEmbeddedObject(os, mvevaluatedparameter(static_cast<double>(index)));
        }
    }
    mvmemoryinstream is(new std::stringbuf(body.str()), true);
    mv3duserdefinedplaneobject older{streamableInit};
    // The version is passed to the streamer directly, because the body was written by hand without
    // a record header.
    ASSERT_EQ(mv3duserdefinedplaneobject::Streamer(&older).Read(is, 1), PS_OK);
    EXPECT_EQ(older.Parameter(8).GetValue(), 8);
    EXPECT_EQ(older.GetConstantList().GetInstance()->GetCount(), 0);
    // Cuts the record at 0, 9, 18 and so on; each shortened copy must be refused, and a new object
    // is used each time so that no state carries over.
    for (size_t length = 0; length < bytes.size(); length += 9) {
        mv3duserdefinedplaneobject cut;
        EXPECT_NE(ReadRecord(bytes.substr(0, length), cut), PS_OK) << length;
    }
}

namespace {

constexpr UINT CmVectorPlane = 2538;

class VectorPlaneCommands3d : public mv3dpagetest {};

} // namespace

TEST_F(VectorPlaneCommands3d, TheCommandTypesAPlane) {
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, mv3duserdefinedplanedialog::EditIds[0]));
            // Changing just the point's z leaves the default directions, so the normal stays (0,
            // -1, 1) and d = 1 * 1 = 1.
            SetDlgItemTextW(dialog, mv3duserdefinedplanedialog::EditIds[2], u"1");
        })
        .Press(IDOK);
    Command(CmVectorPlane);
    auto* plane = Last<mv3duserdefinedplaneobject>(Scene().objects);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(Coefficients(*plane), std::vector<double>({0, -1, 1, 1}));

    const int count = Scene().objects.GetInstance()->GetCount();
    mvscripteddialogs cancel;
    cancel.Press(IDCANCEL);
    Command(CmVectorPlane);
    EXPECT_EQ(Scene().objects.GetInstance()->GetCount(), count);
}
